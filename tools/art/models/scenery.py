"""The scenery kit: ground blocks with grass tops and cliff sides, paths, platforms, a bridge,
rocks, trees, bushes, flowers, fences, signs, water and clouds.

Ground blocks are made in the sizes the stages use ("ground_WxD": W by D units, the grass top at
the origin, cliffs 6 units deep), so their bevels and grass lips keep their size; add a size to
GROUND_SIZES and run build.sh to get a new one. Props stand on their origin."""
import math

from kit import Model

GROUND_SIZES = [(4, 4), (6, 6), (8, 8), (12, 12), (16, 16), (24, 24), (32, 32), (4, 12), (6, 16), (8, 24),
                (4, 8), (8, 16), (12, 24), (64, 64), (44, 88), (46, 84), (14, 38), (14, 36), (14, 30)]
CLIFF = 6.0


def ground(name, w, d, top="grass"):
    """A block of ground: grass on top with a lip that hangs over, layered dirt below, a rocky
    foot. The top face is at z = 0 and spans w by d."""
    m = Model(name, seed=w * 31 + d)
    lip = 0.35
    # Vertices are what a phone's (and software GL's) vertex stage pays for, so the block keeps
    # to a few thousand: a coarse mottle grid, plain tufts, low-poly stones.
    m.mottle_top(m.box((w, d, 0.4), top, at=(0, 0, -0.2), bevel=0.15, segments=1, variation=0.0), cell=4.0)
    # Tufts along the lip break the straight edge.
    n_w, n_d = max(2, int(w / 3.0)), max(2, int(d / 3.0))
    for i in range(n_w):
        for side in (-1, 1):
            x = (i + 0.5) / n_w * w - w / 2
            m.box((w / n_w * 0.8, lip, 0.3), "grass_dark", at=(x, side * (d / 2 + 0.02), -0.42),
                  bevel=0.0, jitter=0.04, variation=0.05)
    for i in range(n_d):
        for side in (-1, 1):
            y = (i + 0.5) / n_d * d - d / 2
            m.box((lip, d / n_d * 0.8, 0.3), "grass_dark", at=(side * (w / 2 + 0.02), y, -0.42),
                  bevel=0.0, jitter=0.04, variation=0.05)
    # Dirt in two bands, each a little narrower, then the rock foot.
    m.box((w - 0.3, d - 0.3, 2.2), "dirt", at=(0, 0, -1.5), bevel=0.2, jitter=0.05, variation=0.05)
    m.box((w - 0.5, d - 0.5, 2.0), "dirt_dark", at=(0, 0, -3.5), bevel=0.25, jitter=0.08, variation=0.05)
    m.box((w - 1.0, d - 1.0, 1.6), "stone_dark", at=(0, 0, -5.2), bevel=0.35, jitter=0.12, variation=0.06)
    # A few stones set in the cliff face so it does not read as a flat wall.
    for i in range(int((w + d) / 6)):
        side = m.rng.choice(((1, 0), (-1, 0), (0, 1), (0, -1)))
        along = m.rng.uniform(-0.4, 0.4)
        z = m.rng.uniform(-3.6, -1.0)
        x = side[0] * (w / 2 - 0.3) + (along * w if side[1] else 0)
        y = side[1] * (d / 2 - 0.3) + (along * d if side[0] else 0)
        s = m.rng.uniform(0.35, 0.7)
        m.sphere(s, "stone", at=(x, y, z), scale=(1, 1, 0.7), subdivisions=0, jitter=0.05)
    return m, {"ao_distance": 1.2, "ao_strength": 0.5, "gradient": (-CLIFF, -0.4, 0.55)}


def path(name, w, d):
    """A sandy path strip lying just above the grass (origin on the grass)."""
    m = Model(name, seed=w + d)
    m.box((w, d, 0.08), "sand", at=(0, 0, 0.02), bevel=0.03, variation=0.02)
    for i in range(int(w * d / 3)):
        m.sphere(0.12, "stone_light", at=(m.rng.uniform(-w / 2 + 0.3, w / 2 - 0.3), m.rng.uniform(-d / 2 + 0.3, d / 2 - 0.3), 0.06),
                 scale=(1, 1, 0.4), subdivisions=1)
    return m, {"ao_distance": 0.3, "ao_strength": 0.3}


def stone_platform(name, w, d, h):
    """A floating slab of cut stone, top face at the origin."""
    m = Model(name, seed=int(w * 10 + h))
    m.box((w, d, h * 0.6), "stone_light", at=(0, 0, -h * 0.3), bevel=0.12, segments=2)
    m.box((w - 0.2, d - 0.2, h * 0.5), "stone", at=(0, 0, -h * 0.75), bevel=0.12)
    m.box((w * 0.6, d * 0.6, h * 0.5), "stone_dark", at=(0, 0, -h * 1.1), bevel=0.15, jitter=0.05)
    return m, {"ao_distance": 0.6, "ao_strength": 0.45}


def wood_platform(name, w, d):
    """Planks on two beams, top at the origin, 0.4 thick."""
    m = Model(name, seed=int(w * 7 + d))
    planks = max(2, int(w / 0.5))
    for i in range(planks):
        x = (i + 0.5) / planks * w - w / 2
        m.box((w / planks - 0.05, d, 0.16), m.rng.choice(("wood", "wood_light")), at=(x, 0, -0.08),
              bevel=0.03, jitter=0.01)
    for y in (-d / 2 + 0.3, d / 2 - 0.3):
        m.box((w, 0.24, 0.24), "wood_dark", at=(0, y, -0.28), bevel=0.04)
    return m, {"ao_distance": 0.4, "ao_strength": 0.45}


def bridge(name, length):
    """A rope bridge section `length` long (along -Y, the model's forward) and 2.4 wide."""
    m = Model(name, seed=length)
    n = int(length / 0.6)
    for i in range(n):
        y = (i + 0.5) / n * length - length / 2
        m.box((2.4, 0.5, 0.14), m.rng.choice(("wood", "wood_light", "wood")), at=(0, y, -0.07),
              rot=(0, m.rng.uniform(-2, 2), m.rng.uniform(-3, 3)), bevel=0.03)
    for x in (-1.3, 1.3):
        for y in (-length / 2, length / 2):
            m.cylinder(0.1, 1.4, "wood_dark", at=(x, y, 0.5), segments=6)
        m.cylinder(0.04, length, "wood_light", at=(x, 0, 0.95), rot=(90, 0, 0), segments=5)
    return m, {"ao_distance": 0.4, "ao_strength": 0.4}


def rock(name, size, seed):
    m = Model(name, seed=seed)
    m.sphere(size, "stone", at=(0, 0, size * 0.45), scale=(1.2, 1.0, 0.8), subdivisions=1, jitter=size * 0.12)
    m.sphere(size * 0.55, "stone_light", at=(size * 0.6, size * 0.3, size * 0.25), scale=(1, 1, 0.8),
             subdivisions=1, jitter=size * 0.08)
    return m, {"ao_distance": size, "ao_strength": 0.5, "ground_ao": 0.0}


def tree_round(name, height, seed):
    """A broadleaf tree: a kinked trunk and a crown of three lumps."""
    m = Model(name, seed=seed)
    trunk = height * 0.45
    m.cylinder(0.32, trunk, "bark", at=(0, 0, trunk / 2), segments=7, radius_top=0.22, jitter=0.02)
    m.cylinder(0.12, 1.0, "bark", at=(0.35, 0, trunk * 0.8), rot=(0, 40, 0), segments=5)
    crown = height * 0.3
    m.sphere(crown, "leaf", at=(0, 0, trunk + crown * 0.8), subdivisions=2, jitter=crown * 0.1)
    m.sphere(crown * 0.7, "leaf_light", at=(crown * 0.6, -crown * 0.3, trunk + crown * 1.2), subdivisions=1,
             jitter=crown * 0.08)
    m.sphere(crown * 0.65, "leaf_dark", at=(-crown * 0.6, crown * 0.3, trunk + crown * 0.5), subdivisions=1,
             jitter=crown * 0.08)
    return m, {"ao_distance": 1.5, "ao_strength": 0.55, "ground_ao": 0.0}


def tree_pine(name, height, seed):
    m = Model(name, seed=seed)
    m.cylinder(0.25, height * 0.3, "bark", at=(0, 0, height * 0.15), segments=6)
    tiers = 3
    for i in range(tiers):
        r = height * 0.28 * (1 - i * 0.25)
        z = height * (0.3 + i * 0.2)
        m.cylinder(r, height * 0.32, "pine", at=(0, 0, z + height * 0.16), radius_top=0.05, segments=8,
                   jitter=0.05)
    return m, {"ao_distance": 1.2, "ao_strength": 0.5, "ground_ao": 0.0}


def bush(name, size, seed):
    m = Model(name, seed=seed)
    for i in range(4):
        a = i * 2.1
        m.sphere(size * m.rng.uniform(0.45, 0.6), m.rng.choice(("leaf", "leaf_light", "leaf_dark")),
                 at=(math.cos(a) * size * 0.4, math.sin(a) * size * 0.4, size * 0.4), subdivisions=1, jitter=size * 0.06)
    return m, {"ao_distance": size, "ao_strength": 0.55, "ground_ao": 0.0}


def flowers(name, seed):
    m = Model(name, seed=seed)
    for i in range(5):
        x, y = m.rng.uniform(-0.5, 0.5), m.rng.uniform(-0.5, 0.5)
        h = m.rng.uniform(0.3, 0.55)
        m.cylinder(0.025, h, "leaf_dark", at=(x, y, h / 2), segments=4)
        head = m.rng.choice(("flower_yellow", "flower_white", "flower_purple", "pink"))
        for k in range(5):
            a = k * 2 * math.pi / 5
            m.sphere(0.06, head, at=(x + math.cos(a) * 0.07, y + math.sin(a) * 0.07, h), scale=(1, 1, 0.5), subdivisions=1)
        m.sphere(0.05, "gold", at=(x, y, h + 0.02), subdivisions=1)
    return m, {"ao_distance": 0.2, "ao_strength": 0.2}


def fence(name, length):
    """A wooden fence section `length` long along X."""
    m = Model(name, seed=length)
    posts = int(length / 1.5) + 1
    for i in range(posts):
        x = i / (posts - 1) * length - length / 2
        m.box((0.18, 0.18, 1.1), "wood_dark", at=(x, 0, 0.55), bevel=0.04)
        m.cylinder(0.13, 0.12, "wood_dark", at=(x, 0, 1.12), segments=4, radius_top=0.01)
    for z in (0.45, 0.85):
        m.box((length, 0.08, 0.16), "wood", at=(0, 0.1, z), bevel=0.03)
    return m, {"ao_distance": 0.4, "ao_strength": 0.4, "ground_ao": 0.0}


def sign(name):
    """A signpost, its board facing -Y (the model's forward), 1.8 tall."""
    m = Model(name)
    m.box((0.16, 0.16, 1.4), "wood_dark", at=(0, 0, 0.7), bevel=0.04)
    m.box((1.3, 0.12, 0.7), "wood_light", at=(0, -0.1, 1.35), bevel=0.06)
    m.box((0.9, 0.14, 0.12), "wood_dark", at=(0, -0.1, 1.45), bevel=0.02)
    m.box((0.6, 0.14, 0.1), "wood_dark", at=(-0.1, -0.1, 1.22), bevel=0.02)
    return m, {"ao_distance": 0.4, "ao_strength": 0.4, "ground_ao": 0.0}


def water(name, size):
    """A water surface `size` square at z = 0 with lighter ripples."""
    m = Model(name, seed=size)
    m.box((size, size, 0.1), "water", at=(0, 0, -0.05), bevel=0.0, variation=0.0)
    for i in range(int(size * size / 20)):
        m.box((m.rng.uniform(0.8, 2.2), 0.12, 0.02), "sky_blue", at=(m.rng.uniform(-size / 2 + 1, size / 2 - 1),
              m.rng.uniform(-size / 2 + 1, size / 2 - 1), 0.01), rot=(0, 0, m.rng.uniform(-10, 10)), bevel=0.0)
    return m, {"ao_distance": 0.1, "ao_strength": 0.0}


def cloud(name, seed):
    m = Model(name, seed=seed)
    for i in range(5):
        x = (i - 2) * 1.6 + m.rng.uniform(-0.3, 0.3)
        r = 1.6 - abs(i - 2) * 0.35
        m.sphere(r, "cloud", at=(x, m.rng.uniform(-0.4, 0.4), r * 0.3), scale=(1, 0.8, 0.65), subdivisions=2,
                 jitter=0.08, variation=0.0)
    return m, {"ao_distance": 2.0, "ao_strength": 0.25}


MODELS = {}
for _w, _d in GROUND_SIZES:
    MODELS[f"ground_{_w}x{_d}"] = lambda n, w=_w, d=_d: ground(n, w, d)
MODELS.update({
    "path_2x8": lambda n: path(n, 2, 8),
    "path_3x12": lambda n: path(n, 3, 12),
    "platform_stone_3": lambda n: stone_platform(n, 3, 3, 0.8),
    "platform_stone_4x8": lambda n: stone_platform(n, 4, 8, 1.0),
    "platform_wood_3": lambda n: wood_platform(n, 3, 3),
    "platform_wood_2x6": lambda n: wood_platform(n, 2, 6),
    "bridge_8": lambda n: bridge(n, 8),
    "rock_small": lambda n: rock(n, 0.6, 3),
    "rock_large": lambda n: rock(n, 1.4, 9),
    "tree_round": lambda n: tree_round(n, 6.0, 4),
    "tree_round_small": lambda n: tree_round(n, 4.0, 8),
    "tree_pine": lambda n: tree_pine(n, 7.0, 2),
    "bush": lambda n: bush(n, 1.0, 6),
    "bush_large": lambda n: bush(n, 1.6, 11),
    "flowers": lambda n: flowers(n, 12),
    "fence_6": lambda n: fence(n, 6),
    "sign": sign,
    "water_16": lambda n: water(n, 16),
    "water_48": lambda n: water(n, 48),
    "cloud": lambda n: cloud(n, 1),
    "cloud_b": lambda n: cloud(n, 2),
})
