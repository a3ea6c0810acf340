#!/usr/bin/env python3
"""Writes content/scenes/level1-1.json, the first stage: a short, sunny run from the spawn pad to the
goal arch.

Meadow with a row of coins and the first star right on the path; a pit over the sea; the checkpoint
meadow with a power-up box, a spiky hazard beside the path and a switch that raises a bridge to the
second star (off the path; the bridge is remembered by the trigger saver, so it is back after a
death at the checkpoint); stone steps up to the goal hill, where the third star hides behind the
hedge next to the goal arch. The heroine runs along +Z.

Pickups are the collectibles' own prefabs and are placed only once they are in the repository.
Edit this script, not the JSON, and run it again.
"""
import json
import os
import subprocess

import scenery
from stage_kit import goal_beacon, goal_view

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "content", "scenes", "level1-1.json")

GROUND_TOP = 0.0
HILL_TOP = 2.1


def tracked_prefab(*names):
    """The first of these prefabs that the repository holds, or None."""
    for name in names:
        path = "content/prefabs/%s.json" % name
        listed = subprocess.run(["git", "ls-files", "--error-unmatch", path], cwd=ROOT,
                                capture_output=True).returncode == 0
        if listed:
            return name
    return None


COIN = tracked_prefab("Pickup_Coin", "Coin")
STAR = tracked_prefab("Pickup_Star", "Star")
POWER_UP = tracked_prefab("PowerUpBox_1")

PATH = {"color": "#c9b07a", "rim": 0.1}
STONE = {"color": "#9a86b8", "rim": 0.2}
STEP = {"color": "#e8c07a"}
HEDGE = {"color": "#2c7a38"}
SPIKE = {"color": "#e8e8f0", "rim": 0.8}
DANGER = {"color": "#e2404c", "emission": "#400810"}
GOAL_PILLAR = {"color": "#ffffff", "rim": 0.6}
GOAL_BAND = {"color": "#ff7eb6", "emission": "#3a0a20"}
GOAL_GLOW = {"color": "#fff2a8", "lit": False, "blend": "additive", "fog": False}


def r(v):
    return [round(x, 4) for x in v]


def visual(name, primitive, material, position, scale, rotation=None, shadows=True):
    obj = {"name": name, "position": r(position), "scale": r(scale),
           "components": [{"type": "MeshRenderer", "mesh": "primitive:" + primitive, "material": material,
                           "castShadows": shadows}]}
    if rotation:
        obj["rotation"] = r(rotation)
    return obj


def solid(name, position, scale, material, primitive="box", tag=None, layer="Ground"):
    obj = visual(name, primitive, material, position, scale)
    obj["layer"] = layer
    obj["components"].append({"type": "BoxCollider"})
    if tag:
        obj["tag"] = tag
    return obj


# The art kit's ground block drawn for each island (its size, and a stretch for the small ones).
ISLAND_ART = {(14, 38): ("ground_14x38", 1, 1), (14, 36): ("ground_14x36", 1, 1), (14, 30): ("ground_14x30", 1, 1),
              (4.8, 8): ("ground_4x8", 1.2, 1), (3.5, 7): ("ground_4x8", 0.875, 0.875)}


def island(name, x0, x1, z0, z1, top):
    """Grassy ground with cliffs down into the sea; the walkable top is `top`. The collider is a
    plain slab, so the art never changes where she can stand."""
    cx, cz, w, d = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0, z1 - z0
    art, sx, sz = ISLAND_ART[(round(w, 2), round(d, 2))]
    return [
        {"name": name, "layer": "Ground", "position": r([cx, top - 0.25, cz]), "scale": r([w, 0.5, d]),
         "components": [{"type": "BoxCollider"}]},
        {"name": name + "Art", "position": r([cx, top, cz]), "scale": [sx, 1, sz],
         "components": [scenery.renderer(art, cast=False)]},
    ]


def tree(name, x, z, base, size=1.0, leaves=0):
    """A kit tree with a trunk she cannot walk through."""
    kind = ("tree_round", "tree_round_small", "tree_pine")[leaves % 3]
    trunk = {"type": "CapsuleCollider", "radius": 0.3, "height": 3.0, "center": [0, 1.5, 0]}
    return scenery.prop(kind, x, base, z, yaw=(leaves * 67 + int(x * 13)) % 360, scale=size * 0.7, name=name,
                        collider=trunk, layer="Ground")


def flowers(name, x, z, base, colour):
    return scenery.prop("flowers", x, base, z, yaw=colour * 70, name=name, cast=False)


def stepping_stones(name, z0, z1, base, x=0.0):
    """Pale flat stones along the path: they say which way to go. Only seen, never stood on."""
    return [visual("%s%d" % (name, i), "cylinder", PATH, [x + (0.25 if i % 2 else -0.25), base + 0.015, z],
                   [1.1, 0.015, 0.9], shadows=False)
            for i, z in enumerate(range(int(z0), int(z1), 2))]


def edge_bushes(name, x0, x1, z0, z1, base):
    """Bushes and the odd rock along both long edges (seen, never stood on)."""
    out = []
    for i, z in enumerate(range(int(z0) + 2, int(z1) - 1, 3)):
        for side, x in (("L", x0 + 0.7), ("R", x1 - 0.7)):
            kind = ("bush", "bush_large", "bush", "rock_small")[(i * 3 + len(side)) % 4]
            out.append(scenery.prop(kind, x, base, z + (0.8 if side == "L" else 0), yaw=(i * 53) % 360,
                                    scale=0.8 + 0.15 * ((i * 7 + len(side)) % 3), name="%s%s%d" % (name, side, i)))
    return out


def coin_row(name, start, step, count):
    if not COIN:
        return []
    return [{"prefab": COIN, "name": "%s%d" % (name, i),
             "position": r([start[0] + step[0] * i, start[1] + step[1] * i, start[2] + step[2] * i])}
            for i in range(count)]


def star(index, position):
    if not STAR:
        return []
    return [{"prefab": STAR, "name": "Star%d" % index, "position": r(position),
             "overrides": [{"component": "TavoStarPickUp", "fields": {"starId": index}}]}]


def spikes(name, x, z, base):
    """A red block crowned with spikes: it hurts to touch."""
    obj = solid(name, [x, base + 0.4, z], [1.6, 0.8, 1.6], DANGER, tag="HurtTrigger")
    obj["children"] = [
        {"name": "HurtVolume", "tag": "HurtTrigger", "layer": "Trigger",
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.25, 1.9, 1.25], "center": [0, 0.45, 0]}]},
    ] + [visual("Spike%d" % i, "cone", SPIKE, [sx, 0.9, sz], [0.28, 0.6, 0.28])
         for i, (sx, sz) in enumerate([(-0.25, -0.25), (0.25, -0.25), (-0.25, 0.25), (0.25, 0.25), (0, 0)])]
    return obj


def goal(x, z, base):
    return {"name": "GoalArch", "position": r([x, base, z]), "children": [
        solid("PillarL", [-1.9, 1.7, 0], [0.6, 3.4, 0.6], GOAL_PILLAR, "cylinder"),
        solid("PillarR", [1.9, 1.7, 0], [0.6, 3.4, 0.6], GOAL_PILLAR, "cylinder"),
        visual("BandL", "torus", GOAL_BAND, [-1.9, 2.6, 0], [0.9, 0.9, 0.9]),
        visual("BandR", "torus", GOAL_BAND, [1.9, 2.6, 0], [0.9, 0.9, 0.9]),
        solid("Lintel", [0, 3.6, 0], [4.6, 0.5, 0.7], GOAL_BAND),
        visual("StarTop", "star", {"color": "#ffd23f", "emission": "#6a4a00", "rim": 0.8}, [0, 4.5, 0], [1.3, 1.3, 1.3]),
        goal_beacon(),
        {"name": "Glow", "position": [0, 1.5, 0], "rotation": [90, 0, 0],
         "components": [{"type": "MeshRenderer", "mesh": "primitive:torus", "material": GOAL_GLOW, "castShadows": False}],
         "scale": [3.2, 3.2, 0.6]},
        {"name": "Goal", "tag": "Goal", "layer": "Trigger", "position": [0, 1.6, 0],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3.2, 3.2, 1.2]}]},
    ]}


def bridge_switch():
    """A pad by the path raises a bridge to the ledge where the second star waits."""
    return [
        {"id": "bridgeActivator", "name": "BridgeActivator",
         "components": [{"type": "TavoObjectActivator", "targetObject": {"ref": "bridge"}, "triggerID": 10,
                         "onActivate": "enable", "targetStarts": "disable",
                         "activationEffect": "PoofSmallEffect"}]},
        {"id": "bridgeSaver", "name": "BridgeSaver",
         "components": [{"type": "TavoTriggerSendMessage", "target": {"ref": "triggerSaver"},
                         "message": "SetSavedTriggerData", "parameterType": "int_", "intParameter": 0,
                         "triggerID": 11}]},
        {"name": "BridgeSwitch", "layer": "Trigger", "position": [4.6, GROUND_TOP, 62],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.6, 1.2, 1.6], "center": [0, 0.6, 0]},
                        {"type": "TavoEnterExitTrigger", "target": [{"ref": "bridgeActivator"}, {"ref": "bridgeSaver"}],
                         "targetID": [10, 11], "singleEnter": True, "onExitMessage": ""}],
         "children": [
             visual("Plate", "cylinder", {"color": "#ffd23f", "emission": "#402a00"}, [0, 0.06, 0], [1.3, 0.06, 1.3]),
             visual("Button", "cylinder", {"color": "#ff7eb6"}, [0, 0.16, 0], [0.7, 0.08, 0.7]),
         ]},
        dict(solid("Bridge", [9, GROUND_TOP - 0.2, 62], [4.4, 0.4, 2.2], {"color": "#c8915a"}), id="bridge"),
    ]


def ferry_detour():
    """Off the path, left of the checkpoint meadow: landing on the metal switch sets a ferry going
    to a coin island over the sea, where a crumbling slab holds one more coin."""
    dock, far, z = -8.6, -18.4, 67.0
    return [
        {"prefab": "MetalSwitch", "name": "FerrySwitch", "position": [-4.2, GROUND_TOP, z],
         "overrides": [{"component": "TavoSwitchMetal",
                        "fields": {"target": [{"ref": "ferry"}], "targetID": [20]}}]},
        {"name": "FerryPath", "children": [
            {"id": "ferryDock", "name": "FerryDock", "position": [dock, GROUND_TOP, z]},
            {"id": "ferryFar", "name": "FerryFar", "position": [far, GROUND_TOP, z]}]},
        {"id": "ferry", "prefab": "WaypointPlatform", "name": "Ferry", "position": [dock, GROUND_TOP, z],
         "overrides": [{"component": "TavoWaypointMovement",
                        "fields": {"waypoints": [{"ref": "ferryDock"}, {"ref": "ferryFar"}], "isEnabled": False,
                                   "triggerID": 20}}]},
        {"prefab": "CollapsingPlatform", "name": "CrumblingSlab", "position": [-21.75, GROUND_TOP, 72.3]},
    ] + island("CoinIsland", -23.5, -20, 63.5, 70.5, GROUND_TOP) + \
        coin_row("CoinIslandCoin", [-21.75, GROUND_TOP, 65], [0, 0, 2], 3) + \
        coin_row("CrumblingSlabCoin", [-21.75, GROUND_TOP, 72.3], [0, 0, 0], 1)


def level_services():
    return [
        {"name": "Relative_Controls", "comment": "Unrotated: the stick's right is +X and its up is +Z."},
        {"prefab": "OrbelServices"},
        {"prefab": "PadlinkInputRelay"},
        {"prefab": "Padlink"},
        {"id": "transition", "prefab": "SceneTransition"},
        {"name": "RequiredLevelObjects", "children": [{"prefab": "CommonEffects"}]},
        {"name": "LevelMusic", "children": [
            {"id": "track0", "name": "Track0",
             "components": [{"type": "AudioSource", "clip": "music/music_level.ogg", "loop": True, "volume": 0.6,
                             "playOnAwake": False},
                            {"type": "TavoMusicHandler"}]}]},
        {"name": "LevelConfig",
         "components": [{"type": "TavoLevelConfig", "levelStartTime": 200, "musicTracks": [{"ref": "track0"}],
                         "sharedFogMaterial": "Level1Hills"}]},
        {"prefab": "HUDCanvas"},
        # A new game's control tutorial (tools/content/make_tutorials.py).
        {"name": "TutorialLoader", "components": [{"type": "TavoTutorialSceneLoader", "dismissalOffset": -420,
                                                    "tutorialSceneNames": ["Tutorial_Phone", "Tutorial_Desktop",
                                                                           "Tutorial_Controller", "Tutorial_TV"]}]},
        {"id": "triggerSaver", "name": "TriggerSaver",
         "components": [{"type": "TavoTriggerSaver",
                         "triggerTargets": [{"target": {"ref": "bridgeActivator"}, "message": "OnActivate", "id": 10}]}]},
    ]


objects = [
    {"name": "Sun", "position": [0, 30, 0], "rotation": [48, -35, 0],
     "components": [{"type": "Light", "color": "#fff4d6", "intensity": 1.0, "shadows": True,
                     "shadowStrength": 0.7, "shadowDistance": 50}]},
    {"id": "container", "prefab": "Heroine", "position": [0, 2, 0]},
    {"prefab": "PlayerCamera",
     "overrides": [{"component": "TavoFollowCamTarget", "fields": {"target": {"ref": "container", "path": "Player"}}}]},
    {"prefab": "PlayerSpawnPoint", "position": [0, GROUND_TOP, 0]},
    visual("SpawnBase", "cylinder", STONE, [0, GROUND_TOP + 0.02, 0], [2.6, 0.04, 2.6]),
    {"name": "Pit", "tag": "DeathTrigger", "layer": "Trigger", "position": [0, -9, 60],
     "components": [{"type": "BoxCollider", "isTrigger": True, "size": [300, 4, 400]}]},
]
# The start meadow.
objects += island("Meadow", -7, 7, -8, 30, GROUND_TOP)
objects += stepping_stones("MeadowPath", 3, 30, GROUND_TOP)
objects += edge_bushes("MeadowBush", -7, 7, -8, 30, GROUND_TOP)
objects += coin_row("MeadowCoin", [0, GROUND_TOP, 6], [0, 0, 2], 6)
objects += star(0, [0, GROUND_TOP, 22])
objects += [tree("TreeA", -5, 4, GROUND_TOP, 1.0, 0), tree("TreeB", 5.2, 12, GROUND_TOP, 1.2, 1),
            tree("TreeC", -5.5, 24, GROUND_TOP, 0.9, 2), flowers("FlowersA", 3, 2, GROUND_TOP, 0),
            flowers("FlowersB", -3.5, 15, GROUND_TOP, 1), flowers("FlowersC", 4, 26, GROUND_TOP, 2)]
# The pit (z 30 to 36) and the checkpoint meadow.
objects += island("CheckpointMeadow", -7, 7, 36, 72, GROUND_TOP)
objects += stepping_stones("MeadowPathB", 36, 72, GROUND_TOP)
objects += edge_bushes("CheckpointBush", -7, 7, 36, 72, GROUND_TOP)
objects.append({"prefab": "CheckpointFlag", "position": [0, GROUND_TOP, 41]})
if POWER_UP:
    objects.append({"prefab": POWER_UP, "name": "PowerUpBox", "position": [0, GROUND_TOP, 47]})
objects += coin_row("PathCoin", [0, GROUND_TOP, 50], [0, 0, 2], 4)
objects.append(spikes("Spikes", 3.4, 55, GROUND_TOP))
objects += bridge_switch()
objects += ferry_detour()
objects += island("StarLedge", 11.2, 16, 58, 66, GROUND_TOP)
objects += star(1, [13.6, GROUND_TOP, 62])
objects += [tree("TreeD", -5, 40, GROUND_TOP, 1.1, 1), tree("TreeE", -5.4, 60, GROUND_TOP, 1.0, 0),
            tree("TreeF", 14.5, 65, GROUND_TOP, 0.8, 2), flowers("FlowersD", -3, 50, GROUND_TOP, 3),
            flowers("FlowersE", 5, 44, GROUND_TOP, 1)]
# Stone steps up the goal hill: each lower than the heroine's step, so she walks up.
for i in range(6):
    top = (i + 1) * HILL_TOP / 6
    objects.append(solid("Step%d" % i, [0, top / 2 - 4, 73 + i * 2], [6, top + 8, 2], STEP))
objects += island("GoalHill", -7, 7, 84, 114, HILL_TOP)
objects += stepping_stones("HillPath", 84, 104, HILL_TOP)
objects += edge_bushes("HillBush", -7, 7, 84, 114, HILL_TOP)
objects += coin_row("HillCoin", [0, HILL_TOP, 88], [0, 0, 2], 5)
objects.append(goal(0, 106, HILL_TOP))
# From the foot of the steps the view lifts to the arch on the hill.
objects.append(goal_view(-7, 7, 72, 110, GROUND_TOP, height=16))
# The hedge beside the goal keeps the third star out of sight until she looks behind it.
objects += [solid("HedgeL", [-4.6, HILL_TOP + 1.25, 104], [4.4, 2.5, 1.2], HEDGE),
            solid("HedgeR", [4.6, HILL_TOP + 1.25, 104], [4.4, 2.5, 1.2], HEDGE)]
objects += star(2, [-4.8, HILL_TOP, 109])
objects += [tree("TreeG", 5.5, 110, HILL_TOP, 1.2, 2), tree("TreeH", -6, 88, HILL_TOP, 0.9, 0),
            flowers("FlowersF", 3.5, 96, HILL_TOP, 0), flowers("FlowersG", -2.5, 110, HILL_TOP, 2)]
# Walkers: one ambles along the far edge of the pit, slowly enough to be right under a heroine who
# runs and jumps straight across (a first bop on the way down); one guards the second star's ledge.
objects += [{"prefab": "Walker", "name": "WalkerLanding", "position": [-2.2, GROUND_TOP, 38.3], "rotation": [0, 90, 0],
             "overrides": [{"component": "TavoBasicEnemyBehaviour",
                            "fields": {"randomIntervalTurning": False, "walkSpeedFactor": 0.15}}]},
            {"prefab": "Walker", "name": "WalkerStarLedge", "position": [13.6, GROUND_TOP, 60], "rotation": [0, 40, 0]}]
objects += scenery.backdrop(0, 60, sea_level=-5.5)

scene = {
    "settings": {
        "sky": {"top": "#3f8ff0", "bottom": "#cdeeff", "sun": 4, "clouds": 0.35, "horizonFog": True},
        "fog": {"enabled": True, "color": "#cdeeff", "start": 70, "end": 300},
        "ambient": {"sky": "#7d8fb5", "ground": "#5a4a36"},
    },
    "objects": level_services() + objects,
}

if __name__ == "__main__":
    with open(OUT, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(OUT, ROOT), "with", COIN, STAR, POWER_UP)
