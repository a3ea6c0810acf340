#!/usr/bin/env python3
"""Writes the prefabs of the level zones and set pieces, and content/scenes/ZoneStage.json, the yard
where each of them is on show.

Prefabs (content/prefabs/), each ready to drop into a stage with a position and a rotation:

  JumpPad, BouncePad, JumpActivatedPad   pads that squash and throw the heroine up (TavoJumpPad)
  SpringPad                              a spring to ground-pound: it locks, trembles and lets go
  JumpThroughPlatform                    a one-way slab: jump up through it, land on it
  Doorway, DoorwayExit                   a door (sends 256 to itself) and where it lets her out,
                                         with the exit's camera zone (answers 256)
  TeleporterExit                         where a teleporter brings her out (switch it on by trigger)
  ExtraTimeClock                         +10 seconds, with its floating "+10"
  CoinSequence, SequenceTrail            a ring to step on, a row of hidden coins revealed by a
                                         sparkle trail, a prize for taking them all in time
  GiftBox, RockBlock                     boxes that open with a prize: land on one, stomp the other
  CoinSplash, SplashCoin                 coins thrown out in a fan when its trigger id arrives
  Pad_Launch_Effect, Spring_Lock_Effect  the named effects the pads play (in CommonEffects)

The heroine starts at the origin facing +Z; a path runs north past the stations, each with a sign:

  z = 10  JUMP PAD (left, beside a high ledge)  BOUNCE PAD (right)
  z = 24  JUMP TO LAUNCH (left)                 SPRING (right: jump on, then ground-pound)
  z = 38  ONE-WAY PLATFORMS (left)              ICE (right: a settings zone)
  z = 52  DOORWAY (left, out by the west wall)  TELEPORTER (right, out on the east tower)
  z = 66  ORBIT CAMERA zone (left)              SHAKE pad (right)
  z = 80  CLOCKS (+10 s each)                   the far towers beyond z = 104 are culled
  z = 94  COIN SEQUENCE with an 8 s limit
  z = 106 GIFT BOX, ROCK BLOCK, COIN SPLASH pad

Numbers that tests and the scene must agree on live here once: edit this script, not the JSON.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scenery  # noqa: E402
from make_trigger_stage import pad  # noqa: E402
from yard_kit import CONTENT, block, ref, sign, sun, visual, write  # noqa: E402

JUMP_PAD_FORCE = 50.0  # with her gravity of 90: about 14 units up
BOUNCE_FORCE = 40.0
BOUNCE_MAX = 60.0
SPRING_FORCE = 65.0
LEDGE_HEIGHT = 9.0
DOOR_ID = 256  # the doorway's own number (fixed in the game)
ORBIT_ZONE = {"orbit": 90, "yaw": 30}  # the camera turns to 120 inside it
SEQUENCE_LIMIT = 8.0
CLOCK_SECONDS = 10
CULL_PADDING = [40, 40, 60]  # on once she nears the end of the path

PAD_COLOURS = {"JumpPad": ("#ff5a8a", "#3a0a1a"), "BouncePad": ("#5ad0ff", "#08283a"),
               "JumpActivatedPad": ("#ffc83a", "#3a2a08")}
METAL = {"color": "#9aa4b4", "rim": 0.5}
DARK = {"color": "#3a3f4c"}


def mat(colour, emission=None, **kw):
    m = {"color": colour, "rim": 0.4}
    if emission:
        m["emission"] = emission
    m.update(kw)
    return m


def audio(clip, volume=0.7, pitch=1.0, on_awake=True):
    return {"type": "AudioSource", "clip": "sounds/" + clip, "volume": volume, "pitch": pitch,
            "playOnAwake": on_awake}


def burst(count, lifetime, speed, size, colour_from, colour_to, gravity=0.0, shape="sphere", radius=0.5,
          duration=0.6):
    return {"type": "ParticleSystem", "duration": duration, "looping": False, "playOnAwake": True,
            "emissionRate": 0, "bursts": [{"time": 0, "count": count}], "maxParticles": count,
            "startLifetime": lifetime, "startSpeed": speed, "startSize": size, "startColor": "#ffffff",
            "gravityModifier": gravity, "shape": shape, "shapeRadius": radius, "shapeAngle": 25,
            "sizeOverLifetime": {"keys": [[0, 1, 0, 0], [1, 0.3, 0, 0]]},
            "colorOverLifetime": [{"time": 0, "color": colour_from}, {"time": 1, "color": colour_to}],
            "simulationSpace": "world", "material": {"lit": False, "blend": "additive", "fog": False}}


def squash_clip(path="Top", rest_y=0.18):
    """The pad's top presses flat and springs back taller than it was, then settles."""
    return {"name": "Squash", "length": 0.45, "wrapMode": "once", "curves": [
        {"path": path, "property": "localScale.y", "keys": [[0, 1], [0.06, 0.35], [0.18, 1.6], [0.32, 0.85],
                                                           [0.45, 1]]},
        {"path": path, "property": "localPosition.y", "keys": [[0, rest_y], [0.06, rest_y * 0.5],
                                                              [0.18, rest_y * 1.5], [0.45, rest_y]]}]}


# ---- pads ---------------------------------------------------------------------------------------

def pad_prefab(name, pad_type, force, max_bounce=None):
    top, glow = PAD_COLOURS[name]
    jump = {"type": "TavoJumpPad", "jumpForce": force, "padType": pad_type, "jumpAnimation": "Squash",
            "jumpEffect": "Pad_Launch_Effect"}
    if max_bounce:
        jump["maxBounceForce"] = max_bounce
    return {
        "comment": "Generated by tools/content/make_zone_stage.py. Origin on the ground; she is thrown "
                   "along the pad's up.",
        "name": name, "tag": "JumpPad", "layer": "Trigger",
        "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.9, 1.0, 1.9], "center": [0, 0.75, 0]},
                       jump,
                       {"type": "LegacyAnimation", "playAutomatically": False, "clips": [squash_clip()]}],
        "children": [
            {"name": "Base", "layer": "Ground", "position": [0, 0.12, 0], "scale": [2.3, 0.12, 2.3],
             "components": [{"type": "MeshRenderer", "mesh": "primitive:cylinder", "material": DARK},
                            {"type": "BoxCollider", "size": [0.9, 2, 0.9]}]},
            {"name": "Top", "position": [0, 0.18, 0], "scale": [1.8, 1, 1.8], "children": [
                visual("Cap", "cylinder", mat(top, glow), [0, 0.06, 0], [1, 0.06, 1]),
                visual("Ring", "torus", mat("#fff2c0", "#403010"), [0, 0.12, 0], [0.8, 0.4, 0.8]),
            ]},
        ],
    }


def spring_prefab():
    """A sprung plate on a short column: she stands on the plate (its top at 2), a ground pound
    presses it down and she drops into the well; 3 s later it throws her high."""
    coil = [{"name": "Coil", "components": [{"type": "MeshRenderer", "mesh": "models/spring_coil.glb",
                                             "material": {"vertexColors": True, "color": "#ffffff", "rim": 0.4}}]}]
    return {
        "comment": "Generated by tools/content/make_zone_stage.py. Ground-pound the plate.",
        "name": "SpringPad", "tag": "SpringPad", "layer": "Trigger",
        "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.7, 3.4, 1.7], "center": [0, 1.7, 0]},
                       {"type": "TavoJumpPad", "jumpForce": SPRING_FORCE, "padType": "springPad",
                        "jumpEffect": "Pad_Launch_Effect"},
                       {"type": "TavoSpringPad", "springTravel": 2.0, "springModel": ref("plate"),
                        "springCollider": ref("plateCollider"), "springLockEffect": "Spring_Lock_Effect"}],
        "children": coil + [
            {"id": "plate", "name": "Plate", "position": [0, 1.85, 0], "children": [
                visual("Disc", "cylinder", mat("#7de36a", "#103a08"), [0, 0, 0], [2.0, 0.15, 2.0]),
                visual("Stripe", "torus", mat("#ffffff"), [0, 0.15, 0], [1.4, 0.3, 1.4]),
                {"id": "plateCollider", "name": "PlateCollider", "layer": "Ground",
                 "components": [{"type": "BoxCollider", "size": [2.0, 0.3, 2.0]}]},
            ]},
        ],
    }


def jump_through_prefab():
    """A slab she jumps up through from below: the volume under it lets her pass, and once she has
    risen clear of it the slab is solid to land on."""
    return {
        "comment": "Generated by tools/content/make_zone_stage.py. Origin on the slab's top face.",
        "name": "JumpThroughPlatform", "layer": "Trigger",
        "components": [{"type": "BoxCollider", "isTrigger": True, "size": [4.4, 2.6, 4.4], "center": [0, -1.4, 0]},
                       {"type": "TavoJumpThroughPlatform", "collisionBox": ref("slab")}],
        "children": [
            {"id": "slab", "name": "Slab", "layer": "Ground", "position": [0, -0.2, 0],
             "components": [{"type": "MeshRenderer", "mesh": "primitive:box", "material": mat("#c08cff", "#200a40")},
                            {"type": "BoxCollider"}], "scale": [4.0, 0.4, 4.0]},
            visual("Arrow", "cone", mat("#ffffff", "#404040", lit=False), [0, -0.5, 0], [0.5, 0.3, 0.5]),
        ],
    }


# ---- doorway and teleporter ----------------------------------------------------------------------

def doorway_prefab():
    return {
        "comment": "Generated by tools/content/make_zone_stage.py. Set TavoDoorway's exitTransform and "
                   "exitCameraTrigger to a DoorwayExit (and its ExitCamera).",
        "id": "door", "name": "Doorway",
        "components": [{"type": "TavoDoorway", "reappearDelay": 0.6}],
        "children": [
            block("PostL", [-1.5, 1.7, 0], [0.5, 3.4, 0.6], mat("#8a6a4a")),
            block("PostR", [1.5, 1.7, 0], [0.5, 3.4, 0.6], mat("#8a6a4a")),
            block("Lintel", [0, 3.6, 0], [3.6, 0.5, 0.7], mat("#8a6a4a")),
            visual("Dark", "box", mat("#140c20", lit=False), [0, 1.6, 0.2], [2.5, 3.2, 0.05]),
            {"name": "Threshold", "layer": "Trigger", "position": [0, 1.1, 0.2],
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2.2, 2.2, 0.6]},
                            {"type": "TavoEnterExitTrigger", "target": [ref("door")], "targetID": [DOOR_ID],
                             "singleEnter": False, "onExitMessage": ""},
                            audio("switch_sink.wav", 0.6, 1.3, False)]},
        ],
    }


def doorway_exit_prefab():
    """Where a doorway lets her out, facing the way the marker faces, with the camera zone that
    frames her there (triggered by the doorway, reset to the stage's framing when she walks off)."""
    return {
        "comment": "Generated by tools/content/make_zone_stage.py.",
        "name": "DoorwayExit",
        "children": [
            {"name": "ExitMarker", "position": [0, 0.05, 1.5]},
            block("PostL", [-1.5, 1.7, 0], [0.5, 3.4, 0.6], mat("#8a6a4a")),
            block("PostR", [1.5, 1.7, 0], [0.5, 3.4, 0.6], mat("#8a6a4a")),
            block("Lintel", [0, 3.6, 0], [3.6, 0.5, 0.7], mat("#8a6a4a")),
            visual("Dark", "box", mat("#140c20", lit=False), [0, 1.6, -0.2], [2.5, 3.2, 0.05]),
            {"name": "ExitCamera", "layer": "Trigger", "position": [0, 3, 4],
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [9, 7, 9]},
                            {"type": "TavoCameraManipulateTrigger", "triggerID": DOOR_ID, "orbitAngle": 0,
                             "pitchAngle": 30, "truckingDistance": 9, "instantTransition": True,
                             "mustBeGrounded": False, "exitBehaviour": "resetToDefault"}]},
        ],
    }


def teleporter_exit_prefab():
    rings = [visual("Ring%d" % i, "torus", mat("#7af0ff", "#0a4050", lit=False), [0, 0.3 + 0.5 * i, 0],
                    [1.6 - 0.2 * i, 0.3, 1.6 - 0.2 * i]) for i in range(3)]
    # The rings spin up out of the disc; she pops out as they reach the top.
    rise = {"name": "Arrive", "length": 0.7, "wrapMode": "once",
            "curves": [{"path": "Ring%d" % i, "property": "localPosition.y",
                        "keys": [[0, 0.05], [0.5, 0.3 + 0.5 * i], [0.7, 0.3 + 0.5 * i]]} for i in range(3)]
            + [{"path": "Ring%d" % i, "property": "localEulerAngles.y", "keys": [[0, 0], [0.7, 360]],
                "tangents": "linear"} for i in range(3)],
            "events": [{"time": 0.5, "function": "SpawnPlayer"}]}
    return {
        "comment": "Generated by tools/content/make_zone_stage.py. Hides at load; switch it on with a "
                   "level trigger to bring the heroine out here.",
        "name": "TeleporterExit",
        "components": [{"type": "TavoTeleporterExit", "animated": True},
                       {"type": "LegacyAnimation", "playAutomatically": True, "clip": rise},
                       audio("double_jump.wav", 0.8, 0.7)],
        "children": [visual("Disc", "cylinder", mat("#2a3050"), [0, 0.05, 0], [2.2, 0.05, 2.2])] + rings,
    }


# ---- time, coins and boxes -------------------------------------------------------------------------

def clock_prefab():
    float_up = {"name": "FloatUp", "length": 1.2, "wrapMode": "once", "curves": [
        {"path": "Text", "property": "localPosition.y", "keys": [[0, 1.6], [1.2, 3.4]]},
        {"path": "Text", "property": "localScale.x", "keys": [[0, 0.6], [0.15, 1.2], [0.3, 1], [1.2, 1]]},
        {"path": "Text", "property": "localScale.y", "keys": [[0, 0.6], [0.15, 1.2], [0.3, 1], [1.2, 1]]}]}
    spin = {"name": "Spin", "length": 2.0, "wrapMode": "loop", "curves": [
        {"path": "Model", "property": "localEulerAngles.y", "keys": [[0, 0], [2.0, 360]], "tangents": "linear"}]}
    return {
        "comment": "Generated by tools/content/make_zone_stage.py. Adds %d s to the countdown." % CLOCK_SECONDS,
        "name": "ExtraTimeClock", "layer": "Pickup",
        "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.7, "center": [0, 0.9, 0]},
                       {"type": "TavoExtraTimePickUp", "extraSeconds": CLOCK_SECONDS,
                        "timerEffect": ref("effect"), "timerEffectText": ref("effectText")},
                       {"type": "LegacyAnimation", "wrapMode": "Loop", "playAutomatically": True, "clip": spin}],
        "children": [
            {"name": "Model", "position": [0, 0.9, 0], "children": [
                visual("Face", "cylinder", mat("#ffffff", "#303030"), [0, 0, 0], [0.9, 0.08, 0.9], rotation=[90, 0, 0]),
                visual("Rim", "torus", mat("#4ad06a", "#0a3010"), [0, 0, 0], [0.95, 0.5, 0.95], rotation=[90, 0, 0]),
                visual("HandLong", "box", mat("#202020"), [0, 0.15, -0.09], [0.05, 0.32, 0.02]),
                visual("HandShort", "box", mat("#202020"), [0.1, 0, -0.09], [0.22, 0.05, 0.02]),
                visual("Bell", "sphere", mat("#4ad06a"), [0, 0.55, 0], [0.22, 0.22, 0.22]),
            ]},
            {"id": "effect", "name": "PlusTime", "active": False,
             "components": [{"type": "LegacyAnimation", "playAutomatically": True, "clip": float_up},
                            {"type": "TavoDestroyDelay", "waitTime": 1.2},
                            audio("timer_ding.wav", 0.7, 1.4)],
             "children": [{"id": "effectText", "name": "Text", "position": [0, 1.6, 0],
                           "components": [{"type": "TextMesh", "text": "+%d" % CLOCK_SECONDS, "size": 0.9,
                                           "color": "#7dff9a", "faceCamera": True}]}]},
        ],
    }


def trail_prefab():
    return {
        "comment": "Generated by tools/content/make_zone_stage.py. The sparkle a coin sequence flies.",
        "name": "SequenceTrail",
        "components": [{"type": "ParticleSystem", "duration": 1, "looping": True, "playOnAwake": True,
                        "emissionRate": 60, "maxParticles": 60, "startLifetime": [0.3, 0.5],
                        "startSpeed": [0.1, 0.4], "startSize": [0.15, 0.3], "startColor": "#ffffff",
                        "shape": "sphere", "shapeRadius": 0.15,
                        "sizeOverLifetime": {"keys": [[0, 1, 0, 0], [1, 0, 0, 0]]},
                        "colorOverLifetime": [{"time": 0, "color": "#fff4a0ff"}, {"time": 1, "color": "#ffb02000"}],
                        "simulationSpace": "world", "material": {"lit": False, "blend": "additive", "fog": False}}],
        "children": [visual("Spark", "sphere", mat("#fff6b0", lit=False, blend="additive"), [0, 0, 0],
                            [0.35, 0.35, 0.35])],
    }


def sequence_prefab(count=5, spacing=2.2):
    """A ring to step on; the coins stand in a row ahead of it (local +Z), the prize at its end."""
    spots = [{"id": "spot%d" % i, "name": "Spot%d" % i, "position": [0, 0, 3 + spacing * i]} for i in range(count)]
    return {
        "comment": "Generated by tools/content/make_zone_stage.py. Move the Spot children to shape the row; "
                   "timerSettings gives it a time limit.",
        "id": "sequence", "name": "CoinSequence",
        "components": [{"type": "TavoCoinSequence", "coinPositions": [ref("spot%d" % i) for i in range(count)],
                        "coinPrefab": {"prefab": "Coin"}, "trailEffect": {"prefab": "SequenceTrail"},
                        "trailArc": {"keys": [[0, 0, 4, 4], [0.5, 1, 0, 0], [1, 0, -4, -4]]},
                        "reward": ref("prize")},
                       audio("sequence_chime.wav", 0.7, 1.0, False)],
        "children": [
            {"name": "CoinsContainer"},
            {"name": "Starter", "layer": "Trigger", "position": [0, 0, 0],
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.8, 2.2, 1.8], "center": [0, 1.1, 0]},
                            {"type": "TavoEnterExitTrigger", "target": [ref("sequence")], "targetID": [0],
                             "onExitMessage": ""}],
             "children": [visual("Ring", "torus", mat("#ffd23f", "#4a3000", lit=False), [0, 0.08, 0], [1.8, 0.4, 1.8]),
                          visual("Plate", "cylinder", mat("#ffe890", "#3a2800"), [0, 0.03, 0], [1.5, 0.03, 1.5])]},
            {"id": "prize", "prefab": "Coin_Large", "name": "Prize", "position": [0, 1.0, 3 + spacing * count]},
        ] + spots,
    }


def gift_box_prefab(name="GiftBox", tag="GiftBox", colour="#ff5a7a", ribbon="#ffe24a", effect="GiftOpenEffect",
                    prize="ExtraLife"):
    return {
        "comment": "Generated by tools/content/make_zone_stage.py. Opens with its Prize child.",
        "name": name, "tag": tag, "layer": "Ground",
        "components": [{"type": "BoxCollider", "size": [1.6, 1.6, 1.6], "center": [0, 0.8, 0]},
                       {"type": "TavoGiftBox", "openEffect": effect, "reward": ref("prize")}],
        "children": [
            visual("Box", "box", mat(colour), [0, 0.8, 0], [1.6, 1.6, 1.6]),
            visual("RibbonA", "box", mat(ribbon, "#302000"), [0, 0.8, 0], [1.64, 1.64, 0.3]),
            visual("RibbonB", "box", mat(ribbon, "#302000"), [0, 0.8, 0], [0.3, 1.64, 1.64]),
            visual("Bow", "sphere", mat(ribbon, "#302000"), [0, 1.7, 0], [0.5, 0.3, 0.5]),
            {"id": "prize", "prefab": prize, "name": "Prize", "position": [0, 0.4, 0]},
        ],
    }


def rock_block_prefab():
    box = gift_box_prefab("RockBlock", "RockBlock", "#8a7a68", "#6a5c4c", "PoofSmallEffect", "Coin_Large")
    box["comment"] = "Generated by tools/content/make_zone_stage.py. Ground-pound it to crack it open."
    box["children"][1:4] = [visual("Crack", "box", mat("#5a4c3c"), [0, 0.8, 0], [1.62, 0.08, 1.62])]
    return box


def splash_coin_prefab():
    coin = {"prefab": "Coin", "name": "Model"}
    return {
        "comment": "Generated by tools/content/make_zone_stage.py. A coin with a body, for splashes.",
        "name": "SplashCoin", "layer": "Pickup",
        "components": [{"type": "SphereCollider", "radius": 0.3, "center": [0, 0.3, 0]},
                       {"type": "SphereCollider", "isTrigger": True, "radius": 0.6, "center": [0, 0.5, 0]},
                       {"type": "Rigidbody", "mass": 0.2, "angularDrag": 2.0},
                       # 4 on 0.2 kg: about three times the world's gravity, as briskly as she falls.
                       {"type": "TavoGravity", "gravity": 4.0},
                       {"type": "TavoPickUp", "PickUpEffect": "Coin_PickUp_Effect"}],
        "children": [visual("Face", "cylinder", mat("#ffd23a", "#5a3c00"), [0, 0.45, 0], [0.6, 0.06, 0.6],
                            rotation=[90, 0, 0])],
    }


def splash_prefab(count=6):
    return {
        "comment": "Generated by tools/content/make_zone_stage.py. Fires on ('OnActivate', triggerID).",
        "name": "CoinSplash",
        "components": [{"type": "TavoCoinSplash", "objectsToSpawn": [{"prefab": "SplashCoin"}] * count,
                        "effect": ref("burst"), "sourceTransform": ref("source"),
                        "horizontalVelocityMinMax": [0.5, 0.9], "verticalVelocityMinMax": [2.0, 2.6],
                        "randomAngle": False, "arc": 360, "triggerID": 0, "unParentCoins": True}],
        "children": [
            {"id": "source", "name": "Source", "position": [0, 0.8, 0]},
            {"id": "burst", "name": "Burst", "active": False, "position": [0, 0.8, 0],
             "components": [burst(30, [0.4, 0.8], [3, 6], [0.15, 0.3], "#ffe060ff", "#ff802000", 0.8),
                            audio("coin.wav", 0.8, 0.8)]},
            visual("Pot", "cylinder", mat("#6a4a2a"), [0, 0.35, 0], [1.2, 0.35, 1.2]),
        ],
    }


def launch_effect():
    return {"name": "Pad_Launch_Effect", "components": [audio("pad_boing.wav", 0.8)],
            "children": [{"name": "Puff", "position": [0, 0.3, 0],
                          "components": [burst(18, [0.3, 0.6], [2, 4], [0.2, 0.35], "#fff6d0ff", "#ffb0d000",
                                               -0.2, "cone", 0.6)]}]}


def spring_lock_effect():
    return {"name": "Spring_Lock_Effect", "components": [audio("spring_lock.wav", 0.8)],
            "children": [{"name": "Sparks", "components": [
                burst(16, [0.25, 0.45], [2, 4], [0.12, 0.2], "#ffffffff", "#a0ff8000", 0.5)]}]}


PREFABS = {
    "JumpPad": pad_prefab("JumpPad", "jumpPad", JUMP_PAD_FORCE),
    "BouncePad": pad_prefab("BouncePad", "bouncePad", BOUNCE_FORCE, BOUNCE_MAX),
    "JumpActivatedPad": pad_prefab("JumpActivatedPad", "jumpActivated", JUMP_PAD_FORCE),
    "SpringPad": spring_prefab(),
    "JumpThroughPlatform": jump_through_prefab(),
    "Doorway": doorway_prefab(),
    "DoorwayExit": doorway_exit_prefab(),
    "TeleporterExit": teleporter_exit_prefab(),
    "ExtraTimeClock": clock_prefab(),
    "SequenceTrail": trail_prefab(),
    "CoinSequence": sequence_prefab(),
    "GiftBox": gift_box_prefab(),
    "RockBlock": rock_block_prefab(),
    "SplashCoin": splash_coin_prefab(),
    "CoinSplash": splash_prefab(),
    "Pad_Launch_Effect": launch_effect(),
    "Spring_Lock_Effect": spring_lock_effect(),
}


# ---- the stage ------------------------------------------------------------------------------------

def services():
    return [
        {"name": "Relative_Controls", "comment": "Unrotated: the stick's right is +X and its up is +Z."},
        {"prefab": "OrbelServices"},
        {"prefab": "PadlinkInputRelay"},
        {"prefab": "Padlink"},
        {"id": "transition", "prefab": "SceneTransition"},
        {"name": "RequiredLevelObjects", "children": [{"prefab": "CommonEffects"}]},
        {"name": "LevelConfig", "components": [{"type": "TavoLevelConfig", "levelStartTime": 300}]},
        {"prefab": "HUDCanvas"},
    ]


def station_sign(name, x, z, title, hint):
    """A sign between the path and its station, so that it never hides the station from the camera."""
    return sign(name, 2.6 if x > 0 else -2.6, z, title, hint, width=3.4)


def heroine_and_camera():
    return [
        {"id": "container", "prefab": "Heroine", "position": [0, 2, 0]},
        {"prefab": "PlayerSpawnPoint", "position": [0, 0, 0]},
        {"id": "rig", "prefab": "PlayerCamera",
         "overrides": [{"component": "TavoFollowCamTarget", "fields": {"target": {"ref": "container", "path": "Player"}}}]},
    ]


def pads_station(z):
    return [
        station_sign("JumpPadSign", -5.5, z - 4, "JUMP PAD", "step on: up you go\nsteer onto the ledge"),
        {"prefab": "JumpPad", "name": "JumpPad", "position": [-5.5, 0, z]},
        block("Ledge", [-11, LEDGE_HEIGHT / 2, z], [5, LEDGE_HEIGHT, 5], mat("#b0a890")),
        station_sign("BouncePadSign", 5.5, z - 4, "BOUNCE PAD", "fall onto it from high up:\nit gives the speed back"),
        {"prefab": "BouncePad", "name": "BouncePad", "position": [5.5, 0, z]},
        block("BounceTower", [10.5, 3, z], [3, 6, 3], mat("#b0a890")),
    ]


def spring_station(z):
    return [
        station_sign("JumpActivatedSign", -5.5, z - 4, "LAUNCH PAD", "stand on it,\npress jump"),
        {"prefab": "JumpActivatedPad", "name": "JumpActivatedPad", "position": [-5.5, 0, z]},
        station_sign("SpringSign", 5.5, z - 4, "SPRING", "jump on the plate,\nthen ground-pound it"),
        {"prefab": "SpringPad", "name": "SpringPad", "position": [5.5, 0, z]},
    ]


def platforms_station(z):
    slabs = [{"prefab": "JumpThroughPlatform", "name": "OneWay%d" % i, "position": [-6, 2.6 + 2.6 * i, z + 1.5 * i]}
             for i in range(3)]
    ice = {"name": "Ice", "layer": "Trigger", "position": [6, 0, z + 2],
           "components": [{"type": "BoxCollider", "isTrigger": True, "size": [7, 3, 9], "center": [0, 1.5, 0]},
                          {"type": "TavoPlayerSettingsTrigger", "maxForwardSpeed": 15, "maxSidewaysSpeed": 15,
                           "maxBackwardsSpeed": 15, "maxGroundAcceleration": 6, "maxRotationSpeed": 8}],
           "children": [visual("Sheet", "box", mat("#d8f4ff", "#204050", rim=0.8), [0, 0.01, 0], [7, 0.02, 9])]}
    return [station_sign("OneWaySign", -6, z - 4, "ONE-WAY", "jump up through,\nland on top"),
            station_sign("IceSign", 6, z - 4, "ICE", "fast and slippery")] + slabs + [ice]


def doorway_station(z):
    return [
        station_sign("DoorSign", -6, z - 4, "DOORWAY", "walk in,\ncome out west"),
        {"prefab": "Doorway", "name": "Doorway", "position": [-6, 0, z], "rotation": [0, 180, 0],
         "overrides": [{"component": "TavoDoorway",
                        "fields": {"exitTransform": {"ref": "doorExit", "path": "ExitMarker"},
                                   "exitCameraTrigger": {"ref": "doorExit", "path": "ExitCamera"}}}]},
        {"id": "doorExit", "prefab": "DoorwayExit", "name": "DoorwayExit", "position": [-24, 0, z + 10],
         "rotation": [0, 90, 0]},
        station_sign("TeleportSign", 6, z - 4, "TELEPORTER", "step in,\nout on the tower"),
        {"name": "TeleporterEntry", "layer": "Trigger", "position": [6, 0, z],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.8, 2.2, 1.8], "center": [0, 1.1, 0]},
                        {"type": "TavoEnterExitTrigger", "target": [ref("teleEntry")], "targetID": [60],
                         "singleEnter": False, "onExitMessage": ""}],
         "id": "teleEntry",
         "children": [visual("Disc", "cylinder", mat("#2a3050"), [0, 0.05, 0], [2.2, 0.05, 2.2]),
                      visual("Glow", "torus", mat("#7af0ff", "#0a4050", lit=False), [0, 0.3, 0], [1.6, 0.3, 1.6]),
                      {"name": "Activator", "components": []}]},
        {"id": "teleExit", "prefab": "TeleporterExit", "name": "TeleporterExit", "position": [16, 6, z + 4],
         "rotation": [0, 270, 0]},
        block("TeleTower", [16, 3, z + 4], [5, 6, 5], mat("#b0a890")),
        block("TeleTowerStep", [12, 1.5, z + 4], [3, 3, 3], mat("#a89f88")),
    ]


def camera_station(z):
    zone = {"name": "OrbitZone", "layer": "Trigger", "position": [-7, 2.5, z], "rotation": [0, ORBIT_ZONE["yaw"], 0],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [8, 5, 8]},
                           {"type": "TavoCameraManipulateTrigger", "orbitAngle": ORBIT_ZONE["orbit"], "pitchAngle": 35,
                            "truckingDistance": 12, "duration": 0.6, "exitBehaviour": "resetToPrevious",
                            "triggerID": 70}],
            "children": [visual("Floor", "box", mat("#ffcf7a", "#302000"), [0, -2.48, 0], [8, 0.02, 8])]}
    shake = pad("shakePad", "ShakePad", 7, z, {"color": "#f0604a", "emission": "#301008"},
                [{"type": "TavoEnterExitTrigger", "target": [ref("shaker")], "targetID": [71], "singleEnter": False,
                  "onExitMessage": ""}])
    return [
        station_sign("OrbitSign", -7, z - 5.5, "ORBIT CAMERA", "inside, the camera swings round"),
        zone,
        station_sign("ShakeSign", 7, z - 4, "SHAKE", "step on the pad"),
        shake,
        {"id": "shaker", "name": "Shaker", "position": [7, 0, z + 3],
         "components": [{"type": "TavoCameraShakeTrigger", "triggerID": 71, "attenuate": True,
                         "startAttenuation": 8, "endAttenuation": 20, "maxAmplitude": [0.6, 0.4]},
                        audio("explosion.wav", 0.6, 0.7, False)]},
        {"name": "LimitZone", "layer": "Trigger", "position": [0, 3, z + 6],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3, 6, 3]},
                        {"type": "TavoCameraLimitTrigger", "limitY": True}],
         "children": [visual("Floor", "box", mat("#9fd0ff"), [0, -2.98, 0], [3, 0.02, 3])]},
    ]


def clocks_and_culling(z):
    towers = [block("Tower%d" % i, [x, h / 2, 132 + dz], [4, h, 4], mat("#c8b8e8"))
              for i, (x, dz, h) in enumerate([(-12, 0, 14), (-4, 6, 20), (6, -2, 16), (14, 5, 24)])]
    return [
        station_sign("ClockSign", 0, z - 4, "CLOCKS", "+%d seconds each" % CLOCK_SECONDS),
        {"prefab": "ExtraTimeClock", "name": "ClockA", "position": [-3, 0, z]},
        {"prefab": "ExtraTimeClock", "name": "ClockB", "position": [3, 0, z]},
        {"id": "farTowers", "name": "FarTowers", "children": towers},
        {"name": "FarTowersCulling",
         "components": [{"type": "TavoCullingZoneTrigger", "cullingZone": ref("farTowers"),
                         "boundsPadding": CULL_PADDING}]},
    ]


def sequence_station(z):
    return [
        sign("SequenceSign", -3.4, z - 3, "COIN SEQUENCE", "step on the ring:\nall coins in %d s" % SEQUENCE_LIMIT,
             width=4.4),
        {"prefab": "CoinSequence", "name": "CoinSequence", "position": [0, 0, z],
         "overrides": [{"component": "TavoCoinSequence",
                        "fields": {"timerSettings": {"useTimer": True, "timeToTrigger": SEQUENCE_LIMIT,
                                                     "displayTimer": True, "playSounds": True}}}]},
    ]


def boxes_station(z):
    return [
        station_sign("GiftSign", -7, z - 3.5, "GIFT BOX", "land on it"),
        {"prefab": "GiftBox", "name": "GiftBox", "position": [-7, 0, z]},
        sign("RockSign", -2.6, z + 4, "ROCK BLOCK", "ground-pound it", width=3.4),
        {"prefab": "RockBlock", "name": "RockBlock", "position": [0, 0, z + 7]},
        station_sign("SplashSign", 7, z - 3.5, "COIN SPLASH", "step on the pad"),
        pad("splashPad", "SplashPad", 7, z, {"color": "#ffd23a", "emission": "#302000"},
            [{"type": "TavoEnterExitTrigger", "target": [ref("splash")], "targetID": [0], "onExitMessage": ""}]),
        {"id": "splash", "prefab": "CoinSplash", "name": "CoinSplash", "position": [11, 0, z + 3]},
    ]


def scene():
    objects = [sun(intensity=0.95, height=30, shadow_distance=50)] + heroine_and_camera() + [
        scenery.ground("Ground", 0, 24, 64, 64),
        scenery.ground("GroundNorth", 0, 88, 64, 64),
        visual("Path", "box", mat("#b8a078"), [0, 0.005, 58], [3.0, 0.01, 112]),
    ]
    objects += pads_station(10)
    objects += spring_station(24)
    objects += platforms_station(38)
    objects += doorway_station(52)
    objects += camera_station(66)
    objects += clocks_and_culling(80)
    objects += sequence_station(92)
    objects += boxes_station(108)
    # The entry's activator switches the exit on: a switched-off exit cannot hear the message itself.
    for o in objects:
        if o.get("name") == "TeleporterEntry":
            o["components"].append({"type": "TavoObjectActivator", "targetObject": ref("teleExit"), "triggerID": 60,
                                    "onActivate": "enable"})
            o["children"] = [c for c in o["children"] if c["name"] != "Activator"]
    return {
        "comment": "Written by tools/content/make_zone_stage.py; edit the script, not this file.",
        "settings": scenery.SKY,
        "objects": services() + objects + scenery.border(0, 56, 31, 63) + scenery.backdrop(0, 56),
    }


def main():
    for name, prefab in PREFABS.items():
        write(os.path.join(CONTENT, "prefabs", name + ".json"), prefab)
    write(os.path.join(CONTENT, "scenes", "ZoneStage.json"), scene())


if __name__ == "__main__":
    main()
