"""Gobbo, the first world's boss: a big green toad-dragon in three parts the stage animates
separately (tools/content/make_level1_b.py): the body, the neck and the head. Each faces the
heroine, which is the game's -Z (+Y here), and sits on the origin its part is animated about:

  boss_body  centred on the belly's middle; about 8.5 across and 7 tall
  boss_neck  its root at the origin, rising up and forward
  boss_head  centred on the skull; the crown (the weak spot) is added by the stage, so it can glow

Positions below are written in the game's frame (x, up, toward the back) and turned into
Blender's by `g`, so they read against the stage's numbers."""
from kit import Model

SKIN = (0.37, 0.69, 0.29)
SKIN_DARK = (0.24, 0.54, 0.22)
BELLY = (0.91, 0.82, 0.48)
HORN = (0.96, 0.89, 0.75)
EYE_WHITE = (1.0, 1.0, 1.0)
PUPIL = (0.10, 0.06, 0.19)
MOUTH = (0.35, 0.09, 0.19)
TOOTH = (1.0, 0.98, 0.91)


def g(x, y, z):
    """Game (x, up, z) to Blender (x, -z, up): the game's -Z, where the heroine is, is +Y here."""
    return (x, -z, y)


def gs(x, y, z):
    """A size or scale in the game's axes."""
    return (x, z, y)


def body(name):
    m = Model(name, seed=7)
    m.sphere(1.0, SKIN, at=g(0, 0, 0), scale=gs(4.25, 3.5, 3.75), subdivisions=3, smooth=True)
    m.sphere(1.0, BELLY, at=g(0, -0.5, -1.9), scale=gs(2.8, 2.5, 1.9), subdivisions=3, smooth=True)
    for side in (-1, 1):
        # Stubby arms resting on the arena's edge, three toes each.
        m.sphere(1.0, SKIN_DARK, at=g(4.0 * side, -0.8, -1.6), rot=(20, 0, -20 * side), scale=gs(1.1, 1.8, 1.1),
                 subdivisions=2, smooth=True)
        for t in (-1, 0, 1):
            m.sphere(0.32, HORN, at=g(4.2 * side + 0.35 * t, -2.5, -2.4), subdivisions=1)
    # A ridge of spikes down the back.
    for i in range(4):
        m.cylinder(0.45, 1.3, HORN, at=g(0, 3.3 - i * 0.35, 1.0 + i * 1.2), rot=(25, 0, 0), radius_top=0.02,
                   segments=8)
    # Warts, so the skin is not a plain balloon.
    for i, (x, y, z) in enumerate([(-2.6, 1.8, -1.6), (2.2, 2.2, -1.2), (-3.2, -0.2, 1.2), (3.0, 0.6, 1.6),
                                   (-1.2, 2.9, 0.6), (1.6, -1.6, -2.4)]):
        m.sphere(0.28 + 0.06 * (i % 3), SKIN_DARK, at=g(x, y, z), subdivisions=1)
    return m, {"ao_distance": 2.0, "ao_strength": 0.45}


def neck(name):
    m = Model(name, seed=8)
    m.sphere(1.0, SKIN, at=g(0, 1.2, -1.2), rot=(40, 0, 0), scale=gs(1.3, 1.6, 1.3), subdivisions=2, smooth=True)
    m.sphere(1.0, SKIN, at=g(0, 2.3, -2.6), scale=gs(1.15, 1.2, 1.15), subdivisions=2, smooth=True)
    m.sphere(1.0, BELLY, at=g(0, 1.6, -2.3), scale=gs(0.9, 1.3, 0.7), subdivisions=2, smooth=True)
    return m, {"ao_distance": 1.0, "ao_strength": 0.4}


def head(name):
    m = Model(name, seed=9)
    m.sphere(1.0, SKIN, at=g(0, 0, 0), scale=gs(1.8, 1.3, 1.7), subdivisions=3, smooth=True)
    m.sphere(1.0, SKIN, at=g(0, -0.45, -1.15), scale=gs(1.4, 0.75, 0.8), subdivisions=2, smooth=True)
    m.sphere(1.0, BELLY, at=g(0, -0.95, -0.7), scale=gs(1.1, 0.4, 0.9), subdivisions=2, smooth=True)
    for side in (-1, 1):
        x = 0.85 * side
        m.sphere(1.0, EYE_WHITE, at=g(x, 0.75, -1.1), scale=gs(0.5, 0.58, 0.4), subdivisions=2, smooth=True)
        m.sphere(1.0, PUPIL, at=g(x - 0.05 * side, 0.7, -1.42), scale=gs(0.22, 0.28, 0.2), subdivisions=2, smooth=True)
        m.box(gs(1.0, 0.22, 0.4), SKIN_DARK, at=g(x, 1.45, -1.05), rot=(0, 16 * side, 0), bevel=0.08)
        m.cylinder(0.24, 1.1, HORN, at=g(1.45 * side, 1.2, 0.2), rot=(0, 28 * side, 0), radius_top=0.02, segments=8)
        m.sphere(0.12, PUPIL, at=g(0.35 * side, -0.2, -1.9), subdivisions=1)  # nostrils
    m.box(gs(2.2, 0.35, 0.3), MOUTH, at=g(0, -0.55, -1.45), bevel=0.1)
    for i, x in enumerate((-0.75, -0.25, 0.25, 0.75)):
        m.cylinder(0.11, 0.32, TOOTH, at=g(x, -0.82, -1.5), rot=(180, 0, 0), radius_top=0.01, segments=6)
    return m, {"ao_distance": 0.8, "ao_strength": 0.4}


MODELS = {"boss_body": body, "boss_neck": neck, "boss_head": head}
