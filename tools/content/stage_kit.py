"""Pieces every world-1 stage generator shares: the level's service objects, pickups, the goal
arch, the kill volume under the stage and dressing along the edges of a lawn.

    from stage_kit import services, coins, star, goal, kill_floor, edge_dressing
"""
import json
import math
import os

from scenery import dressing, model_path, prop

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
COIN_WORTH = {"Coin": 1, "Coin_Medium": 5, "Coin_Large": 10}


def r(v):
    return [round(x, 3) for x in v]


def services(start_time, music="music/music_level.ogg", trigger_targets=None):
    """The objects a playable stage needs: input, transition, effects, music, the level config
    with its countdown, the HUD, and the trigger saver."""
    out = [
        {"name": "Relative_Controls", "comment": "Unrotated: the stick's right is +X and its up is +Z."},
        {"prefab": "OrbelServices"},
        {"prefab": "PadlinkInputRelay"},
        {"prefab": "Padlink"},
        {"prefab": "SceneTransition"},
        {"name": "RequiredLevelObjects", "children": [{"prefab": "CommonEffects"}]},
        {"name": "LevelMusic", "children": [
            {"id": "track0", "name": "Track0",
             "components": [{"type": "AudioSource", "clip": music, "loop": True, "volume": 0.6,
                             "playOnAwake": False},
                            {"type": "TavoMusicHandler"}]}]},
        {"name": "LevelConfig",
         "components": [{"type": "TavoLevelConfig", "levelStartTime": start_time, "musicTracks": [{"ref": "track0"}]}]},
        {"prefab": "HUDCanvas"},
    ]
    if trigger_targets is not None:
        out.append({"id": "triggerSaver", "name": "TriggerSaver",
                    "components": [{"type": "TavoTriggerSaver", "triggerTargets": trigger_targets}]})
    return out


def heroine_and_camera(spawn, camera_fields=None):
    fields = {"target": {"ref": "container", "path": "Player"}}
    fields.update(camera_fields or {})
    x, y, z = spawn
    return [
        {"id": "container", "prefab": "Heroine", "position": [x, y + 2, z]},
        {"prefab": "PlayerCamera", "overrides": [{"component": "TavoFollowCamTarget", "fields": fields}]},
        {"prefab": "PlayerSpawnPoint", "position": [x, y, z]},
        prop("spawn_pad", x, y, z, name="SpawnPad", cast=False),
    ]


def sun(color, rotation, intensity=1.0):
    return {"name": "Sun", "position": [0, 30, 0], "rotation": rotation,
            "components": [{"type": "Light", "color": color, "intensity": intensity, "shadows": True,
                            "shadowStrength": 0.7, "shadowDistance": 55}]}


def coin(name, position, kind="Coin"):
    return {"prefab": kind, "name": name, "position": r(position)}


def coins(name, start, step, count, kind="Coin"):
    """A straight row of coins from `start`, `step` apart."""
    return [coin("%s%d" % (name, i), [start[k] + step[k] * i for k in range(3)], kind) for i in range(count)]


def coin_arc(name, start, end, height, count):
    """Coins along the arc of a jump from `start` to `end`, `height` above the straight line."""
    out = []
    for i in range(count):
        t = i / (count - 1)
        p = [start[k] + (end[k] - start[k]) * t for k in range(3)]
        p[1] += height * 4 * t * (1 - t)
        out.append(coin("%s%d" % (name, i), p))
    return out


def coin_ring(name, centre, radius, count, kind="Coin"):
    cx, y, cz = centre
    return [coin("%s%d" % (name, i), [cx + radius * math.sin(2 * math.pi * i / count), y,
                                      cz + radius * math.cos(2 * math.pi * i / count)], kind)
            for i in range(count)]


def star(index, position):
    return {"prefab": "Star", "name": "Star%d" % index, "position": r(position),
            "overrides": [{"component": "TavoStarPickUp", "fields": {"starId": index}}]}


# The beacon over the goal: unlit and never fogged, so its colours stay as bright at the far end of
# a stage as up close, and drawn as a see-through pink wherever the ground or scenery hides it.
BEACON_MATERIAL = {"color": "#ffffff", "lit": False, "vertexColors": True, "fog": False, "doubleSided": True,
                   "receiveShadows": False}
BEACON_HIDDEN = "#ff2a9466"
BEACON_SPIN = 120  # degrees a second: the wound ribbons seem to climb


def goal_beacon():
    """The beacon rising from a goal arch's star (a child of the arch, at its foot)."""
    return {"name": "Beacon", "components": [
        {"type": "MeshRenderer", "mesh": model_path("goal_beacon"), "material": BEACON_MATERIAL,
         "castShadows": False, "receiveShadows": False, "occludedColor": BEACON_HIDDEN},
        {"type": "TavoSimpleRotate", "rotationSpeed": [0, BEACON_SPIN, 0]},
    ]}


def goal(x, y, z, yaw=0):
    """The goal arch under its beacon; its volume tagged "Goal" fills the opening."""
    obj = {"name": "GoalArch", "position": [x, y, z], "children": [
        prop("goal", 0, 0, 0, name="Arch"),
        goal_beacon(),
        {"name": "Goal", "tag": "Goal", "layer": "Trigger", "position": [0, 1.6, 0],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3.2, 3.2, 1.4]}]},
    ]}
    if yaw:
        obj["rotation"] = [0, yaw, 0]
    return obj


# The follow camera looks 45 degrees down and sees only some sixteen units ahead at her own height,
# so on the last stretch to the goal a camera zone lifts the view: the arch and its beacon stand up
# ahead of her, and she sees where the stage ends before she is under it.
GOAL_VIEW = {"pitchAngle": 16, "truckingDistance": 14, "yOffset": 1.5, "duration": 0.6}
GOAL_VIEW_ID = 9400  # the zone answers trigger messages of this id only; no stage sends it


def camera_zone(name, x0, x1, z0, z1, y0, y1, framing, trigger_id, exit_behaviour="resetToPrevious"):
    """A camera zone over the box from (x0, y0, z0) to (x1, y1, z1) that gives the follow camera
    `framing` (the zone's fields) once she stands inside, and by default the framing it had before
    back once she leaves it. `trigger_id` is the only trigger message it answers to."""
    return {"name": name, "layer": "Trigger", "position": r([(x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2]),
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": r([x1 - x0, y1 - y0, z1 - z0])},
                           dict({"type": "TavoCameraManipulateTrigger", "exitBehaviour": exit_behaviour,
                                 "triggerID": trigger_id}, **framing)]}


def goal_view(x0, x1, z0, z1, floor, height=14.0, name="GoalView"):
    """The goal's camera zone over the ground from (x0, z0) to (x1, z1), from just under `floor` up
    `height` (over her double jump: jumping out of the top would give the usual framing back for
    the jump); leaving it (back down the path, or off an edge) gives the camera its usual framing."""
    return camera_zone(name, x0, x1, z0, z1, floor - 1.0, floor - 1.0 + height, GOAL_VIEW, GOAL_VIEW_ID)


def kill_floor(cx, cz, w, d, y=-12.0):
    """The kill volume under the whole stage: a fall ends here, never in the sea far below."""
    return {"name": "FallVolume", "tag": "DeathTrigger", "layer": "Trigger", "position": [cx, y, cz],
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": [w, 4, d]}]}


def walker(name, position, yaw=0, **fields):
    obj = {"prefab": "Walker", "name": name, "position": r(position), "rotation": [0, yaw, 0]}
    if fields:
        obj["overrides"] = [{"component": "TavoBasicEnemyBehaviour", "fields": fields}]
    return obj


def edge_dressing(name, x0, x1, z0, z1, top, seed=0, step=5.0, inset=1.2, kinds=None):
    """Trees, bushes and rocks along the two long (left and right) edges of a lawn, leaving its
    near and far ends open for the path; unlike scenery.border, placed a little off the line and
    in several sizes."""
    kinds = kinds or ("tree_round", "bush", "tree_pine", "bush_large", "tree_round_small", "rock_small",
                      "flowers")
    out = []
    i = seed
    z = z0 + 2.0
    while z <= z1 - 2.0 + 1e-6:
        for side, x in (("L", x0 + inset), ("R", x1 - inset)):
            kind = kinds[i % len(kinds)]
            jitter = ((i * 37) % 7 - 3) * 0.15
            out.append(dressing(kind, round(x + (jitter if side == "L" else -jitter), 2), top, round(z + jitter, 2),
                                yaw=(i * 53) % 360, scale=0.9 + ((i * 13) % 4) * 0.1, name="%s%s%d" % (name, side, i)))
            i += 1
        z += step
    return out


def write_stage(path, scene, objects):
    """Writes a stage's scene file and says how many coins' worth it holds."""
    with open(path, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    count = sum(COIN_WORTH.get(o.get("prefab"), 0) for o in objects)
    print("wrote", os.path.relpath(path, ROOT), "with", count, "coins' worth")
