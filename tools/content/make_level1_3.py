#!/usr/bin/env python3
"""Writes content/scenes/level1-3.json, "Sunset Ferries": the stage of moving and collapsing
platforms and switches, at sunset.

The heroine runs along +Z over lawns with open water between them:
  Start lawn    coins up to the first crossing.
  Shuttle       a raft shuttles across the first gap, resting at each end: wait for it, ride it.
  Ferry dock    the first checkpoint and the first star on the path. Off the path to the left, a
                metal switch sets a ferry going to the lagoon islet, where the second star waits
                with the big coins (ride out, ride back).
  Crumbling     four slabs end to end crumble once she is on them: keep running.
  Switch yard   the second checkpoint; the gap beyond is too wide to jump until she lands on the
                metal switch, which brings the gliding bridge across. A sign says so.
  Orchard       past the bridge; from its jetty a liner plies the widest gap on its own: wait for
                it, ride it.
  Landing       the third checkpoint, where the liner comes in.
  Ferry chain   three rafts in step: one out from the landing, one across to the right, one on
                beyond; each rests at its far end just as the next rests at its near end, so she
                hops from one to the next (a missed hop rides back and comes round again).
  Slab dash     a stair of crumbling slabs over the water, back to the left: a slanting dash.
  Lock islet    no sign this time: the gap beyond is too wide, and the metal switch at the top of
                the stair brings the gliding bridge across it.
  Goal lawn     the goal arch, in sight from the lock islet. The third star hides on a low ledge
                behind the pines at the lawn's far edge.
Edit this script, not the JSON, and run it again.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
from scenery import SKY, backdrop, ground, prop  # noqa: E402
from stage_kit import (coin, coin_arc, coin_ring, coins, edge_dressing, goal, goal_view,  # noqa: E402
                       heroine_and_camera, kill_floor, services, star, sun, write_stage)

OUT = os.path.join(ROOT, "content", "scenes", "level1-3.json")

SHUTTLE_Z = (21.7, 32.3)  # the raft's two stops, just off the start lawn and the dock
CRUMBLE_Z = [51.5, 54.5, 57.5, 60.5]
GLIDE_Z = 82.0  # the middle of the gap the gliding bridge spans
FERRY_Z = (103.6, 116.4)  # the liner's two stops, just off the orchard and the landing
LANDING_Z = 126.0
# The ferry chain: every raft takes the same time each way and rests as long at each end, so they
# stay in step: one raft's far rest is the next one's near rest. The phase has the first in at the
# landing just as a brisk runner gets there.
RAFT_MOVE, RAFT_WAIT = 2.0, 1.2
HALF_ROUND = RAFT_MOVE + RAFT_WAIT
RAFT_PHASE = 5.7
CHAIN = [("RaftOut", [0, 0, 135.7], [0, 0, 151.7], RAFT_PHASE),  # name, near stop, far stop, phase
         ("RaftAcross", [0, 0, 155.3], [12, 0, 155.3], RAFT_PHASE + HALF_ROUND),
         ("RaftOn", [12, 0, 158.9], [12, 0, 174.9], RAFT_PHASE)]
SLABS = [(12, 178.6), (10, 181.7), (8, 184.8), (6, 187.9), (4, 191.0)]  # a stair back to the left
ISLET_Z = 198.8
LOCK_Z = 209.6  # the middle of the gap the islet's gliding bridge spans
LOCK_X = 3.5  # in line with the top of the stair
GOAL_LAWN_Z = 222.4


def marker(key, name, position):
    return {"id": key, "name": name, "position": position}


def start_lawn():
    out = [ground("StartLawn", 0, 8, 12, 24), prop("path_3x12", 0, 0.01, 10, name="StartPath", cast=False),
           prop("sign", 2.6, 0, 2.5, yaw=200, name="StartSign")]
    out += coins("StartCoin", [0, 0, 4], [0, 0, 1.6], 9)
    out += [coin("StartSide%d" % i, [x, 0, 12], "Coin_Medium") for i, x in enumerate([-4, 4])]
    out += edge_dressing("StartEdge", -6, 6, -4, 20, 0, seed=1)
    # The raft and the marker of its far stop.
    out += [marker("shuttleEnd", "ShuttleEnd", [0, 0, SHUTTLE_Z[1]]),
            {"prefab": "ShuttlePlatform", "name": "Shuttle", "position": [0, 0, SHUTTLE_Z[0]],
             "overrides": [{"component": "TavoMovePlatform", "fields": {"target": {"ref": "shuttleEnd"}}}]}]
    out += coins("ShuttleCoin", [0, 1.2, 24], [0, 0, 2], 4)
    return out


def ferry_dock():
    out = [ground("FerryDock", 0, 42, 16, 16), prop("path_3x12", 0, 0.01, 42, name="DockPath", cast=False)]
    out.append({"prefab": "CheckpointFlag", "position": [0, 0, 36.5]})
    out.append(star(0, [0, 0, 46]))
    out += coin_ring("DockRing", [0, 0, 42], 3.2, 8)
    # The ferry to the lagoon islet, set going by the metal switch on the dock's left.
    dock, far, z = -9.6, -21.4, 44.0
    out += [
        {"prefab": "MetalSwitch", "name": "FerrySwitch", "position": [-5.2, 0, z],
         "overrides": [{"component": "TavoSwitchMetal", "fields": {"target": [{"ref": "ferry"}], "targetID": [20]}}]},
        prop("sign", -4.8, 0, 40.6, yaw=150, name="FerrySign"),
        {"name": "FerryPath", "children": [marker("ferryDock", "FerryDock", [dock, 0, z]),
                                           marker("ferryFar", "FerryFar", [far, 0, z])]},
        {"id": "ferry", "prefab": "WaypointPlatform", "name": "Ferry", "position": [dock, 0, z],
         "overrides": [{"component": "TavoWaypointMovement",
                        "fields": {"waypoints": [{"ref": "ferryDock"}, {"ref": "ferryFar"}], "isEnabled": False,
                                   "triggerID": 20}}]},
        ground("LagoonIslet", -27, 44, 8, 8),
        star(1, [-28.5, 0, 45.5]),
        prop("tree_pine", -29.6, 0, 41.6, name="IsletPine",
             collider={"type": "CapsuleCollider", "radius": 0.4, "height": 3.0, "center": [0, 1.5, 0]}),
        prop("flowers", -25, 0, 47, name="IsletFlowers"),
    ]
    out += [coin("IsletCoin%d" % i, [x, 0, zz], "Coin_Large") for i, (x, zz) in enumerate([(-25.5, 42), (-28.5, 42.5),
                                                                                             (-25.5, 46)])]
    out += edge_dressing("DockEdge", -8, 8, 34, 50, 0, seed=4, step=5.5,
                         kinds=("tree_round", "bush", "flowers", "bush_large", "tree_round_small"))
    return out


def crumbling_bridge():
    out = [{"prefab": "CollapsingPlatform", "name": "Crumble%d" % i, "position": [0, 0, z]}
           for i, z in enumerate(CRUMBLE_Z)]
    out += [coin("CrumbleCoin%d" % i, [0, 0, z], "Coin_Medium") for i, z in enumerate(CRUMBLE_Z)]
    return out


def switch_yard():
    out = [ground("SwitchYard", 0, 70, 16, 16), prop("path_3x12", 0, 0.01, 69, name="YardPath", cast=False)]
    out.append({"prefab": "CheckpointFlag", "position": [0, 0, 64.5]})
    out += coins("YardCoin", [0, 0, 66.5], [0, 0, 1.4], 4)
    out += [
        {"prefab": "MetalSwitch", "name": "BridgeSwitch", "position": [0, 0, 73.5],
         "overrides": [{"component": "TavoSwitchMetal", "fields": {"target": [{"ref": "glide"}], "targetID": [1]}}]},
        prop("sign", -2.8, 0, 72, yaw=160, name="BridgeSign"),
        marker("glideSpot", "GlideSpot", [0, 0, GLIDE_Z]),
        {"id": "glide", "prefab": "GlidePlatform", "name": "GlideBridge", "position": [-12.0, 0, GLIDE_Z],
         "overrides": [{"component": "TavoMoveToPosition", "fields": {"moveTarget": {"ref": "glideSpot"}}}]},
    ]
    out += coin_ring("YardRing", [0, 0, 73.5], 2.6, 8)
    out += [coin("YardCorner%d" % i, [x, 0, 76.5], "Coin_Medium") for i, x in enumerate([-6, 6])]
    out += edge_dressing("YardEdge", -8, 8, 62, 78, 0, seed=6, step=5.0)
    return out


def orchard():
    """The lawn past the gliding bridge, and the ferry that plies the wide gap beyond it without a
    switch: wait at the jetty for it to come in."""
    out = [ground("Orchard", 0, 94, 16, 16), prop("path_3x12", 0, 0.01, 92, name="OrchardPath", cast=False)]
    out += coins("OrchardCoin", [0, 0, 87.5], [0, 0, 1.5], 8)
    out += coin_arc("GlideCoin", [0, 0.6, 79], [0, 0.6, 85], 1.2, 4)
    out += [coin("OrchardBig%d" % i, [x, 0, 96], "Coin_Medium") for i, x in enumerate([-5, 5])]
    out += edge_dressing("OrchardEdge", -8, 8, 86, 102, 0, seed=2, step=4.5)
    out.append(prop("sign", -2.8, 0, 99.5, yaw=160, name="JettySign"))
    z0, z1 = FERRY_Z
    out += [{"name": "LinerPath", "children": [marker("linerNear", "LinerNear", [0, 0, z0]),
                                               marker("linerFar", "LinerFar", [0, 0, z1])]},
            {"prefab": "WaypointPlatform", "name": "Liner", "position": [0, 0, z0],
             "overrides": [{"component": "TavoWaypointMovement",
                            "fields": {"waypoints": [{"ref": "linerNear"}, {"ref": "linerFar"}],
                                       # in at the jetty just as a brisk runner gets there
                                       "addOffset": 6}}]}]
    out += coins("LinerCoin", [0, 1.2, 106], [0, 0, 2.5], 4)
    return out


def landing():
    """Where the liner comes in: the third checkpoint, and the first raft of the chain."""
    z = LANDING_Z
    out = [ground("Landing", 0, z, 16, 16), prop("path_3x12", 0, 0.01, z - 2, name="LandingPath", cast=False)]
    out += coins("LandingCoin", [0, 0, z - 6.5], [0, 0, 1.5], 4)
    out.append({"prefab": "CheckpointFlag", "position": [0, 0, z - 3]})
    out += [coin("LandingBig%d" % i, [x, 0, z + 5.5], "Coin_Large") for i, x in enumerate([-5, 5])]
    out += edge_dressing("LandingEdge", -8, 8, z - 8, z + 8, 0, seed=5, step=4.5)
    out.append(prop("sign", -2.8, 0, z + 5.5, yaw=160, name="RaftSign"))
    return out


def ferry_chain():
    out = []
    for name, near, far, phase in CHAIN:
        key = name[0].lower() + name[1:] + "End"
        out += [marker(key, name + "End", far),
                {"prefab": "ShuttlePlatform", "name": name, "position": near,
                 "overrides": [{"component": "TavoMovePlatform",
                                "fields": {"target": {"ref": key}, "moveDuration": RAFT_MOVE, "waitTime": RAFT_WAIT,
                                           "timingOffset": phase}}]}]
    # coins along each ride, just above her head
    out += coins("RaftOutCoin", [0, 1.2, 139], [0, 0, 3], 4)
    out += coins("RaftAcrossCoin", [3, 1.2, 155.3], [3, 0, 0], 3)
    out += coins("RaftOnCoin", [12, 1.2, 162.5], [0, 0, 3], 4)
    return out


def slab_dash():
    out = [{"prefab": "CollapsingPlatform", "name": "Slab%d" % i, "position": [x, 0, z]}
           for i, (x, z) in enumerate(SLABS)]
    out += [coin("SlabCoin%d" % i, [x, 0, z], "Coin_Medium") for i, (x, z) in enumerate(SLABS)]
    return out


def lock_islet():
    """The islet where the slabs end. The gap beyond is too wide until she lands on the metal
    switch in line with the stair, which brings the gliding bridge across."""
    z, x = ISLET_Z, LOCK_X
    out = [ground("LockIslet", 0, z, 12, 12), prop("path_3x12", x, 0.01, z, name="IsletPath", cast=False)]
    out += [
        {"prefab": "MetalSwitch", "name": "LockSwitch", "position": [x, 0, z],
         "overrides": [{"component": "TavoSwitchMetal", "fields": {"target": [{"ref": "lock"}], "targetID": [2]}}]},
        marker("lockSpot", "LockSpot", [x, 0, LOCK_Z]),
        {"id": "lock", "prefab": "GlidePlatform", "name": "LockBridge", "position": [-9.0, 0, LOCK_Z],
         "overrides": [{"component": "TavoMoveToPosition",
                        "fields": {"moveTarget": {"ref": "lockSpot"}, "triggerID": 2, "speed": 6.0}}]},
    ]
    out += coin_ring("LockRing", [x, 0, z], 2.2, 6)
    out += coins("IsletCoin", [x, 0, z - 4.5], [0, 0, 1.5], 2)
    out += coins("IsletEdgeCoin", [x, 0, z + 3.5], [0, 0, 1.5], 2)
    out += coin_arc("LockCoin", [x, 0.6, LOCK_Z - 4.5], [x, 0.6, LOCK_Z + 4.5], 1.2, 5)
    out += [prop(kind, px, 0, pz, yaw=(i * 67) % 360, name="IsletProp%d" % i,
                 collider={"type": "CapsuleCollider", "radius": 0.4, "height": 3.0, "center": [0, 1.5, 0]}
                 if kind.startswith("tree") else None)
            for i, (kind, px, pz) in enumerate([("tree_round", -4.6, z - 4.2), ("bush", -1.2, z - 4.6),
                                                ("tree_round_small", -4.4, z + 2.6), ("flowers", 5.2, z + 4.6),
                                                ("bush_large", -4.9, z - 0.6), ("tree_pine", -1.6, z + 4.4)])]
    return out


def goal_lawn():
    z = GOAL_LAWN_Z
    out = [ground("GoalLawn", 0, z, 16, 16), prop("path_3x12", 0, 0.01, z - 2, name="GoalPath", cast=False)]
    # from where the bridge brings her over to the arch
    out += coins("GoalCoin", [LOCK_X, 0, z - 6.5], [-0.7, 0, 1.5], 5)
    out.append(goal(0, 0, z + 3))
    # From the islet's switch, over the gap its bridge spans, the view lifts to the arch.
    out.append(goal_view(-8, 8, ISLET_Z, z + 5, 0))
    out += [coin("GoalBig%d" % i, [x, 0, z + 5.5], "Coin_Large") for i, x in enumerate([-5, 5])]
    out += edge_dressing("GoalEdge", -8, 8, z - 8, z + 8, 0, seed=5, step=4.5)
    # Pines along the far edge hide the low ledge behind them.
    out += [prop("tree_pine", x, 0, z + 7, yaw=i * 50, scale=1.25, name="GoalPine%d" % i,
                 collider={"type": "CapsuleCollider", "radius": 0.4, "height": 3.0, "center": [0, 1.5, 0]})
            for i, x in enumerate([-5.0, -1.0, 6.0])]
    out += [ground("HiddenLedge", 3, z + 14, 8, 8, top=-2.5), star(2, [3, -2.5, z + 12.8]),
            prop("flowers", 5.2, -2.5, z + 15.5, name="HiddenLedgeFlowers"),
            prop("bush", 0.4, -2.5, z + 16.6, name="HiddenLedgeBush")]
    return out


objects = [sun("#ffb487", [24, -62, 0], 1.0)] + heroine_and_camera([0, 0, 0])
objects += start_lawn() + ferry_dock() + crumbling_bridge() + switch_yard() + orchard() + landing()
objects += ferry_chain() + slab_dash() + lock_islet() + goal_lawn()
objects += [kill_floor(-5, 110, 160, 290)] + backdrop(-5, 110)

# Sunset: violet overhead, peach at the horizon, a low rosy sun.
scene = {
    "comment": "Written by tools/content/make_level1_3.py; edit the script, not this file.",
    "settings": dict(SKY, sky={"top": "#5660b8", "bottom": "#ffc29a"},
                     fog={"enabled": True, "color": "#f8c8ae", "start": 60, "end": 280},
                     ambient={"sky": "#9a84b4", "ground": "#5a4038"}),
    "objects": services(330) + objects,
}

if __name__ == "__main__":
    write_stage(OUT, scene, objects)
