#!/usr/bin/env python3
"""Writes content/scenes/level1-4.json, "Lookout Hill": the last plain stage of world 1, which puts
together everything the world taught (enemies, pads, the double jump, crumbling, moving and
switched platforms) at a brisk pace, on a cool clear morning, climbing to a lookout whose goal
arch stands high in sight from the spawn pad.

The heroine runs along +Z, ever higher:
  Start lawn    a walker crosses the path; a row of crumbling slabs over the first gap: keep running.
  Pad meadow    the first checkpoint and the first star on the path; a chaser; a jump pad at the
                foot of the ledge throws her up onto it.
  Ledge         seven up. The wings box, two walkers. Off to the right, crumbling stepping stones
                lead over the sea to an islet with the second star (they come back after a while,
                so the way home is there again).
  High step     six above the ledge: the double jump. The second checkpoint, and a second wings
                box so a restart here still flies.
  Raft          a raft shuttles over the gap to the switch terrace: wait for it, ride it.
  Switch terrace  a walker, and the metal switch that brings the gliding bridge over the last gap.
  Lookout       the goal arch between fences at the hill's top. Past the arch, a look over the far
                edge shows a low ledge with the third star and a jump pad back up.
Edit this script, not the JSON, and run it again.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
from scenery import SKY, backdrop, ground, prop  # noqa: E402
from stage_kit import (coin, coin_arc, coin_ring, coins, edge_dressing, goal, goal_view,  # noqa: E402
                       heroine_and_camera, kill_floor, services, star, sun, walker, write_stage)

OUT = os.path.join(ROOT, "content", "scenes", "level1-4.json")

LEDGE = 7.0  # thrown up by the pad: well above a held jump (about 5)
HIGH = 13.0  # six above the ledge: within the double jump, not a held jump
CRUMBLE_Z = [21.5, 24.5, 27.5, 30.5]
RAFT_Z = (85.7, 96.3)  # the raft's stops, just off the high step and the switch terrace
GLIDE_Z = 118.0  # the middle of the last gap, which the gliding bridge spans
HIDDEN = 8.0  # the low ledge behind the lookout


def trunk():
    return {"type": "CapsuleCollider", "radius": 0.4, "height": 3.0, "center": [0, 1.5, 0]}


def marker(key, name, position):
    return {"id": key, "name": name, "position": position}


def start_lawn():
    out = [ground("StartLawn", 0, 8, 12, 24), prop("path_3x12", 0, 0.01, 10, name="StartPath", cast=False),
           prop("sign", 2.6, 0, 2.5, yaw=200, name="StartSign")]
    out += coins("StartCoin", [0, 0, 4], [0, 0, 1.5], 6)
    out += [coin("StartSide%d" % i, [x, 0, 16], "Coin_Medium") for i, x in enumerate([-3.5, 3.5])]
    out.append(walker("WalkerStart", [-3, 0, 13], 90, randomIntervalTurning=False, walkSpeedFactor=0.45))
    out += edge_dressing("StartEdge", -6, 6, -4, 20, 0, seed=2)
    out += [{"prefab": "CollapsingPlatform", "name": "Crumble%d" % i, "position": [0, 0, z]}
            for i, z in enumerate(CRUMBLE_Z)]
    out += [coin("CrumbleCoin%d" % i, [0, 0.4, z], "Coin_Medium") for i, z in enumerate(CRUMBLE_Z)]
    return out


def pad_meadow():
    out = [ground("PadMeadow", 0, 40, 16, 16), prop("path_3x12", 0, 0.01, 39, name="MeadowPath", cast=False)]
    out.append({"prefab": "CheckpointFlag", "position": [0, 0, 33.5]})
    out.append(star(0, [0, 0, 39]))
    out += coin_ring("MeadowRing", [0, 0, 39], 3.0, 8)
    out.append({"prefab": "Chaser", "name": "Chaser", "position": [6, 0, 43], "rotation": [0, 240, 0]})
    out.append({"prefab": "JumpPad", "name": "LedgePad", "position": [0, 0, 45.2]})
    out.append(prop("sign", -2.6, 0, 44, yaw=160, name="PadSign"))
    out += coins("PadColumn", [0, 3, 45.6], [0, 2, 0.45], 5)
    out += [coin("MeadowCorner%d" % i, [x, 0, 46], "Coin_Medium") for i, x in enumerate([-6, 6])]
    out += edge_dressing("MeadowEdge", -8, 8, 32, 48, 0, seed=4, step=5.0,
                         kinds=("tree_round", "bush", "tree_pine", "flowers", "bush_large"))
    return out


def ledge():
    top = LEDGE
    out = [ground("Ledge", 0, 60, 12, 24, top=top), prop("path_3x12", 0, top + 0.01, 61, name="LedgePath",
                                                          cast=False)]
    out.append({"prefab": "PowerUpBox_2", "name": "WingsBox", "position": [0, top, 52]})
    out += coins("LedgeCoin", [0, top, 54.5], [0, 0, 1.5], 10)
    out += [walker("WalkerLedgeA", [-2.5, top, 59], 90, randomIntervalTurning=False, walkSpeedFactor=0.5),
            walker("WalkerLedgeB", [2.5, top, 65.5], 270, randomIntervalTurning=False, walkSpeedFactor=0.5)]
    # Trees and bushes down both sides, open on the right where the stepping stones start.
    out += [prop(kind, x, top, z, yaw=i * 61, scale=0.9 + (i % 3) * 0.1, name="LedgeSide%d" % i,
                 collider=trunk() if kind.startswith("tree") else None)
            for i, (kind, x, z) in enumerate([("tree_round", -4.8, 50), ("bush", -4.9, 55), ("tree_pine", -4.8, 60.5),
                                              ("bush_large", -4.9, 65.5), ("tree_round_small", -4.8, 70.5),
                                              ("tree_round", 4.8, 50), ("bush", 4.9, 55.5), ("flowers", 4.6, 66.5),
                                              ("tree_pine", 4.8, 70.5)])]
    out.append(prop("sign", 4.6, top, 59.6, yaw=250, name="IsletSign"))
    # The detour: crumbling stepping stones out to the islet on the right.
    stones = [(8.5, 61.5), (12.0, 61.5), (15.5, 61.5)]  # a dash over them beats the crumble
    out += [{"prefab": "CollapsingPlatform", "name": "Stone%d" % i, "position": [x, top, z]}
            for i, (x, z) in enumerate(stones)]
    out += [coin("StoneCoin%d" % i, [x, top + 0.4, z], "Coin_Medium") for i, (x, z) in enumerate(stones)]
    out += [ground("Islet", 20.5, 61.5, 6, 6, top=top), star(1, [21, top, 62]),
            prop("tree_round_small", 21.8, top, 59.2, name="IsletTree", collider=trunk()),
            prop("flowers", 18.4, top, 63, name="IsletFlowers")]
    out += [coin("IsletCoin%d" % i, [x, top, z], "Coin_Large") for i, (x, z) in enumerate([(19, 60), (22, 63.6)])]
    return out


def high_step():
    top = HIGH
    out = [ground("HighStep", 0, 78, 12, 12, top=top)]
    out += coin_arc("ClimbCoin", [0, LEDGE + 1, 69], [0, top + 0.6, 74], 3.5, 5)
    out.append({"prefab": "CheckpointFlag", "position": [0, top, 75]})
    out.append({"prefab": "PowerUpBox_2", "name": "WingsBoxHigh", "position": [3.8, top, 76.5]})
    out += coins("HighCoin", [0, top, 77.5], [0, 0, 1.5], 4)
    out += [prop(kind, x, top, z, yaw=i * 83, name="HighProp%d" % i,
                 collider=trunk() if kind.startswith("tree") else None)
            for i, (kind, x, z) in enumerate([("tree_pine", -4.6, 74.5), ("bush", -4.4, 79),
                                              ("tree_round", 4.6, 81.8), ("flowers", -3.6, 82.6)])]
    out.append(prop("sign", -2.6, top, 82.4, yaw=160, name="RaftSign"))
    # The raft over the gap to the switch terrace.
    out += [marker("raftEnd", "RaftEnd", [0, top, RAFT_Z[1]]),
            {"prefab": "ShuttlePlatform", "name": "Raft", "position": [0, top, RAFT_Z[0]],
             "overrides": [{"component": "TavoMovePlatform",
                            "fields": {"target": {"ref": "raftEnd"}, "moveDuration": 2.5, "waitTime": 1.0}}]}]
    out += coins("RaftCoin", [0, top + 1.2, 87.5], [0, 0, 2.2], 4)
    return out


def switch_terrace():
    top = HIGH
    out = [ground("SwitchTerrace", 0, 106, 16, 16, top=top),
           prop("path_3x12", 0, top + 0.01, 104, name="TerracePath", cast=False)]
    out += coins("TerraceCoin", [0, top, 99.5], [0, 0, 1.4], 5)
    out.append(walker("WalkerTerrace", [5.5, top, 103.5], 0, randomIntervalTurning=False, walkSpeedFactor=0.55))
    out += [
        {"prefab": "MetalSwitch", "name": "BridgeSwitch", "position": [0, top, 109],
         "overrides": [{"component": "TavoSwitchMetal", "fields": {"target": [{"ref": "glide"}], "targetID": [1]}}]},
        prop("sign", -2.8, top, 107.5, yaw=160, name="BridgeSign"),
        marker("glideSpot", "GlideSpot", [0, top, GLIDE_Z]),
        # Twice the stock bridge's speed: this stage keeps the waits short.
        {"id": "glide", "prefab": "GlidePlatform", "name": "GlideBridge", "position": [-12.0, top, GLIDE_Z],
         "overrides": [{"component": "TavoMoveToPosition",
                        "fields": {"moveTarget": {"ref": "glideSpot"}, "speed": 6.0}}]},
    ]
    out += coin_ring("SwitchRing", [0, top, 109], 2.6, 8)
    out += [coin("TerraceCorner%d" % i, [x, top, 112], "Coin_Large") for i, x in enumerate([-6, 6])]
    out += edge_dressing("TerraceEdge", -8, 8, 98, 114, top, seed=6, step=5.0)
    return out


def lookout():
    top = HIGH
    out = [ground("Lookout", 0, 134, 12, 24, top=top), prop("path_3x12", 0, top + 0.01, 130, name="LookoutPath",
                                                             cast=False)]
    out += coin_arc("GlideCoin", [0, top + 0.6, 115], [0, top + 0.6, 121], 1.2, 4)
    out += coins("LookoutCoin", [0, top, 123.5], [0, 0, 1.5], 8)
    out.append(goal(0, top, 139))
    # From the gliding bridge the view lifts to the arch on the lookout.
    out.append(goal_view(-6, 6, GLIDE_Z - 4, 141, top))
    out += [coin("LookoutBig%d" % i, [x, top, 136], "Coin_Large") for i, x in enumerate([-4, 4])]
    # Fences along the lookout's sides: the view, and a rail to stop a run off the top.
    out += [prop("fence_6", x, top, z, yaw=90, name="LookoutFence%s%d" % (side, i),
                 collider={"type": "BoxCollider", "size": [6.0, 1.2, 0.3], "center": [0, 0.6, 0]})
            for side, x in (("L", -5.4), ("R", 5.4)) for i, z in enumerate([126, 132, 138])]
    # Pines at the far edge half hide the low ledge behind them.
    out += [prop("tree_pine", x, top, 144.5, yaw=i * 50, scale=1.2, name="LookoutPine%d" % i, collider=trunk())
            for i, x in enumerate([-4.2, -1.4, 1.4, 4.2])]
    out += [ground("HiddenLedge", 0, 149, 6, 6, top=HIDDEN), star(2, [-1.8, HIDDEN, 150]),
            coin("HiddenCoin", [1.8, HIDDEN, 150.4], "Coin_Large"),
            # tipped back towards the lookout, so it throws her home between the pines
            {"prefab": "JumpPad", "name": "HiddenPad", "position": [0, HIDDEN, 148.2], "rotation": [-16, 0, 0],
             "overrides": [{"component": "TavoJumpPad", "fields": {"jumpForce": 58.0}}]},
            prop("flowers", -2, HIDDEN, 147.2, name="HiddenFlowers")]
    return out


objects = [sun("#fff4dc", [32, 40, 0], 1.1)] + heroine_and_camera([0, 0, 0])
objects += start_lawn() + pad_meadow() + ledge() + high_step() + switch_terrace() + lookout()
objects += [kill_floor(5, 75, 160, 240)] + backdrop(5, 75)

# A cool clear morning: a crisp blue overhead paling to mint at the horizon, a white sun from the
# east, and blue-green shade.
scene = {
    "comment": "Written by tools/content/make_level1_4.py; edit the script, not this file.",
    "settings": dict(SKY, sky={"top": "#2f7fdc", "bottom": "#d4f6ea"},
                     fog={"enabled": True, "color": "#cdeee4", "start": 80, "end": 320},
                     ambient={"sky": "#7fa0b8", "ground": "#3e5440"}),
    "objects": services(200, music="music/music_beat.ogg") + objects,
}

if __name__ == "__main__":
    write_stage(OUT, scene, objects)
