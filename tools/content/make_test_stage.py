#!/usr/bin/env python3
"""Writes content/scenes/TestStage.json, the heroine's proving ground, and TestStage2, the garden
behind its door.

Flat ground reaching well past 12 units from the spawn point in every direction, slopes of 20, 40
and 60 degrees to the north, steps of 0.3 and 0.6 to the west, a low ceiling to the east, a narrow
corridor with a plane constraint to the south and a shuttling platform to the north-east. The
geometry is computed here so that slopes start exactly at ground level; edit this script, not the
JSON, and run it again.
"""
import json
import math
import os

import scenery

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
    {"id": "container", "prefab": "Heroine", "position": [0, 0, 0]},
    {"prefab": "PlayerCamera",
     "overrides": [{"component": "TavoFollowCamTarget", "fields": {"target": {"ref": "container", "path": "Player"}}}]},
    scenery.ground("Ground", 0, 0, 64, 64),
    slope("Slope20", 20, -8, 14),
    slope("Slope40", 40, 0, 14),
    slope("Slope60", 60, 8, 14),
    block("Step03", [-16, 0.15, -4], [4, 0.3, 5], "StageStep"),
    block("Step06", [-16, 0.3, 4], [4, 0.6, 5], "StageStep"),
    block("LowCeiling", [16, 2.65, 0], [6, 0.5, 6], "StageCeiling"),
]
for i, (px, pz) in enumerate([(13.25, -2.75), (18.75, -2.75), (13.25, 2.75), (18.75, 2.75)]):
    objects.append(block(f"CeilingPillar{i}", [px, 1.2, pz], [0.5, 2.4, 0.5], "StageStone"))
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


def door(name, position, to_scene):
    """An archway whose inside sends the heroine through the scene transition to `to_scene`."""
    x, y, z = position
    key = name.lower()
    return [
        block(name + "PillarL", [x - 1.4, 1.5, z], [0.6, 3, 0.6], "StageStone"),
        block(name + "PillarR", [x + 1.4, 1.5, z], [0.6, 3, 0.6], "StageStone"),
        block(name + "Lintel", [x, 3.3, z], [3.4, 0.6, 0.8], "StageCeiling"),
        {"id": key + "Go", "name": name + "Go",
         "components": [{"type": "TavoTriggerSendMessage", "target": {"ref": "transition"}, "message": "StartTransition",
                         "parameterType": "string_", "stringParameter": to_scene, "triggerID": 1}]},
        {"name": name + "Volume", "layer": "Trigger", "position": [x, 1.2, z],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2.2, 2.4, 0.6]},
                        {"type": "TavoEnterExitTrigger", "target": [{"ref": key + "Go"}], "targetID": [1],
                         "singleEnter": True}]},
    ]


def level_services():
    return [
        {"name": "Relative_Controls", "comment": "Unrotated: the stick's right is +X and its up is +Z."},
        {"prefab": "OrbelServices"},
        {"prefab": "PadlinkInputRelay"},
        {"prefab": "Padlink"},
        {"id": "transition", "prefab": "SceneTransition"},
        {"name": "RequiredLevelObjects", "children": [{"prefab": "CommonEffects"}]},
    ]


objects += door("GardenDoor", [-20, 0, -20], "TestStage2")


def pickups():
    """The pickups to try, south-east of the spawn and clear of every path a test walks: the power-up
    boxes (the wings of box 2 carry the double jump and the glide), a row of coins ending in the
    larger ones, a star, an extra life, the magnet with coins to pull and a kick rock."""
    out = [{"prefab": name, "name": name, "position": [x, 0, -7]}
           for name, x in (("PowerUpBox_2", 8), ("PowerUpBox_1", 11), ("InvincibilityBox", 14), ("MagnetBox", 17))]
    out += [{"prefab": "Coin", "name": f"TryCoin{i}", "position": [8 + 2 * i, 0, -10]} for i in range(5)]
    out += [{"prefab": "Coin_Medium", "name": "TryCoinMedium", "position": [18, 0, -10]},
            {"prefab": "Coin_Large", "name": "TryCoinLarge", "position": [20, 0, -10]},
            {"prefab": "Star", "name": "TryStar", "position": [23, 0, -10]},
            {"prefab": "ExtraLife", "name": "TryExtraLife", "position": [23, 0, -6]},
            {"prefab": "KickRock", "name": "TryKickRock", "position": [14, 0, -18]}]
    out += [{"prefab": "Coin", "name": f"MagnetCoin{i}", "position": [10 + 3 * (i % 4), 0, -21 - 3 * (i // 4)]}
            for i in range(8)]
    return out


objects += pickups()


def dressing(edge, props):
    """Trees, rocks and bushes round a square lawn, `edge` units out from its centre, and the given
    props inside, placed where no test walks."""
    return scenery.border(0, 0, edge, edge, step=7.0, inset=0.0) + [
        scenery.prop(kind, x, 0, z, yaw=yaw, name=f"Prop{j}") for j, (kind, x, z, yaw) in enumerate(props)]


objects += dressing(29, [("flowers", -6, 6, 0), ("flowers", 5, -5, 40), ("flowers", -11, -7, 80), ("sign", -3, 9, 0),
                         ("fence_6", -16, -9, 0), ("fence_6", -16, 9, 0), ("bush", 10, 6, 20), ("flowers", 11, -8, 10),
                         ("rock_small", -9, 3, 30), ("rock_small", 6, 8, 70)])
objects += scenery.backdrop(0, 0)

scene = {
    "settings": scenery.SKY,
    "objects": level_services() + objects,
}

# A small garden beyond the door, and a door back.
garden = {
    "settings": {
        "sky": {"top": "#f08a5d", "bottom": "#fde2c8"},
        "fog": {"enabled": True, "color": "#fde2c8", "start": 50, "end": 260},
        "ambient": {"sky": "#a08878", "ground": "#5c4c44"},
    },
    "objects": level_services() + [
        {"name": "Sun", "position": [0, 20, 0], "rotation": [35, 60, 0],
         "components": [{"type": "Light", "color": "#ffd9b0", "intensity": 0.9, "shadows": True,
                         "shadowStrength": 0.75, "shadowDistance": 40}]},
        {"id": "container", "prefab": "Heroine", "position": [0, 0, 0]},
        {"prefab": "PlayerCamera",
         "overrides": [{"component": "TavoFollowCamTarget",
                        "fields": {"target": {"ref": "container", "path": "Player"}}}]},
        scenery.ground("Ground", 0, 0, 32, 32),
        block("Planter", [5, 0.4, 5], [3, 0.8, 3], "StageStone"),
        block("Bench", [-5, 0.3, 6], [3, 0.6, 1], "StagePlatform"),
        scenery.prop("bush", 5, 0.8, 5, name="PlanterBush"),
        scenery.prop("flowers", 4, 0.8, 4.2, name="PlanterFlowers"),
    ] + door("HomeDoor", [0, 0, 10], "TestStage") + dressing(14, [
        ("flowers", -8, -4, 0), ("flowers", 8, -6, 50), ("tree_round_small", -9, 9, 20), ("rock_small", 9, 9, 0),
        ("flowers", -3, 3, 30), ("sign", 2, -6, 180)]) + scenery.backdrop(0, 0),
}

for path, doc in ((OUT, scene), (OUT.replace("TestStage.json", "TestStage2.json"), garden)):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("wrote", os.path.normpath(path))
