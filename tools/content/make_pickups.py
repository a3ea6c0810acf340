#!/usr/bin/env python3
"""Writes the pickup prefabs of content/prefabs/: coins (1, 5 and 10), the star, the extra life,
the power-up boxes (power-ups 1 and 2, timed invincibility, the magnet) and the kick rock.

Every pickup stands on its origin (place it on the ground), floats its model a little above it,
spins and bobs, and is collected by a trigger on the "Pickup" layer. The reward comes from the
common effect it plays: the coin effects carry the coins, "1Up_PickUp_Effect" the life. Boxes are
tagged "PowerUp" or "TimedPowerUp" and the heroine's world interaction reads their power-up number.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "content", "prefabs")

GOLD = {"color": "#ffd23c", "emission": "#5a3c00", "rim": 0.6}
GOLD_DARK = {"color": "#e0a020", "emission": "#3c2800", "rim": 0.5}
COPPER = {"color": "#ff7a3c", "emission": "#5a2000", "rim": 0.6}
COPPER_DARK = {"color": "#d85a24", "emission": "#3c1400", "rim": 0.5}
SKY = {"color": "#6ccfff", "emission": "#104a6a", "rim": 0.6}
SKY_DARK = {"color": "#3ea0e0", "emission": "#0a3050", "rim": 0.5}


def mesh(name, primitive, material, position=None, scale=None, rotation=None, children=None, shadows=True):
    obj = {"name": name, "components": [{"type": "MeshRenderer", "mesh": "primitive:" + primitive,
                                         "material": material, "castShadows": shadows}]}
    if position:
        obj["position"] = position
    if rotation:
        obj["rotation"] = rotation
    if scale:
        obj["scale"] = scale
    if children:
        obj["children"] = children
    return obj


def spin(seconds=1.2, bob=0.12, height=0.8, path="Model"):
    """A looping clip: the model turns once about Y and bobs gently."""
    return {"type": "LegacyAnimation", "wrapMode": "Loop", "playAutomatically": True, "clip": {
        "name": "Spin", "length": seconds, "wrapMode": "loop", "curves": [
            {"path": path, "property": "localEulerAngles.y", "keys": [[0, 0], [seconds, 360]],
             "tangents": "linear"},
            {"path": path, "property": "localPosition.y",
             "keys": [[0, height, 0, 0], [seconds / 2, height + bob, 0, 0], [seconds, height, 0, 0]]}]}}


def sparkles(color, rate=6, radius=0.5, size=(0.06, 0.14)):
    """A few motes drifting up around a pickup, so it catches the eye from afar."""
    return {"name": "Glints", "position": [0, 0.8, 0], "components": [{
        "type": "ParticleSystem", "duration": 2, "looping": True, "playOnAwake": True,
        "emissionRate": rate, "maxParticles": 24, "startLifetime": [0.6, 1.1], "startSpeed": [0.2, 0.6],
        "startSize": list(size), "startColor": "#ffffff", "gravityModifier": -0.05, "shape": "sphere",
        "shapeRadius": radius, "sizeOverLifetime": {"keys": [[0, 0.2, 0, 0], [0.3, 1, 0, 0], [1, 0, 0, 0]]},
        "colorOverLifetime": [{"time": 0, "color": color + "00"}, {"time": 0.25, "color": color + "ff"},
                              {"time": 1, "color": color + "00"}],
        "material": {"lit": False, "blend": "additive", "fog": False}}]}


def shadow(radius=0.5):
    """A soft dark disc on the ground under a floating pickup: it shows where the pickup is in depth."""
    return mesh("Shadow", "cylinder", {"color": "#00000060", "lit": False, "blend": "transparent",
                                       "receiveShadows": False},
                [0, 0.02, 0], [radius * 2, 0.005, radius * 2], shadows=False)


def trigger(radius, height=0.8):
    return {"type": "SphereCollider", "isTrigger": True, "radius": radius, "center": [0, height, 0]}


def model(name, art, material, position, scale=1.0):
    """A part drawn by one of the art kit's models (tools/art), tinted by `material`'s colour."""
    obj = {"name": name, "position": position,
           "components": [{"type": "MeshRenderer", "mesh": "models/" + art + ".glb",
                           "material": dict({"vertexColors": True}, **material)}]}
    if scale != 1.0:
        obj["scale"] = [scale, scale, scale]
    return obj


def coin(name, effect, size, face, rim):
    del rim  # the model carries its own rim
    art = {0.6: "coin", 0.8: "coin_5", 1.0: "coin_10"}[size]
    # The art is gold; the bigger coins are tinted toward their own colours.
    tint = dict(face, color="#ffffff") if face is GOLD else dict(face, color=face["color"])
    diameter = {"coin": 0.8, "coin_5": 1.0, "coin_10": 1.2}[art]
    model_ = model("Model", art, tint, [0, 0.8, 0], scale=size / diameter)
    return {"name": name, "layer": "Pickup", "components": [
        trigger(0.35 + size * 0.4),
        {"type": "TavoPickUp", "PickUpEffect": effect},
        {"type": "TavoMagnetizedPickUp"},
        spin(1.0 if size < 0.8 else 1.3, 0.1)],
        "children": [model_, shadow(size * 0.45)]}


def star():
    lit = {"name": "StarOn", "active": False, "children": [
        {"name": "Model", "position": [0, 0.9, 0], "children": [
            model("Shape", "star", {"color": "#ffffff", "emission": "#5a4400", "rim": 0.8}, [0, 0, 0], 0.8),
            mesh("Halo", "torus", {"color": "#fff6b0", "lit": False, "blend": "additive", "fog": False},
                 rotation=[90, 0, 0], scale=[1.6, 0.25, 1.6], shadows=False)]},
        sparkles("#fff2a0", rate=10, radius=0.7)]}
    found = {"name": "StarOff", "children": [
        {"name": "Model", "position": [0, 0.9, 0], "children": [
            dict(model("Shape", "star_found", {"color": "#ffffffa0", "blend": "transparent", "emission": "#10304a",
                                               "rim": 0.9}, [0, 0, 0], 0.75))]}]}
    return {"comment": "starId is the level's star 0, 1 or 2; the trigger is switched on once the star knows "
                       "whether it was found before.",
            "name": "Star", "layer": "Pickup", "components": [
                dict(trigger(0.8, 0.9), enabled=False),
                {"type": "TavoStarPickUp", "starId": 0, "starOn": {"ref": "on"}, "starOff": {"ref": "off"}},
                {"type": "LegacyAnimation", "wrapMode": "Loop", "playAutomatically": True, "clip": {
                    "name": "Spin", "length": 2, "wrapMode": "loop", "curves": [
                        {"path": p + "/Model", "property": "localEulerAngles.y", "keys": [[0, 0], [2, 360]],
                         "tangents": "linear"} for p in ("StarOn", "StarOff")] + [
                        {"path": "StarOn/Model", "property": "localPosition.y",
                         "keys": [[0, 0.9, 0, 0], [1, 1.1, 0, 0], [2, 0.9, 0, 0]]}]}}],
            "children": [dict(lit, id="on"), dict(found, id="off"), shadow(0.45)]}


def extra_life():
    model = {"name": "Model", "position": [0, 0.8, 0], "children": [
        mesh("Cap", "sphere", {"color": "#3fdc5a", "emission": "#0c4a18", "rim": 0.7}, [0, 0.12, 0],
             [0.85, 0.6, 0.85]),
        mesh("SpotF", "sphere", {"color": "#ffffff", "emission": "#303030"}, [0, 0.2, 0.36], [0.22, 0.2, 0.1]),
        mesh("SpotL", "sphere", {"color": "#ffffff", "emission": "#303030"}, [-0.34, 0.2, 0], [0.1, 0.2, 0.22]),
        mesh("SpotR", "sphere", {"color": "#ffffff", "emission": "#303030"}, [0.34, 0.2, 0], [0.1, 0.2, 0.22]),
        mesh("Stem", "cylinder", {"color": "#fff1d6", "rim": 0.4}, [0, -0.18, 0], [0.42, 0.18, 0.42]),
        mesh("EyeL", "sphere", {"color": "#1a1a2a"}, [-0.08, -0.14, 0.2], [0.06, 0.12, 0.04], shadows=False),
        mesh("EyeR", "sphere", {"color": "#1a1a2a"}, [0.08, -0.14, 0.2], [0.06, 0.12, 0.04], shadows=False)]}
    return {"name": "ExtraLife", "layer": "Pickup", "components": [
        trigger(0.6), {"type": "TavoPickUp", "PickUpEffect": "1Up_PickUp_Effect"}, spin(2.0, 0.12)],
        "children": [model, sparkles("#a8ffb0"), shadow(0.4)]}


def glass_box(name, tag, power_up_id, icon, tint, comment):
    """A power-up box: the prize turning inside a tinted glass cube with a golden frame, which
    bursts open when she touches it."""
    gold = {"color": "#ffd86a", "emission": "#4a3400", "rim": 0.6}
    edges = [mesh("Edge%d" % i, "box", gold, [x * 0.5, 0, z * 0.5], [0.1, 1.04, 0.1], shadows=False)
             for i, (x, z) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]
    model = {"name": "Model", "position": [0, 0.8, 0], "children": [
        mesh("Glass", "box", {"color": tint + "48", "blend": "transparent", "emission": tint, "rim": 1.0,
                              "receiveShadows": False}, scale=[1.0, 1.0, 1.0], shadows=False),
        mesh("Frame", "box", gold, [0, -0.52, 0], [1.1, 0.1, 1.1], shadows=False),
        mesh("Lid", "box", gold, [0, 0.52, 0], [1.1, 0.1, 1.1], shadows=False)] + edges + [
        {"name": "Icon", "scale": [0.8, 0.8, 0.8], "children": icon}]}
    return {"comment": comment, "name": name, "tag": tag, "layer": "Pickup", "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [1.1, 1.1, 1.1], "center": [0, 0.8, 0]},
        {"type": "TavoPowerUpPickUp", "powerUpId": power_up_id},
        {"type": "TavoPickUp", "PickUpEffect": "GiftOpenEffect"},
        spin(3.0, 0.08, 0.0, "Model/Icon")],
        "children": [model, sparkles(tint, rate=4), shadow(0.6)]}


FLOWER = [mesh("Heart", "sphere", {"color": "#ffe14a", "emission": "#504000"}, scale=[0.32, 0.32, 0.32])] + [
    mesh("Petal%d" % i, "sphere", {"color": "#ff7ab8", "emission": "#401028", "rim": 0.6},
         [0.3 * dx, 0.3 * dy, 0], [0.34, 0.34, 0.18])
    for i, (dx, dy) in enumerate([(0, 1), (0.95, 0.31), (0.59, -0.81), (-0.59, -0.81), (-0.95, 0.31)])]
WINGS = [mesh("WingL", "sphere", {"color": "#8fd4ff", "emission": "#1c4a70", "rim": 0.8}, [-0.3, 0.05, 0],
              [0.6, 0.2, 0.34], [0, 20, 25]),
         mesh("WingR", "sphere", {"color": "#8fd4ff", "emission": "#1c4a70", "rim": 0.8}, [0.3, 0.05, 0],
              [0.6, 0.2, 0.34], [0, -20, -25])]
STAR_ICON = [mesh("Shape", "star", {"color": "#ff9ae0", "emission": "#8a2070", "rim": 1.0}, scale=[0.9, 0.9, 0.9])]
MAGNET = [mesh("Bend", "torus", {"color": "#e83a3a", "emission": "#400808", "rim": 0.6}, [0, 0.1, 0],
               [0.8, 0.8, 1.6], [90, 0, 0]),
          mesh("TipL", "box", {"color": "#d8e0e8", "emission": "#202830"}, [-0.28, -0.25, 0], [0.2, 0.22, 0.2]),
          mesh("TipR", "box", {"color": "#d8e0e8", "emission": "#202830"}, [0.28, -0.25, 0], [0.2, 0.22, 0.2])]


def kick_rock():
    stone = {"color": "#8d8478", "rim": 0.25}
    stone_dark = {"color": "#6e665c", "rim": 0.2}
    return {"comment": "Kick it about; worn out, it breaks into five coins at its next bump on screen.",
            "name": "KickRock", "layer": "Default", "components": [
                {"type": "Rigidbody", "mass": 1, "drag": 0.4, "angularDrag": 0.8},
                {"type": "SphereCollider", "radius": 0.5, "center": [0, 0.5, 0]},
                {"type": "TavoCollisionRelay", "target": {"ref": "rock"}, "message": "OnCollision"},
                {"type": "AudioSource", "clip": "sounds/land.wav", "volume": 0.9, "pitch": 0.7,
                 "playOnAwake": False, "spatialBlend": 1, "minDistance": 4, "maxDistance": 40},
                {"type": "TavoKickRock", "rockRigidbody": {"ref": "rock"}, "impactSound": {"ref": "rock"},
                 "kickForce": 9, "kickUpForce": 5, "reward": "Coin_Medium_PickUp_Effect",
                 "breakEffect": "PoofSmallEffect"}],
            "id": "rock",
            "children": [
                {"name": "Model", "position": [0, 0.5, 0], "children": [
                    mesh("Boulder", "sphere", stone, scale=[1.05, 0.92, 1.0], rotation=[10, 30, 0]),
                    mesh("LumpA", "sphere", stone_dark, [0.28, 0.18, 0.12], [0.45, 0.4, 0.45]),
                    mesh("LumpB", "sphere", stone_dark, [-0.22, -0.12, -0.25], [0.5, 0.42, 0.4]),
                    mesh("Moss", "sphere", {"color": "#6fa84a", "rim": 0.2}, [0, 0.36, 0], [0.5, 0.16, 0.45])]},
                {"name": "KickVolume", "layer": "Trigger",
                 "components": [{"type": "SphereCollider", "isTrigger": True, "radius": 0.75,
                                 "center": [0, 0.5, 0]}]}]}


PREFABS = {
    "Coin": coin("Coin", "Coin_PickUp_Effect", 0.6, GOLD, GOLD_DARK),
    "Coin_Medium": coin("Coin_Medium", "Coin_Medium_PickUp_Effect", 0.8, COPPER, COPPER_DARK),
    "Coin_Large": coin("Coin_Large", "Coin_Large_PickUp_Effect", 1.0, SKY, SKY_DARK),
    "Star": star(),
    "ExtraLife": extra_life(),
    "PowerUpBox_1": glass_box("PowerUpBox_1", "PowerUp", 1, FLOWER, "#ff8cc8",
                              "Power-up 1, the flower: taken only when she carries nothing; absorbs one hit."),
    "PowerUpBox_2": glass_box("PowerUpBox_2", "PowerUp", 2, WINGS, "#6cc4ff",
                              "Power-up 2, the wings: the double jump and the glide; absorbs one hit."),
    "InvincibilityBox": glass_box("InvincibilityBox", "TimedPowerUp", 1, STAR_ICON, "#ffb0f0",
                                  "Timed power-up 1: fifteen seconds of invincibility."),
    "MagnetBox": glass_box("MagnetBox", "TimedPowerUp", 0, MAGNET, "#ff8a8a",
                           "Timed power-up 0: the magnet pulls nearby coins to her for a while."),
    "KickRock": kick_rock(),
}

for name, prefab in PREFABS.items():
    path = os.path.join(OUT, name + ".json")
    with open(path, "w") as f:
        json.dump(prefab, f, indent=1)
        f.write("\n")
    print("wrote", os.path.normpath(path))
