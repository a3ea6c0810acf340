"""Pickups and the props that mark a stage's flow: coins, stars, the extra life, power-up boxes,
the checkpoint flag, the spawn pad and the goal. Each is centred on its origin unless it says
otherwise, so the game can spin and bob it about its middle."""
import math

from kit import Model


def _star_outline(outer, inner, points=5):
    pts = []
    for i in range(points * 2):
        a = math.pi / 2 + i * math.pi / points
        r = outer if i % 2 == 0 else inner
        pts.append((r * math.cos(a), r * math.sin(a)))
    return pts


def _circle(radius, n, cx=0.0, cy=0.0):
    return [(cx + radius * math.cos(2 * math.pi * i / n), cy + radius * math.sin(2 * math.pi * i / n))
            for i in range(n)]


def coin(name, value=1):
    """A gold coin standing upright, 0.8 across (bigger for 5 and 10), its face toward the camera."""
    m = Model(name)
    size = {1: 0.4, 5: 0.5, 10: 0.6}[value]
    rim = {1: "gold", 5: "gold", 10: "gold"}[value]
    m.cylinder(size, 0.12, rim, rot=(90, 0, 0), segments=20, bevel=0.03)
    m.cylinder(size * 0.74, 0.16, "gold_light", rot=(90, 0, 0), segments=20)
    if value == 1:
        m.prism(_star_outline(size * 0.42, size * 0.18), 0.2, "gold_dark")
    else:
        # Bigger coins carry one or two pips, so a player tells them apart at a glance.
        for i in range(1 if value == 5 else 2):
            off = 0 if value == 5 else (i - 0.5) * size * 0.5
            m.prism(_star_outline(size * 0.3, size * 0.13), 0.2, "gold_dark", at=(off, 0, 0))
    return m, {"ao_distance": 0.2, "ao_strength": 0.3}


def star(name, found=False):
    """A chunky five-pointed star 1.4 across; the found version is a pale ghost of it."""
    m = Model(name)
    col, mid = ("sky_blue", "white") if found else ("gold", "gold_light")
    m.prism(_star_outline(0.7, 0.32), 0.32, col, bevel=0.08)
    m.prism(_star_outline(0.42, 0.19), 0.4, mid)
    # Eyes, because the game's stars are friendly.
    for x in (-0.11, 0.11):
        m.box((0.07, 0.06, 0.16), "black", at=(x, -0.2, 0.06), bevel=0.02)
    return m, {"ao_distance": 0.3, "ao_strength": 0.35}


def extra_life(name):
    """A green heart gem 1.0 across that says 'one more try'."""
    m = Model(name)
    pts = []
    for i in range(32):
        t = 2 * math.pi * i / 32
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((x * 0.03, y * 0.03 + 0.05))
    m.prism(pts, 0.3, "green_gem", bevel=0.07)
    m.prism([(x * 0.55, y * 0.55 + 0.08) for x, y in pts], 0.38, (0.62, 1.0, 0.66))
    return m, {"ao_distance": 0.25, "ao_strength": 0.3}


def powerup_box(name, col, emblem):
    """A 1.2 unit crate with a glowing emblem on every side; bumped from below or touched."""
    m = Model(name)
    m.box((1.2, 1.2, 1.2), col, bevel=0.12, segments=2)
    m.box((1.26, 1.0, 1.0), "gold", bevel=0.04)
    m.box((1.0, 1.26, 1.0), "gold", bevel=0.04)
    m.box((1.0, 1.0, 1.26), "gold", bevel=0.04)
    m.box((1.1, 1.1, 1.1), col, bevel=0.1)
    for rot in ((90, 0, 0), (90, 0, 90), (90, 0, 180), (90, 0, 270), (0, 0, 0), (180, 0, 0)):
        _emblem(m, emblem, rot)
    return m, {"ao_distance": 0.3, "ao_strength": 0.4}


def _emblem(m, kind, rot):
    # An emblem on the box face that `rot` turns toward; drawn in the XZ plane at y = -0.62.
    import kit
    from mathutils import Vector
    mat = kit.placement((0, 0, 0), (rot[0] - 90, rot[1], rot[2]))
    at = tuple(mat @ Vector((0, 0, 0.62)))
    if kind == "wings":
        for s in (-1, 1):
            m.prism([(0.0, 0.0), (0.32 * s, 0.14), (0.36 * s, -0.02), (0.26 * s, -0.12), (0.08 * s, -0.1)][::s],
                    0.06, "white", at=at, rot=(rot[0] - 90 + 90, rot[1], rot[2]))
    elif kind == "star":
        m.prism(_star_outline(0.3, 0.14), 0.06, "gold_light", at=at, rot=(rot[0], rot[1], rot[2]))
    else:
        m.prism(_circle(0.22, 12), 0.06, "white", at=at, rot=(rot[0], rot[1], rot[2]))


def checkpoint_flag(name, lit=False):
    """A flag on a pole, 3.2 tall, origin at the foot; the lit flag is gold, the unlit one blue."""
    m = Model(name)
    m.cylinder(0.5, 0.2, "stone", at=(0, 0, 0.1), segments=10, bevel=0.04)
    m.cylinder(0.07, 3.0, "white", at=(0, 0, 1.6), segments=8)
    m.uv_sphere(0.14, "gold", at=(0, 0, 3.14), segments=10, rings=6)
    col = "gold" if lit else "blue"
    m.prism([(0.08, 2.95), (1.2, 2.65), (0.08, 2.2)], 0.05, col, rot=(0, 0, 0))
    m.prism(_star_outline(0.14, 0.06), 0.08, "white", at=(0.45, 0, 2.6))
    return m, {"ao_distance": 0.4, "ao_strength": 0.35, "ground_ao": 0.0}


def spawn_pad(name):
    """A round launch pad 2.4 across and 0.3 high, origin at the centre of its top face."""
    m = Model(name)
    m.cylinder(1.2, 0.3, "stone", at=(0, 0, -0.15), segments=24, bevel=0.06)
    m.cylinder(0.95, 0.32, "purple", at=(0, 0, -0.14), segments=24)
    m.cylinder(0.6, 0.34, "pink", at=(0, 0, -0.13), segments=24)
    m.prism(_star_outline(0.42, 0.2), 0.05, "gold_light", at=(0, 0, 0.03), rot=(90, 0, 0))
    return m, {"ao_distance": 0.5, "ao_strength": 0.4, "ground_ao": -0.3}


def goal(name):
    """The goal: an arch 4 wide and 4.4 tall with a big star on top, origin at the foot."""
    m = Model(name)
    for x in (-1.8, 1.8):
        m.cylinder(0.45, 0.3, "stone", at=(x, 0, 0.15), segments=10, bevel=0.05)
        m.cylinder(0.3, 3.4, "white", at=(x, 0, 1.85), segments=10)
        for z in (0.8, 1.6, 2.4, 3.2):
            m.cylinder(0.34, 0.14, "pink", at=(x, 0, z), segments=10)
    m.box((4.2, 0.5, 0.5), "gold", at=(0, 0, 3.7), bevel=0.1)
    m.prism(_star_outline(0.9, 0.42), 0.3, "gold", at=(0, 0, 4.5), bevel=0.08)
    m.prism(_star_outline(0.55, 0.25), 0.36, "gold_light", at=(0, 0, 4.5))
    return m, {"ao_distance": 0.6, "ao_strength": 0.4, "ground_ao": 0.0}


# The beacon's colours: a hot pink and a warm gold, bright enough to stand out of green meadows,
# blue and sunset skies and dusk alike; one of the two always contrasts with what lies behind.
BEACON_PINK = (1.0, 0.16, 0.58)
BEACON_GOLD = (1.0, 0.84, 0.18)
BEACON_CORE = (1.0, 0.97, 0.86)


def _helix_ribbon(m, radius, z0, z1, turns, width, col, phase, steps_per_turn=16):
    """A ribbon wound round the Z axis from z0 to z1, `width` tall, facing outward."""
    import kit
    steps = max(2, int(turns * steps_per_turn))
    lower, upper = [], []
    for i in range(steps + 1):
        t = i / steps
        a = phase + 2 * math.pi * turns * t
        z = z0 + (z1 - z0) * t
        x, y = radius * math.cos(a), radius * math.sin(a)
        lower.append(m.bm.verts.new((x, y, z - width / 2)))
        upper.append(m.bm.verts.new((x, y, z + width / 2)))
    for i in range(steps):
        m.bm.faces.new((lower[i], lower[i + 1], upper[i + 1], upper[i]))
    return m._finish(lower + upper, col, kit.placement((0, 0, 0), (0, 0, 0)), False, 0.0, 0.0)


def goal_beacon(name):
    """The beacon that rises from the goal arch's star, so the stage's end shows from afar: a
    pale core wound with a pink and a gold ribbon (the game spins it, so the stripes seem to
    climb), crowned with a big star. Origin at the arch's foot; from 5.2 up to 22.6. Drawn unlit
    and double-sided, so it needs no baked shading."""
    m = Model(name)
    m.cylinder(0.28, 15.4, BEACON_CORE, at=(0, 0, 12.9), segments=10, variation=0.0)
    for i, col in enumerate((BEACON_PINK, BEACON_GOLD)):
        _helix_ribbon(m, 0.75, 5.6, 20.2, 5.0, 0.9, col, phase=math.pi * i)
    # A ring under the crown gathers the ribbons' ends.
    m.cylinder(0.9, 0.3, BEACON_PINK, at=(0, 0, 20.6), segments=16, variation=0.0)
    m.prism(_star_outline(1.5, 0.7), 0.34, BEACON_GOLD, at=(0, 0, 21.9), variation=0.0)
    m.prism(_star_outline(0.95, 0.44), 0.42, BEACON_PINK, at=(0, 0, 21.9), variation=0.0)
    return m, {"ao_distance": 0.3, "ao_strength": 0.0, "ground_ao": None}


def magnet(name):
    """A red horseshoe magnet 1.0 tall with white tips."""
    m = Model(name)
    outer = _circle(0.45, 16)
    for i in range(9):
        a = math.pi * i / 8
        m.box((0.24, 0.3, 0.2), "red", at=(0.36 * math.cos(a), 0, 0.36 * math.sin(a) - 0.05),
              rot=(0, -math.degrees(a), 0), bevel=0.04)
    for x in (-0.36, 0.36):
        m.box((0.26, 0.32, 0.3), "white", at=(x, 0, -0.28), bevel=0.05)
    del outer
    return m, {"ao_distance": 0.2, "ao_strength": 0.3}


def kick_rock(name):
    """A round boulder 1.2 across with a crack, for kicking; origin at its centre."""
    m = Model(name, seed=5)
    m.sphere(0.6, "stone", subdivisions=2, jitter=0.05)
    m.box((0.5, 0.1, 0.08), "stone_dark", at=(0.05, -0.58, 0.1), rot=(0, 20, 0), bevel=0.02)
    return m, {"ao_distance": 0.3, "ao_strength": 0.3}


MODELS = {
    "coin": lambda n: coin(n, 1),
    "coin_5": lambda n: coin(n, 5),
    "coin_10": lambda n: coin(n, 10),
    "star": lambda n: star(n),
    "star_found": lambda n: star(n, found=True),
    "extra_life": extra_life,
    "powerup_box_wings": lambda n: powerup_box(n, "sky_blue", "wings"),
    "powerup_box_basic": lambda n: powerup_box(n, "pink", "circle"),
    "powerup_box_invincible": lambda n: powerup_box(n, "purple", "star"),
    "checkpoint_flag": lambda n: checkpoint_flag(n),
    "checkpoint_flag_lit": lambda n: checkpoint_flag(n, lit=True),
    "spawn_pad": spawn_pad,
    "goal": goal,
    "goal_beacon": goal_beacon,
    "magnet": magnet,
    "kick_rock": kick_rock,
}
