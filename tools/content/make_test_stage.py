#!/usr/bin/env python3
"""Writes content/scenes/TestStage.json: the heroine's proving ground.

Flat ground reaching well past 12 units from the spawn point in every direction, slopes of 20, 40
and 60 degrees to the north, steps of 0.3 and 0.6 to the west, a low ceiling to the east, a narrow
corridor with a plane constraint to the south and a shuttling platform to the north-east. The
geometry is computed here so that slopes start exactly at ground level; edit this script, not the
JSON, and run it again.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "content", "scenes", "TestStage.json")


def block(name, position, scale, material, rotation=None, extra=None, **kw):
    obj = {"name": name, "layer": "Ground", "position": [round(v, 4) for v in position],
           "scale": [round(v, 4) for v in scale],
           "components": [{"type": "MeshRenderer", "mesh": "primitive:box", "material": material},
                          {"type": "BoxCollider"}]}
    if rotation:
        obj["rotation"] = [round(v, 4) for v in rotation]
    if extra:
        obj["components"] += extra
    obj.update(kw)
    return obj


def slope(name, degrees, x, z0, length=8.0, width=5.0, thickness=0.5):
    """A plank tilted up toward +Z whose top surface starts at ground level at z0."""
    t = math.radians(degrees)
    forward = (0.0, math.sin(t), math.cos(t))
    up = (0.0, math.cos(t), -math.sin(t))
    centre = [x + forward[0] * length / 2 - up[0] * thickness / 2,
              0.0 + forward[1] * length / 2 - up[1] * thickness / 2,
              z0 + forward[2] * length / 2 - up[2] * thickness / 2]
    return block(name, centre, [width, thickness, length], "StageSlope", rotation=[-degrees, 0, 0])


objects = [
    {"name": "Sun", "position": [0, 20, 0], "rotation": [50, -30, 0],
     "components": [{"type": "Light", "color": "#fff2dc", "intensity": 0.9, "shadows": True,
                     "shadowStrength": 0.75, "shadowDistance": 45}]},
    {"name": "Relative_Controls", "comment": "Unrotated: the stick's right is +X and its up is +Z."},
    {"id": "container", "prefab": "Heroine", "position": [0, 0, 0]},
    {"prefab": "PlayerCamera",
     "overrides": [{"component": "TavoFollowCamTarget", "fields": {"target": {"ref": "container", "path": "Player"}}}]},
    {"prefab": "OrbelServices"},
    {"prefab": "PadlinkInputRelay"},
    {"prefab": "Padlink"},
    {"prefab": "SceneTransition"},
    {"name": "RequiredLevelObjects", "children": [{"prefab": "CommonEffects"}]},
    block("Ground", [0, -0.5, 0], [64, 1, 64], "StageGrass"),
    slope("Slope20", 20, -8, 14),
    slope("Slope40", 40, 0, 14),
    slope("Slope60", 60, 8, 14),
    block("Step03", [-16, 0.15, -4], [4, 0.3, 5], "StageStep"),
    block("Step06", [-16, 0.3, 4], [4, 0.6, 5], "StageStep"),
    block("LowCeiling", [16, 2.85, 0], [6, 0.5, 6], "StageCeiling"),
]
for i, (px, pz) in enumerate([(13.25, -2.75), (18.75, -2.75), (13.25, 2.75), (18.75, 2.75)]):
    objects.append(block(f"CeilingPillar{i}", [px, 1.3, pz], [0.5, 2.6, 0.5], "StageStone"))
objects += [
    block("CorridorWallNorth", [0, 1, -13.1], [14, 2, 0.4], "StageWall"),
    block("CorridorWallSouth", [0, 1, -14.9], [14, 2, 0.4], "StageWall"),
    {"name": "CorridorPlane", "layer": "Trigger", "position": [0, 1, -14],
     "components": [{"type": "BoxCollider", "isTrigger": True, "size": [14, 2, 1.4]},
                    {"type": "TavoConstrainToPlane", "applyOnX": False, "applyOnZ": True}]},
    {"id": "shuttleEnd", "name": "ShuttleEnd", "position": [22, 1.2, 8]},
    block("ShuttlePlatform", [22, 1.2, -8], [3, 0.4, 3], "StagePlatform",
          extra=[{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                 {"type": "TavoMovePlatform", "target": {"ref": "shuttleEnd"}, "moveDuration": 4, "waitTime": 1,
                  "motionCurve": {"keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}}]),
]

scene = {
    "settings": {
        "sky": {"top": "#4a8ee8", "bottom": "#dff0fb"},
        "fog": {"enabled": True, "color": "#dff0fb", "start": 35, "end": 110},
        "ambient": {"sky": "#8a98b8", "ground": "#62584c"},
    },
    "objects": objects,
}
with open(OUT, "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
print("wrote", os.path.normpath(OUT))
