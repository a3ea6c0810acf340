#!/usr/bin/env python3
"""Writes content/scenes/level1-S.json, "Twilight Garden": world 1's special stage, a secret garden
of coins strewn over small flowering islands in the dusk sky, and a short hard run against a tight
clock to gather them.

The heroine runs along +Z:
  Start pad     a glance at the line of islands ahead and the goal high at its end.
  Hops          three small islands with four-unit gaps: running jumps, no slack.
  Crumble run   five crumbling slabs end to end, the star on the path halfway; a second star floats
                above the middle slab, for a player who dares a jump on crumbling ground.
  Pad island    the checkpoint, and a jump pad up to a narrow high strip.
  High strip    the wings box, then the double jump up and over to the top islands.
  Top islands   two more hops at the top, then the goal island with its arch. Over its far edge,
                a ledge below hides the third star, with a pad that throws her home.
Edit this script, not the JSON, and run it again.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
from scenery import SKY, backdrop, ground, prop  # noqa: E402
from stage_kit import (camera_zone, coin, coin_arc, coin_ring, coins, goal, goal_view,  # noqa: E402
                       heroine_and_camera, kill_floor, services, star, sun, write_stage)

OUT = os.path.join(ROOT, "content", "scenes", "level1-S.json")

STRIP = 9.0  # the high strip, thrown up by the pad
TOP = 15.0  # the top islands: six above the strip, the double jump
HOP_Z = [10.0, 17.0, 24.0]  # the small islands' centres: 4 across, 3 of open sky between them
CRUMBLE_Z = [27.5, 30.5, 33.5, 36.5, 39.5]
TOP_Z = [71.0, 78.0]
GOAL_Z = 88.0  # the goal island's centre
LEDGE = TOP - 5.0  # the hidden ledge under the goal island's far edge
TOP_STEP_Z = 67.0  # the first top island, where the climb lands

# The pad throws her nine up and more in a moment, and the climb to the top islands lifts her six
# again, far quicker than the follow camera's slow climb, which looks steeply down from behind; she
# would leave the top of the picture. From the last crumbling slab to the middle of the top step the
# view looks along her way instead, from lower and further back, so the flights stay in the picture.
SKY_VIEW = {"pitchAngle": 20, "truckingDistance": 14, "yOffset": 2.5, "duration": 0.4}
SKY_VIEW_ID = 9401  # the zone answers trigger messages of this id only; no stage sends it
HOME_VIEW = {"pitchAngle": 50, "truckingDistance": 16, "yOffset": 0.0, "duration": 0.4}  # see top_islands
HOME_VIEW_ID = 9402


def corner_dressing(name, x, z, top, half, kinds):
    """Small props on the corners of a small island, clear of the line down its middle."""
    spots = [(-1, -1), (1, 1), (-1, 1), (1, -1)]
    return [prop(kind, x + sx * (half - 0.6), top, z + sz * (half - 0.6), yaw=i * 77, scale=0.8,
                 name="%s%d" % (name, i)) for i, (kind, (sx, sz)) in enumerate(zip(kinds, spots))]


def start_and_hops():
    out = [ground("StartPad", 0, 2, 8, 8), prop("sign", 2.4, 0, 0.5, yaw=200, name="StartSign")]
    out += coins("StartCoin", [0, 0, 2.5], [0, 0, 1.2], 3)
    out += corner_dressing("StartProp", 0, 2, 0, 4, ["bush", "flowers", "rock_small", "flowers"])
    previous = 6.0
    for i, z in enumerate(HOP_Z):
        out += [ground("Hop%d" % i, 0, z, 4, 4)]
        out += coin_arc("HopArc%d" % i, [0, 0.6, previous - 0.2], [0, 0.6, z - 1.8], 2.2, 4)
        out += corner_dressing("HopProp%d" % i, 0, z, 0, 2, ["flowers", "rock_small"])
        out.append(coin("HopBig%d" % i, [0, 0, z + 0.6], "Coin_Medium"))
        previous = z + 2.0
    return out


def crumble_run():
    out = [{"prefab": "CollapsingPlatform", "name": "Crumble%d" % i, "position": [0, 0, z]}
           for i, z in enumerate(CRUMBLE_Z)]
    out += [coin("CrumbleCoin%d" % i, [0, 0.4, z], "Coin_Medium") for i, z in enumerate(CRUMBLE_Z) if i != 2]
    out.append(star(0, [0, 0, CRUMBLE_Z[2]]))
    # Above the middle slab, out of a running jump's reach in height only for a held jump.
    out.append(star(1, [0, 4.4, CRUMBLE_Z[2] + 1.0]))
    return out


def pad_island():
    out = [ground("PadIsland", 0, 44, 6, 6)]
    out.append({"prefab": "CheckpointFlag", "position": [0, 0, 41.8]})
    out.append({"prefab": "JumpPad", "name": "StripPad", "position": [0, 0, 45.2]})
    out += coins("PadColumn", [0, 3, 45.6], [0, 2.2, 0.45], 5)
    out += corner_dressing("PadProp", 0, 44, 0, 3, ["bush", "flowers", "flowers", "bush_large"])
    out += [coin("PadBig%d" % i, [x, 0, 43.2], "Coin_Large") for i, x in enumerate([-2, 2])]
    return out


def high_strip():
    top = STRIP
    out = [ground("HighStrip", 0, 54, 4, 12, top=top)]
    out.append({"prefab": "PowerUpBox_2", "name": "WingsBox", "position": [0, top, 50.5]})
    out += coins("StripCoin", [0, top, 52.5], [0, 0, 1.2], 6)
    out += [prop("flowers", x, top, z, name="StripFlowers%d" % i) for i, (x, z) in enumerate([(-1.5, 49), (1.5, 55)])]
    out += coin_arc("ClimbArc", [0, top + 1, 59], [0, TOP + 0.6, 66], 3.5, 6)
    out += [ground("TopStep", 0, TOP_STEP_Z, 4, 4, top=TOP)]
    out += corner_dressing("TopStepProp", 0, TOP_STEP_Z, TOP, 2, ["flowers", "bush"])
    out += [coin("TopStepCoin%d" % i, [x, TOP, TOP_STEP_Z], "Coin_Medium") for i, x in enumerate([-1.2, 1.2])]
    # Over both flights, high above the climb's top; it hands over to the goal's view on the top step,
    # on the ground: a hand-over in the air would swing the view down and up again mid-jump.
    out.append(camera_zone("SkyView", -4, 4, CRUMBLE_Z[-1] - 1.5, TOP_STEP_Z, -1.0, TOP + 7.0, SKY_VIEW, SKY_VIEW_ID))
    return out


def top_islands():
    out = []
    previous = 69.0
    for i, z in enumerate(TOP_Z):
        out += [ground("TopHop%d" % i, 0, z + 2, 4, 4, top=TOP)]
        out += coin_arc("TopArc%d" % i, [0, TOP + 0.6, previous - 0.2], [0, TOP + 0.6, z + 0.2], 2.2, 4)
        out += corner_dressing("TopHopProp%d" % i, 0, z + 2, TOP, 2, ["rock_small", "flowers"])
        previous = z + 4.0
    out += [ground("GoalIsland", 0, GOAL_Z, 8, 8, top=TOP)]
    out += coin_arc("GoalArc", [0, TOP + 0.6, previous - 0.2], [0, TOP + 0.6, GOAL_Z - 3.8], 2.2, 4)
    out.append(goal(0, TOP, GOAL_Z + 1))
    # From the top step on, the view is lifted to the arch (the dash is quick; from the last island the
    # view would still be turning as she arrives), up to the arch.
    out.append(goal_view(-4, 4, TOP_STEP_Z, GOAL_Z + 1.5, TOP))
    # Behind the arch, down on the hidden ledge and high over the throw home, the view looks down from
    # high and far back: over the island's edge onto the ledge, and with room above her for the flight.
    # Leaving it changes nothing: she leaves it in the air, and the goal's view takes over if she lands
    # short of the arch.
    out.append(camera_zone("HomeView", -4, 4, GOAL_Z + 1.5, GOAL_Z + 10, LEDGE - 1.0, TOP + 19.0, HOME_VIEW,
                           HOME_VIEW_ID, exit_behaviour="nothing"))
    out += coin_ring("GoalRing", [0, TOP, GOAL_Z - 1.5], 1.6, 8)
    out += [prop(kind, x, TOP, z, yaw=i * 70, name="GoalGarden%d" % i)
            for i, (kind, x, z) in enumerate([("flowers", -3.2, 84.8), ("bush", 3.2, 84.8), ("flowers", 3.3, 88.6),
                                              ("flowers", -3.3, 88.4)])]
    out += [coin("GoalBig%d" % i, [x, TOP, GOAL_Z - 1.5], "Coin_Large") for i, x in enumerate([-2.6, 2.6])]
    out += [prop("tree_pine", x, TOP, GOAL_Z + 3.2, yaw=i * 50, scale=1.1, name="GoalPine%d" % i,
                 collider={"type": "CapsuleCollider", "radius": 0.4, "height": 3.0, "center": [0, 1.5, 0]})
            for i, x in enumerate([-2.8, 2.8])]
    # The ledge under the far edge, the third star, and the pad that throws her home.
    ledge = LEDGE
    z = GOAL_Z + 7.0
    out += [ground("HiddenLedge", 0, z, 6, 6, top=ledge), star(2, [-1.8, ledge, z + 1]),
            coin("HiddenCoin", [1.8, ledge, z + 1.4], "Coin_Large"),
            {"prefab": "JumpPad", "name": "HiddenPad", "position": [0, ledge, z - 0.8], "rotation": [-16, 0, 0],
             "overrides": [{"component": "TavoJumpPad", "fields": {"jumpForce": 58.0}}]},
            prop("flowers", -2, ledge, z - 1.8, name="HiddenFlowers")]
    return out


objects = [sun("#ffc27a", [14, -40, 0], 1.0)] + heroine_and_camera([0, 0, 0])
objects += start_and_hops() + crumble_run() + pad_island() + high_strip() + top_islands()
objects += [kill_floor(0, 45, 120, 160)] + backdrop(0, 45)

# Dusk in the secret garden: deep indigo overhead, a band of amber at the horizon, a low gold sun.
scene = {
    "comment": "Written by tools/content/make_level1_s.py; edit the script, not this file.",
    "settings": dict(SKY, sky={"top": "#27307a", "bottom": "#ffb870"},
                     fog={"enabled": True, "color": "#eab08a", "start": 60, "end": 260},
                     ambient={"sky": "#7a70b0", "ground": "#4a3a3a"}),
    "objects": services(45, music="music/music_boss.ogg") + objects,
}

if __name__ == "__main__":
    write_stage(OUT, scene, objects)
