"""The heroine's parts. Each is made to fill the unit primitive her figure was first built from
(a sphere 1 across, or a capsule of radius 0.5 and height 2 along the game's Y, which is Z here),
because her prefab scales and places every part and her animation clips move them: a part can be
swapped for its model without touching either. Her front is -Y here."""

from kit import Model


def head(name):
    m = Model(name)
    m.uv_sphere(0.5, "skin", segments=20, rings=14)
    for x in (-0.27, 0.27):
        m.uv_sphere(0.09, "blush", at=(x, -0.4, -0.14), scale=(1.2, 0.5, 0.8), segments=10, rings=6)
        m.uv_sphere(0.11, "skin", at=(x * 1.75, 0.02, -0.02), scale=(0.5, 0.8, 1.0), segments=10, rings=6)
    m.uv_sphere(0.045, "skin", at=(0, -0.5, -0.06), segments=8, rings=6)
    # A small open smile.
    m.uv_sphere(0.05, (0.62, 0.16, 0.22), at=(0, -0.475, -0.2), scale=(1.3, 0.45, 0.7), segments=10, rings=6)
    return m, {"ao_distance": 0.25, "ao_strength": 0.35}


def eye(name):
    m = Model(name)
    m.uv_sphere(0.5, "eye", segments=14, rings=10)
    m.uv_sphere(0.2, "white", at=(0.14, -0.4, 0.2), segments=8, rings=6)
    m.uv_sphere(0.1, "white", at=(-0.12, -0.44, -0.16), segments=6, rings=4)
    return m, {"ao_distance": 0.1, "ao_strength": 0.0}


def hair(name):
    """A cap over the back and top of the head; its front-lower part tucks inside so the face
    shows."""
    m = Model(name, seed=3)
    faces = m.uv_sphere(0.5, "hair", segments=18, rings=12)
    verts = {v for f in faces for v in f.verts}
    for v in verts:
        if v.co.y < -0.1 and v.co.z < 0.2:
            v.co *= 0.55
    for x in (-1, 1):
        m.uv_sphere(0.2, "hair_light", at=(x * 0.38, 0.0, -0.28), scale=(0.6, 0.8, 1.4), segments=10, rings=8)
    m.uv_sphere(0.16, "hair_light", at=(0.0, 0.1, 0.42), scale=(1.4, 1.0, 0.6), segments=10, rings=6)
    return m, {"ao_distance": 0.2, "ao_strength": 0.3}


def bangs(name):
    """A fringe of three rounded locks across the forehead."""
    m = Model(name)
    for i, x in enumerate((-0.3, 0.0, 0.3)):
        m.uv_sphere(0.28, "hair" if i != 1 else "hair_light", at=(x, -0.05, -0.05 - abs(x) * 0.3),
                    scale=(0.9, 0.8, 1.2), segments=10, rings=8)
    m.uv_sphere(0.45, "hair", at=(0, 0.05, 0.15), scale=(1.1, 0.8, 0.6), segments=12, rings=8)
    return m, {"ao_distance": 0.2, "ao_strength": 0.3}


def ponytail(name):
    m = Model(name)
    m.cylinder(0.45, 1.5, "hair", at=(0, 0, -0.1), radius_top=0.3, segments=12, smooth=True)
    m.uv_sphere(0.45, "hair", at=(0, 0, -0.85), scale=(1, 1, 1.2), segments=12, rings=8)
    m.uv_sphere(0.3, "hair_light", at=(0, -0.1, 0.3), segments=10, rings=8)
    m.cylinder(0.42, 0.22, "pink", at=(0, 0, 0.75), segments=12, bevel=0.05)
    return m, {"ao_distance": 0.3, "ao_strength": 0.3}


def dress(name):
    """Bodice, sash and a flared skirt with a light hem; the collar at the top."""
    m = Model(name)
    m.cylinder(0.4, 0.9, "dress", at=(0, 0, 0.45), radius_top=0.36, segments=16, smooth=True)
    m.uv_sphere(0.38, "dress", at=(0, 0, 0.85), scale=(1, 1, 0.5), segments=16, rings=8)
    m.cylinder(0.42, 0.14, "dress_trim", at=(0, 0, 1.0), radius_top=0.3, segments=16, smooth=True)
    m.cylinder(0.43, 0.16, "white", at=(0, 0, 0.02), segments=16, smooth=True)
    m.uv_sphere(0.1, "pink", at=(0, -0.43, 0.02), scale=(1.6, 0.6, 1.0), segments=8, rings=6)
    m.cylinder(0.62, 0.95, "dress_light", at=(0, 0, -0.5), radius_top=0.42, segments=18, smooth=True)
    m.cylinder(0.64, 0.14, "dress_trim", at=(0, 0, -0.94), radius_top=0.6, segments=18, smooth=True)
    return m, {"ao_distance": 0.3, "ao_strength": 0.4}


def arm(name):
    """A puffed sleeve at the shoulder (+Z end), a bare arm and a round hand."""
    m = Model(name)
    m.uv_sphere(0.55, "dress_light", at=(0, 0, 0.7), segments=12, rings=8)
    m.cylinder(0.38, 1.2, "skin", at=(0, 0, -0.1), segments=10, smooth=True)
    m.uv_sphere(0.55, "skin", at=(0, 0, -0.8), segments=12, rings=8)
    return m, {"ao_distance": 0.3, "ao_strength": 0.3}


def leg(name):
    """A short leg in a white sock and a round shoe that points forward (-Y)."""
    m = Model(name)
    m.cylinder(0.36, 1.2, "skin", at=(0, 0, 0.4), segments=10, smooth=True)
    m.cylinder(0.4, 0.5, "white", at=(0, 0, -0.35), segments=10, smooth=True)
    m.uv_sphere(0.5, "shoe", at=(0, -0.2, -0.72), scale=(1.05, 1.45, 0.7), segments=14, rings=10)
    m.uv_sphere(0.16, "pink", at=(0, -0.5, -0.5), segments=8, rings=6)
    return m, {"ao_distance": 0.3, "ao_strength": 0.35}


def wing(name, side):
    """A feathered wing lying flat (thin along Z here, along the game's Y), its root at the inner
    end: side -1 grows toward -X, +1 toward +X."""
    m = Model(name)
    feathers = [(0.0, 0.0, 0.95, 0.30), (0.15, -0.12, 0.8, 0.26), (0.28, -0.22, 0.62, 0.22)]
    for i, (dx, dy, length, width) in enumerate(feathers):
        cx = side * (-0.5 + length / 2 + dx * 0.2)
        m.uv_sphere(0.5, "wing" if i == 0 else "wing_tip", at=(cx, dy + 0.1, -i * 0.05),
                    scale=(length, width * 2, 0.5), segments=14, rings=8)
    return m, {"ao_distance": 0.2, "ao_strength": 0.25}


MODELS = {
    "hero_head": head,
    "hero_eye": eye,
    "hero_hair": hair,
    "hero_bangs": bangs,
    "hero_ponytail": ponytail,
    "hero_dress": dress,
    "hero_arm": arm,
    "hero_leg": leg,
    "hero_wing_l": lambda n: wing(n, -1),
    "hero_wing_r": lambda n: wing(n, 1),
}
