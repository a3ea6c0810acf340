"""Far scenery that closes the world around a stage: a ring of hills, floating islands and a sea
out to the horizon. They sit far beyond where the heroine can go; the fog carries them into the
sky colour. Origins at the stage's centre (ring, sea) or the island's top."""
import math

from kit import Model


def hills_ring(name, radius, seed):
    m = Model(name, seed=seed)
    count = 22
    for i in range(count):
        a = 2 * math.pi * (i + m.rng.uniform(-0.2, 0.2)) / count
        r = radius + m.rng.uniform(-15, 25)
        h = m.rng.uniform(18, 42)
        w = m.rng.uniform(30, 48)
        col = m.rng.choice(("hill", "hill_far", "hill"))
        m.sphere(1.0, col, at=(math.cos(a) * r, math.sin(a) * r, -6), scale=(w, w * 0.8, h),
                 subdivisions=2, jitter=0.06, variation=0.05)
        if m.rng.random() < 0.5:
            # A lighter bump in front of some hills gives the ring depth.
            a2 = a + m.rng.uniform(-0.08, 0.08)
            m.sphere(1.0, "grass_light", at=(math.cos(a2) * (r - 25), math.sin(a2) * (r - 25), -8),
                     scale=(w * 0.5, w * 0.4, h * 0.5), subdivisions=1, jitter=0.05)
    return m, {"ao_distance": 15.0, "ao_strength": 0.3, "rays": 8}


def island(name, size, seed):
    """A floating island `size` across: grass on top, an earthy cone below, two trees."""
    m = Model(name, seed=seed)
    m.cylinder(size / 2, size * 0.12, "grass", at=(0, 0, -size * 0.06), segments=12, jitter=size * 0.01)
    m.cylinder(size * 0.05, size * 0.7, "dirt", at=(0, 0, -size * 0.47), radius_top=size / 2 * 0.95,
               segments=10, jitter=size * 0.015)
    for k in range(2):
        x, y = m.rng.uniform(-size * 0.25, size * 0.25), m.rng.uniform(-size * 0.25, size * 0.25)
        m.cylinder(size * 0.03, size * 0.25, "bark", at=(x, y, size * 0.12), segments=5)
        m.sphere(size * 0.14, "leaf", at=(x, y, size * 0.3), subdivisions=1, jitter=size * 0.02)
    return m, {"ao_distance": size * 0.3, "ao_strength": 0.35, "rays": 10}


def sea(name, radius):
    """A flat sea disc with a lighter band where it meets the land."""
    m = Model(name)
    m.cylinder(radius, 0.2, "water", at=(0, 0, -0.1), segments=32, variation=0.0)
    m.cylinder(radius * 0.35, 0.22, "sky_blue", at=(0, 0, -0.09), segments=24, variation=0.0)
    return m, {"ao_distance": 0.1, "ao_strength": 0.0, "rays": 2}


MODELS = {
    "hills_ring": lambda n: hills_ring(n, 170, 4),
    "island_far": lambda n: island(n, 24, 5),
    "island_far_b": lambda n: island(n, 16, 9),
    "sea_disc": lambda n: sea(n, 320),
}
