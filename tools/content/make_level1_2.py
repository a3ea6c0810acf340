#!/usr/bin/env python3
"""Writes content/scenes/level1-2.json, "Walker Woods": the stage that teaches enemies and the
double jump, in a warm late afternoon.

The heroine runs along +Z over lawns floating above the sea:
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
  Hill           across a last gap from the high step: the third checkpoint.
  Narrow path    strips of ground four wide joined by rope bridges, where four walkers pace to and
                 fro along the way: bop them or hop them, and keep to the path.
  Clearing       a ring of trees around a wide lawn where a second chaser waits for her.
  Bully's gate   off the clearing's far right, a lawn a bully holds, the last wings box behind it at
                 the brink of a gap.
  Goal plateau   across the gap and six above the gate: the double jump, over a drop this time. The
                 goal arch on top, in sight from the hill along the narrow path.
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

OUT = os.path.join(ROOT, "content", "scenes", "level1-2.json")

TERRACE = 6.0  # the terrace top: above a held jump (about 5), within a double jump (about 9)
LEDGE = 3.0  # the hidden star's ledge beside the terrace
# Walkers turn straight back at an edge and never at random, so the stage plays the same for any
# seed of the random generator.
PACE = [180, 180]
HIGH_STEP = 12.0  # the last climb: six above the ridge, the double jump again
PLATEAU = 18.0  # the goal plateau: six above the bully's gate across a short gap, the double jump's last test
NARROW = [(161.0, 12), (181.0, 12), (201.0, 12), (219.0, 8)]  # the narrow strips: middle z, length
BRIDGES = [171.0, 191.0, 211.0]  # the rope bridges between them
CLEARING_Z = 238.0
GATE = (6.0, 260.0)  # the bully's gate, off the clearing's far right
GOAL_Z = 277.0


def trunk():
    return {"type": "CapsuleCollider", "radius": 0.4, "height": 3.0, "center": [0, 1.5, 0]}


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


def hill():
    top = HIGH_STEP
    out = [ground("GoalHill", 0, 144, 16, 16, top=top), prop("path_3x12", 0, top + 0.01, 141, name="HillPath",
                                                              cast=False)]
    out += coin_arc("GapCoinD", [0, top + 0.6, 129.5], [0, top + 0.6, 137.5], 3.0, 7)
    out += coins("HillCoin", [0, top, 138.5], [0, 0, 1.5], 5)
    out += [coin("HillBig%d" % i, [x, top, 148.5], "Coin_Large") for i, x in enumerate([-5, 5])]
    out.append({"prefab": "CheckpointFlag", "position": [0, top, 145]})
    out += edge_dressing("HillEdge", -8, 8, 136, 152, top, seed=2, step=4.5)
    out += [prop("tree_pine", x, top, 150.6, yaw=i * 40, scale=1.2, name="HillPine%d" % i,
                 collider={"type": "CapsuleCollider", "radius": 0.4, "height": 3.0, "center": [0, 1.5, 0]})
            for i, x in enumerate([-3.5, 3.5])]
    return out


def rope_bridge(name, z):
    """A rope bridge, 2.4 wide and 8 long, from one narrow strip to the next."""
    return prop("bridge_8", 0, HIGH_STEP, z, name=name, layer="Ground",
                collider={"type": "BoxCollider", "size": [2.4, 0.3, 8.0], "center": [0, -0.15, 0]})


def narrow_path():
    """Strips of ground four wide, joined by rope bridges, where walkers pace to and fro along the
    way she must go: bop them or hop them, and keep to the path."""
    top = HIGH_STEP
    out = []
    for i, (z, length) in enumerate(NARROW):
        out.append(ground("Narrow%d" % i, 0, z, 4, length, top=top))
        out += coins("NarrowCoin%d_" % i, [0, top, z - length / 2 + 1.5], [0, 0, 1.5], int(length / 1.5) - 1)
        # a tuft at two corners of each strip, clear of the middle where she runs
        out += [prop("flowers", side * 1.5, top, z + side * (length / 2 - 0.8), yaw=i * 70 + side * 30,
                     scale=0.7, name="NarrowFlowers%d%s" % (i, "LR"[side > 0]), cast=False)
                for side in (-1, 1)]
    for i, z in enumerate(BRIDGES):
        out.append(rope_bridge("NarrowBridge%d" % i, z))
        out += coins("BridgeCoin%d_" % i, [0, top, z - 2.5], [0, 0, 2.5], 3)
    out += coin_arc("NarrowGapCoin", [0, top + 0.6, 151.5], [0, top + 0.6, 155.5], 1.6, 4)
    # They walk the path towards her at first; after that, wherever she meets them.
    walkers = (("A", 163), ("B", 182), ("C", 199), ("D", 218))
    out += [pacer("WalkerNarrow%s" % k, [0, top, z], 180, 0.5) for k, z in walkers]
    return out


def clearing():
    """A wide lawn ringed by trees where a chaser lizard waits; the way on is at its far right."""
    top = HIGH_STEP
    z = CLEARING_Z
    out = [ground("Clearing", 0, z, 24, 24, top=top)]
    out += coins("ClearingCoin", [0, top, z - 10], [0, 0, 1.6], 5)
    out += coin_ring("ClearingRing", [0, top, z], 4.5, 10)
    out += [coin("ClearingHeart", [0, top, z], "Coin_Medium")]
    out += coins("ClearingExitCoin", [2.5, top, z + 5], [0.9, 0, 1.5], 4)
    out.append({"prefab": "Chaser", "name": "ChaserClearing", "position": [3, top, z + 4], "rotation": [0, 200, 0],
                "overrides": [{"component": "TavoChaseBehaviour", "fields": {"randomIntervalTurning": False}}]})
    out += edge_dressing("ClearingEdge", -12, 12, z - 12, z + 12, top, seed=1, step=4.0,
                         kinds=("tree_round", "tree_pine", "bush", "tree_round_small", "tree_pine", "bush_large"))
    # The near corners and the far edge close the ring, leaving the way in and the way out.
    ring = [("tree_pine", -8.5, z - 10.6), ("tree_round", -4.6, z - 10.8), ("bush", 4.2, z - 10.6),
            ("tree_round_small", 8.6, z - 10.5), ("tree_round", -8.8, z + 10.6), ("tree_pine", -4.8, z + 10.8),
            ("tree_round_small", -0.8, z + 10.5), ("bush_large", 1.8, z + 10.8), ("tree_pine", 10.6, z + 10.4)]
    out += [prop(kind, x, top, zz, yaw=(i * 59) % 360, scale=1.0 + (i % 3) * 0.1, name="ClearingRing%d" % i,
                 collider=trunk() if kind.startswith("tree") else None)
            for i, (kind, x, zz) in enumerate(ring)]
    out += [prop("rock_large", -7, top, z - 3, yaw=40, name="ClearingRock",
                 collider={"type": "BoxCollider", "size": [2.4, 1.6, 2.0], "center": [0, 0.8, 0]})]
    return out


def bully_gate():
    """The bully holds the lawn before the last gap; the wings box waits behind it at the brink."""
    top = HIGH_STEP
    x, z = GATE
    out = [ground("GateLawn", x, z, 12, 12, top=top)]
    out += coin_arc("GateGapCoin", [x, top + 0.6, CLEARING_Z + 11.5], [x, top + 0.6, z - 5.5], 1.6, 4)
    out.append({"prefab": "Bully", "name": "BullyGate", "position": [x, top, z - 0.5], "rotation": [0, 180, 0]})
    out.append({"prefab": "PowerUpBox_2", "name": "WingsBoxGate", "position": [x, top, z + 4.5]})
    out.append(prop("sign", x - 2.8, top, z + 4, yaw=160, name="GapSign"))
    out += [coin("GateBig%d" % i, [x + dx, top, z - 3], "Coin_Medium") for i, dx in enumerate([-4, 4])]
    out += [prop(kind, x + dx, top, z + dz, yaw=(i * 47) % 360, name="GateProp%d" % i,
                 collider=trunk() if kind.startswith("tree") else None)
            for i, (kind, dx, dz) in enumerate([("tree_round", -4.8, -4.6), ("bush", 4.9, -4.8),
                                                ("flowers", -4.6, 1.2), ("bush_large", 4.8, 4.6),
                                                ("tree_round_small", -4.8, 4.8)])]
    return out


def goal_plateau():
    top = PLATEAU
    x = GATE[0]
    out = [ground("GoalPlateau", x, GOAL_Z, 16, 16, top=top),
           prop("path_3x12", x, top + 0.01, GOAL_Z - 2, name="PlateauPath", cast=False)]
    out += coin_arc("PlateauGapCoin", [x, HIGH_STEP + 1, GATE[1] + 5.5], [x, top + 0.6, GOAL_Z - 6.5], 3.0, 5)
    out += coins("PlateauCoin", [x, top, GOAL_Z - 6], [0, 0, 1.5], 4)
    out.append(goal(x, top, GOAL_Z + 1))
    # From the wings box at the gate's brink the view lifts to the arch over the last gap.
    out.append(goal_view(x - 8, x + 8, GATE[1] + 3, GOAL_Z + 3, HIGH_STEP, height=20))
    out += [coin("PlateauBig%d" % i, [x + dx, top, GOAL_Z + 3.5], "Coin_Large") for i, dx in enumerate([-5, 5])]
    out += edge_dressing("PlateauEdge", x - 8, x + 8, GOAL_Z - 8, GOAL_Z + 8, top, seed=4, step=4.5)
    out += [prop("tree_pine", x + dx, top, GOAL_Z + 6.4, yaw=i * 40, scale=1.2, name="PlateauPine%d" % i,
                 collider=trunk())
            for i, dx in enumerate([-3.5, 3.5])]
    return out


objects = [sun("#ffdca0", [36, -52, 0], 1.05)] + heroine_and_camera([0, 0, 0])
objects += start_lawn() + walker_meadow() + chaser_glade() + terrace() + ridge() + hill()
objects += narrow_path() + clearing() + bully_gate() + goal_plateau()
objects += [kill_floor(0, 125, 140, 350)] + backdrop(0, 125)

# Late afternoon: a deep blue overhead warming to apricot at the horizon, and golden sunlight.
scene = {
    "comment": "Written by tools/content/make_level1_2.py; edit the script, not this file.",
    "settings": dict(SKY, sky={"top": "#3a78d0", "bottom": "#ffe2b4"},
                     fog={"enabled": True, "color": "#f6dcb4", "start": 70, "end": 300},
                     ambient={"sky": "#8a86a8", "ground": "#5a4630"}),
    "objects": services(300) + objects,
}

if __name__ == "__main__":
    write_stage(OUT, scene, objects)
