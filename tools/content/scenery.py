"""Scene-side helpers for the art kit: the stage generators call these to place ground, props and
the far scenery as scene objects (models from content/models, made by tools/art/build.sh).

    from scenery import ground, prop, backdrop, SKY
    objects += [ground("Start", 0, 0, 16, 16), prop("tree_round", 5, 0, 4, yaw=30)]
    objects += backdrop()
    scene["settings"] = SKY

Ground blocks come in the sizes tools/art/models/scenery.py lists (GROUND_SIZES); asking for
another size is an error here, not a missing model in the game."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
MODELS = os.path.normpath(os.path.join(HERE, "..", "..", "content", "models"))
CLIFF = 6.0

# Which material a model family is drawn with (prefix match, first wins).
_MATERIALS = [("cloud", "KitCloud"), ("water", "KitWater"), ("hills", "KitBackdrop"), ("island", "KitBackdrop"),
              ("sea", "KitBackdrop"), ("hero_wing", "KitFoliage"), ("checkpoint_flag", "KitFoliage"),
              ("hero_", "KitCharacter"), ("coin", "KitPickup"), ("star", "KitPickup"), ("extra_life", "KitPickup"),
              ("powerup", "KitPickup"), ("magnet", "KitPickup")]

# A bright morning: the fog reaches far so the hills show, and takes them into the horizon.
SKY = {
    "sky": {"top": "#3f86e6", "bottom": "#d9eefc", "sun": 4, "clouds": 0.35, "horizonFog": True},
    "fog": {"enabled": True, "color": "#d9eefc", "start": 70, "end": 300},
    "ambient": {"sky": "#7d8aa8", "ground": "#4e4636"},
}


def model_path(name):
    path = os.path.join(MODELS, name + ".glb")
    if not os.path.exists(path):
        raise SystemExit(f"scenery: no model {name} (add it to tools/art/models and run tools/art/build.sh)")
    return "models/" + name + ".glb"


def material_for(name):
    for prefix, material in _MATERIALS:
        if name.startswith(prefix):
            return material
    return "Kit"


def renderer(model, cast=True):
    return {"type": "MeshRenderer", "mesh": model_path(model), "material": material_for(model), "castShadows": cast}


def ground(name, x, z, w, d, top=0.0, layer="Ground"):
    """A w-by-d block of grassy ground whose top is at `top`, with a box collider down the cliff."""
    return {"name": name, "layer": layer, "position": [x, top, z],
            "components": [renderer(f"ground_{w}x{d}", cast=False),
                           {"type": "BoxCollider", "size": [w, CLIFF, d], "center": [0, -CLIFF / 2, 0]}]}


def prop(model, x, y, z, yaw=0.0, scale=1.0, name=None, collider=None, cast=True, layer=None):
    """A model standing at (x, y, z). `collider`: None, or a collider component dict."""
    obj = {"name": name or model, "position": [x, y, z], "components": [renderer(model, cast)]}
    if yaw:
        obj["rotation"] = [0, yaw, 0]
    if scale != 1.0:
        obj["scale"] = [scale, scale, scale]
    if collider:
        obj["components"].append(collider)
    if layer:
        obj["layer"] = layer
    return obj


def backdrop(cx=0.0, cz=0.0, sea_level=-14.0):
    """The far world around a stage centred at (cx, cz): hills, a sea, islands and clouds."""
    items = [
        {"name": "Backdrop", "position": [cx, sea_level, cz], "children": [
            {"name": "Sea", "components": [dict(renderer("sea_disc", cast=False), receiveShadows=False)]},
            {"name": "Hills", "components": [renderer("hills_ring", cast=False)]},
            {"name": "IslandA", "position": [-90, 38, 120], "rotation": [0, 30, 0],
             "components": [renderer("island_far", cast=False)]},
            {"name": "IslandB", "position": [110, 30, 70], "rotation": [0, -50, 0],
             "components": [renderer("island_far_b", cast=False)]},
            {"name": "IslandC", "position": [60, 46, -130], "components": [renderer("island_far", cast=False)]},
        ]},
    ]
    clouds = [(-60, 52, 80, 3.0, "cloud"), (40, 60, 110, 4.0, "cloud_b"), (120, 48, -20, 3.5, "cloud"),
              (-110, 58, -60, 4.0, "cloud_b"), (10, 66, -120, 3.0, "cloud"), (-30, 44, 150, 2.5, "cloud_b")]
    for i, (x, y, z, s, model) in enumerate(clouds):
        items[0]["children"].append({"name": f"Cloud{i}", "position": [x, y, z], "scale": [s, s, s],
                                     "components": [renderer(model, cast=False)]})
    return items


def solid(kind):
    """The collider a kit plant or rock stands with: trunks and big rocks are solid, so she cannot walk
    through them; bushes, flowers and small rocks have none."""
    if kind.startswith("tree"):
        return {"type": "CapsuleCollider", "radius": 0.4, "height": 3.0, "center": [0, 1.5, 0]}
    if kind == "rock_large":
        return {"type": "BoxCollider", "size": [2.4, 1.6, 2.0], "center": [0, 0.8, 0]}
    return None


def dressing(kind, x, y, z, yaw, scale=1.0, name=None):
    """A kit plant or rock at the edge of a lawn, solid as `solid` says."""
    return prop(kind, x, y, z, yaw=yaw, scale=scale, name=name, collider=solid(kind))


def border(cx, cz, half_w, half_d, step=7.0, inset=1.5, y=0.0):
    """Trees, bushes and rocks along the edge of a w-by-d lawn centred at (cx, cz), `inset` in from
    its rim."""
    kinds = ("tree_round", "tree_pine", "bush_large", "tree_round_small", "rock_large", "bush")
    out = []
    i = 0
    for side in range(4):
        length = half_w if side < 2 else half_d
        t = -length + inset
        while t <= length - inset + 1e-6:
            if side == 0:
                x, z = cx + t, cz + half_d - inset
            elif side == 1:
                x, z = cx + t, cz - half_d + inset
            elif side == 2:
                x, z = cx + half_w - inset, cz + t
            else:
                x, z = cx - half_w + inset, cz + t
            kind = kinds[i % len(kinds)]
            out.append(dressing(kind, round(x, 2), y, round(z, 2), yaw=(i * 47) % 360, name=f"Border{i}"))
            i += 1
            t += step
    return out
