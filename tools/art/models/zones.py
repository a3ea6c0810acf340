"""Level zone pieces: the coil and housing of the spring pad. The moving plate stays separate in
the prefab, since the game lowers it."""
import math

from kit import Model


def spring_coil(name):
    """A steel coil on a dark base, 1.7 tall, 1.3 across: beads along a helix read as a wound wire
    from the follow camera's distance and keep the face count low."""
    m = Model(name)
    m.cylinder(1.2, 0.12, "stone_dark", at=(0, 0, 0.06), segments=24, bevel=0.03)
    m.cylinder(0.95, 0.06, "black", at=(0, 0, 0.14), segments=24)
    turns, per_turn, radius = 4.5, 18, 0.62
    steps = int(turns * per_turn)
    for i in range(steps + 1):
        a = 2 * math.pi * i / per_turn
        z = 0.2 + 1.5 * i / steps
        m.sphere(0.11, "stone_light", at=(radius * math.cos(a), radius * math.sin(a), z), subdivisions=1)
    return m, {"ao_distance": 0.3, "ao_strength": 0.35}


MODELS = {
    "spring_coil": spring_coil,
}
