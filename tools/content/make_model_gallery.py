#!/usr/bin/env python3
"""Writes content/scenes/ModelGallery.json: every model in content/models on a lawn, in rows, with
a fixed camera, so the art kit can be looked at in the game's own renderer
(tavo --scene ModelGallery --screenshot gallery.png --frames 30)."""
import copy
import json
import os

import heroine_art
import scenery

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))
OUT = os.path.join(CONTENT, "scenes", "ModelGallery.json")

# Which material each model family is drawn with.
MATERIALS = [("cloud", "KitCloud"), ("water", "KitWater"), ("hill", "KitBackdrop"), ("island", "KitBackdrop"),
             ("wing", "KitFoliage"), ("flag", "KitFoliage"), ("coin", "KitPickup"), ("star", "KitPickup"),
             ("extra_life", "KitPickup"), ("powerup", "KitPickup"), ("magnet", "KitPickup")]


PICKUPS = ("coin", "star", "extra_life", "powerup", "magnet", "kick_rock")


def material_for(name):
    for prefix, material in MATERIALS:
        if name.startswith(prefix) or prefix in name:
            return material
    return "Kit"


def find(obj, name):
    for o in ([obj] if "name" in obj else []) + obj.get("objects", []) + obj.get("children", []):
        if o.get("name") == name:
            return o
        if o is not obj:
            hit = find(o, name)
            if hit:
                return hit
    return None


def main():
    names = sorted(f[:-4] for f in os.listdir(os.path.join(CONTENT, "models")) if f.endswith(".glb"))
    names = [n for n in names if not n.startswith(("ground_", "hills_", "island_", "sea_", "hero_", "water_48"))]
    per_row = 8
    objects = [
        {"name": "Main Camera", "position": [0, 9, -16], "rotation": [18, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 50, "near": 0.3, "far": 300, "clearFlags": "sky"}]},
        {"name": "Sun", "position": [0, 10, 0], "rotation": [50, -35, 0],
         "components": [{"type": "Light", "color": "#fff3e0", "intensity": 0.9, "shadows": True,
                         "shadowStrength": 0.7, "shadowDistance": 45}]},
    ]
    for i, x in enumerate((-16, 16)):
        objects.append({"name": f"Ground{i}", "position": [x, 0, 12],
                        "components": [{"type": "MeshRenderer", "mesh": "models/ground_32x32.glb",
                                        "material": "Kit", "castShadows": False}]})
    for i, name in enumerate(names):
        row, col = divmod(i, per_row)
        lift = 0.8 if name.startswith(PICKUPS) else 0.0
        objects.append({"name": name, "position": [(col - (per_row - 1) / 2) * 3.6, lift, row * 4.0],
                        "rotation": [0, 180, 0],
                        "components": [{"type": "MeshRenderer", "mesh": "models/" + name + ".glb",
                                        "material": material_for(name)}]})
    # The heroine, dressed, in front of the rows, turned toward the camera.
    with open(os.path.join(CONTENT, "prefabs", "Heroine.json")) as f:
        heroine = json.load(f)
    figure = find(heroine, "Dorla")
    wings = find(heroine, "PowerUp2")
    for i, yaw in enumerate((180,)):
        body = heroine_art.dress(copy.deepcopy(figure))
        kids = [body] + ([heroine_art.dress(copy.deepcopy(wings))] if wings else [])
        for k in kids:
            k["active"] = True
        objects.append({"name": f"Heroine{i}", "position": [-2 + i * 4, 0, -6], "rotation": [0, yaw, 0],
                        "scale": [2, 2, 2], "children": kids})
    objects += scenery.backdrop(0, 10)
    scene = {"settings": scenery.SKY, "objects": objects}
    with open(OUT, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(OUT, CONTENT), len(names), "models")


main()
