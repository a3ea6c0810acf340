#!/usr/bin/env python3
"""Writes content/prefabs/Heroine.json: the heroine's capsule, motor, controls, animation and
abilities, and her figure built from primitives, facing +Z.

The figure's parts carry the names her animation clips expect (Leaner/Model/Body, Head, EyeL,
EyeR, Hair, ArmL, ArmR, LegL, LegR); the clips key their positions and rotations, so change the
layout here and in the clips together.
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


model = {"name": "Model", "children": [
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

# Power-up 2: small wings that carry the double jump and the glide. Until pickups hand out
# power-ups, the heroine carries it from the start so the moves can be tried.
wings = {"name": "PowerUp2", "position": [0, 1.0, -0.3],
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

prefab = {
    "comment": "The heroine: capsule, motor and controls, animation and abilities, and her figure.",
    "name": "PlayerContainer",
    "components": [{"type": "Interpolated"}],
    "children": [{
        "name": "Player", "tag": "Player", "layer": "Player",
        "components": [
            {"type": "CharacterCapsule", "center": [0, 1, 0], "height": 2, "radius": 0.5, "stepOffset": 0.4,
             "slopeLimit": 45},
            {"type": "CharacterMotor"},
            {"type": "TavoPlatformInputController"},
            {"type": "Animator", "controller": "Heroine"},
            {"type": "TavoAnimationHandler"},
            {"type": "TavoAnimationEvents"},
            {"type": "TavoPlayerSprintHandler"},
            {"type": "TavoDropShadow", "radius": 0.55, "startHeight": 0.3, "opacity": 0.6},
        ],
        "children": [
            {"name": "Leaner", "children": [model]},
            wings,
            ground_pound,
            {"name": "PowerUp_Invincibility", "active": False},
        ],
    }],
}

with open(OUT, "w") as f:
    json.dump(prefab, f, indent=1)
    f.write("\n")
print("wrote", os.path.normpath(OUT))
