#!/usr/bin/env python3
"""Writes the ground enemies and the yard that shows them off:

  content/prefabs/{Walker,Skull,Bully,Chaser,Blocker}.json    the enemies, built from primitives
  content/animators/{Walker,Skull,Bully,Chaser,Blocker}.json  their state machines
  content/clips/{Walker,Skull,Bully,Chaser,Blocker}_*.json     their animations
  content/materials/{Walker,Skull,Bully,Chaser,Blocker}*.json  their colours
  content/scenes/EnemyStage.json                               the yard

Every enemy has the same bones: a body (the prefab's root, with a kinematic rigid body so that the
touch volume below it moves as a body and its contacts reach the behaviour), the touch volume
"Touch" tagged "EnemyTrigger" with the TavoEnemy, the hurt volume "Hurt" tagged "HurtTrigger"
(off until the heroine touches the enemy without bopping or stomping it), the proximity volume
"Proximity" that tells the behaviour she is near, and the figure "Model". The body faces +Z and
its walk, run and roll clips move it (root motion).

Each reads at a glance as what it does:
  Walker   a round chestnut with angry brows that waddles about; bop it or stomp it
  Skull    a bone-white skull that hops and slams the ground when she comes close
  Bully    a big red horned brute that charges and shoves; it cannot be killed, only pushed off
  Chaser   a small green lizard that startles ("!") and runs after her, bouncing off walls
  Blocker  a blue drum that rolls sideways to stay in her way and jumps when she jumps

The yard: the heroine starts at the origin facing +Z; a path runs north past a station per enemy,
each with a sign. Numbers shared by two files (speeds, clip lengths) live here once: edit this
script, not the JSON, and run it again.
"""
import functools

import scenery
import yard_kit
from yard_kit import block, controller, heroine, lawn_with_path, level_services, ref, sun, v, visual, write_each

# Layers the enemies' probes see as walls and ground: Default, Ground and Platform.
GROUND_MASK = (1 << 0) | (1 << 12) | (1 << 13)

WALK_SPEED = 1.5  # units per second, walker and skull
RUN_SPEED = 6.0  # a charging walker
BULLY_RUN_SPEED = 4.5
CHASER_RUN_SPEED = 5.0
BLOCKER_ROLL_SPEED = 4.0
TURN_SECONDS = 0.5

STEP_SOUND = "sounds/enemy_step.wav"
BULLY_STEP_SOUND = "sounds/bully_step.wav"
SPOTTED_SOUND = "sounds/enemy_spotted.wav"
HIT_SOUND = "sounds/enemy_hit.wav"


def part(name, mesh, material, position, scale, rotation=None, children=None, cast=True, **kw):
    obj = {"name": name, "position": v(position), "scale": v(scale),
           "components": [{"type": "MeshRenderer", "mesh": "primitive:" + mesh, "material": material,
                           "castShadows": cast}]}
    if rotation:
        obj["rotation"] = v(rotation)
    if children:
        obj["children"] = children
    obj.update(kw)
    return obj


def group(name, children, position=(0, 0, 0), **kw):
    obj = {"name": name, "position": v(position), "children": children}
    obj.update(kw)
    return obj


def sound_source(volume=0.5, pitch=1.0):
    """The body's voice: clips play their footsteps and cries through it with "PlayOneShot"."""
    return {"type": "AudioSource", "volume": volume, "pitch": pitch, "playOnAwake": False,
            "spatialBlend": 0.9, "minDistance": 3, "maxDistance": 40}


def sound_object(name, clip, volume=0.6, pitch=1.0):
    """A switched-off object whose sound plays each time it is switched on."""
    return {"name": name, "active": False,
            "components": [{"type": "AudioSource", "clip": clip, "volume": volume, "pitch": pitch,
                            "playOnAwake": True, "spatialBlend": 0.9, "minDistance": 3, "maxDistance": 40}]}


def puff(name, count, colour_from, colour_to, lifetime=(0.3, 0.6), speed=(1.0, 2.5), size=(0.25, 0.45),
         looping=False, rate=0, radius=0.4, position=(0, 0.2, 0), active=False):
    return {"name": name, "active": active, "position": v(position), "components": [{
        "type": "ParticleSystem", "duration": 0.5, "looping": looping, "playOnAwake": True,
        "emissionRate": rate, "bursts": [] if looping else [{"time": 0, "count": count}],
        "maxParticles": count, "startLifetime": list(lifetime), "startSpeed": list(speed),
        "startSize": list(size), "startColor": "#ffffff", "gravityModifier": -0.05, "shape": "sphere",
        "shapeRadius": radius, "sizeOverLifetime": {"keys": [[0, 0.6, 0, 0], [1, 1.4, 0, 0]]},
        "colorOverLifetime": [{"time": 0, "color": colour_from}, {"time": 1, "color": colour_to}],
        "simulationSpace": "world", "material": {"lit": False, "blend": "transparent", "fog": False}}]}


def exclamation(height):
    """The "!" that pops up over an enemy that has spotted her: a yellow bar and dot, readable from
    any side; its clips switch it on and scale it."""
    return {"name": "Spotted", "active": False, "position": [0, height, 0], "children": [
        part("Bar", "capsule", "WalkerMark", [0, 0.35, 0], [0.16, 0.22, 0.16], cast=False),
        part("Dot", "sphere", "WalkerMark", [0, -0.05, 0], [0.18, 0.18, 0.18], cast=False)]}


def dizzy_stars(height):
    return {"name": "Stars", "active": False, "position": [0, height, 0], "children": [
        part("StarA", "star", "WalkerMark", [0.35, 0, 0], [0.25, 0.25, 0.25], cast=False),
        part("StarB", "star", "WalkerMark", [-0.2, 0, 0.3], [0.2, 0.2, 0.2], cast=False),
        part("StarC", "star", "WalkerMark", [-0.2, 0, -0.3], [0.22, 0.22, 0.22], cast=False)]}


def touch_and_hurt(size, center, **enemy):
    """The touch volume with the enemy core, the hurt volume beside it, and the kill reward: a
    multi-coin, switched off until the kill releases it."""
    core = {"type": "TavoEnemy", "hurtTrigger": ref("hurt"), "killReward": ref("reward")}
    core.update(enemy)
    hurt_size = [s + 0.2 for s in size]
    return [
        {"id": "touch", "name": "Touch", "tag": "EnemyTrigger", "layer": "Enemy",
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": v(size), "center": v(center)}, core]},
        {"id": "hurt", "name": "Hurt", "tag": "HurtTrigger", "layer": "Enemy", "active": False,
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": v(hurt_size), "center": v(center)}]},
        {"id": "reward", "name": "Reward", "active": False, "position": [0, 0.8, 0],
         "components": [{"type": "TavoMultiCoin"}]},
    ]


def proximity(radius, height=1.0):
    return {"name": "Proximity", "layer": "PlayerSense", "position": [0, height, 0],
            "components": [{"type": "SphereCollider", "isTrigger": True, "radius": radius},
                           {"type": "TavoPlayerIsClose"}]}


def kinematic_body():
    return {"type": "Rigidbody", "isKinematic": True, "useGravity": False}


EASE = {"keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}


# ---- the figures --------------------------------------------------------------------------------

def walker_model():
    return group("Model", [
        part("Body", "sphere", "WalkerBody", [0, 0.62, 0], [1.15, 0.98, 1.1]),
        part("Belly", "sphere", "WalkerBelly", [0, 0.5, 0.28], [0.78, 0.62, 0.55]),
        part("EyeL", "sphere", "WalkerEye", [-0.21, 0.78, 0.44], [0.26, 0.34, 0.12],
             children=[part("PupilL", "sphere", "WalkerPupil", [0.12, -0.08, 0.35], [0.5, 0.5, 0.5])]),
        part("EyeR", "sphere", "WalkerEye", [0.21, 0.78, 0.44], [0.26, 0.34, 0.12],
             children=[part("PupilR", "sphere", "WalkerPupil", [-0.12, -0.08, 0.35], [0.5, 0.5, 0.5])]),
        part("BrowL", "box", "WalkerPupil", [-0.2, 1.0, 0.47], [0.32, 0.07, 0.06], [0, 0, -22]),
        part("BrowR", "box", "WalkerPupil", [0.2, 1.0, 0.47], [0.32, 0.07, 0.06], [0, 0, 22]),
        part("FangL", "cone", "WalkerEye", [-0.12, 0.36, 0.52], [0.1, 0.12, 0.1], [180, 0, 0]),
        part("FangR", "cone", "WalkerEye", [0.12, 0.36, 0.52], [0.1, 0.12, 0.1], [180, 0, 0]),
        part("FootL", "sphere", "WalkerFoot", [-0.3, 0.1, 0.05], [0.4, 0.2, 0.58]),
        part("FootR", "sphere", "WalkerFoot", [0.3, 0.1, 0.05], [0.4, 0.2, 0.58]),
    ])


def skull_model():
    return group("Model", [
        part("Cranium", "sphere", "SkullBone", [0, 0.78, -0.02], [1.05, 0.95, 1.05]),
        part("Jaw", "box", "SkullBone", [0, 0.33, 0.12], [0.72, 0.3, 0.66]),
        part("Teeth", "box", "SkullShadow", [0, 0.45, 0.46], [0.6, 0.05, 0.02], cast=False),
        part("SocketL", "sphere", "SkullShadow", [-0.22, 0.8, 0.4], [0.3, 0.32, 0.16],
             children=[part("GlowL", "sphere", "SkullGlow", [0, -0.05, 0.3], [0.4, 0.4, 0.4], cast=False)]),
        part("SocketR", "sphere", "SkullShadow", [0.22, 0.8, 0.4], [0.3, 0.32, 0.16],
             children=[part("GlowR", "sphere", "SkullGlow", [0, -0.05, 0.3], [0.4, 0.4, 0.4], cast=False)]),
        part("Nose", "cone", "SkullShadow", [0, 0.6, 0.5], [0.12, 0.14, 0.06], [180, 0, 0], cast=False),
        part("Crest", "cone", "SkullCrest", [0, 1.32, -0.05], [0.25, 0.35, 0.25]),
        part("FootL", "sphere", "SkullBone", [-0.28, 0.08, 0.05], [0.3, 0.16, 0.42]),
        part("FootR", "sphere", "SkullBone", [0.28, 0.08, 0.05], [0.3, 0.16, 0.42]),
    ])


def bully_model():
    return group("Model", [
        part("Body", "sphere", "BullyHide", [0, 1.0, 0], [1.8, 1.55, 1.6]),
        part("Chest", "sphere", "BullyBelly", [0, 0.85, 0.45], [1.2, 1.0, 0.8]),
        part("Snout", "sphere", "BullySnout", [0, 0.95, 0.78], [0.85, 0.52, 0.42]),
        part("NostrilL", "sphere", "WalkerPupil", [-0.16, 0.98, 0.98], [0.12, 0.14, 0.06], cast=False),
        part("NostrilR", "sphere", "WalkerPupil", [0.16, 0.98, 0.98], [0.12, 0.14, 0.06], cast=False),
        part("Ring", "torus", "BullyGold", [0, 0.74, 0.98], [0.34, 0.34, 0.34], [90, 0, 0]),
        part("EyeL", "sphere", "WalkerEye", [-0.34, 1.42, 0.66], [0.22, 0.26, 0.1],
             children=[part("PupilL", "sphere", "WalkerPupil", [0.1, -0.1, 0.35], [0.5, 0.5, 0.5])]),
        part("EyeR", "sphere", "WalkerEye", [0.34, 1.42, 0.66], [0.22, 0.26, 0.1],
             children=[part("PupilR", "sphere", "WalkerPupil", [-0.1, -0.1, 0.35], [0.5, 0.5, 0.5])]),
        part("BrowL", "box", "WalkerPupil", [-0.33, 1.6, 0.7], [0.36, 0.09, 0.08], [0, 0, -25]),
        part("BrowR", "box", "WalkerPupil", [0.33, 1.6, 0.7], [0.36, 0.09, 0.08], [0, 0, 25]),
        part("HornL", "cone", "BullyHorn", [-0.78, 1.78, 0.2], [0.26, 0.62, 0.26], [0, 0, 40]),
        part("HornR", "cone", "BullyHorn", [0.78, 1.78, 0.2], [0.26, 0.62, 0.26], [0, 0, -40]),
        part("LegL", "box", "BullyHoof", [-0.5, 0.18, 0.1], [0.42, 0.36, 0.5]),
        part("LegR", "box", "BullyHoof", [0.5, 0.18, 0.1], [0.42, 0.36, 0.5]),
    ])


def chaser_model():
    return group("Model", [
        part("Body", "capsule", "ChaserScales", [0, 0.45, -0.1], [0.62, 0.42, 0.62], [90, 0, 0]),
        part("Belly", "capsule", "ChaserBelly", [0, 0.36, -0.05], [0.5, 0.36, 0.46], [90, 0, 0]),
        part("Head", "sphere", "ChaserScales", [0, 0.62, 0.45], [0.64, 0.56, 0.66]),
        part("EyeL", "sphere", "ChaserEye", [-0.19, 0.9, 0.55], [0.26, 0.28, 0.26],
             children=[part("PupilL", "sphere", "WalkerPupil", [0, 0, 0.36], [0.45, 0.6, 0.4])]),
        part("EyeR", "sphere", "ChaserEye", [0.19, 0.9, 0.55], [0.26, 0.28, 0.26],
             children=[part("PupilR", "sphere", "WalkerPupil", [0, 0, 0.36], [0.45, 0.6, 0.4])]),
        part("Tail", "cone", "ChaserScales", [0, 0.42, -0.85], [0.3, 0.7, 0.3], [-80, 0, 0]),
        part("Spines", "cone", "ChaserSpine", [0, 0.78, -0.05], [0.18, 0.25, 0.4]),
        part("LegFL", "capsule", "ChaserBelly", [-0.3, 0.14, 0.25], [0.14, 0.14, 0.14]),
        part("LegFR", "capsule", "ChaserBelly", [0.3, 0.14, 0.25], [0.14, 0.14, 0.14]),
        part("LegBL", "capsule", "ChaserBelly", [-0.3, 0.14, -0.4], [0.14, 0.14, 0.14]),
        part("LegBR", "capsule", "ChaserBelly", [0.3, 0.14, -0.4], [0.14, 0.14, 0.14]),
    ])


def blocker_model():
    return group("Model", [
        group("Drum", [
            part("Barrel", "cylinder", "BlockerDrum", [0, 0, 0], [1.7, 0.55, 1.7], [90, 0, 0]),
            part("BandL", "torus", "BlockerBand", [0, 0, 0.45], [1.78, 1.78, 1.0], [90, 0, 0]),
            part("BandR", "torus", "BlockerBand", [0, 0, -0.45], [1.78, 1.78, 1.0], [90, 0, 0]),
            part("Stud", "box", "BlockerBand", [0, 0.8, 0], [0.3, 0.18, 1.0]),
        ], position=(0, 0.85, 0)),
        group("Face", [
            part("Plate", "cylinder", "BlockerFace", [0, 0, 0], [1.1, 0.04, 1.1], [90, 0, 0], cast=False),
            part("EyeL", "sphere", "WalkerEye", [-0.22, 0.12, 0.04], [0.26, 0.32, 0.1], cast=False,
                 children=[part("PupilL", "sphere", "WalkerPupil", [0, -0.1, 0.3], [0.5, 0.5, 0.5])]),
            part("EyeR", "sphere", "WalkerEye", [0.22, 0.12, 0.04], [0.26, 0.32, 0.1], cast=False,
                 children=[part("PupilR", "sphere", "WalkerPupil", [0, -0.1, 0.3], [0.5, 0.5, 0.5])]),
            part("Mouth", "box", "WalkerPupil", [0, -0.22, 0.04], [0.42, 0.07, 0.04], cast=False),
        ], position=(0, 0.85, 0.58)),
    ])


# ---- prefabs ------------------------------------------------------------------------------------

def basic_enemy(name, model, controller, behaviour, enemy, proximity_radius, extra_children=()):
    return {
        "name": name, "layer": "Enemy",
        "components": [
            kinematic_body(),
            {"type": "Animator", "controller": controller, "applyRootMotion": True},
            sound_source(),
            {"type": "TavoEnemyTurn", "turnTime": TURN_SECONDS, "animateTurn": True, "easingCurve": EASE},
            {"type": "TavoEnemyKnockback", "knockbackAmount": 12, "knockbackAttenuation": 0.85,
             "dropCheck": True, "dropCheckDistance": 0.6, "layerMask": GROUND_MASK,
             "animator": ref("self"), "animationParameter": "hurt",
             "knockbackSoundEffect": {"prefab": "WalkerHitSound"}},
            dict({"type": "TavoBasicEnemyBehaviour", "layerMask": GROUND_MASK, "wallCheckDistance": 1.6,
                  "checkRadius": 0.5, "wallCheckVerticalOffset": 0.6, "maxDropHeight": 0.8}, **behaviour),
            {"type": "TavoEnemyAnimationEventRelay"},
        ],
        "id": "self",
        "children": [model, exclamation(1.55), dizzy_stars(1.3),
                     *touch_and_hurt([1.2, 1.2, 1.2], [0, 0.6, 0], **enemy),
                     proximity(proximity_radius), *extra_children],
    }


def walker_prefab():
    return basic_enemy("Walker", walker_model(), "Walker",
                       {"randomIntervalTurning": True, "turningInterval": [4, 9]},
                       {"isBoppable": True, "hurtByBopping": True, "isStompable": True}, 6.0)


def skull_prefab():
    stomp_zone = {"name": "StompZone", "layer": "PlayerSense", "position": [0, 1, 0], "components": [
        {"type": "SphereCollider", "isTrigger": True, "radius": 3.2},
        {"type": "TavoEnterExitTrigger", "target": [ref("self")], "targetID": [0],
         "onEnterMessage": "DoSkullStomp", "singleEnter": False, "onExitMessage": "", "singleExit": False}]}
    prefab = basic_enemy("Skull", skull_model(), "Skull",
                         {"jumpStrength": 1, "jumpInterval": 2.4, "walkSpeedFactor": 0.8},
                         {"isBoppable": True, "hurtByBopping": True, "isStompable": True, "bopBounce": 34}, 6.0, [stomp_zone])
    return prefab


def bully_prefab():
    return {
        "id": "self", "name": "Bully", "layer": "Enemy",
        "components": [
            {"type": "Rigidbody", "mass": 1, "useGravity": False,
             "constraints": {"freezeRotationX": True, "freezeRotationY": True, "freezeRotationZ": True}},
            {"type": "BoxCollider", "size": [1.6, 1.7, 1.5], "center": [0, 0.85, 0]},
            {"type": "Animator", "controller": "Bully", "applyRootMotion": True},
            sound_source(0.7, 0.8),
            {"type": "TavoBullyBehaviour", "layerMask": GROUND_MASK},
        ],
        "children": [
            bully_model(), exclamation(2.4),
            *touch_and_hurt([2.0, 2.1, 1.9], [0, 1.0, 0], isBoppable=True, isStompable=True,
                            killedByStomping=False, bopBounce=26, triggerOnBop=ref("self"),
                            onBopMessage="GotBopped", triggerOnStomp=ref("self"), onStompMessage="GotStomped"),
            proximity(8.0, 1.2),
            puff("Skid_Effect", 14, "#e8dcc0c0", "#b0a08000", position=(0, 0.15, 0.6)),
        ],
    }


def chaser_prefab():
    return {
        "id": "self", "name": "Chaser", "layer": "Enemy",
        "components": [
            kinematic_body(),
            {"type": "Animator", "controller": "Chaser", "applyRootMotion": True},
            sound_source(0.5, 1.3),
            {"type": "TavoEnemyKnockback", "knockbackAmount": 12, "knockbackAttenuation": 0.85,
             "dropCheck": True, "dropCheckDistance": 0.6, "layerMask": GROUND_MASK,
             "animator": ref("self"), "animationParameter": "stun",
             "knockbackSoundEffect": {"prefab": "WalkerHitSound"}},
            {"type": "TavoChaseBehaviour", "animator": ref("self"), "turnSpeed": 150, "targetYOffset": 0,
             "lockY": True, "wallCheck": True, "wallCheckDistance": 2.5, "wallCheckLayerMask": GROUND_MASK,
             "runningEffect": ref("dust"), "stunnedEffect": ref("stars"), "randomIntervalTurning": True,
             "turnOffsetAmount": 25, "turnIntervalTimeRange": [0.6, 1.4]},
            {"type": "TavoEnemyAnimationEventRelay"},
        ],
        "children": [
            chaser_model(), exclamation(1.35), dizzy_stars(1.2) | {"id": "stars"},
            *touch_and_hurt([1.0, 1.0, 1.6], [0, 0.5, 0], isBoppable=True, hurtByBopping=True, isStompable=True),
            proximity(7.0),
            puff("Dust", 16, "#e8dcc0a0", "#b0a08000", looping=True, rate=18, lifetime=(0.3, 0.5),
                 speed=(0.3, 0.8), size=(0.2, 0.35), position=(0, 0.1, -0.5)) | {"id": "dust"},
        ],
    }


def blocker_prefab():
    enemy = {
        "id": "blocker", "name": "Blocker_Enemy", "layer": "Enemy",
        "components": [
            kinematic_body(),
            {"type": "Animator", "controller": "Blocker", "applyRootMotion": True},
            sound_source(0.6, 0.9),
            {"type": "TavoEnemyKnockback", "knockbackAmount": 0, "facePlayer": False,
             "animator": ref("blocker"), "animationParameter": "knockback"},
            {"type": "TavoAnimationEventRelay", "sendEventUpward": True},
            {"type": "TavoEnemyAnimationEventRelay"},
        ],
        "children": [
            blocker_model(),
            *touch_and_hurt([1.9, 1.9, 1.5], [0, 0.9, 0], isBoppable=True, hurtByBopping=True, isStompable=True,
                            bopBounce=32),
        ],
    }
    return {
        "name": "Blocker",
        "components": [{"type": "TavoBlockerBehaviour", "rollEffectRight": ref("rollRight"),
                        "rollEffectLeft": ref("rollLeft"), "jumpEffect": ref("jumpPuff"),
                        "landEffect": ref("landPuff")}],
        "children": [
            enemy,
            puff("RollRight", 10, "#dfe8ffc0", "#8090b000", position=(-0.9, 0.15, 0)) | {"id": "rollRight"},
            puff("RollLeft", 10, "#dfe8ffc0", "#8090b000", position=(0.9, 0.15, 0)) | {"id": "rollLeft"},
            puff("JumpPuff", 12, "#ffffffc0", "#c0c8e000", position=(0, 0.1, 0)) | {"id": "jumpPuff"},
            puff("LandPuff", 18, "#ffffffd0", "#c0c8e000", radius=0.9, position=(0, 0.1, 0)) | {"id": "landPuff"},
        ],
    }


# ---- animators ----------------------------------------------------------------------------------

def params(floats=(), bools=(), ints=(), trig=()):
    out = [{"name": n, "type": "float", "default": d} for n, d in floats]
    out += [{"name": n, "type": "bool", "default": bool(d)} for n, d in bools]
    out += [{"name": n, "type": "int"} for n in ints]
    out += [{"name": n, "type": "trigger"} for n in trig]
    return out


def when(frm, to, parameter, mode="If", threshold=None, duration=0.08, self_too=False):
    cond = {"parameter": parameter, "mode": mode}
    if threshold is not None:
        cond["threshold"] = threshold
    t = {"from": frm, "to": to, "duration": duration, "conditions": [cond]}
    if frm == "AnyState":
        t["canTransitionToSelf"] = self_too
    return t


def after(frm, to, exit_time=1.0, duration=0.1):
    return {"from": frm, "to": to, "hasExitTime": True, "exitTime": exit_time, "duration": duration}


def state(name, clip, **kw):
    s = {"name": name, "clip": clip}
    s.update(kw)
    return s


def walker_controller(prefix, hops):
    states = [state("walk", f"{prefix}_Walk", speedParameter="walkSpeed"),
              state("idle", f"{prefix}_Idle"), state("turn", f"{prefix}_Turn"),
              state("spotted", f"{prefix}_Spotted"), state("run", f"{prefix}_Run"),
              state("dizzy", f"{prefix}_Dizzy"), state("skid", f"{prefix}_Skid"),
              state("hurt", f"{prefix}_Hurt"), state("death", f"{prefix}_Death")]
    transitions = [
        when("AnyState", "death", "death"),
        when("AnyState", "hurt", "hurt", self_too=True),
        when("walk", "turn", "turn"), when("idle", "turn", "turn"),
        when("walk", "spotted", "spotPlayer"), when("idle", "spotted", "spotPlayer"),
        when("run", "dizzy", "knockDown"), when("run", "skid", "skidStop"),
        after("turn", "walk"), after("spotted", "run", duration=0.05), after("run", "skid", 6.0),
        after("dizzy", "idle"), after("skid", "idle"), after("idle", "walk", 1.5), after("hurt", "walk"),
    ]
    if hops:
        states += [state("jump", f"{prefix}_Jump"), state("stomp", f"{prefix}_Stomp")]
        transitions += [when("walk", "jump", "jump"), after("jump", "walk", duration=0.05)]
        transitions += [when(s, "stomp", "stomp") for s in ("walk", "idle", "run")]
        transitions += [after("stomp", "walk")]
    return controller(params(floats=[("walkSpeed", 1)],
                             trig=["turn", "spotPlayer", "knockDown", "skidStop", "stomp", "jump", "hurt",
                                   "death"]), "walk", states, transitions)


def bully_controller():
    states = [state("idle", "Bully_Idle"), state("turn", "Bully_Turn"), state("run", "Bully_Run"),
              state("skid", "Bully_Skid"), state("bopped", "Bully_Bopped"), state("stomped", "Bully_Stomped"),
              state("knockback", "Bully_Knockback"), state("teeter", "Bully_Teeter"),
              state("fall", "Bully_Fall"), state("death", "Bully_Stomped")]
    transitions = [
        when("AnyState", "death", "death"),
        when("AnyState", "fall", "longFall"),
        when("AnyState", "stomped", "stomped", self_too=True),
        when("AnyState", "bopped", "bopped", self_too=True),
        when("AnyState", "knockback", "knockback", self_too=True),
        when("AnyState", "teeter", "teeter"),
        when("idle", "run", "running"), when("turn", "run", "running"),
        when("idle", "turn", "turn", "NotEqual", 0), when("turn", "idle", "turn", "Equals", 0),
        when("run", "skid", "running", "IfNot"),
        after("skid", "idle"), after("bopped", "idle"), after("stomped", "idle"), after("knockback", "idle"),
        after("teeter", "idle"), when("fall", "idle", "grounded"),
    ]
    return controller(params(bools=[("running", 0), ("grounded", 1)], ints=["turn"],
                             trig=["bopped", "stomped", "knockback", "teeter", "longFall", "hurt", "death"]),
                      "idle", states, transitions)


def chaser_controller():
    states = [state("idle", "Chaser_Idle"), state("surprise", "Chaser_Surprise"),
              state("running", "Chaser_Running"), state("stunned", "Chaser_Stunned"),
              state("hurt", "Chaser_Hurt"), state("death", "Chaser_Death")]
    transitions = [
        when("AnyState", "death", "death"),
        when("AnyState", "hurt", "hurt", self_too=True),
        when("AnyState", "stunned", "stun"),
        when("idle", "surprise", "spotPlayer"),
        {"from": "surprise", "to": "running", "hasExitTime": True, "exitTime": 1.0, "duration": 0.05,
         "conditions": [{"parameter": "running", "mode": "If"}]},
        {"from": "surprise", "to": "idle", "hasExitTime": True, "exitTime": 1.0, "duration": 0.1,
         "conditions": [{"parameter": "running", "mode": "IfNot"}]},
        when("running", "idle", "running", "IfNot", duration=0.15),
        after("stunned", "idle"), after("hurt", "idle"),
    ]
    return controller(params(bools=[("running", 0)], trig=["spotPlayer", "stun", "hurt", "death"]),
                      "idle", states, transitions)


def blocker_controller():
    states = [state("Blocker_Idle", "Blocker_Idle"), state("Blocker_Roll_Right", "Blocker_RollRight"),
              state("Blocker_Roll_Left", "Blocker_RollLeft"), state("Blocker_Stop_Right", "Blocker_StopRight"),
              state("Blocker_Stop_Left", "Blocker_StopLeft"), state("Blocker_Jump", "Blocker_Jump"),
              state("Blocker_Knockback", "Blocker_Knockback"), state("death", "Blocker_Knockback")]
    resting = ("Blocker_Idle", "Blocker_Stop_Right", "Blocker_Stop_Left")
    transitions = [when("AnyState", "death", "death"),
                   when("AnyState", "Blocker_Knockback", "knockback", self_too=True)]
    for s in resting:
        transitions += [when(s, "Blocker_Jump", "jump"),
                        when(s, "Blocker_Roll_Right", "rollDirection", "Equals", 1),
                        when(s, "Blocker_Roll_Left", "rollDirection", "Equals", -1)]
    transitions += [
        when("Blocker_Roll_Right", "Blocker_Stop_Right", "rollDirection", "NotEqual", 1),
        when("Blocker_Roll_Left", "Blocker_Stop_Left", "rollDirection", "NotEqual", -1),
        after("Blocker_Stop_Right", "Blocker_Idle"), after("Blocker_Stop_Left", "Blocker_Idle"),
        after("Blocker_Jump", "Blocker_Idle", duration=0.05), after("Blocker_Knockback", "Blocker_Idle"),
    ]
    return controller(params(ints=["rollDirection"], trig=["jump", "knockback", "hurt", "death"]),
                      "Blocker_Idle", states, transitions)


# ---- clips --------------------------------------------------------------------------------------

def keys(path, prop, points, linear=False):
    c = {"path": path, "property": prop, "keys": [list(p) for p in points]}
    if linear:
        c["tangents"] = "linear"
    return c


def still(path, prop, value):
    return keys(path, prop, [(0, value)])


def step(path, prop, points):
    """Holds each value until the next key."""
    return keys(path, prop, [(t, val, "inf", "inf") for t, val in points])


def advance(speed, length):
    """Root motion: the body moves forward at `speed` over the clip."""
    return keys("", "localPosition.z", [(0, 0), (length, speed * length)], linear=True)


def settle(*extra):
    """The figure back in its rest pose; every clip of a figure keys the same parts, so none is left
    where another clip put it."""
    base = [still("Model", "localPosition.y", 0), still("Model", "localEulerAngles.x", 0),
            still("Model", "localEulerAngles.z", 0), still("Model", "localScale.x", 1),
            still("Model", "localScale.y", 1), still("Model", "localScale.z", 1)]
    touched = {(c["path"], c["property"]) for c in extra}
    return [c for c in base if (c["path"], c["property"]) not in touched] + list(extra)


def marks(spotted=0, stars=0):
    return [step("Spotted", "active", [(0, spotted)]), step("Stars", "active", [(0, stars)])]


def sound_event(time, clip):
    return {"time": time, "function": "PlayOneShot", "string": clip}


def walker_clips(prefix, feet_swing=0.16):
    walk_len = 0.8
    run_len = 0.4
    feet = lambda length, swing: [
        keys("Model/FootL", "localPosition.z", [(0, swing), (length / 2, -swing), (length, swing)]),
        keys("Model/FootR", "localPosition.z", [(0, -swing), (length / 2, swing), (length, -swing)])]
    rest_feet = [still("Model/FootL", "localPosition.z", 0.05), still("Model/FootR", "localPosition.z", 0.05)]
    return {
        "Walk": {"length": walk_len, "wrapMode": "loop", "curves": [
            advance(WALK_SPEED, walk_len), *marks(),
            *settle(keys("Model", "localPosition.y", [(0, 0), (0.2, 0.08), (0.4, 0), (0.6, 0.08), (0.8, 0)]),
                    keys("Model", "localEulerAngles.z", [(0, -5), (0.4, 5), (0.8, -5)])),
            *feet(walk_len, feet_swing)],
            "events": [sound_event(0.2, STEP_SOUND), sound_event(0.6, STEP_SOUND)]},
        "Idle": {"length": 1.0, "wrapMode": "loop", "curves": [
            *marks(), *settle(keys("Model", "localScale.y", [(0, 1), (0.5, 0.94), (1, 1)]),
                              keys("Model", "localScale.x", [(0, 1), (0.5, 1.04), (1, 1)])), *rest_feet]},
        "Turn": {"length": TURN_SECONDS, "curves": [
            *marks(), *settle(keys("Model", "localPosition.y", [(0, 0), (0.2, 0.22), (TURN_SECONDS, 0)])),
            *rest_feet],
            "events": [{"time": 0, "function": "TurnNow"}]},
        "Spotted": {"length": 0.6, "curves": [
            *marks(spotted=1),
            keys("Spotted", "localScale.y", [(0, 0.2), (0.12, 1.3), (0.25, 1)]),
            keys("Spotted", "localScale.x", [(0, 0.2), (0.12, 1.3), (0.25, 1)]),
            *settle(keys("Model", "localPosition.y", [(0, 0), (0.15, 0.45), (0.32, 0)]),
                    keys("Model", "localScale.y", [(0, 1), (0.32, 1), (0.4, 0.8), (0.6, 1)])), *rest_feet],
            "events": [sound_event(0, SPOTTED_SOUND)]},
        "Run": {"length": run_len, "wrapMode": "loop", "curves": [
            advance(RUN_SPEED, run_len), *marks(),
            *settle(still("Model", "localEulerAngles.x", 14),
                    keys("Model", "localPosition.y", [(0, 0), (0.1, 0.12), (0.2, 0), (0.3, 0.12), (0.4, 0)])),
            *feet(run_len, feet_swing * 1.8)],
            "events": [sound_event(0.1, STEP_SOUND), sound_event(0.3, STEP_SOUND)]},
        "Dizzy": {"length": 1.8, "curves": [
            *marks(stars=1),
            keys("Stars", "localEulerAngles.y", [(0, 0), (1.8, 720)], linear=True),
            *settle(keys("Model", "localEulerAngles.x", [(0, 0), (0.15, -70), (1.4, -70), (1.8, 0)]),
                    keys("Model", "localPosition.y", [(0, 0), (0.15, 0.25), (1.4, 0.25), (1.8, 0)])),
            *rest_feet],
            "events": [sound_event(0, HIT_SOUND)]},
        "Skid": {"length": 0.5, "curves": [
            keys("", "localPosition.z", [(0, 0, RUN_SPEED, RUN_SPEED), (0.5, 1.2, 0, 0)]), *marks(),
            *settle(still("Model", "localEulerAngles.x", -16)), *rest_feet]},
        "Hurt": {"length": 0.4, "curves": [
            *marks(), *settle(keys("Model", "localScale.y", [(0, 1), (0.08, 0.6), (0.4, 1)]),
                              keys("Model", "localScale.x", [(0, 1), (0.08, 1.3), (0.4, 1)]),
                              keys("Model", "localScale.z", [(0, 1), (0.08, 1.3), (0.4, 1)])), *rest_feet],
            "events": [sound_event(0, HIT_SOUND)]},
        "Death": {"length": 0.45, "wrapMode": "clampForever", "curves": [
            *marks(stars=1), *settle(keys("Model", "localScale.y", [(0, 1), (0.1, 0.25)]),
                                     keys("Model", "localScale.x", [(0, 1), (0.1, 1.5)]),
                                     keys("Model", "localScale.z", [(0, 1), (0.1, 1.5)])), *rest_feet],
            "events": [{"time": 0.45, "function": "Kill"}]},
        "Jump": {"length": 0.6, "curves": [
            advance(WALK_SPEED, 0.6), *marks(),
            *settle(keys("Model", "localPosition.y", [(0, 0, 0, 4), (0.3, 0.7, 0, 0), (0.6, 0, -4, 0)]),
                    keys("Model", "localScale.y", [(0, 0.8), (0.1, 1.15), (0.5, 1.0), (0.6, 0.8)])), *rest_feet]},
        "Stomp": {"length": 1.0, "curves": [
            *marks(),
            *settle(keys("Model", "localPosition.y", [(0, 0, 0, 6), (0.35, 1.6, 0, 0), (0.5, 0, -14, 0), (1, 0)]),
                    keys("Model", "localScale.y", [(0, 1), (0.5, 1), (0.56, 0.55), (0.8, 1)]),
                    keys("Model", "localScale.x", [(0, 1), (0.5, 1), (0.56, 1.35), (0.8, 1)])), *rest_feet],
            "events": [{"time": 0.5, "function": "StompLand"}, sound_event(0.5, BULLY_STEP_SOUND)]},
    }


def bully_clips():
    run_len = 0.6
    legs_walk = lambda length, swing: [
        keys("Model/LegL", "localPosition.z", [(0, swing), (length / 2, -swing), (length, swing)]),
        keys("Model/LegR", "localPosition.z", [(0, -swing), (length / 2, swing), (length, -swing)])]
    rest = [still("Model/LegL", "localPosition.z", 0.1), still("Model/LegR", "localPosition.z", 0.1),
            step("Spotted", "active", [(0, 0)])]
    return {
        "Idle": {"length": 1.4, "wrapMode": "loop", "curves": [
            *rest, *settle(keys("Model", "localScale.y", [(0, 1), (0.7, 0.96), (1.4, 1)]))]},
        # Stamps round on the spot; each stamp turns it a little toward her.
        "Turn": {"length": 0.5, "wrapMode": "loop", "curves": [
            *settle(keys("Model", "localPosition.y", [(0, 0), (0.12, 0.1), (0.25, 0), (0.37, 0.1), (0.5, 0)])),
            *legs_walk(0.5, 0.12), step("Spotted", "active", [(0, 0)])],
            "events": [{"time": t, "function": "TurnTowardPlayer", "float": 14.0} for t in (0.06, 0.19, 0.31, 0.44)]
            + [{"time": 0.25, "function": "PlayStepEffect", "float": 0.5}]},
        "Run": {"length": run_len, "wrapMode": "loop", "curves": [
            advance(BULLY_RUN_SPEED, run_len), step("Spotted", "active", [(0, 1), (0.3, 0)]),
            *settle(still("Model", "localEulerAngles.x", 12),
                    keys("Model", "localPosition.y", [(0, 0), (0.15, 0.15), (0.3, 0), (0.45, 0.15), (0.6, 0)])),
            *legs_walk(run_len, 0.3)],
            "events": [{"time": 0.15, "function": "PlayStepEffect", "float": -0.5},
                       {"time": 0.45, "function": "PlayStepEffect", "float": 0.5},
                       sound_event(0.15, BULLY_STEP_SOUND), sound_event(0.45, BULLY_STEP_SOUND)]},
        "Skid": {"length": 0.5, "curves": [
            keys("", "localPosition.z", [(0, 0, 1.6, 1.6), (0.5, 0.4, 0, 0)]), *rest,
            *settle(still("Model", "localEulerAngles.x", -14))],
            "events": [{"time": 0, "function": "PlaySkidEffect"}]},
        "Bopped": {"length": 0.6, "curves": [
            *rest, *settle(keys("Model", "localScale.y", [(0, 1), (0.08, 0.7), (0.6, 1)]),
                           keys("Model", "localScale.x", [(0, 1), (0.08, 1.2), (0.6, 1)]),
                           keys("Model", "localEulerAngles.x", [(0, 0), (0.1, -12), (0.6, 0)]))],
            "events": [sound_event(0, HIT_SOUND)]},
        "Stomped": {"length": 1.0, "curves": [
            *rest, *settle(keys("Model", "localScale.y", [(0, 1), (0.08, 0.45), (0.7, 0.45), (1.0, 1)]),
                           keys("Model", "localScale.x", [(0, 1), (0.08, 1.35), (0.7, 1.35), (1.0, 1)]),
                           keys("Model", "localScale.z", [(0, 1), (0.08, 1.35), (0.7, 1.35), (1.0, 1)]))],
            "events": [sound_event(0, HIT_SOUND), {"time": 0, "function": "PlaySkidEffect"}]},
        "Knockback": {"length": 0.6, "curves": [
            *rest, *settle(keys("Model", "localEulerAngles.x", [(0, 0), (0.1, -20), (0.6, 0)]))],
            "events": [sound_event(0, HIT_SOUND), {"time": 0, "function": "PlaySkidEffect"}]},
        "Teeter": {"length": 0.8, "curves": [
            *rest, *settle(keys("Model", "localEulerAngles.x", [(0, 0), (0.2, -18), (0.4, -6), (0.6, -18), (0.8, 0)]))]},
        "Fall": {"length": 0.6, "wrapMode": "loop", "curves": [
            *rest, *settle(keys("Model", "localEulerAngles.z", [(0, -8), (0.3, 8), (0.6, -8)]))]},
    }


def chaser_clips():
    run_len = 0.3
    legs = lambda length, swing: [
        keys(f"Model/Leg{n}", "localPosition.z",
             [(0, base + s * swing), (length / 2, base - s * swing), (length, base + s * swing)])
        for n, base, s in (("FL", 0.25, 1), ("FR", 0.25, -1), ("BL", -0.4, -1), ("BR", -0.4, 1))]
    rest = [still(f"Model/Leg{n}", "localPosition.z", base)
            for n, base in (("FL", 0.25), ("FR", 0.25), ("BL", -0.4), ("BR", -0.4))]
    return {
        "Idle": {"length": 1.2, "wrapMode": "loop", "curves": [
            *marks(), *rest, keys("Model/Tail", "localEulerAngles.y", [(0, -15), (0.6, 15), (1.2, -15)]),
            *settle(keys("Model", "localScale.y", [(0, 1), (0.6, 0.95), (1.2, 1)]))]},
        "Surprise": {"length": 0.55, "curves": [
            *marks(spotted=1), *rest, still("Model/Tail", "localEulerAngles.y", 0),
            keys("Spotted", "localScale.y", [(0, 0.2), (0.1, 1.3), (0.2, 1)]),
            keys("Spotted", "localScale.x", [(0, 0.2), (0.1, 1.3), (0.2, 1)]),
            *settle(keys("Model", "localPosition.y", [(0, 0), (0.14, 0.55), (0.3, 0)]))],
            "events": [sound_event(0, SPOTTED_SOUND)]},
        "Running": {"length": run_len, "wrapMode": "loop", "curves": [
            advance(CHASER_RUN_SPEED, run_len), *marks(), *legs(run_len, 0.18),
            keys("Model/Tail", "localEulerAngles.y", [(0, -25), (0.15, 25), (0.3, -25)]),
            *settle(still("Model", "localEulerAngles.x", 8),
                    keys("Model", "localPosition.y", [(0, 0), (0.075, 0.08), (0.15, 0), (0.225, 0.08), (0.3, 0)]))],
            "events": [sound_event(0.05, STEP_SOUND)]},
        "Stunned": {"length": 1.6, "curves": [
            *marks(), *rest, still("Model/Tail", "localEulerAngles.y", 0),
            *settle(keys("Model", "localEulerAngles.z", [(0, 0), (0.2, 160), (1.3, 160), (1.6, 0)]),
                    keys("Model", "localPosition.y", [(0, 0), (0.2, 0.55), (1.3, 0.55), (1.6, 0)]))],
            "events": [sound_event(0, HIT_SOUND)]},
        "Hurt": {"length": 0.4, "curves": [
            *marks(), *rest, still("Model/Tail", "localEulerAngles.y", 0),
            *settle(keys("Model", "localScale.y", [(0, 1), (0.08, 0.6), (0.4, 1)]))],
            "events": [sound_event(0, HIT_SOUND)]},
        "Death": {"length": 0.4, "wrapMode": "clampForever", "curves": [
            *marks(stars=1), *rest, still("Model/Tail", "localEulerAngles.y", 0),
            *settle(keys("Model", "localScale.y", [(0, 1), (0.1, 0.3)]))],
            "events": [{"time": 0.4, "function": "Kill"}]},
    }


def blocker_clips():
    roll_len = 0.5
    face = [still("Model/Face", "localPosition.y", 0.85)]
    spin = lambda sign: keys("Model/Drum", "localEulerAngles.z", [(0, 0), (roll_len, sign * 360)], linear=True)
    sideways = lambda sign: keys("", "localPosition.x", [(0, 0), (roll_len, sign * BLOCKER_ROLL_SPEED * roll_len)],
                                 linear=True)
    stop = lambda sign: keys("", "localPosition.x", [(0, 0, sign * BLOCKER_ROLL_SPEED, sign * BLOCKER_ROLL_SPEED),
                                                      (0.3, sign * 0.5, 0, 0)])
    return {
        "Idle": {"length": 1.0, "wrapMode": "loop", "curves": [
            *face, still("Model/Drum", "localEulerAngles.z", 0),
            *settle(keys("Model", "localScale.y", [(0, 1), (0.5, 0.96), (1, 1)]))]},
        "RollRight": {"length": roll_len, "wrapMode": "loop", "curves": [
            sideways(1), spin(-1), *face, *settle(still("Model", "localEulerAngles.z", -6))],
            "events": [{"time": 0, "function": "SendEvent", "string": "PlayRollEffectRight"},
                       sound_event(0, STEP_SOUND)]},
        "RollLeft": {"length": roll_len, "wrapMode": "loop", "curves": [
            sideways(-1), spin(1), *face, *settle(still("Model", "localEulerAngles.z", 6))],
            "events": [{"time": 0, "function": "SendEvent", "string": "PlayRollEffectLeft"},
                       sound_event(0, STEP_SOUND)]},
        "StopRight": {"length": 0.3, "curves": [
            stop(1), *face, keys("Model/Drum", "localEulerAngles.z", [(0, 0), (0.3, -60)]),
            *settle(keys("Model", "localEulerAngles.z", [(0, -6), (0.15, 8), (0.3, 0)]))]},
        "StopLeft": {"length": 0.3, "curves": [
            stop(-1), *face, keys("Model/Drum", "localEulerAngles.z", [(0, 0), (0.3, 60)]),
            *settle(keys("Model", "localEulerAngles.z", [(0, 6), (0.15, -8), (0.3, 0)]))]},
        "Jump": {"length": 0.7, "curves": [
            *face, still("Model/Drum", "localEulerAngles.z", 0),
            *settle(keys("Model", "localPosition.y", [(0, 0, 0, 7), (0.35, 1.4, 0, 0), (0.7, 0, -7, 0)]),
                    keys("Model", "localScale.y", [(0, 0.8), (0.1, 1.1), (0.6, 1), (0.7, 0.8)]))],
            "events": [{"time": 0, "function": "SendEvent", "string": "PlayJumpEffect"},
                       {"time": 0.7, "function": "SendEvent", "string": "PlayLandEffect"},
                       sound_event(0.7, BULLY_STEP_SOUND)]},
        "Knockback": {"length": 0.5, "curves": [
            *face, still("Model/Drum", "localEulerAngles.z", 0),
            *settle(keys("Model", "localScale.y", [(0, 1), (0.08, 0.7), (0.5, 1)]),
                    keys("Model", "localScale.x", [(0, 1), (0.08, 1.2), (0.5, 1)]))],
            "events": [sound_event(0, HIT_SOUND)]},
    }


MATERIALS = {
    "WalkerBody": {"color": "#b5652e", "lit": True, "rim": 0.35},
    "WalkerBelly": {"color": "#e8b27a", "lit": True},
    "WalkerFoot": {"color": "#4a2a18", "lit": True},
    "WalkerEye": {"color": "#fbfbf4", "lit": False},
    "WalkerPupil": {"color": "#16121c", "lit": True},
    "WalkerMark": {"color": "#ffd21e", "lit": False},
    "SkullBone": {"color": "#ece6d2", "lit": True, "rim": 0.4},
    "SkullShadow": {"color": "#241a30", "lit": False},
    "SkullGlow": {"color": "#ff4a6a", "lit": False},
    "SkullCrest": {"color": "#8a3fd0", "lit": True},
    "BullyHide": {"color": "#b32a3a", "lit": True, "rim": 0.3},
    "BullyBelly": {"color": "#d96a60", "lit": True},
    "BullySnout": {"color": "#f0a0a0", "lit": True},
    "BullyHorn": {"color": "#f2e6c4", "lit": True},
    "BullyHoof": {"color": "#3a2020", "lit": True},
    "BullyGold": {"color": "#f0c030", "lit": True, "rim": 0.6},
    "ChaserScales": {"color": "#3fb84f", "lit": True, "rim": 0.35},
    "ChaserBelly": {"color": "#c8ec8a", "lit": True},
    "ChaserEye": {"color": "#fff6a0", "lit": False},
    "ChaserSpine": {"color": "#f07a2a", "lit": True},
    "BlockerDrum": {"color": "#3c6ee0", "lit": True, "rim": 0.35},
    "BlockerBand": {"color": "#f2c23a", "lit": True},
    "BlockerFace": {"color": "#dfe8ff", "lit": True},
}


# ---- the yard -----------------------------------------------------------------------------------

# The enemy yards' signs are a little wider, for their longer hints.
sign = functools.partial(yard_kit.sign, width=4.2)

def pen(name, cx, cz, width, depth, height=0.6, gap=0.0):
    """Low walls the enemies turn at and the heroine hops over; `gap` leaves an opening in the
    south wall."""
    hw, hd, t = width / 2, depth / 2, 0.4
    walls = [block(f"{name}N", [cx, height / 2, cz + hd], [width + t, height, t], "StageWall"),
             block(f"{name}W", [cx - hw, height / 2, cz], [t, height, depth], "StageWall"),
             block(f"{name}E", [cx + hw, height / 2, cz], [t, height, depth], "StageWall")]
    if gap > 0:
        side = (width - gap) / 2
        walls += [block(f"{name}SW", [cx - hw + side / 2, height / 2, cz - hd], [side + t, height, t], "StageWall"),
                  block(f"{name}SE", [cx + hw - side / 2, height / 2, cz - hd], [side + t, height, t], "StageWall")]
    else:
        walls.append(block(f"{name}S", [cx, height / 2, cz - hd], [width + t, height, t], "StageWall"))
    return walls


def enemy(prefab, name, position, yaw=0, overrides=None):
    obj = {"prefab": prefab, "name": name, "position": v(position)}
    if yaw:
        obj["rotation"] = [0, yaw, 0]
    if overrides:
        obj["overrides"] = overrides
    return obj


def scene():
    objects = [sun()] + heroine([0, 0, 0]) + lawn_with_path(34, 46, 84, 70)
    # Walkers: a pen with two (one charges), and one alone on a raised 6 x 6 platform it never
    # walks off.
    objects += [sign("WalkerSign", -2.6, 4.5, "WALKERS", "bop or stomp them"),
                *pen("WalkerPen", -8, 11, 9, 9),
                enemy("Walker", "Walker", [-9, 0, 9], 60),
                enemy("Walker", "WalkerCharger", [-7, 0, 13], 200, [
                    {"component": "TavoBasicEnemyBehaviour", "fields": {"rushPlayer": True}}]),
                block("WalkerPlatform", [7.5, 0.5, 11], [6, 1, 6], "StagePlatform"),
                enemy("Walker", "WalkerOnPlatform", [7.5, 1, 11], 30)]
    # The skull hops about its pen and slams the ground when she comes near.
    objects += [sign("SkullSign", -2.6, 20.5, "SKULL", "it slams when you come near"),
                *pen("SkullPen", -8, 26, 9, 8),
                enemy("Skull", "Skull", [-8, 0, 26], 90)]
    # The bully on a raised yard: shove it off with bops, stomps and ground pounds.
    objects += [sign("BullySign", 2.6, 20.5, "BULLY", "push it off the edge"),
                block("BullyYard", [8, 0.5, 27], [9, 1, 9], "StagePlatform"),
                enemy("Bully", "Bully", [8, 1, 28], 180)]
    # The chaser in a walled pen with a way in from the path.
    objects += [sign("ChaserSign", -2.6, 36.5, "CHASER", "it runs after you"),
                *pen("ChaserPen", 0, 45, 14, 12, height=1.2, gap=3.0),
                enemy("Chaser", "Chaser", [2, 0, 47], 180)]
    # The blocker guards a corridor; walking into the corridor wakes it.
    objects += [sign("BlockerSign", 2.8, 53, "BLOCKER", "it rolls into your way"),
                block("CorridorW", [-4.2, 1, 62], [0.4, 2, 12], "StageWall"),
                block("CorridorE", [4.2, 1, 62], [0.4, 2, 12], "StageWall"),
                {"id": "blockerZone", "name": "BlockerZone", "layer": "Trigger", "position": [0, 1, 61],
                 "components": [{"type": "BoxCollider", "isTrigger": True, "size": [8, 2.5, 14]},
                                {"type": "TavoEnterExitTrigger", "target": [ref("blocker")], "targetID": [40],
                                 "singleEnter": False, "singleExit": False, "onExitMessage": "OnDeactivate"}]},
                {"id": "blocker", "prefab": "Blocker", "name": "Blocker", "position": [0, 0, 64],
                 "rotation": [0, 180, 0],
                 "overrides": [{"component": "TavoBlockerBehaviour", "fields": {"triggerID": 40}}]}]
    return {
        "comment": "Written by tools/content/make_enemy_stage.py; edit the script, not this file.",
        "settings": scenery.SKY,
        "objects": level_services() + objects + scenery.border(0, 34, 23, 42) + scenery.backdrop(0, 34),
    }


def main():
    # The sound a knockback copies onto each enemy it pushes.
    hit_sound = sound_object("WalkerHitSound", HIT_SOUND, 0.5, 1.2)
    prefabs = {"WalkerHitSound": hit_sound, "Walker": walker_prefab(), "Skull": skull_prefab(), "Bully": bully_prefab(),
               "Chaser": chaser_prefab(), "Blocker": blocker_prefab()}
    animators = {"Walker": walker_controller("Walker", False), "Skull": walker_controller("Skull", True),
                 "Bully": bully_controller(), "Chaser": chaser_controller(), "Blocker": blocker_controller()}
    walker = {k: c for k, c in walker_clips("Walker").items() if k not in ("Jump", "Stomp")}
    clips = {"Walker": walker, "Skull": walker_clips("Skull", 0.1), "Bully": bully_clips(),
             "Chaser": chaser_clips(), "Blocker": blocker_clips()}
    write_all(prefabs, animators, clips, MATERIALS, "EnemyStage", scene())


def write_all(prefabs, animators, clips, materials, scene_name, scene_doc):
    """An enemy set's files: clips by owner (written <owner>_<clip>), then its yard."""
    write_each("prefabs", prefabs)
    write_each("animators", animators)
    write_each("clips", {f"{owner}_{name}": clip for owner, owned in clips.items() for name, clip in owned.items()})
    write_each("materials", materials)
    write_each("scenes", {scene_name: scene_doc})


if __name__ == "__main__":
    main()
