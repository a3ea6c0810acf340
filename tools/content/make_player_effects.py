#!/usr/bin/env python3
"""Writes the heroine's effect prefabs into content/prefabs/: her death, a hit that costs her
power-up, bops that hurt and that do not hurt the enemy, and a power-up gained and lost. Each is a
burst of particles, a ring of light that swells and fades, and a sound; the common effects pool plays
them by name (the names the heroine's world interaction is given in her prefab).
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "content", "prefabs")


def ring(color, length, grow, height=0.8, tilt=0):
    """A flat ring of light that swells from nothing to `grow` over `length` seconds. Additive, so a
    mid-tone colour reads as a soft glow on grass and sky alike instead of a white disc."""
    return {"name": "Ring", "position": [0, height, 0], "rotation": [tilt, 0, 0], "active": False,
            "components": [{"type": "MeshRenderer", "mesh": "primitive:torus", "castShadows": False,
                            "material": {"color": color, "lit": False, "blend": "additive", "fog": False}}]}, {
        "name": "Swell", "length": length, "curves": [
            {"path": "Ring", "property": "active", "keys": [[0, 1], [length, 0, "inf", "inf"]]}] + [
            {"path": "Ring", "property": "localScale." + axis,
             "keys": [[0, 0.2, 0, 0], [length * 0.4, grow * 0.85, 0, 0], [length, grow, 0, 0]]}
            for axis in "xz"] + [
            {"path": "Ring", "property": "localScale.y", "keys": [[0, 1.0, 0, 0], [length, 0.2, 0, 0]]}]}


def burst(count, color_from, color_to, speed, lifetime, size, gravity, height=0.8, radius=0.3, shape="sphere"):
    return {"name": "Burst", "position": [0, height, 0], "rotation": [-90, 0, 0], "components": [{
        "type": "ParticleSystem", "duration": lifetime[1] + 0.1, "looping": False, "playOnAwake": True,
        "emissionRate": 0, "bursts": [{"time": 0, "count": count}], "maxParticles": count,
        "startLifetime": list(lifetime), "startSpeed": list(speed), "startSize": list(size),
        "startColor": "#ffffff", "gravityModifier": gravity, "shape": shape, "shapeRadius": radius,
        "shapeAngle": 35, "sizeOverLifetime": {"keys": [[0, 1, 0, 0], [1, 0.1, 0, 0]]},
        "colorOverLifetime": [{"time": 0, "color": color_from + "ff"}, {"time": 0.5, "color": color_to + "ff"},
                              {"time": 1, "color": color_to + "00"}],
        "material": {"lit": False, "blend": "additive", "fog": False}}]}


def effect(name, sound, pitch, volume, children, clip):
    return {"name": name, "components": [
        {"type": "LegacyAnimation", "clip": clip, "playAutomatically": True},
        {"type": "AudioSource", "clip": "sounds/" + sound, "volume": volume, "pitch": pitch,
         "playOnAwake": True, "loop": False}],
        "children": children}


def make(name, sound, pitch, volume, ring_args, bursts):
    ring_obj, clip = ring(*ring_args)
    return effect(name, sound, pitch, volume, [ring_obj] + bursts, clip)


PREFABS = {
    # Her death: a big white-pink flash and stars flying out and falling.
    "Player_Death_Effect": make("Player_Death_Effect", "death.wav", 1.0, 1.0, ("#a07090", 0.6, 4.0, 1.0), [
        burst(36, "#ffffff", "#ff80c0", (4, 8), (0.5, 1.0), (0.15, 0.35), 0.8, 1.0),
        dict(burst(12, "#fff2a0", "#ffb040", (1, 3), (0.6, 1.2), (0.3, 0.5), -0.2, 1.0), name="Glow")]),
    # A hit that costs her power-up: red sparks from where it struck.
    "Player_Hurt_Effect": make("Player_Hurt_Effect", "hurt.wav", 1.0, 0.9, ("#a03838", 0.35, 2.2, 0.0, 90), [
        burst(22, "#ffffff", "#ff3030", (3, 6), (0.25, 0.5), (0.08, 0.2), 0.6, 0.0)]),
    # A bop that hurts the enemy: a golden star burst under her feet.
    "Bop_Effective_Effect": make("Bop_Effective_Effect", "stomp.wav", 1.15, 0.9, ("#a08a40", 0.3, 2.6, 0.1), [
        burst(18, "#ffffff", "#ffd040", (3, 6), (0.25, 0.45), (0.12, 0.25), 0.4, 0.1, 0.4, "cone")]),
    # A bop that does not: a dull grey puff, the enemy shrugs it off.
    "Bop_Ineffective_Effect": make("Bop_Ineffective_Effect", "land.wav", 0.8, 0.8, ("#4c5056", 0.25, 1.6, 0.1), [
        burst(10, "#c8ccd0", "#707880", (1, 2.5), (0.3, 0.5), (0.2, 0.35), 0.1, 0.1, 0.4, "cone")]),
    # A new power-up: a golden ring rising round her and sparkles drifting up.
    "PowerUp_Gain_Effect": make("PowerUp_Gain_Effect", "powerup.wav", 1.0, 0.9, ("#a09040", 0.7, 3.0, 0.2), [
        burst(30, "#ffffff", "#ffe060", (1.5, 3.5), (0.6, 1.0), (0.1, 0.22), -0.4, 0.4, 0.6)]),
    # The power-up lost: pale pieces falling away from her.
    "PowerUp_Loss_Effect": make("PowerUp_Loss_Effect", "powerup.wav", 0.6, 0.8, ("#5c64a0", 0.5, 2.4, 1.2), [
        burst(20, "#ffffff", "#a0a8ff", (2, 4), (0.5, 0.9), (0.12, 0.25), 1.5, 1.4, 0.5)]),
}

for name, prefab in PREFABS.items():
    path = os.path.join(OUT, name + ".json")
    with open(path, "w") as f:
        json.dump(prefab, f, indent=1)
        f.write("\n")
    print("wrote", os.path.normpath(path))
