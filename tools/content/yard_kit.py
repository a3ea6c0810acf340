"""Pieces the show-off yards share (the trigger, enemy, platform and zone stages): rounding,
local references, grey-box blocks and decorations, the sign at each station, the level's service
objects, the heroine with her camera, the sun, the lawn and its path, the animator shape, and
writing the files.

    from yard_kit import CONTENT, block, heroine, lawn_with_path, level_services, sign, sun, v, visual, write_each
"""
import json
import os

import scenery

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))


def v(values):
    return [round(x, 4) for x in values]


def ref(key, path=None):
    r = {"ref": key}
    if path:
        r["path"] = path
    return r


def block(name, position, scale, material, rotation=None, extra=None, **kw):
    """A solid box on the Ground layer; `extra` components go after its collider."""
    obj = {"name": name, "layer": "Ground", "position": v(position), "scale": v(scale),
           "components": [{"type": "MeshRenderer", "mesh": "primitive:box", "material": material},
                          {"type": "BoxCollider"}]}
    if rotation:
        obj["rotation"] = v(rotation)
    if extra:
        obj["components"] += extra
    obj.update(kw)
    return obj


def visual(name, mesh, material, position, scale, rotation=None, **kw):
    """A mesh without a collider: decoration the heroine walks through or never reaches."""
    obj = {"name": name, "position": v(position), "scale": v(scale),
           "components": [{"type": "MeshRenderer", "mesh": "primitive:" + mesh, "material": material}]}
    if rotation:
        obj["rotation"] = v(rotation)
    obj.update(kw)
    return obj


def sign(name, x, z, title, hint, width=4.0):
    """A lectern tilted back toward the follow camera, with a title and a short hint."""
    return {"name": name, "position": v([x, 0, z]), "children": [
        visual("Leg", "box", "TriggerSignLeg", [0, 0.55, 0.15], [0.16, 1.1, 0.16]),
        {"name": "Board", "position": [0, 1.25, 0], "rotation": [40, 0, 0], "children": [
            visual("Panel", "box", "TriggerSign", [0, 0, 0], [width, 1.6, 0.08]),
            {"name": "Title", "position": [0, 0.35, -0.06],
             "components": [{"type": "TextMesh", "text": title, "size": 0.5, "color": "#ffffff"}]},
            {"name": "Hint", "position": [0, -0.32, -0.06],
             "components": [{"type": "TextMesh", "text": hint, "size": 0.27, "color": "#ffe7a0"}]},
        ]},
    ]}


def level_services(transition_id=None):
    """Input, the scene transition (with a local id when one is given) and the common effects."""
    transition = {"id": transition_id, "prefab": "SceneTransition"} if transition_id else {"prefab": "SceneTransition"}
    return [
        {"name": "Relative_Controls", "comment": "Unrotated: the stick's right is +X and its up is +Z."},
        {"prefab": "OrbelServices"},
        {"prefab": "PadlinkInputRelay"},
        {"prefab": "Padlink"},
        transition,
        {"name": "RequiredLevelObjects", "children": [{"prefab": "CommonEffects"}]},
    ]


def heroine(position):
    return [
        {"id": "container", "prefab": "Heroine", "position": v(position)},
        {"prefab": "PlayerCamera",
         "overrides": [{"component": "TavoFollowCamTarget",
                        "fields": {"target": {"ref": "container", "path": "Player"}}}]},
    ]


def sun(rotation=(50, -30, 0), intensity=0.9, height=20, shadow_distance=45):
    """The yard's warm sun, casting shadows over the stations."""
    return {"name": "Sun", "position": [0, height, 0], "rotation": list(rotation),
            "components": [{"type": "Light", "color": "#fff2dc", "intensity": intensity, "shadows": True,
                            "shadowStrength": 0.7, "shadowDistance": shadow_distance}]}


def lawn_with_path(cz, width, depth, path_length):
    """The kit's ground centred at (0, cz) and the sandy path up its middle."""
    return [scenery.ground("Ground", 0, cz, width, depth),
            visual("Path", "box", "TriggerPath", [0, 0.005, cz], [3.0, 0.01, path_length])]


def controller(parameters, default, states, transitions):
    """An animator controller of one layer."""
    return {"parameters": parameters,
            "layers": [{"name": "Base", "defaultState": default, "states": states, "transitions": transitions}]}


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, os.path.dirname(CONTENT)))


def write_each(folder, docs):
    """content/<folder>/<name>.json for each name and document."""
    for name, doc in docs.items():
        write(os.path.join(CONTENT, folder, f"{name}.json"), doc)
