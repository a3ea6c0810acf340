#!/usr/bin/env python3
"""Writes the flying and ranged enemies, the hazards, and the yard that shows them off:

  content/prefabs/{Bee,StompBee,Moth,Cannon,Cannonball,Thrower,ThrowerRock,Bomb,Shockwave,
                   Spikes,Blowtorch}.json                       the pieces, built from primitives
  content/animators/{Bee,StompBee,Moth,Cannon,Thrower}.json     their state machines
  content/clips/{Bee,StompBee,Moth,Cannon,Thrower}_*.json       their animations
  content/materials/Stage2*.json                                their colours
  content/scenes/EnemyStage2.json                               the yard

Each reads at a glance as what it does:
  Bee        a striped bee that buzzes about its meadow and dives at her when she comes close
  StompBee   a big, flat-bottomed bee that hangs over the path and drops when she walks under it
  Moth       a violet moth that flutters about a box of air, keeping level
  Cannon     a squat barrel on a turret that turns to her and fires slow balls, with a wind-up glow
  Thrower    a goblin on posts that throws rocks at her and hops from post to post
  Bomb       a black bomb with a sparkling fuse that blinks red faster and faster, then blows up
  Shockwave  a square ring of dust that spreads from a thumping stone
  Spikes     a plate whose spikes poke up as a warning, shoot up, and retract
  Blowtorch  a nozzle in a wall that sputters, then breathes fire across the path
  Beat blocks  steps that turn solid and ghostly in time with the music
  Flood      water that rises up a shaft after her

The yard: the heroine starts at the origin facing +Z; a path runs north past a station per piece,
each with a sign. Numbers shared by two files live here once: edit this script, not the JSON.
"""
import math

import scenery
from make_enemy_stage import (GROUND_MASK, after, enemy, group, keys, params, part, proximity, puff, sign,
                              sound_object, state, still, when, write_all)
from yard_kit import block, controller, heroine, lawn_with_path, level_services, ref, sun, v, visual

BUZZ_SOUND = "sounds/bee_buzz.wav"
THUD_SOUND = "sounds/thud.wav"
SHOT_SOUND = "sounds/cannon_shot.wav"
BEEP_SOUND = "sounds/bomb_beep.wav"
FUSE_SOUND = "sounds/fuse_hiss.wav"
POKE_SOUND = "sounds/spike_poke.wav"
TORCH_SOUND = "sounds/torch_roar.wav"
THROW_SOUND = "sounds/throw_whoosh.wav"
BEAT_MUSIC = "music/music_beat.ogg"
# The beat song: 8 bars of 4 beats at 96 bpm. A block changes every bar (2.5 s), each a beat after
# the one before it.
BEAT_BARS = 8
BEAT_BEATS_PER_BAR = 4

DIVE_SPEED = 7.0
# The stomping bee hangs this high over the ground and climbs back by as much after a pound.
STOMP_BEE_HOVER = 3.4
STOMP_BEE_DROP_SPEED = 12.0
# The drop sees the ground during one physics step and stops on the next, so it ends on average a
# step and a half of fall below the surface; the climb back makes up for it.
STOMP_BEE_SINK = 1.5 * 0.02 * STOMP_BEE_DROP_SPEED
SHOCKWAVE_SECONDS = 2.0
SHOCKWAVE_START = 0.5
SHOCKWAVE_END = 5.0
# Throws leave the hand pitched up this much; the impulse curve below is worked out for it.
THROW_PITCH = 40.0

MATERIALS = {
    "Stage2BeeBody": {"color": "#f5c518", "lit": True, "rim": 0.35},
    "Stage2BeeStripe": {"color": "#2a2018", "lit": True},
    "Stage2Wing": {"color": "#e8f6ffa0", "lit": False, "blend": "transparent"},
    "Stage2Sting": {"color": "#3a2a20", "lit": True},
    "Stage2MothBody": {"color": "#8a5ad0", "lit": True, "rim": 0.4},
    "Stage2MothWing": {"color": "#d0b0ff", "lit": True, "rim": 0.3},
    "Stage2Eye": {"color": "#fbfbf4", "lit": False},
    "Stage2Pupil": {"color": "#16121c", "lit": True},
    "Stage2Metal": {"color": "#5a6270", "lit": True, "rim": 0.25},
    "Stage2DarkMetal": {"color": "#30343c", "lit": True},
    "Stage2Glow": {"color": "#ff7a30", "lit": False},
    "Stage2Ball": {"color": "#26262c", "lit": True, "rim": 0.5},
    "Stage2Goblin": {"color": "#6aa83a", "lit": True, "rim": 0.35},
    "Stage2Cloth": {"color": "#8a4a2a", "lit": True},
    "Stage2Rock": {"color": "#8a8478", "lit": True},
    "Stage2Post": {"color": "#7a5a3a", "lit": True},
    "Stage2Bomb": {"color": "#1c1c22", "lit": True, "rim": 0.6},
    "Stage2BombRed": {"color": "#ff2a20", "lit": False},
    "Stage2Fuse": {"color": "#c8b890", "lit": True},
    "Stage2Dust": {"color": "#d8c8a0c0", "lit": False, "blend": "transparent"},
    "Stage2Stone": {"color": "#9a9288", "lit": True},
    "Stage2Plate": {"color": "#4a4e56", "lit": True},
    "Stage2Spike": {"color": "#d8dce4", "lit": True, "rim": 0.5},
    "Stage2Nozzle": {"color": "#7a3a20", "lit": True, "rim": 0.3},
    "Stage2Solid": {"color": "#e0508a", "lit": True, "rim": 0.4},
    "Stage2Outline": {"color": "#e0508a50", "lit": False, "blend": "transparent"},
    "Stage2Water": {"color": "#3a8ae0b0", "lit": True, "blend": "transparent"},
}


def dynamic_flyer():
    """A rigid body without gravity whose velocity the behaviour sets; it does not tumble."""
    return {"type": "Rigidbody", "useGravity": False, "mass": 1,
            "constraints": {"freezeRotationX": True, "freezeRotationY": True, "freezeRotationZ": True}}


def voice_loop(clip, volume=0.35, pitch=1.0):
    return {"type": "AudioSource", "clip": clip, "volume": volume, "pitch": pitch, "loop": True,
            "playOnAwake": True, "spatialBlend": 1.0, "minDistance": 2, "maxDistance": 25}


def touch(size, center, **enemy_fields):
    core = {"type": "TavoEnemy", "hurtTrigger": ref("hurt"), "killReward": ref("reward")}
    core.update(enemy_fields)
    return [
        {"id": "touch", "name": "Touch", "tag": "EnemyTrigger", "layer": "Enemy",
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": v(size), "center": v(center)}, core]},
        {"id": "hurt", "name": "Hurt", "tag": "HurtTrigger", "layer": "Enemy", "active": False,
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": v([s + 0.2 for s in size]),
                         "center": v(center)}]},
        {"id": "reward", "name": "Reward", "active": False, "position": [0, 0.8, 0],
         "components": [{"type": "TavoMultiCoin"}]},
    ]


# ---- the flyers ---------------------------------------------------------------------------------

def bee_model(size=1.0, flat=False):
    s = size
    body_y = 0.45 * s
    belly = [0.9 * s, (0.55 if flat else 0.8) * s, 1.1 * s]
    return group("Model", [
        part("Body", "sphere", "Stage2BeeBody", [0, body_y, 0], belly),
        part("StripeA", "box", "Stage2BeeStripe", [0, body_y, -0.12 * s], [0.92 * s, belly[1] * 0.9, 0.12 * s]),
        part("StripeB", "box", "Stage2BeeStripe", [0, body_y, -0.36 * s], [0.7 * s, belly[1] * 0.7, 0.1 * s]),
        part("EyeL", "sphere", "Stage2Eye", [-0.17 * s, body_y + 0.12 * s, 0.45 * s], [0.2 * s, 0.24 * s, 0.1 * s]),
        part("EyeR", "sphere", "Stage2Eye", [0.17 * s, body_y + 0.12 * s, 0.45 * s], [0.2 * s, 0.24 * s, 0.1 * s]),
        part("PupilL", "sphere", "Stage2Pupil", [-0.15 * s, body_y + 0.1 * s, 0.5 * s], [0.09 * s, 0.12 * s, 0.05 * s]),
        part("PupilR", "sphere", "Stage2Pupil", [0.15 * s, body_y + 0.1 * s, 0.5 * s], [0.09 * s, 0.12 * s, 0.05 * s]),
        part("Sting", "cone", "Stage2Sting", [0, body_y - 0.05 * s, -0.6 * s], [0.14 * s, 0.28 * s, 0.14 * s], [-90, 0, 0]),
        part("WingL", "sphere", "Stage2Wing", [-0.45 * s, body_y + 0.35 * s, -0.05 * s], [0.7 * s, 0.06 * s, 0.4 * s],
             cast=False),
        part("WingR", "sphere", "Stage2Wing", [0.45 * s, body_y + 0.35 * s, -0.05 * s], [0.7 * s, 0.06 * s, 0.4 * s],
             cast=False),
    ])


def wing_flap(length, amplitude=28):
    return [keys("Model/WingL", "localEulerAngles.z", [(0, -amplitude), (length / 2, amplitude), (length, -amplitude)]),
            keys("Model/WingR", "localEulerAngles.z", [(0, amplitude), (length / 2, -amplitude), (length, amplitude)])]


def bee_prefab():
    patrol = {"type": "TavoBeeBehaviour", "patrolRange": [8, 2, 8], "patrolOffset": [0, 0, 0], "targetRadius": 1.2,
              "moveSpeed": 2.0, "turnSpeed": 2.5, "diveSpeed": DIVE_SPEED, "diveDelayDuration": 3.0}
    return {
        "id": "self", "name": "Bee", "layer": "Enemy",
        "components": [dynamic_flyer(), {"type": "SphereCollider", "radius": 0.45, "center": [0, 0.45, 0]},
                       {"type": "Animator", "controller": "Bee"}, voice_loop(BUZZ_SOUND), patrol,
                       {"type": "TavoEnemyAnimationEventRelay"}],
        "children": [bee_model(), *touch([1.0, 0.9, 1.2], [0, 0.45, 0], isBoppable=True, isStompable=True),
                     proximity(4.5, 0)],
    }


def stomp_bee_prefab():
    # The drop trigger lives in the scene (a volume under the bee), so the prefab is the bee alone.
    return {
        "id": "self", "name": "StompBee", "layer": "Enemy",
        # No solid collider: it only ever goes straight down and back up, and a body resting on the
        # ground would be nudged off it by the contact and drift.
        "components": [dynamic_flyer(),
                       {"type": "Animator", "controller": "StompBee", "applyRootMotion": True}, voice_loop(BUZZ_SOUND, 0.4, 0.7),
                       {"type": "TavoBeeStomp", "dropSpeed": -STOMP_BEE_DROP_SPEED, "dropTime": 0.6,
                        "groundCheckLayermask": GROUND_MASK, "dropEffect": ref("dropEffect"),
                        "poundEffect": ref("poundEffect")},
                       {"type": "TavoEnemyAnimationEventRelay"}],
        "children": [bee_model(1.7, flat=True),
                     *touch([1.8, 1.1, 2.0], [0, 0.6, 0], isBoppable=True, isStompable=True, bopBounce=34),
                     puff("DropEffect", 10, "#fff6c0c0", "#f0d08000", position=(0, 1.2, 0)) | {"id": "dropEffect"},
                     {"id": "poundEffect", "name": "PoundEffect", "children": [
                         puff("Dust", 24, "#e8dcc0d0", "#b0a08000", radius=1.2, speed=(2, 4), position=(0, 0.1, 0),
                              active=True),
                         sound_object("Thud", THUD_SOUND, 0.8) | {"active": True}]}],
    }


def moth_prefab():
    return {
        "id": "self", "name": "Moth", "layer": "Enemy",
        "components": [dynamic_flyer(), {"type": "SphereCollider", "radius": 0.4, "center": [0, 0.4, 0]},
                       {"type": "Animator", "controller": "Moth"}, voice_loop(BUZZ_SOUND, 0.2, 1.4),
                       {"type": "TavoFlyAroundBehaviour", "patrolRange": [10, 3, 10], "targetRadius": 1.5,
                        "moveSpeed": 2.5, "turnSpeed": 1.5, "stayLevel": True, "idleState": "idle",
                        "moveState": "move", "hurtState": "hurt", "deathState": "death"}],
        "children": [
            group("Model", [
                part("Body", "capsule", "Stage2MothBody", [0, 0.4, 0], [0.35, 0.35, 0.35], [90, 0, 0]),
                part("EyeL", "sphere", "Stage2Eye", [-0.1, 0.5, 0.3], [0.14, 0.16, 0.1]),
                part("EyeR", "sphere", "Stage2Eye", [0.1, 0.5, 0.3], [0.14, 0.16, 0.1]),
                part("WingL", "sphere", "Stage2MothWing", [-0.55, 0.45, 0], [0.9, 0.05, 0.7]),
                part("WingR", "sphere", "Stage2MothWing", [0.55, 0.45, 0], [0.9, 0.05, 0.7]),
            ]),
            *touch([1.4, 0.8, 1.0], [0, 0.4, 0], isBoppable=True, hurtByBopping=True, isStompable=True),
        ],
    }


def bee_controller():
    states = [state("idle", "Bee_Fly"), state("dive_start", "Bee_DiveStart"), state("dive_loop", "Bee_DiveLoop"),
              state("dive_end", "Bee_DiveEnd"), state("knockback", "Bee_Knockback"), state("death", "Bee_Knockback")]
    transitions = [when("AnyState", "death", "death"), when("AnyState", "knockback", "hurt", self_too=True),
                   when("idle", "dive_start", "diving", duration=0.05), after("dive_start", "dive_loop", duration=0.05),
                   after("dive_loop", "dive_end", exit_time=4.0, duration=0.05), after("dive_end", "idle"),
                   after("knockback", "idle")]
    return controller(params(trig=["diving", "hurt", "death"]), "idle", states, transitions)


def bee_clips():
    return {
        "Fly": {"length": 0.12, "wrapMode": "loop", "curves": [
            *wing_flap(0.12), still("Model", "localEulerAngles.x", 0),
            keys("Model", "localPosition.y", [(0, 0), (0.06, 0.03), (0.12, 0)])]},
        # The wind-up: it rears back, which is the warning.
        "DiveStart": {"length": 0.7, "curves": [
            *wing_flap(0.7, 40), keys("Model", "localEulerAngles.x", [(0, 0), (0.5, -30), (0.7, -30)]),
            still("Model", "localPosition.y", 0)]},
        "DiveLoop": {"length": 0.25, "wrapMode": "loop", "curves": [
            *wing_flap(0.25, 10), still("Model", "localEulerAngles.x", 25), still("Model", "localPosition.y", 0)]},
        "DiveEnd": {"length": 0.6, "curves": [
            *wing_flap(0.6), keys("Model", "localEulerAngles.x", [(0, 25), (0.6, 0)]),
            still("Model", "localPosition.y", 0)],
            "events": [{"time": 0, "function": "StateDiveEnd"}]},
        "Knockback": {"length": 0.5, "curves": [
            *wing_flap(0.5), keys("Model", "localEulerAngles.z", [(0, 0), (0.25, 360), (0.5, 360)], linear=True),
            still("Model", "localEulerAngles.x", 0), still("Model", "localPosition.y", 0)]},
    }


def stomp_bee_controller():
    states = [state("hover", "StompBee_Hover"), state("windup", "StompBee_Windup"), state("drop", "StompBee_Drop"),
              state("pound", "StompBee_Pound"), state("rise", "StompBee_Rise")]
    transitions = [when("hover", "windup", "drop", duration=0.05), after("windup", "drop", duration=0.0),
                   {"from": "drop", "to": "pound", "duration": 0.02,
                    "conditions": [{"parameter": "endDrop", "mode": "If"}, {"parameter": "ground", "mode": "If"}]},
                   {"from": "drop", "to": "rise", "duration": 0.05,
                    "conditions": [{"parameter": "endDrop", "mode": "If"}, {"parameter": "ground", "mode": "IfNot"}]},
                   after("pound", "rise"), after("rise", "hover")]
    return controller(params(bools=[("ground", 0)], trig=["drop", "endDrop"]), "hover", states, transitions)


def stomp_bee_clips():
    rise = 1.6
    return {
        "Hover": {"length": 0.14, "wrapMode": "loop", "curves": [
            *wing_flap(0.14), keys("Model", "localPosition.y", [(0, 0), (0.07, 0.04), (0.14, 0)]),
            still("Model", "localScale.y", 1)]},
        # A shiver before it falls: the warning.
        "Windup": {"length": 0.45, "curves": [
            *wing_flap(0.45, 45), keys("Model", "localPosition.y", [(0, 0), (0.3, 0.35), (0.45, 0.35)]),
            still("Model", "localScale.y", 1)],
            "events": [{"time": 0.4, "function": "DoDrop"}]},
        "Drop": {"length": 0.2, "wrapMode": "loop", "curves": [
            still("Model/WingL", "localEulerAngles.z", -60), still("Model/WingR", "localEulerAngles.z", 60),
            still("Model", "localPosition.y", 0), still("Model", "localScale.y", 1)]},
        "Pound": {"length": 1.2, "curves": [
            still("Model/WingL", "localEulerAngles.z", -10), still("Model/WingR", "localEulerAngles.z", 10),
            still("Model", "localPosition.y", 0),
            keys("Model", "localScale.y", [(0, 0.6), (0.15, 1.1), (0.3, 1)])]},
        # Back up to its post: root motion lifts the body by the height it hovers at.
        "Rise": {"length": rise, "curves": [
            keys("", "localPosition.y", [(0, 0), (rise, STOMP_BEE_HOVER + STOMP_BEE_SINK)]), *wing_flap(rise / 8),
            still("Model", "localPosition.y", 0), still("Model", "localScale.y", 1)]},
    }


def moth_controller():
    states = [state("move", "Moth_Flutter"), state("idle", "Moth_Flutter"), state("hurt", "Moth_Hurt"),
              state("death", "Moth_Hurt")]
    transitions = [when("AnyState", "death", "death"), when("AnyState", "hurt", "hurt", self_too=True),
                   after("hurt", "move"), after("move", "idle", exit_time=8.0), after("idle", "move", exit_time=2.0)]
    return controller(params(trig=["hurt", "death"]), "move", states, transitions)


def moth_clips():
    return {
        "Flutter": {"length": 0.3, "wrapMode": "loop", "curves": [
            *wing_flap(0.3, 35), keys("Model", "localPosition.y", [(0, 0), (0.15, 0.12), (0.3, 0)]),
            still("Model", "localScale.y", 1)]},
        "Hurt": {"length": 0.5, "curves": [
            *wing_flap(0.5, 10), still("Model", "localPosition.y", 0),
            keys("Model", "localScale.y", [(0, 1), (0.1, 0.5), (0.5, 1)])]},
    }


# ---- the cannon and its balls -------------------------------------------------------------------

def cannonball_prefab():
    return {
        "name": "Cannonball", "tag": "HurtTrigger", "layer": "Default",
        "components": [
            {"type": "Rigidbody", "useGravity": False, "mass": 1,
             "constraints": {"freezeRotationX": True, "freezeRotationY": True, "freezeRotationZ": True}},
            {"type": "SphereCollider", "isTrigger": True, "radius": 0.35},
            {"type": "TavoProjectile", "speed": 5, "duration": 4, "impactEffect": "PoofSmallEffect",
             "durationExceededEffect": "PoofSmallEffect"},
        ],
        "children": [part("Ball", "sphere", "Stage2Ball", [0, 0, 0], [0.7, 0.7, 0.7]),
                     puff("Trail", 20, "#ffffffa0", "#c0c0c000", looping=True, rate=24, lifetime=(0.2, 0.4),
                          speed=(0.1, 0.3), size=(0.2, 0.3), position=(0, 0, -0.3), active=True)],
    }


def cannon_prefab():
    barrel = group("Turret", [
        part("Drum", "sphere", "Stage2Metal", [0, 0, 0], [1.1, 1.0, 1.1]),
        part("Barrel", "cylinder", "Stage2DarkMetal", [0, 0.1, 0.6], [0.6, 0.5, 0.6], [90, 0, 0]),
        part("Muzzle", "torus", "Stage2Metal", [0, 0.1, 1.1], [0.5, 0.5, 0.5], [90, 0, 0]),
        {"id": "exit", "name": "Exit", "position": [0, 0.1, 1.35]},
        puff("MuzzleFlash", 14, "#fff0a0ff", "#ff802000", speed=(2, 4), size=(0.3, 0.5), position=(0, 0.1, 1.4))
        | {"id": "flash", "children": [sound_object("Shot", SHOT_SOUND, 0.7) | {"active": True}]},
        {"id": "antic", "name": "Antic", "active": False, "position": [0, 0.1, 1.15],
         "children": [part("Glow", "sphere", "Stage2Glow", [0, 0, 0], [0.45, 0.45, 0.1], cast=False)]},
    ], position=(0, 1.1, 0), id="turret",
        components=[{"type": "TavoCannonTrackTarget", "turnSpeed": 90, "targetYOffset": 0.6, "lockZ": False}])
    return {
        "id": "self", "name": "Cannon", "layer": "PlayerSense",
        "components": [
            # The range: timed volleys while she is inside.
            {"type": "SphereCollider", "isTrigger": True, "radius": 13, "center": [0, 1, 0]},
            {"type": "TavoCannonShooter", "projectilesArray": [{"prefab": "Cannonball"}] * 4,
             "projectileExitPoint": ref("exit"), "muzzleFlash": ref("flash"), "anticEffect": ref("antic"),
             "anticTime": 0.8, "volleyDelay": 3.0, "volleyAmount": 2, "shotDelay": 0.6, "initialVolleyDelay": 1.5,
             "theAnimator": ref("self"), "anticAnimation": True, "triggerID": 0},
            {"type": "Animator", "controller": "Cannon"},
        ],
        "children": [
            {"name": "Base", "layer": "Default", "children": [
                part("Foot", "cylinder", "Stage2DarkMetal", [0, 0.3, 0], [1.4, 0.3, 1.4]),
                part("Post", "cylinder", "Stage2Metal", [0, 0.7, 0], [0.6, 0.4, 0.6])],
             "components": [{"type": "BoxCollider", "size": [1.4, 1.6, 1.4], "center": [0, 0.8, 0]}]},
            barrel,
        ],
    }


def cannon_controller():
    states = [state("idle", "Cannon_Idle"), state("antic", "Cannon_Antic"), state("fire", "Cannon_Fire")]
    transitions = [when("idle", "antic", "antic", duration=0.05), when("AnyState", "fire", "fireProjectile",
                                                                       duration=0.02, self_too=True),
                   after("antic", "idle", exit_time=3.0), after("fire", "idle")]
    return controller(params(trig=["antic", "fireProjectile"]), "idle", states, transitions)


def cannon_clips():
    return {
        "Idle": {"length": 1.0, "wrapMode": "loop", "curves": [still("Turret/Drum", "localScale.x", 1.1),
                                                             still("Turret/Drum", "localScale.y", 1.0)]},
        "Antic": {"length": 0.8, "wrapMode": "loop", "curves": [
            keys("Turret/Drum", "localScale.x", [(0, 1.1), (0.4, 1.25), (0.8, 1.1)]),
            keys("Turret/Drum", "localScale.y", [(0, 1.0), (0.4, 0.85), (0.8, 1.0)])]},
        "Fire": {"length": 0.3, "curves": [
            keys("Turret/Drum", "localScale.x", [(0, 0.9), (0.3, 1.1)]),
            keys("Turret/Drum", "localScale.y", [(0, 1.2), (0.3, 1.0)])]},
    }


# ---- the thrower --------------------------------------------------------------------------------

def rock_prefab():
    return {
        "name": "ThrowerRock", "tag": "HurtTrigger", "layer": "Default",
        "components": [{"type": "Rigidbody", "useGravity": True, "mass": 1},
                       {"type": "SphereCollider", "isTrigger": True, "radius": 0.3},
                       {"type": "TavoProjectile", "speed": 0, "duration": 3, "impactEffect": "PoofSmallEffect",
                        "durationExceededEffect": "PoofSmallEffect", "impactOnPlayer": True}],
        "children": [part("Rock", "sphere", "Stage2Rock", [0, 0, 0], [0.55, 0.5, 0.5])],
    }


def throw_curve():
    """Impulse (mass 1: speed) by horizontal distance for a lob at THROW_PITCH that lands at her."""
    g = 9.81
    pitch = math.radians(THROW_PITCH)
    return {"keys": [[d, round(math.sqrt(d * g / math.sin(2 * pitch)), 3), 0, 0] for d in (0.5, 3, 6, 9, 12, 16)]}


def thrower_prefab():
    # Where rocks leave: clear of its own touch volume and body, which would burst them at once.
    hand = {"id": "hand", "name": "Hand", "position": [0.3, 1.6, 1.0], "rotation": [-THROW_PITCH, 0, 0], "children": [
        {"id": "inHand", "name": "RockInHand", "active": False,
         "children": [part("Rock", "sphere", "Stage2Rock", [0, 0, 0], [0.5, 0.45, 0.45])]}]}
    cannon = {"id": "cannon", "name": "ThrowCannon", "components": [
        {"type": "TavoCannonShooter", "projectilesArray": [{"prefab": "ThrowerRock"}] * 3,
         "projectileExitPoint": ref("hand"), "triggerID": 666, "setVelocityByDistance": True,
         "velocityByDistanceCurve": throw_curve(), "initialVolleyDelay": 1000, "volleyDelay": 1000}]}
    return {
        "id": "self", "name": "Thrower", "layer": "Enemy",
        "components": [
            {"type": "Rigidbody", "useGravity": False, "mass": 1,
             "constraints": {"freezeRotationX": True, "freezeRotationY": True, "freezeRotationZ": True}},
            {"type": "CapsuleCollider", "radius": 0.45, "height": 1.6, "center": [0, 0.8, 0]},
            {"type": "Animator", "controller": "Thrower"},
            {"id": "gravity", "type": "TavoGravity", "gravity": 30, "enabled": False},
            {"type": "TavoThrowerBehaviour", "waypoints": [], "jumpArc": {"keys": [[0, 0, 0, 8], [0.5, 2.0, 0, 0],
                                                                                    [1, 0, -8, 0]]},
             "jumpDuration": 1.0, "idleTime": [0.6, 1.4], "turnDuration": 0.4, "cannon": ref("cannon"),
             "projectileVolleyAmount": 2, "projectileVolleyDelay": 0.5, "projectileInHand": ref("inHand"),
             "throwSound": ref("throwSound"), "gravityScript": ref("gravity"), "active": True},
            {"type": "TavoEnemyAnimationEventRelay"},
        ],
        "children": [
            group("Model", [
                part("Body", "capsule", "Stage2Goblin", [0, 0.75, 0], [0.8, 0.6, 0.7]),
                part("Tunic", "cylinder", "Stage2Cloth", [0, 0.55, 0], [0.85, 0.25, 0.75]),
                part("Head", "sphere", "Stage2Goblin", [0, 1.45, 0.05], [0.7, 0.6, 0.65]),
                part("EarL", "cone", "Stage2Goblin", [-0.42, 1.55, 0], [0.15, 0.35, 0.12], [0, 0, 70]),
                part("EarR", "cone", "Stage2Goblin", [0.42, 1.55, 0], [0.15, 0.35, 0.12], [0, 0, -70]),
                part("EyeL", "sphere", "Stage2Eye", [-0.14, 1.52, 0.32], [0.16, 0.18, 0.08]),
                part("EyeR", "sphere", "Stage2Eye", [0.14, 1.52, 0.32], [0.16, 0.18, 0.08]),
                part("Arm", "capsule", "Stage2Goblin", [0.45, 1.1, 0], [0.2, 0.35, 0.2]),
            ]),
            hand, cannon, sound_object("ThrowSound", THROW_SOUND, 0.6) | {"id": "throwSound"},
            *touch([1.0, 1.8, 1.0], [0, 0.9, 0], isBoppable=True, hurtByBopping=True, isStompable=True),
        ],
    }


def thrower_controller():
    states = [state("idle", "Thrower_Idle"), state("jump", "Thrower_Jump"), state("air", "Thrower_Air"),
              state("land", "Thrower_Land"), state("throw", "Thrower_Throw"), state("death", "Thrower_Land")]
    transitions = [when("AnyState", "death", "death"), when("idle", "jump", "jump"), after("jump", "air", duration=0.0),
                   when("air", "land", "land", duration=0.02), after("land", "idle"),
                   when("idle", "throw", "throw"), when("land", "throw", "throw"), after("throw", "idle")]
    return controller(params(trig=["jump", "land", "throw", "hurt", "death"]), "idle", states, transitions)


def thrower_clips():
    def pose(arm=0.0, crouch=1.0):
        return [still("Model/Arm", "localEulerAngles.x", arm), still("Model", "localScale.y", crouch)]
    return {
        "Idle": {"length": 1.0, "wrapMode": "loop", "curves": [
            still("Model/Arm", "localEulerAngles.x", 0), keys("Model", "localScale.y", [(0, 1), (0.5, 0.95), (1, 1)])]},
        "Jump": {"length": 0.25, "curves": [still("Model/Arm", "localEulerAngles.x", 0),
                                            keys("Model", "localScale.y", [(0, 1), (0.2, 0.7), (0.25, 1.1)])],
                 "events": [{"time": 0.2, "function": "Jump"}]},
        "Air": {"length": 0.5, "wrapMode": "loop", "curves": pose(-40, 1.05)},
        "Land": {"length": 0.3, "curves": [still("Model/Arm", "localEulerAngles.x", 0),
                                           keys("Model", "localScale.y", [(0, 0.7), (0.3, 1)])]},
        # Wind up over the head, then let fly: the rock shows at 0.15 s and leaves at 0.55 s.
        "Throw": {"length": 0.8, "curves": [
            keys("Model/Arm", "localEulerAngles.x", [(0, 0), (0.5, -150), (0.6, 40), (0.8, 0)]),
            still("Model", "localScale.y", 1)],
            "events": [{"time": 0.15, "function": "ShowProjectile"}, {"time": 0.55, "function": "LaunchProjectile"}]},
    }


# ---- bombs and shockwaves -----------------------------------------------------------------------

def bomb_prefab():
    return {
        "name": "Bomb", "layer": "Default",
        "components": [
            {"type": "Rigidbody", "mass": 2, "drag": 0.5, "angularDrag": 2},
            {"type": "SphereCollider", "radius": 0.5, "center": [0, 0.5, 0]},
            {"type": "TavoBomb", "bombMesh": ref("mesh"), "bombRedMesh": ref("red"), "fuseEffect": ref("fuse"),
             "fuseTime": 5, "forcedFuseTime": 1.5, "blinkSound": ref("beep"), "impactSound": ref("knock"),
             "explosionOffset": [0, 0.5, 0], "isActive": True},
        ],
        "children": [
            part("Mesh", "sphere", "Stage2Bomb", [0, 0.5, 0], [1, 1, 1]) | {"id": "mesh"},
            part("Red", "sphere", "Stage2BombRed", [0, 0.5, 0], [1.03, 1.03, 1.03]) | {"id": "red", "active": False},
            part("Cap", "cylinder", "Stage2DarkMetal", [0, 1.02, 0], [0.3, 0.08, 0.3]),
            part("Fuse", "cylinder", "Stage2Fuse", [0, 1.15, 0], [0.06, 0.12, 0.06]),
            {"id": "fuse", "name": "FuseSparks", "position": [0, 1.3, 0], "children": [
                puff("Sparks", 30, "#fff4a0ff", "#ff600000", looping=True, rate=40, lifetime=(0.15, 0.3),
                     speed=(1, 2.5), size=(0.06, 0.12), radius=0.05, position=(0, 0, 0), active=True)],
             "components": [voice_loop(FUSE_SOUND, 0.25)]},
            {"id": "beep", "name": "Beep", "components": [
                {"type": "AudioSource", "clip": BEEP_SOUND, "volume": 0.45, "playOnAwake": False,
                 "spatialBlend": 0.9, "minDistance": 3, "maxDistance": 30}]},
            {"id": "knock", "name": "Knock", "components": [
                {"type": "AudioSource", "clip": THUD_SOUND, "volume": 0.3, "playOnAwake": False,
                 "spatialBlend": 0.9, "minDistance": 3, "maxDistance": 30}]},
        ],
    }


def shockwave_prefab():
    """Four hurting sides and four corner stones; the visible band of dust follows the sides with a
    legacy clip keyed to the same (linear) spread, since the colliders have no look of their own."""
    sides = []
    for i, (axis, sign_) in enumerate((("z", 1), ("z", -1), ("x", 1), ("x", -1))):
        sides.append({"id": f"side{i}", "name": f"Side{i}", "tag": "HurtTrigger", "layer": "Default",
                      "components": [{"type": "CapsuleCollider", "isTrigger": True, "radius": 0.5, "height": 2,
                                      "direction": 0 if axis == "z" else 2}]})
    corners = [{"id": f"corner{i}", "name": f"Corner{i}", "children": [
        part("Stone", "sphere", "Stage2Stone", [0, 0, 0], [0.7, 0.6, 0.7])]} for i in range(4)]
    band = []
    curves = []
    for i, (axis, sign_) in enumerate((("z", 1), ("z", -1), ("x", 1), ("x", -1))):
        name = f"Band{i}"
        band.append({"name": name, "rotation": [0, 0 if axis == "z" else 90, 0], "children": [
            part("Dust", "box", "Stage2Dust", [0, 0.25, 0], [1, 0.5, 0.35], cast=False)]})
        other = "x" if axis == "z" else "z"
        curves.append(keys(name, f"localPosition.{axis}",
                           [(0, sign_ * SHOCKWAVE_START), (SHOCKWAVE_SECONDS, sign_ * SHOCKWAVE_END)], linear=True))
        curves.append(still(name, f"localPosition.{other}", 0))
        curves.append(keys(name, "localScale.x", [(0, 2 * SHOCKWAVE_START), (SHOCKWAVE_SECONDS, 2 * SHOCKWAVE_END)],
                           linear=True))
    linear = {"keys": [[0, 0, 1, 1], [1, 1, 1, 1]]}
    return {
        "name": "Shockwave",
        "components": [
            {"type": "TavoShockwave", "cullShockwave": True, "cornersArray": [ref(f"corner{i}") for i in range(4)],
             "colliderTransformsArray": [ref(f"side{i}") for i in range(4)], "distanceStart": SHOCKWAVE_START,
             "distanceEnd": SHOCKWAVE_END, "motionCurve": linear, "scaleStart": 0.8, "scaleEnd": 0.8,
             "scaleCurve": linear, "duration": SHOCKWAVE_SECONDS},
            {"type": "LegacyAnimation", "clip": {"name": "ShockwaveBand", "length": SHOCKWAVE_SECONDS,
                                                 "curves": curves}, "playAutomatically": True},
        ],
        "children": sides + corners + band,
    }


# ---- hazards ------------------------------------------------------------------------------------

def spikes_prefab():
    points = [part(f"Spike{i}{j}", "cone", "Stage2Spike", [-0.6 + 0.6 * i, 0.21, -0.6 + 0.6 * j], [0.22, 0.42, 0.22])
              for i in range(3) for j in range(3)]
    return {
        "name": "Spikes",
        "components": [{"type": "TavoRectractableSpikes", "spikes": ref("points"), "hurtTrigger": ref("hurt"),
                        "pokeSound": ref("poke"), "upTime": 2, "downTime": 2}],
        "children": [
            part("Plate", "box", "Stage2Plate", [0, 0.02, 0], [2, 0.04, 2], cast=False),
            {"id": "points", "name": "Points", "position": [0, -0.41, 0], "children": points},
            {"id": "hurt", "name": "Hurt", "tag": "HurtTrigger", "layer": "Default", "active": False,
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.9, 0.5, 1.9], "center": [0, 0.25, 0]}]},
            sound_object("Poke", POKE_SOUND, 0.5) | {"id": "poke"},
        ],
    }


def blowtorch_prefab(length=4.5):
    flame = {"id": "flame", "name": "Flame", "active": False, "position": [0, 0, 0.4], "components": [
        {"type": "ParticleSystem", "duration": 1, "looping": True, "playOnAwake": True, "emissionRate": 90,
         "maxParticles": 120, "startLifetime": [0.35, 0.55], "startSpeed": [7, 9], "startSize": [0.6, 1.0],
         "startColor": "#ffffff", "gravityModifier": -0.3, "shape": "cone", "shapeRadius": 0.15, "shapeAngle": 8,
         "sizeOverLifetime": {"keys": [[0, 0.5, 0, 0], [1, 1.8, 0, 0]]},
         "colorOverLifetime": [{"time": 0, "color": "#ffd060ff"}, {"time": 0.3, "color": "#ff6010f0"},
                               {"time": 1, "color": "#60100000"}],
         # Blended, not added: over bright grass an additive flame washes out to pale green.
         "material": {"lit": False, "blend": "transparent", "fog": False}},
        voice_loop(TORCH_SOUND, 0.5)]}
    antic = {"id": "antic", "name": "Antic", "active": False, "position": [0, 0, 0.4], "children": [
        puff("Sputter", 12, "#ffc060c0", "#80404000", looping=True, rate=14, lifetime=(0.2, 0.35), speed=(0.5, 1.5),
             size=(0.15, 0.25), radius=0.1, position=(0, 0, 0), active=True)],
        "components": [voice_loop(FUSE_SOUND, 0.3, 0.7)]}
    return {
        "name": "Blowtorch",
        "components": [{"type": "TavoBlowtorch", "waitDuration": 2.5, "anticDuration": 1, "flameDuration": 2.5,
                        "flameObject": ref("flame"), "anticObject": ref("antic"), "hurtTrigger": ref("hurt")}],
        "children": [
            part("Nozzle", "cylinder", "Stage2Nozzle", [0, 0, 0.1], [0.6, 0.3, 0.6], [90, 0, 0]),
            part("Ring", "torus", "Stage2DarkMetal", [0, 0, 0.35], [0.5, 0.5, 0.5], [90, 0, 0]),
            flame, antic,
            {"id": "hurt", "name": "Hurt", "tag": "HurtTrigger", "layer": "Default", "active": False,
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.0, 1.2, length],
                             "center": [0, 0, 0.4 + length / 2]}]},
        ],
    }


# ---- the yard -----------------------------------------------------------------------------------

def zone(name, position, size, targets, ids, on_enter="OnActivate", on_exit="", single=False):
    """A volume only the heroine feels (so shots and bombs pass it) that sends to its targets."""
    return {"name": name, "layer": "PlayerSense", "position": v(position),
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": v(size)},
                           {"type": "TavoEnterExitTrigger", "target": targets, "targetID": ids,
                            "onEnterMessage": on_enter, "singleEnter": single, "onExitMessage": on_exit,
                            "singleExit": single}]}


def post(name, x, z, height):
    return [block(f"{name}", [x, height / 2, z], [1.2, height, 1.2], "Stage2Post"),
            {"id": name.lower(), "name": f"{name}Top", "position": v([x, height, z])}]


def beat_blocks(x, z):
    """Three steps up to a ledge, each solid for a bar and ghostly for the next, a beat apart."""
    entries, objects = [], []
    for i in range(3):
        px, py, pz = x, 0.6 + 1.1 * i, z + 3.2 * i
        objects.append({"id": f"solid{i}", "name": f"Solid{i}", "layer": "Ground", "position": v([px, py, pz]),
                        "scale": [2.6, 0.5, 2.6],
                        "components": [{"type": "MeshRenderer", "mesh": "primitive:box", "material": "Stage2Solid"},
                                       {"type": "BoxCollider"}]})
        objects.append({"id": f"outline{i}", "name": f"Outline{i}", "position": v([px, py, pz]), "active": False,
                        "children": [visual("Ghost", "box", "Stage2Outline", [0, 0, 0], [2.6, 0.5, 2.6])] + [
                            visual(f"Edge{k}", "box", "Stage2Solid", [ex * 1.28, 0, ez * 1.28],
                                   [0.06 if ex else 2.6, 0.52, 0.06 if ez else 2.6])
                            for k, (ex, ez) in enumerate(((1, 0), (-1, 0), (0, 1), (0, -1)))]})
        entries.append({"solidBlock": ref(f"solid{i}"), "outlineBlock": ref(f"outline{i}")})
    controllerObj = {"name": "BeatBlocks", "components": [
        {"type": "TavoBeatBlocks", "loopSegments": BEAT_BARS, "beatsPerSegment": BEAT_BEATS_PER_BAR,
         "beatBlocks": entries}]}
    return [controllerObj] + objects


def flood_shaft(x, z):
    """A walled shaft with a stair of ledges; stepping in sets the water rising after her, and
    reaching the top lip stops it."""
    objects = []
    w = 8
    for name, pos, size in (("ShaftW", [x - w / 2, 5, z], [0.5, 10, w]), ("ShaftE", [x + w / 2, 5, z], [0.5, 10, w]),
                            ("ShaftN", [x, 5, z + w / 2], [w + 0.5, 10, 0.5])):
        objects.append(block(name, pos, size, "StageWall"))
    for i in range(6):
        lx = x - 2 if i % 2 == 0 else x + 2
        objects.append(block(f"Ledge{i}", [lx, 1.2 + 1.6 * i, z + 1.5 - (i % 3)], [3, 0.4, 2.5], "StagePlatform"))
    objects.append(block("ShaftTop", [x, 10.4, z + 3], [w, 0.4, 2], "StagePlatform"))
    objects.append({"id": "flood", "name": "Flood", "position": v([x, -1.0, z]), "components": [
        {"type": "TavoRisingFloodBehaviour", "isActive": False, "triggerID": 50, "risingSpeed": 0.6,
         "maxDistanceFromPlayer": 5}], "children": [
        visual("Water", "box", "Stage2Water", [0, -3, 0], [w - 0.5, 6, w - 0.5]),
        {"name": "Surface", "tag": "HurtTrigger", "layer": "Default",
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [w - 0.6, 0.6, w - 0.6],
                         "center": [0, -0.3, 0]}]}]})
    objects.append(zone("FloodStart", [x, 1, z - 2], [w - 1, 2, 2], [ref("flood")], [50], single=True))
    objects.append(zone("FloodStop", [x, 11.5, z + 3], [w, 2, 2], [ref("flood")], [50], on_enter="OnDeactivate",
                        single=True))
    return objects


def level_music():
    return {"name": "LevelMusic", "components": [
        {"type": "AudioSource", "clip": BEAT_MUSIC, "loop": True, "volume": 0.6, "playOnAwake": True},
        {"type": "TavoMusicHandler"}]}


def scene():
    objects = [sun(), level_music()] + heroine([0, 0, 0]) + lawn_with_path(34, 46, 84, 70)
    # Bees in a meadow west of the path; a moth over the east.
    objects += [sign("BeeSign", -2.6, 4.5, "BEES", "they dive when you come close"),
                enemy("Bee", "BeeA", [-8, 2.2, 9], 60), enemy("Bee", "BeeB", [-10, 2.6, 12], 200),
                sign("MothSign", 2.6, 4.5, "MOTH", "it flutters about; bop it"),
                enemy("Moth", "Moth", [8, 2.5, 10], 0)]
    # The stomping bee hangs over the path; the volume under it drops it.
    objects += [sign("StompBeeSign", 2.6, 15.5, "STOMPING BEE", "do not stop under it"),
                {"id": "stompBee", "prefab": "StompBee", "name": "StompBee", "position": [0, STOMP_BEE_HOVER, 20]},
                {"name": "UnderStompBee", "layer": "PlayerSense", "position": [0, 1.2, 20],
                 "components": [{"type": "BoxCollider", "isTrigger": True, "size": [2.4, 2.4, 2.4]},
                                {"type": "TavoEnterExitTrigger", "target": [ref("stompBee")], "targetID": [0],
                                 "onEnterMessage": "PlayerIsUnder", "singleEnter": False, "onExitMessage": "",
                                 "singleExit": False}]}]
    # The cannon on a mound east of the path.
    objects += [sign("CannonSign", -2.6, 25.5, "CANNON", "it fires when you are in range"),
                block("CannonMound", [8, 0.5, 29], [4, 1, 4], "StagePlatform"),
                enemy("Cannon", "Cannon", [8, 1, 29], -90),
                block("CannonCover", [2.2, 0.6, 29], [0.5, 1.2, 3], "StageWall")]
    # The thrower hops between three posts west of the path.
    objects += [sign("ThrowerSign", 2.6, 33.5, "THROWER", "knock it off its post")]
    for name, x, z, h in (("PostA", -7, 34, 1.5), ("PostB", -10, 38, 2.2), ("PostC", -6, 41, 1.2)):
        objects += post(name, x, z, h)
    objects += [{"prefab": "Thrower", "name": "Thrower", "position": [-7, 1.5, 34],
                 "overrides": [{"component": "TavoThrowerBehaviour",
                                "fields": {"waypoints": [ref("posta"), ref("postb"), ref("postc")]}}]}]
    # Bombs in a row east of the path: stepping on the pad lights the first; the rest go off in turn.
    bombs = []
    for i in range(4):
        bombs.append({"id": f"bomb{i}", "prefab": "Bomb", "name": f"Bomb{i}", "position": [6 + 1.7 * i, 0, 39],
                      "overrides": [{"component": "TavoBomb", "fields": {"isActive": i == 0, "triggerID": 30}}],
                      "active": i != 0})
    objects += [sign("BombSign", -2.6, 38.5, "BOMBS", "one sets off the next"), *bombs,
                visual("BombPad", "cylinder", "Stage2Glow", [4.2, 0.02, 39], [1.4, 0.02, 1.4]),
                {"id": "bomblighter", "name": "BombLighter", "components": [
                    {"type": "TavoObjectActivator", "targetObject": ref("bomb0"), "triggerID": 31,
                     "onActivate": "enable"}]},
                zone("BombPadZone", [4.2, 0.8, 39], [1.4, 1.6, 1.4], [ref("bomblighter")], [31])]
    # The thumping stone sends a shockwave every 3.5 s.
    objects += [sign("ShockSign", 2.6, 45.5, "SHOCKWAVE", "jump over the ring"),
                visual("Thumper", "cylinder", "Stage2Stone", [-8, 0.4, 50], [1.6, 0.4, 1.6]),
                {"id": "shockwave", "prefab": "Shockwave", "name": "Shockwave", "position": [-8, 0, 50],
                 "active": False},
                {"id": "shockActivator", "name": "ShockActivator", "components": [
                    {"type": "TavoObjectActivator", "targetObject": ref("shockwave"), "triggerID": 32,
                     "onActivate": "enable"}]},
                {"name": "ShockLoop", "components": [
                    {"type": "TavoLoopTrigger", "cycleTime": 3.5, "target": [ref("shockActivator")],
                     "targetID": [32]}]}]
    # Spikes across the path, each a beat after the last.
    objects += [sign("SpikeSign", -2.6, 50.5, "SPIKES", "watch for the poke")]
    for i in range(4):
        objects.append({"prefab": "Spikes", "name": f"Spikes{i}", "position": [-3 + 2 * i, 0, 55],
                        "overrides": [{"component": "TavoRectractableSpikes", "fields": {"offsetTiming": 0.5 * i}}]})
    # Blowtorches in a low wall along the path, out of step.
    objects += [sign("TorchSign", 2.6, 58.5, "BLOWTORCH", "it sputters, then burns"),
                block("TorchWall", [-2.8, 0.8, 63], [0.6, 1.6, 6], "StageWall"),
                {"prefab": "Blowtorch", "name": "TorchA", "position": [-2.4, 0.8, 61.5], "rotation": [0, 90, 0]},
                {"prefab": "Blowtorch", "name": "TorchB", "position": [-2.4, 0.8, 64.5], "rotation": [0, 90, 0],
                 "overrides": [{"component": "TavoBlowtorch", "fields": {"offsetTiming": 3}}]}]
    # Beat blocks up to a ledge, and the flood shaft.
    objects += [sign("BeatSign", 2.6, 66.5, "BEAT BLOCKS", "they keep time with the music"),
                *beat_blocks(7, 69), block("BeatLedge", [7, 1.5, 79], [5, 3, 3], "StagePlatform"),
                sign("FloodSign", -2.6, 66.5, "FLOOD", "climb before the water does"),
                *flood_shaft(-9, 72)]
    return {
        "comment": "Written by tools/content/make_enemy_stage2.py; edit the script, not this file.",
        "settings": scenery.SKY,
        "objects": level_services() + objects + scenery.border(0, 34, 23, 42) + scenery.backdrop(0, 34),
    }


def main():
    prefabs = {"Bee": bee_prefab(), "StompBee": stomp_bee_prefab(), "Moth": moth_prefab(),
               "Cannonball": cannonball_prefab(), "Cannon": cannon_prefab(), "ThrowerRock": rock_prefab(),
               "Thrower": thrower_prefab(), "Bomb": bomb_prefab(), "Shockwave": shockwave_prefab(),
               "Spikes": spikes_prefab(), "Blowtorch": blowtorch_prefab()}
    animators = {"Bee": bee_controller(), "StompBee": stomp_bee_controller(), "Moth": moth_controller(),
                 "Cannon": cannon_controller(), "Thrower": thrower_controller()}
    clips = {"Bee": bee_clips(), "StompBee": stomp_bee_clips(), "Moth": moth_clips(), "Cannon": cannon_clips(),
             "Thrower": thrower_clips()}
    write_all(prefabs, animators, clips, MATERIALS, "EnemyStage2", scene())


if __name__ == "__main__":
    main()
