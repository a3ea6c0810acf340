#!/usr/bin/env python3
"""Writes content/scenes/level1-B.json, the first world's boss stage, and the boss's animator
(content/animators/Boss.json) and its small effect animators.

A round grassy arena on a rock in the sea. At the far end (+Z) Gobbo, a big green toad-dragon,
rises out of the moat and roars; holding Jump skips the entrance. The heroine runs along +Z from
the spawn pad at the near edge. The boss's weak spot is the glowing crown on its head: when it
leans its head down onto the arena to snap at her, a jump onto the crown is a hit. Three hits, one
per phase:

  phase 1  roar, then lean in, slam (a shock wave rolls across the arena: jump it), rest
  phase 2  roar, then lean in, spit down, bite, rest
  phase 3  roar, then lean in, spit into the sky, slam, bite

Each phase opens with a lean-in after its roar, so a heroine who waits in front of the boss always
gets her chance. After the third hit the boss collapses into the moat ("BossDeathSequence" id 100:
fireworks over the arena) and eight seconds later the goal arch rises at the arena's centre
(id 200) and the camera looks over to it for a moment. Edit this script, not the JSON, and run it again.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
from scenery import SKY, backdrop, ground, prop, renderer  # noqa: E402

OUT = os.path.join(ROOT, "content", "scenes", "level1-B.json")

# ---- the boss's build ---------------------------------------------------------------------------
# Boss object at the origin (the master drifts it); the body stands behind the arena's far edge.
BODY_Z = 12.0
NECK = [0.0, 4.0, -2.0]  # the neck's pivot, in the body's frame
HEAD = [0.0, 3.0, -4.0]  # the head's centre, in the neck's frame
LEAN = -75.0  # neck pitch with the head down on the arena
BITE = -62.0  # a quicker, shallower snap
ARENA_FRONT = 8.0  # the arena's far edge (z)

SKIN = {"color": "#5fb04a", "rim": 0.35}
SKIN_DARK = {"color": "#3e8a38", "rim": 0.3}
BELLY = {"color": "#e8d27a", "rim": 0.2}
EYE = {"color": "#ffffff", "rim": 0.1}
PUPIL = {"color": "#1b1030"}
MOUTH = {"color": "#5a1830"}
TOOTH = {"color": "#fffbe8", "rim": 0.3}
HORN = {"color": "#f4e3c0", "rim": 0.5}
CROWN = {"color": "#ff4fa0", "emission": "#8a1050", "rim": 0.9}
CROWN_RING = {"color": "#ffd23f", "emission": "#6a4a00", "rim": 0.8}
SPIT = {"color": "#b6ff5a", "emission": "#2a5a00", "lit": False}
WAVE = {"color": "#ffe9a8c0", "blend": "transparent", "lit": False}
DUST = {"color": "#fff6e0a0", "blend": "transparent", "lit": False}
ROCK = {"color": "#8a7f96", "rim": 0.2}
FIREWORK = ["#ffd23f", "#ff7eb6", "#7dd8ff", "#b6ff5a"]


def r(v):
    return [round(x, 4) for x in v]


def mesh(name, primitive, material, position, scale, rotation=None, shadows=True, children=None, active=True):
    obj = {"name": name, "position": r(position), "scale": r(scale),
           "components": [{"type": "MeshRenderer", "mesh": "primitive:" + primitive, "material": material,
                           "castShadows": shadows}]}
    if rotation:
        obj["rotation"] = r(rotation)
    if children:
        obj["children"] = children
    if not active:
        obj["active"] = False
    return obj


def kinematic():
    return {"type": "Rigidbody", "isKinematic": True}


def pitch(offset, degrees):
    """Where a point at `offset` in a frame pitched by `degrees` about X lands (left-handed, Y up)."""
    a = math.radians(degrees)
    y, z = offset[1], offset[2]
    return [offset[0], y * math.cos(a) - z * math.sin(a), y * math.sin(a) + z * math.cos(a)]


def head_world(degrees):
    p = pitch(HEAD, degrees)
    return [0.0, NECK[1] + p[1], BODY_Z + NECK[2] + p[2]]


def head():
    """The head, kept level while the neck swings (its pitch is animated against the neck's). The
    crown on top is the weak spot: the touch volume sits just above it."""
    return {"id": "head", "name": "Head", "position": r(HEAD), "children": [
        {"name": "Face", "components": [renderer("boss_head")]},
        # The crown glows, so it stays a primitive with an emissive material.
        mesh("CrownRing", "torus", CROWN_RING, [0, 1.3, 0], [1.3, 0.5, 1.3]),
        mesh("Crown", "star", CROWN, [0, 1.95, 0], [1.3, 1.3, 1.3]),
    ] + [
        {"id": "headTouch", "name": "HeadTouch", "tag": "EnemyTrigger", "layer": "Enemy",
         "components": [kinematic(),
                        {"type": "BoxCollider", "isTrigger": True, "size": [3.2, 1.2, 3.0], "center": [0, 1.35, 0]},
                        {"type": "TavoEnemy", "animateParent": False, "isBoppable": True, "isStompable": True,
                         "killedByStomping": False, "killedByExplosion": False, "canNotDie": True,
                         "hitPoints": 99, "bopBounce": 15, "deathEffect": ""},
                        {"type": "TavoBossHurtMessageRelay", "bossMasterObject": {"ref": "boss"}}]},
        {"id": "jawHurt", "name": "JawHurt", "tag": "HurtTrigger", "layer": "Enemy",
         "components": [kinematic(),
                        {"type": "BoxCollider", "isTrigger": True, "size": [2.2, 0.8, 0.8], "center": [0, -0.7, -1.9]}]},
        mesh("SpitPuff", "sphere", SPIT, [0, -0.5, -2.1], [0.8, 0.8, 0.8], shadows=False, active=False),
    ]}


def body():
    torso = {"name": "Torso", "position": [0, 2.6, 0], "children": [
        {"name": "Model", "components": [renderer("boss_body")]},
    ] + [
        {"id": "bodyBlock", "name": "BodyBlock", "layer": "Ground",
         "components": [kinematic(), {"type": "BoxCollider", "size": [8.0, 9.0, 6.6], "center": [0, 0.4, 0.3]}]},
        {"id": "bodyHurt", "name": "BodyHurt", "tag": "HurtTrigger", "layer": "Enemy",
         "components": [kinematic(),
                        {"type": "BoxCollider", "isTrigger": True, "size": [8.6, 9.4, 7.2], "center": [0, 0.4, 0.3]}]},
    ]}
    neck = {"name": "Neck", "position": r(NECK), "children": [
        {"name": "Model", "components": [renderer("boss_neck")]},
        head(),
    ]}
    wave = {"id": "shockwave", "name": "Shockwave", "active": False, "position": [0, 0, -BODY_Z + ARENA_FRONT],
            "tag": "HurtTrigger", "layer": "Enemy",
            "components": [kinematic(),
                           {"type": "BoxCollider", "isTrigger": True, "size": [26, 0.9, 0.8], "center": [0, 0.45, 0]}],
            "children": [mesh("Crest", "cylinder", WAVE, [0, 0.35, 0], [26, 0.35, 0.5], rotation=[0, 0, 90],
                              shadows=False),
                         mesh("Dust", "box", DUST, [0, 0.15, 0.6], [26, 0.3, 1.2], shadows=False)]}
    return {"id": "body", "name": "Body", "position": [0, 0, BODY_Z], "children": [torso, neck, wave]}


def death_pile():
    """What is left after the last hit: the boss slumped in the moat, dizzy stars circling."""
    return {"id": "bossDeath", "name": "BossDown", "active": False, "position": [0, -1.9, BODY_Z + 1],
            "components": [{"type": "AudioSource", "clip": "sounds/boss_hurt.wav", "volume": 1.0, "pitch": 0.7}],
            "children": [
                {"name": "Slump", "rotation": [8, 0, 10], "components": [renderer("boss_body")]},
                {"name": "SlumpHead", "position": [0.4, 1.2, -4.2], "rotation": [-12, 0, 24],
                 "components": [renderer("boss_head")],
                 # Eyes crossed out over the model's own: it is out for the count.
                 "children": [mesh("XEye%s%d" % (side, k), "box", PUPIL, [x, 0.75, -1.62], [0.8, 0.16, 0.12],
                                   rotation=[0, 0, 45 if k else -45], shadows=False)
                              for side, x in (("L", -0.85), ("R", 0.85)) for k in (0, 1)]},
                {"name": "Dizzy", "position": [0, 4.6, -4.0],
                 "components": [{"type": "Animator", "controller": "BossDizzy"}],
                 "children": [mesh("DizzyStar%d" % i, "star", CROWN_RING,
                                   [1.4 * math.cos(i * 2.094), 0, 1.4 * math.sin(i * 2.094)], [0.5, 0.5, 0.5],
                                   shadows=False) for i in range(3)]},
            ]}


def boss():
    sequences = [  # entry 0 is the last phase
        {"firstAction": "roar", "actions": ["leanIn", "spitUp", "slam", "bite"]},
        {"firstAction": "roar", "actions": ["leanIn", "spitDown", "bite", "rest"]},
        {"firstAction": "roar", "actions": ["leanIn", "slam", "rest"]},
    ]
    anim = {"ref": "boss"}
    components = [
        {"type": "Animator", "controller": "Boss"},
        {"type": "AudioSource", "clip": "sounds/boss_roar.wav", "volume": 1.0, "playOnAwake": False},
        {"type": "TavoBossVOHandler", "audioClips": ["sounds/boss_roar.wav", "sounds/boss_hurt.wav"],
         "audioSource": {"ref": "boss"}},
        {"type": "TavoBossMasterBehaviour", "bossGameObject": {"ref": "body"}, "bossAnimator": anim,
         "bossHeadTransform": {"ref": "head"}, "bossDeath": {"ref": "bossDeath"},
         "bossHurtEffect": {"ref": "hurtEffect"}, "invulnerable": True,
         "hurtTriggersArray": [{"ref": "bodyHurt"}, {"ref": "jawHurt"}, {"ref": "shockwave"}],
         "sequences": [{"ref": "seq%d" % i} for i in range(3)]},
    ]
    for i, s in enumerate(sequences):
        components.append(dict({"id": "seq%d" % i, "type": "TavoBossSequencer"}, **s))
    components += [
        {"type": "TavoBossActionRoar", "actionName": "roar", "bossAnimator": anim, "resultObject": {"ref": "rockfall"},
         "resultDelay": 0.4},
        {"type": "TavoBossActionLeanIn", "actionName": "leanIn", "bossAnimator": anim, "idleTime": 3.2},
        {"type": "TavoBossActionIdle", "actionName": "rest", "bossAnimator": anim, "idleTime": 1.2},
        {"type": "TavoBossActionSlam", "actionName": "slam", "bossAnimator": anim},
        {"type": "TavoBossActionBite", "actionName": "bite", "bossAnimator": anim, "waitTime": 1.0},
        {"type": "TavoBossActionSpitDown", "actionName": "spitDown", "bossAnimator": anim, "volleyAmount": 3,
         "spitEffect": {"ref": "spitPuff"}},
        {"type": "TavoBossActionSpitUp", "actionName": "spitUp", "bossAnimator": anim, "volleyAmount": 4,
         "spitEffect": {"ref": "spitPuff"}},
    ]
    b = body()
    # The spit effect is the puff at the mouth; give it an id the actions can reach.
    head_obj = b["children"][1]["children"][1]
    head_obj["children"][-1]["id"] = "spitPuff"
    head_obj["children"][-1]["components"].append({"type": "Animator", "controller": "BossSpitPuff"})
    head_obj["children"][-1]["components"].append(
        {"type": "AudioSource", "clip": "sounds/stomp.wav", "volume": 0.8, "pitch": 1.6})
    hurt = {"id": "hurtEffect", "name": "HurtEffect", "active": False, "position": r(head_world(LEAN)),
            "components": [{"type": "AudioSource", "clip": "sounds/enemy_hit.wav", "volume": 1.0},
                           {"type": "Animator", "controller": "BossHurtBurst"}],
            "children": [mesh("Burst%d" % i, "star", CROWN_RING,
                              [1.6 * math.cos(i * 1.2566), 1.0 + 0.6 * math.sin(i * 2.5), 1.6 * math.sin(i * 1.2566)],
                              [0.6, 0.6, 0.6], shadows=False) for i in range(5)]}
    return {"id": "boss", "name": "Boss", "components": components,
            "children": [b, death_pile(), hurt]}


# ---- the boss's animator ------------------------------------------------------------------------

def key(path, prop_name, keys, tangents=None):
    if prop_name == "active":
        # An active flag reads the curve as on above 0.5: hold each value up to the next key, so
        # the switch comes at the key and not halfway along an eased curve.
        held = []
        for i, (t, v) in enumerate(keys):
            if i > 0 and keys[i - 1][1] != v:
                held.append([t - 0.001, keys[i - 1][1]])
            held.append([t, v])
        keys = held
    c = {"path": path, "property": prop_name, "keys": [[round(t, 3), round(v, 3)] for t, v in keys]}
    if tangents:
        c["tangents"] = tangents
    return c


def neck_pose(keys):
    """Neck pitch with the head counter-rotated so the crown stays on top."""
    return [key("Body/Neck", "localEulerAngles.x", keys),
            key("Body/Neck/Head", "localEulerAngles.x", [[t, -v] for t, v in keys])]


def body_y(keys):
    return [key("Body", "localPosition.y", keys)]


def squash(path, t0, length, amount):
    return [key(path, "localScale.y", [[t0, 1], [t0 + length * 0.3, 1 - amount], [t0 + length, 1]]),
            key(path, "localScale.x", [[t0, 1], [t0 + length * 0.3, 1 + amount * 0.6], [t0 + length, 1]])]


def clip(length, curves, events=(), wrap=None):
    c = {"length": length, "curves": curves}
    if events:
        c["events"] = [dict({"time": t, "function": f}, **({"int": a} if a is not None else {}))
                       for t, f, a in events]
    if wrap:
        c["wrapMode"] = wrap
    return c


def rest_pose(t=0.0):
    return neck_pose([[t, 0]]) + body_y([[t, 0]]) + [key("Body/Shockwave", "active", [[t, 0]])]


BOSS_CLIPS = {
    # Rises out of the moat and roars; the intro's own end starts the fight.
    "Intro": clip(5.0, body_y([[0, -16], [0.8, -16], [3.2, 0.4], [3.6, 0]]) + neck_pose([[0, 0], [3.6, 0], [4.0, 25],
                                                                                         [4.8, 25], [5.0, 0]]) +
                  [key("Body/Shockwave", "active", [[0, 0]])],
                  [(3.9, "PlayVO", 0), (5.0, "SetInvulnerableFalse", None), (5.0, "IntroDone", None)], "clampForever"),
    "Idle": clip(2.0, neck_pose([[0, 0], [1.0, -4], [2.0, 0]]) + body_y([[0, 0], [1.0, -0.15], [2.0, 0]]) +
                 squash("Body/Torso", 0, 2.0, 0.03) + [key("Body/Shockwave", "active", [[0, 0]])],
                 [(0.0, "SetInvulnerableFalse", None)], "loop"),
    "LeanIn": clip(0.7, neck_pose([[0, 0], [0.7, LEAN]]) + body_y([[0, 0], [0.7, -0.6]]), (), "clampForever"),
    "LeanOut": clip(0.7, neck_pose([[0, LEAN], [0.7, 0]]) + body_y([[0, -0.6], [0.7, 0]])),
    "Roar": clip(2.2, neck_pose([[0, 0], [0.4, 28], [1.8, 28], [2.2, 0]]) + squash("Body/Torso", 0.3, 1.6, -0.06),
                 [(0.35, "PlayVO", 0), (0.5, "OnRoar", None), (2.2, "ActionDone", None)]),
    "Slam": clip(2.6, body_y([[0, 0], [0.7, 2.4], [0.95, -0.8], [1.3, 0]]) +
                 neck_pose([[0, 0], [0.7, 18], [0.95, -20], [1.6, 0]]) + squash("Body/Torso", 0.9, 0.5, 0.15) +
                 [key("Body/Shockwave", "active", [[0, 0], [0.95, 1], [2.5, 0]]),
                  key("Body/Shockwave", "localPosition.z", [[0.95, ARENA_FRONT - BODY_Z], [2.5, -17 - BODY_Z]],
                      "linear")],
                 [(2.6, "ActionDone", None)]),
    "BiteStrike": clip(0.45, neck_pose([[0, 0], [0.15, 12], [0.45, BITE]]), [(0.0, "SetPlayerFollowTrue", None),
                                                                           (0.45, "BiteWait", None)], "clampForever"),
    "BiteReturn": clip(0.8, neck_pose([[0, BITE], [0.8, 0]]), [(0.0, "ZeroBossPosition", None),
                                                               (0.8, "ActionDone", None)]),
    "SpitDown": clip(0.9, neck_pose([[0, 0], [0.3, 14], [0.45, -22], [0.9, 0]]), [(0.45, "OnSpitDown", None)], "loop"),
    "SpitUp": clip(0.9, neck_pose([[0, 0], [0.3, -10], [0.45, 40], [0.9, 0]]), [(0.45, "OnSpitUp", None)], "loop"),
    "SpitEnd": clip(0.5, neck_pose([[0, 0], [0.5, 0]]), [(0.5, "ActionDone", None)]),
    # The crown was hit: the head jerks up and the body reels; hittable again at the end.
    "Hurt": clip(1.6, neck_pose([[0, LEAN * 0.6], [0.25, 35], [1.2, 20], [1.6, 0]]) + body_y([[0, 0], [1.6, 0]]) +
                 squash("Body/Torso", 0, 0.8, 0.12) + [key("Body/Shockwave", "active", [[0, 0]])],
                 [(0.05, "PlayVO", 1), (1.6, "SetInvulnerableFalse", None)]),
    "Stunned": clip(1.0, neck_pose([[0, -30], [0.5, -38], [1.0, -30]]), (), "loop"),
}

BOSS_ANIMATOR = {
    "parameters": [{"name": n, "type": "bool"} for n in ("bossBite", "bossLeanIn", "bossIsClose", "bossRollRight")] +
                  [{"name": n, "type": "int"} for n in ("bossSpitDown", "bossSpitUp")] +
                  [{"name": n, "type": "trigger"} for n in ("bossRoar", "bossSlam", "bossHurt", "bossHurtRocket",
                                                            "bossHurtRocketExit", "bossSkipIntro")],
    "clips": dict(BOSS_CLIPS, TurnLeft=clip(0.5, [key("Body", "localEulerAngles.y", [[0, -6]])]),
                  TurnRight=clip(0.5, [key("Body", "localEulerAngles.y", [[0, 6]])]),
                  CrownPulse=clip(0.8, [key("Body/Neck/Head/Crown", "localScale." + a,
                                            [[0, 1.15], [0.4, 1.55], [0.8, 1.15]]) for a in "xyz"], (), "loop")),
    "layers": [
        {"name": "Base", "defaultState": "Intro",
         "states": [{"name": s, "clip": s} for s in BOSS_CLIPS],
         # Moves start from Idle only, so a move asked for during the hurt animation waits for its end.
         "transitions": [
             {"from": "AnyState", "to": "Hurt", "conditions": [{"parameter": "bossHurt", "mode": "If"}],
              "duration": 0.1, "canTransitionToSelf": True},
             {"from": "AnyState", "to": "Stunned", "conditions": [{"parameter": "bossHurtRocket", "mode": "If"}],
              "duration": 0.1},
             {"from": "Stunned", "to": "Idle", "conditions": [{"parameter": "bossHurtRocketExit", "mode": "If"}],
              "duration": 0.3},
             {"from": "Intro", "to": "Idle", "conditions": [{"parameter": "bossSkipIntro", "mode": "If"}]},
             {"from": "Intro", "to": "Idle", "hasExitTime": True, "exitTime": 1.0},
             {"from": "Idle", "to": "LeanIn", "conditions": [{"parameter": "bossLeanIn", "mode": "If"}],
              "duration": 0.1},
             {"from": "LeanIn", "to": "LeanOut", "conditions": [{"parameter": "bossLeanIn", "mode": "IfNot"}]},
             {"from": "LeanOut", "to": "Idle", "hasExitTime": True, "exitTime": 1.0},
             {"from": "Idle", "to": "Roar", "conditions": [{"parameter": "bossRoar", "mode": "If"}], "duration": 0.1},
             {"from": "Roar", "to": "Idle", "hasExitTime": True, "exitTime": 1.0},
             {"from": "Idle", "to": "Slam", "conditions": [{"parameter": "bossSlam", "mode": "If"}], "duration": 0.1},
             {"from": "Slam", "to": "Idle", "hasExitTime": True, "exitTime": 1.0},
             {"from": "Idle", "to": "BiteStrike", "conditions": [{"parameter": "bossBite", "mode": "If"}]},
             {"from": "BiteStrike", "to": "BiteReturn", "conditions": [{"parameter": "bossBite", "mode": "IfNot"}]},
             {"from": "BiteReturn", "to": "Idle", "hasExitTime": True, "exitTime": 1.0},
             {"from": "Idle", "to": "SpitDown",
              "conditions": [{"parameter": "bossSpitDown", "mode": "Greater", "threshold": 0}]},
             {"from": "SpitDown", "to": "SpitEnd",
              "conditions": [{"parameter": "bossSpitDown", "mode": "Less", "threshold": 1}]},
             {"from": "Idle", "to": "SpitUp",
              "conditions": [{"parameter": "bossSpitUp", "mode": "Greater", "threshold": 0}]},
             {"from": "SpitUp", "to": "SpitEnd",
              "conditions": [{"parameter": "bossSpitUp", "mode": "Less", "threshold": 1}]},
             {"from": "SpitEnd", "to": "Idle", "hasExitTime": True, "exitTime": 1.0},
             {"from": "Hurt", "to": "Idle", "hasExitTime": True, "exitTime": 1.0},
         ]},
        # The crown throbs all fight long: that is where to jump.
        {"name": "Crown", "defaultState": "CrownPulse", "states": [{"name": "CrownPulse", "clip": "CrownPulse"}]},
        # It turns a little toward the side the heroine is on.
        {"name": "Turn", "defaultState": "TurnLeft",
         "states": [{"name": "TurnLeft", "clip": "TurnLeft"}, {"name": "TurnRight", "clip": "TurnRight"}],
         "transitions": [
             {"from": "TurnLeft", "to": "TurnRight", "conditions": [{"parameter": "bossRollRight", "mode": "IfNot"}],
              "duration": 0.6},
             {"from": "TurnRight", "to": "TurnLeft", "conditions": [{"parameter": "bossRollRight", "mode": "If"}],
              "duration": 0.6}]},
    ],
}


def one_clip_animator(c):
    return {"parameters": [], "clips": {"Play": c},
            "layers": [{"name": "Base", "defaultState": "Play", "states": [{"name": "Play", "clip": "Play"}]}]}


# Played each time its object is switched on; each switches itself off at its end.
SPIT_PUFF = one_clip_animator(clip(0.45, [key("", "localScale.x", [[0, 0.3], [0.2, 1.6], [0.45, 0.2]]),
                                          key("", "localScale.y", [[0, 0.3], [0.2, 1.6], [0.45, 0.2]]),
                                          key("", "localScale.z", [[0, 0.3], [0.2, 1.6], [0.45, 0.2]]),
                                          key("", "active", [[0, 1], [0.45, 0]])]))
HURT_BURST = one_clip_animator(clip(0.8, [key("", "localScale.x", [[0, 0.2], [0.25, 1.8], [0.8, 2.4]]),
                                          key("", "localScale.y", [[0, 0.2], [0.25, 1.8], [0.8, 2.4]]),
                                          key("", "localScale.z", [[0, 0.2], [0.25, 1.8], [0.8, 2.4]]),
                                          key("", "localEulerAngles.y", [[0, 0], [0.8, 160]], "linear"),
                                          key("", "active", [[0, 1], [0.8, 0]])]))
DIZZY = one_clip_animator(clip(1.5, [key("", "localEulerAngles.y", [[0, 0], [1.5, 359]], "linear")], (), "loop"))
ROCKFALL = one_clip_animator(clip(2.4, [key("Rock%d" % i, "localPosition.y", [[0, 16 + i * 2], [0.9 + i * 0.15, 0.6],
                                                                             [2.4, 0.6]], "linear")
                                        for i in range(3)] + [key("", "active", [[0, 1], [2.4, 0]])]))
FIREWORKS = one_clip_animator(clip(2.0, [c for i in range(4) for c in (
    key("Burst%d" % i, "localScale.x", [[0.3 * i, 0], [0.3 * i + 0.5, 3.5], [0.3 * i + 1.2, 0]]),
    key("Burst%d" % i, "localScale.y", [[0.3 * i, 0], [0.3 * i + 0.5, 3.5], [0.3 * i + 1.2, 0]]),
    key("Burst%d" % i, "localScale.z", [[0.3 * i, 0], [0.3 * i + 0.5, 3.5], [0.3 * i + 1.2, 0]]))], (), "loop"))
GOAL_RISE = one_clip_animator(clip(1.2, [key("", "localPosition.y", [[0, -5], [1.0, 0.3], [1.2, 0]])]))
INTRO_BANNER = one_clip_animator(clip(5.0, [key("", "active", [[0, 1], [5.0, 0]])]))


# ---- the arena ----------------------------------------------------------------------------------

def level_services():
    return [
        {"name": "Relative_Controls", "comment": "Unrotated: the stick's right is +X and its up is +Z."},
        {"prefab": "OrbelServices"},
        {"prefab": "PadlinkInputRelay"},
        {"prefab": "Padlink"},
        {"prefab": "SceneTransition"},
        {"name": "RequiredLevelObjects", "children": [{"prefab": "CommonEffects"}]},
        {"name": "LevelMusic", "children": [
            {"id": "track0", "name": "Track0",
             "components": [{"type": "AudioSource", "clip": "music/music_boss.ogg", "loop": True, "volume": 0.6,
                             "playOnAwake": False},
                            {"type": "TavoMusicHandler"}]}]},
        {"name": "LevelConfig",
         "components": [{"type": "TavoLevelConfig", "levelStartTime": 300, "musicTracks": [{"ref": "track0"}]}]},
        {"prefab": "HUDCanvas"},
    ]


def intro_sequence():
    """The boss's name card during the entrance; the skip (id 200) or its own timer takes it away."""
    return [
        {"id": "introBanner", "name": "IntroBanner", "layer": "UI",
         "components": [{"type": "Canvas", "sortOrder": 5}, {"type": "RectTransform"},
                        {"type": "Animator", "controller": "BossIntroBanner"}],
         "children": [
             {"name": "NamePlate", "components": [
                 {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                  "anchoredPosition": [0, 180], "sizeDelta": [760, 110]},
                 {"type": "Image", "sprite": "ui/hud_plate.png", "color": "#1b2a5acc", "imageType": "Sliced",
                  "border": [24, 24, 24, 24], "borderScale": 0.9, "raycastTarget": False}]},
             {"name": "Name", "components": [
                 {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                  "anchoredPosition": [0, 180], "sizeDelta": [900, 90]},
                 {"type": "Text", "text": "GOBBO THE GREEN", "fontSize": 72, "color": "#b6ff5a",
                  "alignment": "MiddleCenter", "wrap": False}]},
             {"name": "Hint", "components": [
                 {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                  "anchoredPosition": [0, 40], "sizeDelta": [700, 44]},
                 {"type": "Text", "text": "hold Jump to skip", "fontSize": 30, "color": "#ffffff",
                  "alignment": "MiddleCenter", "wrap": False}]},
         ]},
        {"name": "IntroSequence",
         "components": [{"type": "TavoObjectActivator", "targetObject": {"ref": "introBanner"}, "triggerID": 200,
                         "onActivate": "disable", "targetStarts": "enable"}]},
        {"name": "BossIntroSkip",
         "components": [{"type": "TavoBossIntroSkip", "bossAnimator": {"ref": "boss"}, "bossObject": {"ref": "boss"}}]},
    ]


def death_sequence():
    """Kept active: 100 sets off fireworks while the boss lies in the moat, 200 raises the goal."""
    fireworks = {"id": "fireworks", "name": "Fireworks", "position": [0, 4, 16],
                 "components": [{"type": "Animator", "controller": "BossFireworks"}],
                 "children": [mesh("Burst%d" % i, "star", {"color": FIREWORK[i], "emission": FIREWORK[i], "lit": False},
                                   [(-6, 1, 0), (5, 3, 1), (-2, 5, 2), (3, 0, -1)][i], [0.5, 0.5, 0.5], shadows=False)
                              for i in range(4)]}
    goal = {"id": "goal", "name": "GoalArch", "position": [0, 0, -2],
            "components": [{"type": "Animator", "controller": "BossGoalRise"}],
            "children": [
                # No beacon: the arena is small, the camera turns to the goal as it rises, and a
                # column rising close to the camera would stand between it and her.
                prop("goal", 0, 0, 0, name="Arch", collider=None),
                {"name": "Goal", "tag": "Goal", "layer": "Trigger", "position": [0, 1.6, 0],
                 "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3.2, 3.2, 1.4]}]},
            ]}
    return [
        fireworks, goal, goal_look(goal["position"]),
        {"name": "BossDeathSequence",
         "components": [{"type": "TavoObjectActivator", "targetObject": {"ref": "fireworks"}, "triggerID": 100,
                         "onActivate": "enable", "onDeactivate": "disable", "targetStarts": "disable"},
                        {"type": "TavoObjectActivator", "targetObject": {"ref": "goal"}, "triggerID": 200,
                         "onActivate": "enable", "targetStarts": "disable", "activationEffect": "PoofSmallEffect"},
                        {"type": "TavoTriggerMessageRelay", "triggerID": 200, "onDeactivateMessage": "",
                         "target": [{"ref": "goalLook"}], "targetID": [GOAL_LOOK_ID]}]},
    ]


# The last hit leaves her in front of the boss, at the far end of the arena, and the goal rises at its
# centre, behind her and under the camera's feet. As it rises the camera glides over to look at it,
# with her beyond it, holds there a moment and glides back to her; she keeps control all along.
GOAL_LOOK = {"pitchAngle": 14, "truckingDistance": 15, "xOffset": 4.0, "yOffset": 2.0, "duration": 0.5}
GOAL_LOOK_ID = 9410  # the trigger id the look answers to; only the death sequence's relay sends it
GOAL_LOOK_SECONDS = 2.5


def goal_look(at):
    """A camera zone without a volume, at the goal's spot: "OnActivate" makes the spot the follow
    camera's target, and its own timer sends "OnDeactivate" a moment later to hand her back."""
    return {"id": "goalLook", "name": "GoalLook", "position": at,
            "components": [dict({"type": "TavoCameraManipulateTrigger", "changeTarget": {"ref": "goalLook"},
                                 "isTriggerVolume": False, "mustBeGrounded": False,
                                 "exitBehaviour": "resetToPrevious", "triggerID": GOAL_LOOK_ID}, **GOAL_LOOK),
                           {"type": "TavoTimerTrigger", "triggerID": GOAL_LOOK_ID, "timeToTrigger": GOAL_LOOK_SECONDS,
                            "playSounds": False, "activationMessage": "OnDeactivate",
                            "target": [{"ref": "goalLook"}], "targetID": [GOAL_LOOK_ID]}]}


def rockfall():
    """The roar shakes rocks loose; they land harmlessly at the arena's edges (scenery, no hurt)."""
    return {"id": "rockfall", "name": "Rockfall",
            "components": [{"type": "Animator", "controller": "BossRockfall"}],
            "children": [mesh("Rock%d" % i, "sphere", ROCK, [x, 16, z], [1.2, 0.9, 1.1])
                         for i, (x, z) in enumerate([(-10, -6), (10.5, -2), (-9, 5)])]}


def arena():
    out = [ground("Arena", 0, -4, 24, 24), ground("SpawnLedge", 0, -20, 8, 8)]
    # Rocks and pines ring the arena; the open side is the moat the boss stands in.
    for i, (x, z, s) in enumerate([(-11.5, -14, 1.2), (11.5, -12, 1.0), (-11.8, -4, 0.9), (11.6, 2, 1.3),
                                   (-11.2, 6.5, 1.1), (11.0, 7.0, 0.8)]):
        out.append(prop("rock_large" if i % 2 == 0 else "rock_small", x, 0, z, yaw=i * 47, scale=s,
                        name="EdgeRock%d" % i))
    for i, (x, z) in enumerate([(-14, -10), (14, -6), (-14.5, 2), (14.5, 9), (-13.5, 10)]):
        out.append(prop("tree_pine", x, -1.5, z, yaw=i * 31, scale=1.3, name="Pine%d" % i))
    out += [prop("bush", -9.5, 0, -15.2, name="BushA"), prop("bush_large", 9.2, 0, -15.0, name="BushB"),
            prop("flowers", -3.5, 0, -21.5, name="FlowersA"), prop("flowers", 3.2, 0, -22.0, name="FlowersB"),
            prop("sign", 2.6, 0, -18.5, yaw=200, name="Sign")]
    out += [prop("water_48", 0, -1.2, 24, name="Moat", cast=False)]
    # Coins up the spawn ledge, a power-up box to take one hit for her, and three stars: one in the
    # air over the crown (a bounce off the boss's head reaches it), two tucked behind the edge rocks.
    out += [{"prefab": "Coin", "name": "LedgeCoin%d" % i, "position": [0, 0, -17 + i * 2]} for i in range(5)]
    out += [{"prefab": "PowerUpBox_1", "name": "PowerUpBox", "position": [-7, 0, -11]}]
    out += [{"prefab": "Star", "name": "Star%d" % i, "position": r(at),
             "overrides": [{"component": "TavoStarPickUp", "fields": {"starId": i}}]}
            for i, at in enumerate([[0, 4.4, 5.4], [-11.3, 0, 8.1], [10.4, 0, -15.6]])]
    out += [{"name": "Pit", "tag": "DeathTrigger", "layer": "Trigger", "position": [0, -9, 0],
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [300, 4, 300]}]}]
    # Walls of air at the open sides of the moat keep the heroine from wandering behind the boss.
    out += [{"name": "MoatWall", "layer": "Ground", "position": [0, 4, ARENA_FRONT + 0.6],
             "components": [{"type": "BoxCollider", "size": [30, 10, 0.4]}]}]
    return out


objects = [
    {"name": "Sun", "position": [0, 30, 0], "rotation": [50, -30, 0],
     "components": [{"type": "Light", "color": "#fff0d0", "intensity": 1.0, "shadows": True,
                     "shadowStrength": 0.7, "shadowDistance": 60}]},
    {"id": "container", "prefab": "Heroine", "position": [0, 2, -20]},
    {"prefab": "PlayerCamera",
     # Low and far back, so the boss towers over the far end of the arena in view.
     "overrides": [{"component": "TavoFollowCamTarget",
                    "fields": {"target": {"ref": "container", "path": "Player"}, "pitchAngle": 16,
                               "truckingDistance": 15, "yOffset": 1.5}}]},
    {"prefab": "PlayerSpawnPoint", "position": [0, 0, -20]},
    prop("spawn_pad", 0, 0, -20, name="SpawnPad", cast=False),
    boss(), rockfall(),
] + arena() + intro_sequence() + death_sequence() + backdrop(0, 0)

scene = {"settings": dict(SKY, sky={"top": "#f08a4b", "bottom": "#ffe0b0"},
                          fog={"enabled": True, "color": "#ffd9b0", "start": 70, "end": 300}),
         "objects": level_services() + objects}


def write(relative, doc):
    path = os.path.join(ROOT, "content", relative)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("wrote", relative)


if __name__ == "__main__":
    write("scenes/level1-B.json", scene)
    write("animators/Boss.json", BOSS_ANIMATOR)
    write("animators/BossSpitPuff.json", SPIT_PUFF)
    write("animators/BossHurtBurst.json", HURT_BURST)
    write("animators/BossDizzy.json", DIZZY)
    write("animators/BossRockfall.json", ROCKFALL)
    write("animators/BossFireworks.json", FIREWORKS)
    write("animators/BossGoalRise.json", GOAL_RISE)
    write("animators/BossIntroBanner.json", INTRO_BANNER)
    print("head down at", [round(v, 2) for v in head_world(LEAN)], "bite at", [round(v, 2) for v in head_world(BITE)])
