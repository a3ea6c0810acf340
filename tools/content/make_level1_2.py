#!/usr/bin/env python3
"""Writes content/scenes/level1-2.json, "Walker Woods": the stage that teaches enemies and the
double jump, in a warm late afternoon.

The heroine runs along +Z over four lawns floating above the sea:
  Start lawn     one slow walker ambles across the path: the first bop.
  Walker meadow  two walkers among a ring of coins.
  Chaser glade   the first checkpoint; a chaser lizard runs at her; the first star on the path;
                 a bully guards a raised yard on the right with the second star in its far corner
                 (shove it off or dodge it, and mind the edge). The wings box (power-up 2) waits
                 at the foot of a tall terrace that only a double jump climbs.
  Terrace        the second checkpoint and a second wings box, so a restart here can still
                 jump; walkers; a small ledge down over the left edge hides the third star.
  Ridge          across a gap, a narrow ridge where two walkers pace from side to side; a third
                 wings box at its end for the high step, the double jump's second test.
  Goal hill      across a last gap from the high step, the goal arch, seen from the terrace.
Edit this script, not the JSON, and run it again.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
from scenery import SKY, backdrop, ground, prop  # noqa: E402
from stage_kit import (coin, coin_arc, coin_ring, coins, edge_dressing, goal, heroine_and_camera,  # noqa: E402
                       kill_floor, services, star, sun, walker)

OUT = os.path.join(ROOT, "content", "scenes", "level1-2.json")

TERRACE = 6.0  # the terrace top: above a held jump (about 5), within a double jump (about 9)
LEDGE = 3.0  # the hidden star's ledge beside the terrace
# Walkers turn straight back at an edge and never at random, so the stage plays the same for any
# seed of the random generator.
PACE = [180, 180]
HIGH_STEP = 12.0  # the last climb: six above the ridge, the double jump again


def pacer(name, position, yaw, speed):
    """A walker that turns straight back at an edge and never at random."""
    return walker(name, position, yaw, turnAngleRange=PACE, randomIntervalTurning=False, walkSpeedFactor=speed)


def start_lawn():
    out = [ground("StartLawn", 0, 8, 12, 24), prop("path_3x12", 0, 0.01, 10, name="StartPath", cast=False),
           prop("sign", 2.6, 0, 2.5, yaw=200, name="StartSign")]
    out += coins("StartCoin", [0, 0, 5], [0, 0, 1.6], 7)
    # Slow and without random turns, so it crosses the path where she first meets it.
    out.append(pacer("WalkerFirst", [-3, 0, 14], 90, 0.35))
    out += edge_dressing("StartEdge", -6, 6, -4, 20, 0, seed=0)
    return out


def walker_meadow():
    out = [ground("WalkerMeadow", 0, 31, 16, 16), prop("path_3x12", 0, 0.01, 31, name="MeadowPath", cast=False)]
    out += coin_arc("GapCoinA", [0, 0.6, 18.5], [0, 0.6, 24.5], 2.2, 5)
    out += coin_ring("MeadowRing", [0, 0, 31], 4.0, 10)
    out += [coin("MeadowHeart", [0, 0, 31], "Coin_Medium")]
    # They pace on set headings rather than at random, so the meadow plays the same each time.
    out += [pacer("WalkerMeadowL", [-4.5, 0, 28], 20, 0.5),
            pacer("WalkerMeadowR", [4.5, 0, 34], 200, 0.5)]
    out += edge_dressing("MeadowEdge", -8, 8, 23, 39, 0, seed=3)
    out += [prop("rock_large", -5.5, 0, 26, yaw=30, name="MeadowRock",
                 collider={"type": "BoxCollider", "size": [2.4, 1.6, 2.0], "center": [0, 0.8, 0]})]
    return out


def chaser_glade():
    out = [ground("ChaserGlade", 0, 54, 24, 24), prop("path_3x12", 0, 0.01, 50, name="GladePathA", cast=False),
           prop("path_3x12", 0, 0.01, 60, name="GladePathB", cast=False)]
    out += coin_arc("GapCoinB", [0, 0.6, 37.5], [0, 0.6, 43.5], 2.2, 5)
    out.append({"prefab": "CheckpointFlag", "position": [0, 0, 45.5]})
    out += coins("GladeCoin", [0, 0, 49], [0, 0, 1.5], 6)
    out.append({"prefab": "Chaser", "name": "Chaser", "position": [-6, 0, 56], "rotation": [0, 120, 0],
                "overrides": [{"component": "TavoChaseBehaviour", "fields": {"randomIntervalTurning": False}}]})
    out.append(star(0, [0, 0, 59]))
    # The wings box at the foot of the terrace, and a sign that says what it is for.
    out.append({"prefab": "PowerUpBox_2", "name": "WingsBox", "position": [0, 0, 62.5]})
    out.append(prop("sign", -2.8, 0, 61, yaw=160, name="TerraceSign"))
    out += coins("GladeSideCoin", [-9, 0, 48], [0, 0, 2], 6)
    # The bully's yard: a step up on the right, open to the sea on three sides.
    out += [ground("BullyYard", 16, 54, 8, 8, top=1.5)]
    out.append({"prefab": "Bully", "name": "Bully", "position": [16, 1.5, 53], "rotation": [0, 270, 0]})
    out.append(star(1, [18.6, 1.5, 57]))
    out += coins("YardCoin", [14, 1.5, 51], [0, 0, 1.5], 4, "Coin_Medium")
    out += [prop("bush_large", 18.8, 1.5, 51, name="YardBush"), prop("flowers", 13.6, 1.5, 57.2, name="YardFlowers")]
    out += [prop(kind, x, 0, z, yaw=(i * 67) % 360, name="GladeLeft%d" % i,
                 collider={"type": "CapsuleCollider", "radius": 0.4, "height": 3.0, "center": [0, 1.5, 0]}
                 if kind.startswith("tree") else None)
            for i, (kind, x, z) in enumerate([("tree_round", -10.6, 44.5), ("tree_pine", -10.8, 53),
                                              ("bush", -10.5, 58), ("tree_round_small", -10.4, 63.6),
                                              ("flowers", -6, 64.5), ("bush_large", 6.5, 64.8),
                                              ("tree_round", 10.4, 44.2), ("flowers", 9, 60),
                                              ("bush", 10.6, 63.5)])]
    return out


def terrace():
    top = TERRACE
    out = [ground("Terrace", 0, 78, 12, 24, top=top), prop("path_3x12", 0, top + 0.01, 80, name="TerracePath",
                                                            cast=False)]
    out.append({"prefab": "CheckpointFlag", "position": [0, top, 69.5]})
    out.append({"prefab": "PowerUpBox_2", "name": "WingsBoxTerrace", "position": [3.6, top, 71.5]})
    out += coin_arc("TerraceClimbCoin", [0, 1, 64.5], [0, top + 0.6, 68.5], 4.0, 5)
    out += coins("TerraceCoin", [0, top, 74], [0, 0, 1.5], 8)
    out += [pacer("WalkerTerraceA", [-2.5, top, 79], 90, 0.5),
            pacer("WalkerTerraceB", [2.5, top, 85], 270, 0.5)]
    out += [coin("TerraceBig%d" % i, [x, top, 87.5], "Coin_Medium") for i, x in enumerate([-3, 3])]
    out += edge_dressing("TerraceEdge", -6, 6, 66, 90, top, seed=5, step=6.0,
                         kinds=("tree_round", "bush", "tree_round_small", "flowers", "bush_large"))
    # The hidden ledge over the left edge: only a look down over the bushes shows it.
    out += [ground("HiddenLedge", -9.5, 82, 4, 4, top=LEDGE), star(2, [-9.8, LEDGE, 82.6]),
            coin("HiddenLedgeCoin", [-9.0, LEDGE, 80.8], "Coin_Large"),
            prop("flowers", -10.5, LEDGE, 80.6, name="HiddenLedgeFlowers")]
    return out


def ridge():
    """A narrow ridge where two walkers pace from side to side, a second wings box at its end and
    the high step that needs the double jump again."""
    top = TERRACE
    out = [ground("Ridge", 0, 107, 8, 24, top=top), prop("path_3x12", 0, top + 0.01, 105, name="RidgePath",
                                                           cast=False)]
    out += coin_arc("GapCoinC", [0, top + 0.6, 88.5], [0, top + 0.6, 96.5], 3.0, 7)
    out += coins("RidgeCoin", [0, top, 98], [0, 0, 1.5], 12)
    out += [pacer("WalkerRidgeA", [-2, top, 104], 90, 0.5),
            pacer("WalkerRidgeB", [2, top, 111], 270, 0.5)]
    out.append({"prefab": "PowerUpBox_2", "name": "WingsBoxRidge", "position": [0, top, 116.5]})
    out.append(prop("sign", -2.6, top, 115.5, yaw=160, name="HighStepSign"))
    out += [prop(kind, x, top, z, yaw=(i * 71) % 360, name="RidgeProp%d" % i)
            for i, (kind, x, z) in enumerate([("bush", -3.4, 100), ("flowers", 3.3, 103), ("bush_large", 3.4, 108),
                                              ("flowers", -3.3, 112), ("bush", 3.3, 117.5)])]
    out += [ground("HighStep", 0, 125, 12, 12, top=HIGH_STEP)]
    out += coin_arc("HighStepCoin", [0, top + 1, 117.8], [0, HIGH_STEP + 0.6, 121.8], 4.0, 5)
    out += coins("HighStepRow", [0, HIGH_STEP, 123], [0, 0, 1.5], 5)
    out += [prop("tree_round", x, HIGH_STEP, 127, yaw=i * 90, name="HighStepTree%d" % i,
                 collider={"type": "CapsuleCollider", "radius": 0.4, "height": 3.0, "center": [0, 1.5, 0]})
            for i, x in enumerate([-4.6, 4.6])]
    return out


def goal_hill():
    top = HIGH_STEP
    out = [ground("GoalHill", 0, 144, 16, 16, top=top), prop("path_3x12", 0, top + 0.01, 141, name="HillPath",
                                                              cast=False)]
    out += coin_arc("GapCoinD", [0, top + 0.6, 129.5], [0, top + 0.6, 137.5], 3.0, 7)
    out += coins("HillCoin", [0, top, 138.5], [0, 0, 1.5], 5)
    out += [coin("HillBig%d" % i, [x, top, 148.5], "Coin_Large") for i, x in enumerate([-5, 5])]
    out.append(goal(0, top, 146))
    out += edge_dressing("HillEdge", -8, 8, 136, 152, top, seed=2, step=4.5)
    out += [prop("tree_pine", x, top, 150.6, yaw=i * 40, scale=1.2, name="HillPine%d" % i,
                 collider={"type": "CapsuleCollider", "radius": 0.4, "height": 3.0, "center": [0, 1.5, 0]})
            for i, x in enumerate([-3.5, 3.5])]
    return out


objects = [sun("#ffdca0", [36, -52, 0], 1.05)] + heroine_and_camera([0, 0, 0])
objects += start_lawn() + walker_meadow() + chaser_glade() + terrace() + ridge() + goal_hill()
objects += [kill_floor(0, 75, 140, 230)] + backdrop(0, 75)

# Late afternoon: a deep blue overhead warming to apricot at the horizon, and golden sunlight.
scene = {
    "comment": "Written by tools/content/make_level1_2.py; edit the script, not this file.",
    "settings": dict(SKY, sky={"top": "#3a78d0", "bottom": "#ffe2b4"},
                     fog={"enabled": True, "color": "#f6dcb4", "start": 70, "end": 300},
                     ambient={"sky": "#8a86a8", "ground": "#5a4630"}),
    "objects": services(210) + objects,
}

if __name__ == "__main__":
    with open(OUT, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    count = sum({"Coin": 1, "Coin_Medium": 5, "Coin_Large": 10}.get(o.get("prefab"), 0) for o in objects)
    print("wrote", os.path.relpath(OUT, ROOT), "with", count, "coins' worth")
