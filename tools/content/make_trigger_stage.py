#!/usr/bin/env python3
"""Writes content/scenes/TriggerStage.json, the yard where every kind of trigger wiring is on show,
and the animators, clips and materials it uses (content/animators/TriggerStage_*.json,
content/clips/TriggerStage_*.json, content/materials/Trigger*.json).

The heroine starts at the origin facing +Z, between two lamps that the stage lights as it starts.
A path runs north past the stations, each with a sign, a switch pad (a trigger volume the heroine
walks or jumps into) and what the switch drives; every trigger id is the station's own decade:

  z =  8  ENTER / EXIT (left)   the door opens while she stands on the pad, closes when she leaves
          ON ENABLE (right)     the pad reveals a crystal; the crystal coming on lights a lamp
  z = 20  RELAY (left)          one pad, three lamps lit one after another
          LOOP (right)          a beacon blinks once a second while she stands on the pad
  z = 32  COUNTER               three pads; the gate opens when the third is pressed
  z = 45  TOGGLES               three pads flip three lamps; all on opens the gate, all off shuts it
  z = 59  DELAYED KILL (left)   a crusher drops on an enemy; the kill comes once the block has landed
          COLLISION (right)     a rock drops on an anvil; the impact throws sparks

Doors and lamps obey the trigger contract like any level object: "OnActivate" with their id opens
or lights them, "OnDeactivate" with it closes or darkens them. A lamp's TavoObjectActivator switches
its glow on and off; a door's TavoAnimatorParameterTrigger holds its animator's "open" flag, and the
animator slides the panel. The beacon, the crystal's pedestal, the crusher and the rock fire their
animators' triggers the same way.

The enemy under the crusher is a real one (TavoEnemy on its touch volume): the crusher's clip
squashes it at the moment of impact, and the TavoDelayedEnemyKill sends "Kill" a little after it;
the enemy's relay finishes the kill, with its death effect, and the body switches off.

Numbers that two files must agree on (door heights, the crusher's impact time and kill delay) live
here once; edit this script, not the JSON, and run it again.
"""
import scenery
from yard_kit import (block, controller, heroine, lawn_with_path, level_services, ref, sign, sun, v, visual,
                      write_each)

DOOR_CLOSED_Y = 1.3  # centre of a 2.6 high panel standing on the ground
DOOR_OPEN_Y = 3.3  # slid up under the lintel, leaving 2.0 of headroom
DOOR_SLIDE_SECONDS = 0.8
CRUSHER_UP_Y = 3.5
CRUSHER_DOWN_Y = 1.2  # the block's underside just above a squashed enemy
CRUSHER_FALL_SECONDS = 0.25
KILL_DELAY = 0.35  # after the pad: the block has landed and the enemy lies flat
LOOP_CYCLE = 1.0
LOOP_OFFSET = 0.9  # first blink a tenth of a second after stepping on
FLASH_SECONDS = 0.35
RELAY_STEP = 0.4


# ---- props --------------------------------------------------------------------------------------

def set_trigger(target, trigger, trigger_id):
    return {"type": "TavoTriggerSendMessage", "target": ref(target), "message": "SetTrigger",
            "parameterType": "string_", "stringParameter": trigger, "triggerID": trigger_id}


def fire_trigger(key, trigger, trigger_id):
    """Fires the animator trigger `trigger` on ("OnActivate", id)."""
    return {"type": "TavoAnimatorParameterTrigger", "animator": ref(key), "triggerID": trigger_id,
            "parameterType": "trigger", "parameterName": trigger}


def switchable(key, trigger_id, flag, controller):
    """An animator whose bool `flag` is set by ("OnActivate", id) and cleared by ("OnDeactivate", id)."""
    return [
        {"type": "Animator", "controller": controller},
        {"type": "TavoAnimatorParameterTrigger", "animator": ref(key), "triggerID": trigger_id,
         "parameterType": "bool", "parameterName": flag},
    ]


def glow_switch(key, trigger_id):
    """Lights a lamp's glow on ("OnActivate", id) and puts it out on ("OnDeactivate", id)."""
    return [{"type": "TavoObjectActivator", "targetObject": {"ref": key, "path": "Glow"}, "triggerID": trigger_id,
             "onActivate": "enable", "onDeactivate": "disable"}]


def pad(key, name, x, z, material, senders):
    """A switch: a round plate on the ground inside a trigger volume as tall as the heroine."""
    return {"id": key, "name": name, "layer": "Trigger", "position": v([x, 0, z]),
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.8, 2.2, 1.8],
                            "center": [0, 1.1, 0]}] + senders,
            "children": [visual("Rim", "cylinder", "TriggerPadRim", [0, 0.02, 0], [2.1, 0.02, 2.1]),
                         visual("Plate", "cylinder", material, [0, 0.05, 0], [1.7, 0.03, 1.7])]}


def enter_exit(targets, ids, single=True, on_exit="OnDeactivate"):
    return {"type": "TavoEnterExitTrigger", "target": [ref(t) for t in targets], "targetID": ids,
            "singleEnter": single, "singleExit": single, "onExitMessage": on_exit}


def lamp(key, name, x, z, trigger_id, glow, size=0.85, components=None):
    """A lamp post whose Glow (an unlit sphere with a halo) is switched by its animator."""
    s = size
    return {"id": key, "name": name, "position": v([x, 0, z]), "scale": v([s, s, s]),
            "components": components if components is not None else glow_switch(key, trigger_id),
            "children": [
                visual("Base", "cylinder", "TriggerLampPost", [0, 0.1, 0], [0.6, 0.1, 0.6]),
                {"name": "Post", "layer": "Ground", "position": [0, 1.4, 0], "scale": [0.18, 1.3, 0.18],
                 "components": [{"type": "MeshRenderer", "mesh": "primitive:cylinder",
                                 "material": "TriggerLampPost"},
                                {"type": "BoxCollider", "size": [1, 2, 1]}]},
                visual("Bulb", "sphere", "TriggerBulb", [0, 2.95, 0], [0.62, 0.62, 0.62]),
                visual("Glow", "sphere", glow, [0, 2.95, 0], [0.7, 0.7, 0.7], active=False,
                       children=[visual("Halo", "sphere", "TriggerHalo", [0, 0, 0], [2.1, 2.1, 2.1])]),
            ]}


def door(key, name, x, z, trigger_id):
    """A panel in a stone frame that slides up to open."""
    children = [
        block("PillarL", [-1.45, 2.3, 0], [0.5, 4.6, 0.7], "TriggerFrame"),
        block("PillarR", [1.45, 2.3, 0], [0.5, 4.6, 0.7], "TriggerFrame"),
        block("Lintel", [0, 4.8, 0], [3.4, 0.4, 0.8], "TriggerFrame"),
        block("Panel", [0, DOOR_CLOSED_Y, 0], [2.4, 2.6, 0.3], "TriggerDoor"),
    ]
    return {"id": key, "name": name, "position": v([x, 0, z]),
            "components": switchable(key, trigger_id, "open", "TriggerStage_Door"),
            "children": children}


def burst(count, lifetime, speed, size, colour_from, colour_to, gravity=0.0, radius=0.5):
    """A one-shot particle puff that waits for "Play"."""
    return {"type": "ParticleSystem", "duration": 0.5, "looping": False, "playOnAwake": False,
            "emissionRate": 0, "bursts": [{"time": 0, "count": count}], "maxParticles": count,
            "startLifetime": lifetime, "startSpeed": speed, "startSize": size, "startColor": "#ffffff",
            "gravityModifier": gravity, "shape": "sphere", "shapeRadius": radius,
            "sizeOverLifetime": {"keys": [[0, 0.6, 0, 0], [1, 1.4, 0, 0]]},
            "colorOverLifetime": [{"time": 0, "color": colour_from}, {"time": 1, "color": colour_to}],
            "simulationSpace": "world",
            "material": {"lit": False, "blend": "transparent", "fog": False}}


def sound(clip, volume=0.6, pitch=1.0):
    return {"type": "AudioSource", "clip": "sounds/" + clip, "volume": volume, "pitch": pitch,
            "playOnAwake": False, "spatialBlend": 0.8, "minDistance": 4, "maxDistance": 50}


# ---- stations -----------------------------------------------------------------------------------

# A side station stands at (cx, cz): its pad in front, toward the path, its sign beside the pad on
# the far side, where it hides nothing from the follow camera.
def pad_spot(cx, cz):
    return cx - (1.3 if cx > 0 else -1.3), cz - 1.6


def sign_spot(cx, cz):
    return cx + (2.2 if cx > 0 else -2.2), cz - 2.0


# The counter and toggle rows: a pad on the path and one either side, each with its lamp behind
# it, the sign on the left and the gate on the right, clear of the path so it never stands
# between the follow camera and the heroine.
ROW_PAD_XS = (-4.5, 0.0, 4.5)
ROW_SIGN_X = -8.8
ROW_GATE_X = 9.0


def start_area():
    return [
        sign("StartSign", -4.9, 0, "TRIGGER STAGE", "walk north: each pad\nswitches something", width=4.4),
        lamp("startLampL", "StartLampL", -2.0, -1.2, 1, "TriggerGlowWarm"),
        lamp("startLampR", "StartLampR", 2.0, -1.2, 1, "TriggerGlowWarm"),
        # Lights the two lamps as the stage comes up, the left one first.
        {"name": "StageStart", "components": [
            {"type": "TavoTriggerOnEnable", "target": [ref("startLampL"), ref("startLampR")],
             "targetID": [1, 1], "delayBetweenTargets": 0.3}]},
    ]


def enter_exit_station(cx, cz):
    return [
        sign("EnterExitSign", *sign_spot(cx, cz), "ENTER / EXIT", "on the pad it opens,\noff the pad it shuts"),
        pad("enterExitPad", "EnterExitPad", *pad_spot(cx, cz), "TriggerPadRed",
            [enter_exit(["enterExitDoor"], [10], single=False)]),
        door("enterExitDoor", "EnterExitDoor", cx, cz + 0.8, 10),
    ]


def on_enable_station(cx, cz):
    return [
        sign("OnEnableSign", *sign_spot(cx, cz), "ON ENABLE", "a crystal appears\nand lights the lamp"),
        pad("onEnablePad", "OnEnablePad", *pad_spot(cx, cz), "TriggerPadCyan",
            [enter_exit(["pedestal"], [20])]),
        {"id": "pedestal", "name": "Pedestal", "position": v([cx - 0.8, 0, cz + 0.8]),
         "components": [{"type": "Animator", "controller": "TriggerStage_Reveal"},
                        fire_trigger("pedestal", "show", 20)],
         "children": [
             block("Column", [0, 0.5, 0], [1.2, 1.0, 1.2], "TriggerFrame"),
             {"name": "Crystal", "active": False, "position": [0, 1.9, 0], "scale": [1.5, 1.5, 1.5],
              "components": [
                  {"type": "MeshRenderer", "mesh": "primitive:star", "material": "TriggerCrystal"},
                  {"type": "TavoTriggerOnEnable", "target": [ref("onEnableLamp")], "targetID": [21]}]},
         ]},
        lamp("onEnableLamp", "OnEnableLamp", cx + 1.8, cz + 0.8, 21, "TriggerGlowCyan"),
    ]


def relay_station(cx, cz):
    lamps = [("relayLamp1", "RelayLamp1", cx + 1.6), ("relayLamp2", "RelayLamp2", cx),
             ("relayLamp3", "RelayLamp3", cx - 1.6)]
    return [
        sign("RelaySign", *sign_spot(cx, cz), "RELAY", "one pad lights\nthree lamps in turn"),
        pad("relayPad", "RelayPad", *pad_spot(cx, cz), "TriggerPadPink", [enter_exit(["relay"], [30], single=False)]),
        {"id": "relay", "name": "Relay", "position": v([cx, 0, cz + 0.8]),
         "components": [{"type": "TavoTriggerMessageRelay", "triggerID": 30,
                         "target": [ref(k) for k, _, _ in lamps], "targetID": [31, 32, 33],
                         "delayBetweenTargets": RELAY_STEP}]},
    ] + [lamp(k, n, x, cz + 0.8, 31 + i, "TriggerGlowPink") for i, (k, n, x) in enumerate(lamps)]


def loop_station(cx, cz):
    return [
        sign("LoopSign", *sign_spot(cx, cz), "LOOP", "stand on the pad:\nthe beacon blinks"),
        pad("loopPad", "LoopPad", *pad_spot(cx, cz), "TriggerPadOrange", [enter_exit(["loop"], [50], single=False)]),
        {"id": "loop", "name": "Loop", "position": v([cx, 0, cz + 0.8]),
         "components": [{"type": "TavoLoopTrigger", "triggerID": 50, "isActive": False,
                         "cycleTime": LOOP_CYCLE, "cycleOffset": LOOP_OFFSET,
                         "target": [ref("beacon")], "targetID": [51]}]},
        lamp("beacon", "Beacon", cx, cz + 0.8, 51, "TriggerGlowOrange", size=1.2,
             components=[{"type": "Animator", "controller": "TriggerStage_Blinker"},
                         fire_trigger("beacon", "blink", 51)]),
    ]


def counter_station(cz):
    objects = [
        sign("CounterSign", ROW_SIGN_X, cz - 1.9, "COUNTER", "press all three pads\nto open the gate"),
        {"id": "counter", "name": "Counter", "position": v([ROW_GATE_X, 2, cz + 0.8]),
         "components": [sound("coin.wav", 0.5),
                        {"type": "TavoCounterTrigger", "count": 3, "triggerID": 40,
                         "playSoundOnActivate": True, "sound": ref("counter"), "pitchIncrease": 0.2,
                         "target": [ref("counterGate")], "targetID": [44]}]},
        door("counterGate", "CounterGate", ROW_GATE_X, cz + 0.8, 44),
    ]
    for i, x in enumerate(ROW_PAD_XS):
        n = i + 1
        objects.append(pad(f"counterPad{n}", f"CounterPad{n}", x, cz - 1.5, "TriggerPadGold",
                           [enter_exit(["counter", f"counterLamp{n}"], [40, 40 + n], on_exit="")]))
        objects.append(lamp(f"counterLamp{n}", f"CounterLamp{n}", x, cz + 0.8, 40 + n,
                            "TriggerGlowGold", size=0.7))
    return objects


def toggle_station(cz):
    starts = (False, True, False)
    objects = [
        sign("ToggleSign", ROW_SIGN_X, cz - 1.9, "TOGGLES", "all lamps on: gate opens\nall off: gate shuts"),
        {"id": "toggleMonitor", "name": "ToggleMonitor", "position": v([ROW_GATE_X, 0, cz + 0.8]),
         "components": [{"type": "TavoToggleTriggerMonitor",
                         "toggles": [ref(f"togglePad{i + 1}") for i in range(3)],
                         "target": [ref("toggleGate")], "targetID": [64]}]},
        door("toggleGate", "ToggleGate", ROW_GATE_X, cz + 0.8, 64),
    ]
    for i, (x, state) in enumerate(zip(ROW_PAD_XS, starts)):
        n = i + 1
        key = f"togglePad{n}"
        # The pad presses its own toggle, then has the monitor look at all three again: the
        # monitor only looks on "OnActivate", which a toggle switched off does not send.
        objects.append(pad(key, f"TogglePad{n}", x, cz - 1.5, "TriggerPadBlue", [
            enter_exit([key, "toggleMonitor"], [60, 60], single=False, on_exit=""),
            {"type": "TavoToggleTriggerRelay", "triggerID": 60, "state": state,
             "sendMessageOnEnable": True, "uniqueEnableMessage": True,
             "target": [ref(f"toggleLamp{n}")], "targetID": [60 + n]}]))
        objects.append(lamp(f"toggleLamp{n}", f"ToggleLamp{n}", x, cz + 0.8, 60 + n,
                            "TriggerGlowBlue", size=0.7))
    return objects


def crusher_station(cx, cz):
    return [
        sign("CrusherSign", *sign_spot(cx, cz), "DELAYED KILL", "the block lands,\nthen the enemy dies"),
        pad("crusherPad", "CrusherPad", *pad_spot(cx, cz), "TriggerPadRed", [enter_exit(["crusherBlock"], [70])]),
        {"name": "Crusher", "position": v([cx, 0, cz + 0.8]),
         "components": [burst(26, [0.6, 1.0], [1.5, 3.5], [0.6, 1.0], "#f4ecdcff", "#c8bca000", -0.05, 1.0),
                        sound("stomp.wav", 0.7)],
         "children": [
             block("PostL", [-1.5, 2.2, 0], [0.4, 4.4, 0.4], "TriggerFrame"),
             block("PostR", [1.5, 2.2, 0], [0.4, 4.4, 0.4], "TriggerFrame"),
             block("Beam", [0, 4.6, 0], [3.4, 0.4, 0.6], "TriggerFrame"),
             # The animated child: its clip keys the impact, and its event relay hands the "Play"
             # up to the dust and the thud on the frame.
             {"id": "crusherBlock", "name": "Block", "position": [0, CRUSHER_UP_Y, 0],
              "components": [
                  {"type": "Animator", "controller": "TriggerStage_Crusher"},
                  fire_trigger("crusherBlock", "drop", 70),
                  set_trigger("enemy", "squash", 71),
                  {"type": "TavoDelayedEnemyKill", "targetToKill": ref("enemy"), "delay": KILL_DELAY,
                   "triggerID": 70},
                  {"type": "TavoAnimationEventRelay"}],
              "children": [visual("Weight", "box", "TriggerMetal", [0, 0, 0], [2.4, 1.0, 1.6])]},
         ]},
        {"id": "enemy", "name": "Enemy", "layer": "Enemy", "position": v([cx, 0, cz + 0.8]),
         "components": [{"type": "Animator", "controller": "TriggerStage_Enemy"},
                        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                        {"type": "TavoEnemyAnimationEventRelay"}],
         "children": [
            {"name": "Touch", "tag": "EnemyTrigger", "layer": "Enemy",
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.2, 1.1, 1.2], "center": [0, 0.55, 0]},
                            {"type": "TavoEnemy", "isBoppable": True, "isStompable": True}]},
            {"name": "Model", "children": [
             visual("Body", "sphere", "TriggerEnemy", [0, 0.55, 0], [1.1, 1.0, 1.1]),
             visual("EyeL", "sphere", "TriggerEnemyEye", [-0.2, 0.7, -0.45], [0.22, 0.28, 0.12]),
             visual("EyeR", "sphere", "TriggerEnemyEye", [0.2, 0.7, -0.45], [0.22, 0.28, 0.12]),
             visual("FootL", "sphere", "TriggerEnemyFoot", [-0.3, 0.08, -0.1], [0.35, 0.18, 0.5]),
             visual("FootR", "sphere", "TriggerEnemyFoot", [0.3, 0.08, -0.1], [0.35, 0.18, 0.5]),
         ]}]},
    ]


def collision_station(cx, cz):
    return [
        sign("CollisionSign", *sign_spot(cx, cz), "COLLISION", "drop the rock:\nsparks on impact"),
        pad("rockPad", "RockPad", *pad_spot(cx, cz), "TriggerPadGreen", [enter_exit(["rock"], [80])]),
        block("Anvil", [cx, 0.5, cz + 0.8], [1.8, 1.0, 1.8], "TriggerMetal"),
        {"id": "sparks", "name": "AnvilSparks", "position": v([cx, 2.0, cz + 0.8]),
         "components": [burst(36, [0.5, 0.9], [2.5, 5.0], [0.3, 0.5], "#ffc820ff", "#ff401000", 1.2, 0.7),
                        sound("land.wav", 0.8, 0.8)]},
        # Hangs without gravity until its animator turns gravity on; every new contact of its body
        # is forwarded to the sparks as "Play".
        {"id": "rock", "name": "Rock", "position": v([cx, 4.6, cz + 0.8]), "scale": [1.1, 1.1, 1.1],
         "components": [{"type": "MeshRenderer", "mesh": "primitive:box", "material": "TriggerRock"},
                        {"type": "BoxCollider"},
                        {"type": "Rigidbody", "mass": 20, "useGravity": False},
                        {"type": "Animator", "controller": "TriggerStage_Rock"},
                        fire_trigger("rock", "drop", 80),
                        {"type": "TavoCollisionRelay", "target": ref("sparks"), "message": "Play"}]},
    ]


def scene():
    objects = [sun()] + heroine([0, 0, 0]) + lawn_with_path(32, 44, 88, 78)
    objects += start_area()
    objects += enter_exit_station(-5.5, 8)
    objects += on_enable_station(5.5, 8)
    objects += relay_station(-5.5, 20)
    objects += loop_station(5.5, 20)
    objects += counter_station(32)
    objects += toggle_station(45)
    objects += crusher_station(-5.5, 59)
    objects += collision_station(5.5, 59)
    objects.append(sign("EndSign", 0, 66, "THAT'S ALL", "every sender, wired in the scene"))
    return {
        "comment": "Written by tools/content/make_trigger_stage.py; edit the script, not this file.",
        "settings": scenery.SKY,
        "objects": level_services("transition") + objects + scenery.border(0, 32, 22, 44) + scenery.backdrop(0, 32),
    }


# ---- animators and clips ------------------------------------------------------------------------

def pose(path, prop, value):
    return {"path": path, "property": prop, "keys": [[0, value]]}


def on_trigger(to, trigger, duration=0.0, self_too=True):
    # Any state, and to itself too, so that a trigger is always taken: one left waiting while the
    # animator already shows its state would fire late, after the opposite one.
    return {"from": "AnyState", "to": to, "duration": duration, "canTransitionToSelf": self_too,
            "conditions": [{"parameter": trigger, "mode": "If"}]}


def triggers(*names):
    return [{"name": n, "type": "trigger"} for n in names]


CLIPS = {
    "DoorClosed": {"curves": [pose("Panel", "localPosition.y", DOOR_CLOSED_Y)]},
    "DoorOpen": {"curves": [pose("Panel", "localPosition.y", DOOR_OPEN_Y)]},
    "LampOff": {"curves": [pose("Glow", "active", 0)]},
    "LampFlash": {"length": FLASH_SECONDS, "curves": [pose("Glow", "active", 1)]},
    "CrystalHidden": {"curves": [pose("Crystal", "active", 0)]},
    "CrystalShown": {"length": 3, "wrapMode": "loop", "curves": [
        pose("Crystal", "active", 1),
        {"path": "Crystal", "property": "localEulerAngles.y", "keys": [[0, 0], [3, 360]], "tangents": "linear"},
        {"path": "Crystal", "property": "localPosition.y", "keys": [[0, 1.9], [1.5, 2.1], [3, 1.9]]}]},
    "CrusherUp": {"curves": [pose("", "localPosition.y", CRUSHER_UP_Y)]},
    # Falls like a dropped weight (out tangent 0, in tangent twice the mean speed: a parabola),
    # rests, and winds back up.
    "CrusherDrop": {"length": 2.6, "curves": [
        {"path": "", "property": "localPosition.y", "keys": [
            [0, CRUSHER_UP_Y, 0, 0],
            [CRUSHER_FALL_SECONDS, CRUSHER_DOWN_Y,
             round(2 * (CRUSHER_DOWN_Y - CRUSHER_UP_Y) / CRUSHER_FALL_SECONDS, 3), 0],
            [1.5, CRUSHER_DOWN_Y], [2.6, CRUSHER_UP_Y]]}],
        "events": [{"time": CRUSHER_FALL_SECONDS, "function": "SendEvent", "string": "Play"},
                   {"time": CRUSHER_FALL_SECONDS, "function": "OnActivate", "int": 71}]},
    "EnemyIdle": {"length": 0.8, "wrapMode": "loop", "curves": [
        {"path": "Model", "property": "localPosition.y", "keys": [[0, 0], [0.4, 0.12], [0.8, 0]]},
        pose("Model", "localScale.y", 1), pose("Model", "localScale.x", 1), pose("Model", "localScale.z", 1)]},
    # Flattened under the block, then gone in a puff once the block is on its way up again.
    "EnemySquash": {"length": 1.6, "wrapMode": "clampForever", "curves": [
        pose("Model", "localPosition.y", 0),
        {"path": "Model", "property": "localScale.y", "keys": [[0, 1], [0.06, 0.4]], "tangents": "linear"},
        {"path": "Model", "property": "localScale.x", "keys": [[0, 1], [0.06, 1.45]], "tangents": "linear"},
        {"path": "Model", "property": "localScale.z", "keys": [[0, 1], [0.06, 1.45]], "tangents": "linear"},
        {"path": "Model", "property": "active", "keys": [[0, 1, 0, "inf"], [1.6, 0]]}],
        "events": [{"time": 1.6, "function": "Play"}]},
    "RockHeld": {"curves": [pose("", "Rigidbody.useGravity", 0)]},
    "RockFalling": {"curves": [pose("", "Rigidbody.useGravity", 1)]},
}

ANIMATORS = {
    "Door": controller([{"name": "open", "type": "bool"}], "Closed",
                       [{"name": "Closed", "clip": "TriggerStage_DoorClosed"},
                        {"name": "Open", "clip": "TriggerStage_DoorOpen"}],
                       [{"from": "Closed", "to": "Open", "duration": DOOR_SLIDE_SECONDS,
                         "conditions": [{"parameter": "open", "mode": "If"}]},
                        {"from": "Open", "to": "Closed", "duration": DOOR_SLIDE_SECONDS,
                         "conditions": [{"parameter": "open", "mode": "IfNot"}]}]),
    "Blinker": controller(triggers("blink"), "Dark",
                          [{"name": "Dark", "clip": "TriggerStage_LampOff"},
                           {"name": "Flash", "clip": "TriggerStage_LampFlash"}],
                          [on_trigger("Flash", "blink"),
                           {"from": "Flash", "to": "Dark", "hasExitTime": True, "exitTime": 1}]),
    "Reveal": controller(triggers("show"), "Hidden",
                         [{"name": "Hidden", "clip": "TriggerStage_CrystalHidden"},
                          {"name": "Shown", "clip": "TriggerStage_CrystalShown"}],
                         [on_trigger("Shown", "show", self_too=False)]),
    "Crusher": controller(triggers("drop"), "Up",
                          [{"name": "Up", "clip": "TriggerStage_CrusherUp"},
                           {"name": "Drop", "clip": "TriggerStage_CrusherDrop"}],
                          [on_trigger("Drop", "drop", self_too=False),
                           {"from": "Drop", "to": "Up", "hasExitTime": True, "exitTime": 1}]),
    "Enemy": controller(triggers("squash"), "Alive",
                        [{"name": "Alive", "clip": "TriggerStage_EnemyIdle"},
                         {"name": "Squashed", "clip": "TriggerStage_EnemySquash"}],
                        [on_trigger("Squashed", "squash", self_too=False)]),
    "Rock": controller(triggers("drop"), "Held",
                       [{"name": "Held", "clip": "TriggerStage_RockHeld"},
                        {"name": "Falling", "clip": "TriggerStage_RockFalling"}],
                       [on_trigger("Falling", "drop", self_too=False)]),
}

# ---- materials ----------------------------------------------------------------------------------

MATERIALS = {
    "TriggerPath": {"color": "#b8a078", "lit": True},
    "TriggerPadRim": {"color": "#3a3f4c", "lit": True},
    "TriggerPadRed": {"color": "#f0604a", "lit": True, "emission": "#301008"},
    "TriggerPadCyan": {"color": "#3fd0e0", "lit": True, "emission": "#082a30"},
    "TriggerPadPink": {"color": "#f070c0", "lit": True, "emission": "#300820"},
    "TriggerPadOrange": {"color": "#ff6a1a", "lit": True, "emission": "#301000"},
    "TriggerPadGold": {"color": "#ffd23a", "lit": True, "emission": "#302000"},
    "TriggerPadBlue": {"color": "#4a80ff", "lit": True, "emission": "#081838"},
    "TriggerPadGreen": {"color": "#5ad070", "lit": True, "emission": "#082a10"},
    "TriggerFrame": {"color": "#9a9488", "lit": True},
    "TriggerDoor": {"color": "#a0522d", "lit": True, "rim": 0.5},
    "TriggerLampPost": {"color": "#3b3f4a", "lit": True},
    "TriggerBulb": {"color": "#7c808c", "lit": True},
    "TriggerHalo": {"color": "#fff4c0", "lit": False, "blend": "additive", "fade": 0.22, "fog": False,
                    "receiveShadows": False},
    "TriggerGlowWarm": {"color": "#fff0a0", "lit": False},
    "TriggerGlowCyan": {"color": "#90f8ff", "lit": False},
    "TriggerGlowPink": {"color": "#ffa8e0", "lit": False},
    "TriggerGlowOrange": {"color": "#ffb040", "lit": False},
    "TriggerGlowGold": {"color": "#ffe060", "lit": False},
    "TriggerGlowBlue": {"color": "#a0c0ff", "lit": False},
    "TriggerCrystal": {"color": "#60e8ff", "lit": True, "rim": 0.7, "emission": "#104050"},
    "TriggerSign": {"color": "#2d3442", "lit": True, "rim": 0.2},
    "TriggerSignLeg": {"color": "#5a4632", "lit": True},
    "TriggerMetal": {"color": "#5c6470", "lit": True, "rim": 0.5},
    "TriggerRock": {"color": "#8a7a68", "lit": True},
    "TriggerEnemy": {"color": "#8a4fd0", "lit": True, "rim": 0.5},
    "TriggerEnemyEye": {"color": "#ffffff", "lit": False},
    "TriggerEnemyFoot": {"color": "#4a2a70", "lit": True},
}


def main():
    write_each("scenes", {"TriggerStage": scene()})
    write_each("clips", {f"TriggerStage_{name}": clip for name, clip in CLIPS.items()})
    write_each("animators", {f"TriggerStage_{name}": animator for name, animator in ANIMATORS.items()})
    write_each("materials", MATERIALS)


if __name__ == "__main__":
    main()
