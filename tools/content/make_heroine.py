#!/usr/bin/env python3
"""Writes content/prefabs/Heroine.json: the heroine's capsule, motor, controls, animation and
abilities, and her figure built from primitives, facing +Z.

The figure's parts carry the names her animation clips expect (Leaner/Dorla/Body, Head, EyeL,
EyeR, Hair, ArmL, ArmR, LegL, LegR); the clips key their positions and rotations, so change the
layout here and in the clips together. "Dorla" is her mesh root: the world interaction blinks every
renderer below it while she is invincible.

Tuning. The motor's gravity is 90 rather than its default of 10: her abilities are tuned for a
heavy, snappy fall. With it the held jump stays at its 5.1 units but takes about a third of a
second to its top instead of a second, the double jump's 27 up adds 27^2 / (2 * 90) = 4 units
(under 10 it would add 36 and leave her floating), the glide's 83 up per second squared leaves a
gentle sink of 7 per second squared for its 1.5 s (under 10 she would rise), and a bop's 30 up
throws her 5 units, about a full jump.
"""
import json
import os

import heroine_art

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "content", "prefabs", "Heroine.json")


def part(name, mesh, material, position, scale, rotation=None, children=None, cast=True):
    obj = {"name": name, "position": position, "scale": scale,
           "components": [{"type": "MeshRenderer", "mesh": "primitive:" + mesh, "material": material,
                           "castShadows": cast}]}
    if rotation:
        obj["rotation"] = rotation
    if children:
        obj["children"] = children
    return obj


model = {"name": "Dorla", "children": [
    part("LegL", "capsule", "HeroShoe", [-0.16, 0.28, 0], [0.22, 0.24, 0.22]),
    part("LegR", "capsule", "HeroShoe", [0.16, 0.28, 0], [0.22, 0.24, 0.22]),
    part("Body", "capsule", "HeroDress", [0, 0.88, 0], [0.62, 0.38, 0.5]),
    part("ArmL", "capsule", "HeroSkin", [-0.4, 0.98, 0], [0.15, 0.22, 0.15], [0, 0, -25]),
    part("ArmR", "capsule", "HeroSkin", [0.4, 0.98, 0], [0.15, 0.22, 0.15], [0, 0, 25]),
    part("Head", "sphere", "HeroSkin", [0, 1.55, 0], [0.72, 0.68, 0.68]),
    part("EyeL", "sphere", "HeroEye", [-0.14, 1.6, 0.31], [0.1, 0.16, 0.06]),
    part("EyeR", "sphere", "HeroEye", [0.14, 1.6, 0.31], [0.1, 0.16, 0.06]),
    part("Hair", "sphere", "HeroHair", [0, 1.68, -0.07], [0.76, 0.62, 0.72], None, [
        part("Ponytail", "capsule", "HeroHair", [0, -0.25, -0.62], [0.38, 0.3, 0.38], [-35, 0, 0]),
        part("Bangs", "sphere", "HeroHair", [0, 0.2, 0.25], [0.9, 0.45, 0.6])]),
]}

# Power-up 1: a flower in her hair. It does nothing but absorb a hit.
flower = {"name": "PowerUp1", "id": "powerUp1", "active": False, "position": [0.26, 1.95, 0.05],
          "rotation": [0, 0, -20], "scale": [0.55, 0.55, 0.55], "children": [
              part("Heart", "sphere", "HeroFlowerHeart", [0, 0, 0], [0.3, 0.3, 0.3], cast=False)] + [
              part("Petal%d" % i, "sphere", "HeroFlower", [0.26 * dx, 0.26 * dy, 0], [0.3, 0.3, 0.16], cast=False)
              for i, (dx, dy) in enumerate([(0, 1), (0.95, 0.31), (0.59, -0.81), (-0.59, -0.81), (-0.95, 0.31)])]}

# Power-up 2: small wings that carry the double jump and the glide. She gets them from their box;
# the world interaction shows them while she holds power-up 2.
wings = {"name": "PowerUp2", "id": "powerUp2", "active": False, "position": [0, 1.0, -0.3],
         "components": [{"type": "TavoDoubleJump"}],
         "children": [
             part("WingL", "sphere", "HeroWing", [-0.35, 0.1, 0], [0.6, 0.12, 0.3], [0, 20, 25]),
             part("WingR", "sphere", "HeroWing", [0.35, 0.1, 0], [0.6, 0.12, 0.3], [0, -20, -25])]}

ground_pound = {"name": "GroundPound",
                "components": [{"type": "TavoGroundPound"}],
                "children": [{"name": "Knockback", "tag": "Knockback", "layer": "Trigger", "active": False,
                              "position": [0, 0.5, 0],
                              "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 2},
                                             {"type": "TavoDestroyDelay", "waitTime": 0.2}]}]}

# Her figure wears the art kit's models (same parts, places and scales; tools/content/heroine_art.py).
heroine_art.dress(model)
heroine_art.dress(wings)

# Timed power-up 1: fifteen seconds of invincibility, shown as a ring of light and sparks about her.
invincibility = {"name": "PowerUp_Invincibility", "id": "invincibility", "active": False, "components": [
    {"type": "LegacyAnimation", "playAutomatically": True, "clip": {
        "name": "Shine", "length": 1.0, "wrapMode": "loop", "curves": [
            {"path": "Ring", "property": "localEulerAngles.y", "keys": [[0, 0], [1, 360]], "tangents": "linear"},
            {"path": "Ring", "property": "localPosition.y",
             "keys": [[0, 0.2, 0, 0], [0.5, 1.8, 0, 0], [1, 0.2, 0, 0]]}]}}],
    "children": [
        part("Ring", "torus", "HeroShine", [0, 0.2, 0], [1.5, 0.6, 1.5], cast=False),
        {"name": "Sparks", "position": [0, 1, 0], "components": [{
            "type": "ParticleSystem", "duration": 1, "looping": True, "playOnAwake": True, "emissionRate": 30,
            "maxParticles": 60, "startLifetime": [0.3, 0.7], "startSpeed": [0.5, 1.5], "startSize": [0.08, 0.18],
            "startColor": "#ffffff", "gravityModifier": -0.1, "shape": "sphere", "shapeRadius": 0.8,
            "sizeOverLifetime": {"keys": [[0, 1, 0, 0], [1, 0, 0, 0]]},
            "colorOverLifetime": [{"time": 0, "color": "#ffe0ffff"}, {"time": 0.5, "color": "#a0f0ffff"},
                                  {"time": 1, "color": "#fff0a000"}],
            "material": {"lit": False, "blend": "additive", "fog": False}}]}]}

# Timed power-up 0: the magnet. A wide volume tagged "MagnetTrigger" draws coins to her; it
# switches itself off after twelve seconds.
magnet = {"name": "PowerUp_Magnet", "id": "magnet", "active": False, "tag": "MagnetTrigger", "layer": "Trigger",
          "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 6, "center": [0, 1, 0]},
                         {"type": "TavoDestroyDelay", "waitTime": 12}],
          "children": [
              {"name": "Field", "position": [0, 1, 0], "components": [{
                  "type": "ParticleSystem", "duration": 1, "looping": True, "playOnAwake": True, "emissionRate": 12,
                  "maxParticles": 30, "startLifetime": [0.6, 1.0], "startSpeed": [-3, -2], "startSize": [0.06, 0.12],
                  "startColor": "#ffffff", "gravityModifier": 0, "shape": "sphere", "shapeRadius": 2.5,
                  "sizeOverLifetime": {"keys": [[0, 0.3, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]]},
                  "colorOverLifetime": [{"time": 0, "color": "#ff707000"}, {"time": 0.4, "color": "#ff7070ff"},
                                        {"time": 1, "color": "#d0e0ff00"}],
                  "material": {"lit": False, "blend": "additive", "fog": False}}]}]}

world_interaction = {
    "type": "TavoWorldInteraction",
    "powerUpModels": [{"ref": "powerUp1"}, {"ref": "powerUp2"}],
    "timedPowerUpModels": [{"ref": "magnet"}, {"ref": "invincibility"}],
    "playerDeathEffect": "Player_Death_Effect",
    "playerHurtEffect": "Player_Hurt_Effect",
    "playerBopEffectiveEffect": "Bop_Effective_Effect",
    "playerBopInaffectiveEffect": "Bop_Ineffective_Effect",
    "powerUpGainEffect": "PowerUp_Gain_Effect",
    "powerUpLossEffect": "PowerUp_Loss_Effect",
}

prefab = {
    "comment": "The heroine: capsule, motor and controls, animation and abilities, and her figure.",
    "name": "PlayerContainer",
    "components": [{"type": "Interpolated"}],
    "children": [{
        "name": "Player", "tag": "Player", "layer": "Player",
        "components": [
            {"type": "CharacterCapsule", "center": [0, 1, 0], "height": 2, "radius": 0.5, "stepOffset": 0.4,
             "slopeLimit": 45},
            {"type": "CharacterMotor", "movement": {"gravity": 90}},
            {"type": "TavoPlatformInputController"},
            {"type": "Animator", "controller": "Heroine"},
            {"type": "TavoAnimationHandler"},
            {"type": "TavoAnimationEvents"},
            {"type": "TavoPlayerSprintHandler"},
            {"type": "DropShadow", "radius": 0.7, "strength": 0.55, "fadeHeight": 12},
            {"type": "TavoLandingSquash"},
            world_interaction,
        ],
        "children": [
            {"name": "Leaner", "children": [model, flower]},
            wings,
            ground_pound,
            invincibility,
            magnet,
            # Moved by whatever shoves her sideways (a sweeping arm, a closing wall); she follows.
            {"name": "Side_Pusher", "components": [{"type": "TavoCharacterMotorSidePusher"}]},
        ],
    }],
}

with open(OUT, "w") as f:
    json.dump(prefab, f, indent=1)
    f.write("\n")
print("wrote", os.path.normpath(OUT))
