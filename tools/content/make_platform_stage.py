#!/usr/bin/env python3
"""Writes the moving-platform prefabs (content/prefabs/*Platform*.json, MetalSwitch, Tumbler), their
materials (content/materials/Plat*.json) and content/scenes/PlatformStage.json, the course that
shows every kind of platform carrying the heroine.

The course runs north from the start island over a meadow three units below. Each crossing uses one
kind of platform and lands on the next island:

  shuttle -> waypoint loop (two ferries on one path) -> collapsing bridge -> tilting board
  -> turntable -> stepped bridge (a quarter turn every 3.5 s) -> swinging arm -> piston lift
  -> metal switch that brings a gliding bridge -> the tumbling block's yard -> goal sign

A fall lands on the meadow; stairs beside every island lead back up. Numbers that tests and the
scene must agree on (island edges, platform sizes) live here once: edit this script, not the JSON.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_trigger_stage import sound  # noqa: E402
from yard_kit import CONTENT, block, heroine, level_services, ref, sign, sun, v, visual, write  # noqa: E402
import scenery  # noqa: E402

MEADOW_Y = -3.0
ISLAND_TOP = 0.0
PLATFORM_LAYER = "Platform"
SLAB = 0.5  # platform thickness

# Island edges along z: each crossing starts at the end of one island and lands on the start of the
# next; the platforms are sized to leave gaps she can step or hop over.
COURSE = {
    "start": (-6.0, 6.0),
    "ferryDock": (14.0, 22.0),
    "bridgeHead": (32.0, 38.0),
    "tilterLanding": (50.0, 56.0),
    "turntableLanding": (64.0, 70.0),
    "plankLanding": (80.0, 86.0),
    "swingLanding": (94.0, 97.6),
    "liftFloor": (110.8, 114.8),
    "liftTop": (118.4, 128.0),
    "yard": (135.0, 166.0),
}
LIFT_TOP_Y = 4.0
COLLAPSE_SIZE = 2.9
TILTER_SIZE = (4.5, 7.0)
STEP_BRIDGE_LENGTH = 7.6
SWING_ARM = 6.0
SWING_Z = 104.2
GLIDE_SIZE = (3.0, 6.8)

# ---- prefabs ------------------------------------------------------------------------------------


def slab(size, top, trim, extra_children=()):
    """A platform body: a top slab with a darker skirt under it, as children of a platform root
    whose origin is the middle of the walking surface."""
    sx, sz = size
    return [
        visual("Top", "box", top, [0, -0.12, 0], [sx, 0.24, sz]),
        visual("Skirt", "box", trim, [0, -0.36, 0], [sx - 0.2, 0.26, sz - 0.2]),
        visual("Rim", "box", trim, [0, -0.2, 0], [sx + 0.08, 0.08, sz + 0.08]),
    ] + list(extra_children)


def platform_root(name, size, top, trim, components, children=(), collider_extra=None):
    """A kinematic platform on the Platform layer: its box's top face at the object's origin."""
    sx, sz = size
    collider = {"type": "BoxCollider", "size": [sx, SLAB, sz], "center": [0, -SLAB / 2, 0]}
    if collider_extra:
        collider.update(collider_extra)
    return {"name": name, "layer": PLATFORM_LAYER,
            "components": [collider, {"type": "Rigidbody", "isKinematic": True, "useGravity": False}]
            + components,
            "children": slab(size, top, trim) + list(children)}


def linear(points, wrap="clamp"):
    keys = []
    for i, (t, y) in enumerate(points):
        slope_in = 0 if i == 0 else (y - points[i - 1][1]) / (t - points[i - 1][0])
        slope_out = 0 if i == len(points) - 1 else (points[i + 1][1] - y) / (points[i + 1][0] - t)
        keys.append([t, y, round(slope_in, 4), round(slope_out, 4)])
    return {"keys": keys, "preWrap": wrap, "postWrap": wrap}


def eased(points, wrap="clamp"):
    return {"keys": [[t, y, 0, 0] for t, y in points], "preWrap": wrap, "postWrap": wrap}


def shuttle_prefab():
    return platform_root("ShuttlePlatform", (3.2, 3.2), "PlatShuttle", "PlatTrim", [
        {"type": "TavoMovePlatform", "moveDuration": 3.0, "waitTime": 1.5,
         "motionCurve": eased([(0, 0), (1, 1)])}],
        children=[visual("Stud" + str(i), "cylinder", "PlatBrass", [x, 0.02, z], [0.3, 0.03, 0.3])
                  for i, (x, z) in enumerate([(-1.2, -1.2), (1.2, -1.2), (-1.2, 1.2), (1.2, 1.2)])])


def waypoint_prefab():
    return platform_root("WaypointPlatform", (3.0, 3.0), "PlatFerry", "PlatTrim", [
        {"type": "TavoWaypointMovement", "speed": 2.5, "allignToWaypoint": False}],
        children=[visual("Float" + str(i), "sphere", "PlatBuoy", [x, -0.55, z], [0.7, 0.5, 0.7])
                  for i, (x, z) in enumerate([(-1.1, -1.1), (1.1, -1.1), (-1.1, 1.1), (1.1, 1.1)])])


def collapsing_prefab():
    """Intact slab, a cracked copy in four pieces that shakes, a burst of rubble; the solid collider
    sits on its own child so the component can take it away; a sensor starts the collapse."""
    size = COLLAPSE_SIZE
    half = size / 2
    pieces = []
    for i, (x, z, tilt) in enumerate([(-0.66, -0.66, [3, 0, -4]), (0.66, -0.66, [-2, 0, 3]),
                                      (-0.66, 0.66, [4, 0, 2]), (0.66, 0.66, [-3, 0, -3])]):
        pieces.append(visual("Piece" + str(i), "box", "PlatCollapseCracked", [x, -0.12 + 0.21, z],
                             [1.22, 0.24, 1.22], rotation=tilt))
    rubble = {"type": "ParticleSystem", "duration": 0.8, "looping": False, "playOnAwake": True,
              "emissionRate": 0, "bursts": [{"time": 0, "count": 28}], "maxParticles": 28,
              "startLifetime": [0.7, 1.2], "startSpeed": [1.0, 3.0], "startSize": [0.25, 0.5],
              "startColor": "#d8b98a", "gravityModifier": 1.0, "shape": "box", "shapeBoxSize": [2.4, 0.3, 2.4],
              "sizeOverLifetime": {"keys": [[0, 1, 0, 0], [1, 0.4, 0, 0]]},
              "colorOverLifetime": [{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#ffffff00"}],
              "simulationSpace": "world", "material": {"lit": False, "blend": "transparent", "fog": False}}
    return {
        "id": "root", "name": "CollapsingPlatform", "layer": PLATFORM_LAYER,
        "components": [{"type": "TavoCollapsingPlatform",
                        "shakeCurve": linear([(0, 0), (0.1, 0.3), (0.2, -0.2), (0.3, 0.35), (0.4, -0.3),
                                              (0.5, 0.4), (0.6, -0.35), (0.7, 0.45), (0.8, -0.4),
                                              (0.9, 0.5), (1.0, 0)]),
                        "intactModel": ref("intact"), "brokenModel": ref("broken"),
                        "platformCollider": ref("solid"), "breakEffect": ref("burst")}],
        "children": [
            {"id": "intact", "name": "Intact", "children": slab((size, size), "PlatCollapse", "PlatCollapseTrim")},
            {"id": "broken", "name": "Broken", "active": False,
             "components": [sound("platform_crack.wav", 0.8), dict(sound("platform_rumble.wav", 0.5), loop=True)],
             "children": pieces},
            {"id": "solid", "name": "Collider", "layer": PLATFORM_LAYER,
             "components": [{"type": "BoxCollider", "size": [size, SLAB, size], "center": [0, -SLAB / 2, 0]}]},
            {"id": "burst", "name": "BreakEffect", "active": False,
             "components": [rubble, sound("explosion.wav", 0.45, 0.6)]},
            {"name": "Sensor", "layer": "Trigger", "position": [0, 0.6, 0],
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [size - 0.2, 1.2, size - 0.2]},
                            {"type": "TavoEnterExitTrigger", "onEnterMessage": "OnStartCollapse",
                             "singleEnter": False, "onExitMessage": "", "target": [ref("root")],
                             "targetID": [0]}]},
        ]}


def tilter_prefab():
    """A mount that gives the rest orientation, and the board that tips on it; a sensor on the
    board sends the tilt impulse every physics step she stands on it."""
    size = TILTER_SIZE
    return {"name": "TilterPlatform", "children": [
        visual("Pedestal", "cylinder", "PlatTrim", [0, -1.6, 0], [0.8, 1.2, 0.8]),
        dict(platform_root("Board", size, "PlatTilter", "PlatTrim", [
            {"type": "TavoTilterPlatform", "tiltAccelerationFactor": 0.8, "dampening": 0.9,
             "recenterFactor": 1.0, "triggerID": 1}],
            children=[{"name": "Sensor", "layer": "Trigger", "position": [0, 0.7, 0],
                       "components": [{"type": "BoxCollider", "isTrigger": True, "size": [4.3, 1.4, 5.8]},
                                      {"type": "TavoEnterExitTrigger", "onEnterMessage": "", "onExitMessage": "",
                                       "onStayMessage": "OnActivate", "target": [ref("board")],
                                       "targetID": [1]}]}]), id="board"),
    ]}


def turntable_prefab():
    """A disc turning steadily about its column; two boxes turned 45 degrees apart make its solid
    octagon, so she stands wherever the disc shows."""
    box = {"type": "BoxCollider", "size": [5.0, SLAB, 5.0], "center": [0, -SLAB / 2, 0]}
    return {"name": "Turntable", "layer": PLATFORM_LAYER,
            "components": [box, {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                           {"type": "TavoRotatePlatform", "rotationSpeed": [0, 30, 0]}],
            "children": [
                {"name": "Corners", "layer": PLATFORM_LAYER, "rotation": [0, 45, 0], "components": [dict(box)]},
                visual("Disc", "cylinder", "PlatTurntable", [0, -0.15, 0], [5.3, 0.15, 5.3]),
                visual("Stripe", "box", "PlatTurntableStripe", [0, 0.005, 0], [5.1, 0.02, 0.6]),
                visual("Hub", "cylinder", "PlatBrass", [0, 0.02, 0], [1.0, 0.04, 1.0]),
                visual("Column", "cylinder", "PlatTrim", [0, -1.8, 0], [1.2, 1.5, 1.2]),
            ]}


def step_bridge_prefab(length):
    return platform_root("StepRotateBridge", (2.4, length), "PlatStepBridge", "PlatTrim", [
        {"type": "TavoStepRotatePlatform", "rotationAxis": "Y", "rotationIncrements": 4,
         "rotationDuration": 0.5, "waitTime": 3.0}],
        children=[visual("Pivot", "cylinder", "PlatBrass", [0, 0.02, 0], [1.2, 0.04, 1.2]),
                  visual("Column", "cylinder", "PlatTrim", [0, -1.8, 0], [0.9, 1.5, 0.9])]
        + [visual("Plank" + str(i), "box", "PlatStepBridgeLine", [0, 0.005, -length / 2 + 0.9 + i * 1.3],
                  [2.2, 0.015, 0.12]) for i in range(int(length / 1.3))])


def swing_prefab(arm):
    """A post with an arm that sweeps back and forth about the post; the platform at the arm's end
    is part of the same kinematic body, so it carries her through the arc."""
    return {"name": "SwingPlatform", "layer": PLATFORM_LAYER,
            "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                           {"type": "TavoSwingMotion", "swingAxis": "Y", "swingAngle": 55, "swingDuration": 2.5}],
            "children": [
                visual("Post", "cylinder", "PlatTrim", [0, -1.2, 0], [0.8, 2.0, 0.8]),
                visual("Cap", "sphere", "PlatBrass", [0, 0.9, 0], [0.9, 0.9, 0.9]),
                visual("Arm", "box", "PlatSwingArm", [-arm / 2, 0.6, 0], [arm, 0.3, 0.4]),
                {"name": "Seat", "layer": PLATFORM_LAYER, "position": [-arm, 0, 0],
                 "components": [{"type": "BoxCollider", "size": [3.2, SLAB, 3.2], "center": [0, -SLAB / 2, 0]}],
                 "children": slab((3.2, 3.2), "PlatSwing", "PlatTrim") + [
                     visual("Hanger", "box", "PlatSwingArm", [0, 0.35, 0], [0.3, 0.7, 0.3])]},
            ]}


def piston_prefab():
    return platform_root("PistonPlatform", (3.0, 3.0), "PlatPiston", "PlatTrim", [
        {"type": "TavoSingleAxisContinuousMotion", "motionAxis": "Y", "useFixedUpdate": True,
         "motionDuration": 6.0, "motionMultiplier": LIFT_TOP_Y,
         "motionCurve": eased([(0, 0), (0.15, 0), (0.5, 1), (0.65, 1), (1, 0)], "loop")}],
        children=[visual("Shaft", "cylinder", "PlatPistonShaft", [0, -2.0, 0], [0.9, 1.6, 0.9]),
                  visual("Chevron", "box", "PlatBrass", [0, 0.005, 0], [0.5, 0.02, 1.6], rotation=[0, 45, 0])])


def glide_prefab():
    return dict(platform_root("GlidePlatform", GLIDE_SIZE, "PlatGlide", "PlatTrim", [
        {"type": "TavoMoveToPosition", "objectToMove": ref("glide"), "speed": 3.0, "triggerID": 1}],
        children=[visual("Arrow", "box", "PlatBrass", [0, 0.005, 0], [0.4, 0.02, GLIDE_SIZE[1] - 1.6])]), id="glide")


def metal_switch_prefab():
    """A floor button tagged "GiftBox": the heroine landing on it sinks the button 0.7 into its base.
    The root's box is the button's top (switched off while sunk); the base is solid on its own."""
    return {"id": "switch", "name": "MetalSwitch", "tag": "GiftBox", "layer": "Ground",
            "components": [{"type": "BoxCollider", "size": [1.7, 0.7, 1.7], "center": [0, 0.6, 0]},
                           {"type": "TavoSwitchMetal", "sinkSound": ref("sink"), "popSound": ref("pop")}],
            "children": [
                {"name": "Base", "layer": "Ground",
                 "components": [{"type": "BoxCollider", "size": [2.6, 0.25, 2.6], "center": [0, 0.125, 0]}],
                 "children": [visual("Plate", "box", "PlatSwitchBase", [0, 0.125, 0], [2.6, 0.25, 2.6]),
                              visual("Ring", "cylinder", "PlatSwitchRing", [0, 0.255, 0], [2.0, 0.01, 2.0])]},
                {"name": "Button_Mesh", "position": [0, 0.55, 0], "children": [
                    visual("Cap", "cylinder", "PlatSwitchButton", [0, 0, 0], [1.6, 0.4, 1.6]),
                    visual("Face", "cylinder", "PlatSwitchFace", [0, 0.41, 0], [1.2, 0.01, 1.2])]},
                {"id": "sink", "name": "SinkSound", "components": [sound("switch_sink.wav", 0.7)]},
                {"id": "pop", "name": "PopSound", "components": [sound("switch_pop.wav", 0.6)]},
            ]}


TUMBLER_SIZE = 8.0


def tumbler_height_curve():
    """Lift of the centre over faces tipped, as a share of the lift on an edge: for a quarter turn
    a, (cos a + sin a - 1) / (sqrt 2 - 1); sampled with its slopes, looping face after face."""
    keys = []
    for i in range(9):
        f = i / 8
        a = f * math.pi / 2
        h = (math.cos(a) + math.sin(a) - 1) / (math.sqrt(2) - 1)
        slope = (math.pi / 2) * (math.cos(a) - math.sin(a)) / (math.sqrt(2) - 1)
        if i == 0:
            slope_in, slope_out = -slope, slope  # the kink where one face lands and the next lifts
        elif i == 8:
            slope_in, slope_out = slope, -slope
        else:
            slope_in = slope_out = slope
        keys.append([round(f, 4), round(h, 4), round(slope_in, 4), round(slope_out, 4)])
    return {"keys": keys, "preWrap": "loop", "postWrap": "loop"}


def tumbler_prefab():
    s = TUMBLER_SIZE
    faces = [visual("Core", "box", "PlatTumbler", [0, 0, 0], [s, s, s])]
    for i, (p, r) in enumerate([([0, 0, s / 2], [0, 0, 0]), ([0, 0, -s / 2], [0, 0, 0]),
                                ([s / 2, 0, 0], [0, 90, 0]), ([-s / 2, 0, 0], [0, 90, 0]),
                                ([0, s / 2, 0], [90, 0, 0]), ([0, -s / 2, 0], [90, 0, 0])]):
        faces.append(visual("Face" + str(i), "box", "PlatTumblerFace", p, [s * 0.7, s * 0.7, 0.06], rotation=r))
    return {"name": "Tumbler", "layer": PLATFORM_LAYER,
            "components": [{"type": "BoxCollider", "size": [s, s, s]},
                           {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                           {"type": "TavoTumbler", "size": s, "heightCurve": tumbler_height_curve()}],
            "children": faces}


PREFABS = {
    "ShuttlePlatform": shuttle_prefab,
    "WaypointPlatform": waypoint_prefab,
    "CollapsingPlatform": collapsing_prefab,
    "TilterPlatform": tilter_prefab,
    "Turntable": turntable_prefab,
    "StepRotateBridge": lambda: step_bridge_prefab(STEP_BRIDGE_LENGTH),
    "SwingPlatform": lambda: swing_prefab(SWING_ARM),
    "PistonPlatform": piston_prefab,
    "GlidePlatform": glide_prefab,
    "MetalSwitch": metal_switch_prefab,
    "Tumbler": tumbler_prefab,
}

MATERIALS = {
    "PlatTrim": {"color": "#3d4250", "lit": True},
    "PlatBrass": {"color": "#e8b84a", "lit": True, "rim": 0.5},
    "PlatShuttle": {"color": "#e57a2e", "lit": True, "rim": 0.25},
    "PlatFerry": {"color": "#23a2c4", "lit": True, "rim": 0.25},
    "PlatBuoy": {"color": "#f05a4a", "lit": True, "rim": 0.3},
    "PlatCollapse": {"color": "#d99a52", "lit": True, "rim": 0.2},
    "PlatCollapseTrim": {"color": "#8a5a32", "lit": True},
    "PlatCollapseCracked": {"color": "#c08048", "lit": True, "rim": 0.15},
    "PlatTilter": {"color": "#9160d8", "lit": True, "rim": 0.25},
    "PlatTurntable": {"color": "#d8443c", "lit": True, "rim": 0.25},
    "PlatTurntableStripe": {"color": "#fff4e0", "lit": True},
    "PlatStepBridge": {"color": "#43a84a", "lit": True, "rim": 0.25},
    "PlatStepBridgeLine": {"color": "#3f8a44", "lit": True},
    "PlatSwing": {"color": "#f2b51c", "lit": True, "rim": 0.25},
    "PlatSwingArm": {"color": "#6a5440", "lit": True},
    "PlatPiston": {"color": "#4a72d8", "lit": True, "rim": 0.3},
    "PlatPistonShaft": {"color": "#aab4c4", "lit": True, "rim": 0.6},
    "PlatGlide": {"color": "#2fbf86", "lit": True, "rim": 0.3},
    "PlatSwitchBase": {"color": "#4c5260", "lit": True, "rim": 0.4},
    "PlatSwitchRing": {"color": "#ffd24a", "lit": False},
    "PlatSwitchButton": {"color": "#d83a3a", "lit": True, "rim": 0.6},
    "PlatSwitchFace": {"color": "#ff8a6a", "lit": True, "emission": "#301008"},
    "PlatTumbler": {"color": "#8a7aa8", "lit": True, "rim": 0.3},
    "PlatTumblerFace": {"color": "#c4b4e8", "lit": True, "rim": 0.3},
    "PlatIsland": {"color": "#5fa640", "lit": True},
    "PlatIslandSide": {"color": "#8c5a36", "lit": True},
    "PlatMeadow": {"color": "#4a8a3c", "lit": True},
}

# ---- the course ---------------------------------------------------------------------------------


def island(name, x, z0, z1, width=8.0, top=ISLAND_TOP, stairs=True):
    """Ground from z0 to z1 at height `top`, standing on the meadow, with stairs up its left side
    for a heroine who fell."""
    height = top - MEADOW_Y
    cz = (z0 + z1) / 2
    objects = [
        block(name, [x, top - 0.25, cz], [width, 0.5, z1 - z0], "PlatIsland"),
        block(name + "Cliff", [x, MEADOW_Y + (height - 0.5) / 2, cz], [width - 0.3, height - 0.5, z1 - z0 - 0.3],
              "PlatIslandSide"),
    ]
    if stairs:
        steps = 8
        rise = height / steps
        for i in range(steps):
            h = rise * (i + 1)
            objects.append(block(f"{name}Step{i}", [x - width / 2 - 0.6, MEADOW_Y + h / 2, z0 + 0.5 + i * 0.6],
                                 [1.2, h, 0.6], "PlatIslandSide"))
    return objects


def marker(key, name, position, rotation=None):
    obj = {"id": key, "name": name, "position": v(position)}
    if rotation:
        obj["rotation"] = v(rotation)
    return obj


def between(a, b):
    return (COURSE[a][1] + COURSE[b][0]) / 2


def station_sign(name, island, title, hint):
    return sign(name, -2.6, COURSE[island][0] + 1.6, title, hint, width=3.4)


def scene():
    c = COURSE
    objects = [sun(rotation=(50, -35, 0), intensity=0.95)] + heroine([0, 0, 0]) + [
        block("Meadow", [0, MEADOW_Y - 0.5, 80], [60, 1, 190], "PlatMeadow"),
        sign("StartSign", -2.6, 2.5, "PLATFORM STAGE", "every platform\ncarries her north", width=4.0),
    ]
    objects += island("StartIsland", 0, *c["start"], width=10, stairs=False)

    # Shuttle: from the start's end over the gap, resting 1.5 s at each end.
    objects += [
        marker("shuttleEnd", "ShuttleEnd", [0, 0, c["ferryDock"][0] - 1.7]),
        {"prefab": "ShuttlePlatform", "name": "Shuttle", "position": [0, 0, c["start"][1] + 1.7],
         "overrides": [{"component": "TavoMovePlatform", "fields": {"target": ref("shuttleEnd")}}]},
    ]
    objects += island("FerryDock", 0, *c["ferryDock"])

    # Waypoint loop: out along the left lane, back along the right; two ferries half a loop apart.
    objects.append(station_sign("FerrySign", "ferryDock", "WAYPOINTS", "two ferries share\none loop"))
    z0, z1 = c["ferryDock"][1] + 1.6, c["bridgeHead"][0] - 1.6
    loop = [(-1.8, z0), (-1.8, z1), (1.8, z1), (1.8, z0)]
    objects.append({"name": "FerryPath",
                    "children": [marker(f"wp{i}", f"W{i}", [x, 0, z]) for i, (x, z) in enumerate(loop)]})
    lap = 2 * (z1 - z0) + 2 * 3.6
    for k, name in enumerate(["FerryA", "FerryB"]):
        objects.append({"prefab": "WaypointPlatform", "name": name, "position": [-1.8, 0, z0],
                        "overrides": [{"component": "TavoWaypointMovement",
                                       "fields": {"waypoints": [ref(f"wp{i}") for i in range(4)],
                                                  "addOffset": int(k * lap / 2 / 2.5)}}]})
    objects += island("BridgeHead", 0, *c["bridgeHead"])

    # Collapsing bridge: four slabs end to end.
    objects.append(station_sign("BridgeSign", "bridgeHead", "COLLAPSING", "keep moving:\nit crumbles"))
    n = 4
    span = c["tilterLanding"][0] - c["bridgeHead"][1]
    for i in range(n):
        z = c["bridgeHead"][1] + span * (i + 0.5) / n
        objects.append({"prefab": "CollapsingPlatform", "name": f"Collapse{i}", "position": v([0, 0, z])})
    objects += island("TilterLanding", 0, *c["tilterLanding"])

    # Tilting board, turntable, stepped bridge.
    objects.append(station_sign("TilterSign", "tilterLanding", "TILTER", "it leans where\nshe stands"))
    objects.append({"prefab": "TilterPlatform", "name": "Tilter",
                    "position": v([0, 0, between("tilterLanding", "turntableLanding")])})
    objects += island("TurntableLanding", 0, *c["turntableLanding"])
    objects.append(station_sign("TurntableSign", "turntableLanding", "TURNTABLE", "hop on, ride round,\nhop off"))
    objects.append({"prefab": "Turntable", "name": "Turntable",
                    "position": v([0, 0, between("turntableLanding", "plankLanding")])})
    objects += island("PlankLanding", 0, *c["plankLanding"])
    objects.append(station_sign("PlankSign", "plankLanding", "STEP TURN", "a quarter turn\nevery 3.5 s"))
    objects.append({"prefab": "StepRotateBridge", "name": "StepBridge",
                    "position": v([0, 0, between("plankLanding", "swingLanding")])})
    objects += island("SwingLanding", 0, *c["swingLanding"])

    # Swinging arm: the post stands to the right, the seat sweeps from this island to the lift.
    objects.append(station_sign("SwingSign", "swingLanding", "SWING", "ride the arm across"))
    objects.append({"prefab": "SwingPlatform", "name": "Swing", "position": v([SWING_ARM, 0, SWING_Z])})

    # The piston lifts her to the raised ledge.
    objects += island("LiftFloor", 0, *c["liftFloor"])
    objects.append({"prefab": "PistonPlatform", "name": "Piston",
                    "position": v([0, 0, between("liftFloor", "liftTop")])})
    objects += island("LiftTop", 0, *c["liftTop"], top=LIFT_TOP_Y, stairs=False)

    # The metal switch brings the gliding bridge across to the yard.
    switch_at = [2.0, LIFT_TOP_Y, c["liftTop"][1] - 3.0]
    gap_z = between("liftTop", "yard")
    objects += [
        sign("SwitchSign", -2.6, c["liftTop"][1] - 4.0, "METAL SWITCH", "land on it:\na bridge comes", width=3.4),
        {"id": "switchRoot", "prefab": "MetalSwitch", "name": "MetalSwitch", "position": v(switch_at),
         "overrides": [{"component": "TavoSwitchMetal", "fields": {"target": [ref("glide")], "targetID": [1]}}]},
        marker("glideSpot", "GlideSpot", [0, LIFT_TOP_Y, gap_z]),
        {"id": "glide", "prefab": "GlidePlatform", "name": "Glide", "position": v([-9.0, LIFT_TOP_Y, gap_z]),
         "overrides": [{"component": "TavoMoveToPosition", "fields": {"moveTarget": ref("glideSpot")}}]},
    ]
    yard = c["yard"]
    objects += island("Yard", 0, *yard, width=18, top=LIFT_TOP_Y, stairs=False)

    # The tumbler's lane: a block of 8 tips over face by face, two faces out and back, with a thump
    # for every face.
    lane_x = 5.0
    t0 = yard[0] + 6.0
    centre_y = LIFT_TOP_Y + TUMBLER_SIZE / 2
    objects += [
        station_sign("TumblerSign", "yard", "TUMBLER", "a block of 8\ntips face by face"),
        marker("tumblerEnd", "TumblerEnd", [lane_x, centre_y, t0 + 2 * TUMBLER_SIZE]),
        {"id": "carrier", "name": "TumblerCarrier", "position": v([lane_x, centre_y, t0]),
         "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                        {"type": "TavoMovePlatform", "target": ref("tumblerEnd"), "moveDuration": 4.0,
                         "waitTime": 1.0, "motionCurve": linear([(0, 0), (1, 1)])}]},
        {"prefab": "Tumbler", "name": "Tumbler", "position": v([lane_x, centre_y, t0]),
         "overrides": [{"component": "TavoTumbler",
                        "fields": {"parentTransform": ref("carrier"), "messageTargetOnRoll": ref("thud"),
                                   "triggerID": 3}}]},
        {"id": "thud", "name": "TumblerThud", "position": v([lane_x, LIFT_TOP_Y, t0 + TUMBLER_SIZE]),
         "components": [{"type": "TavoEffectTrigger", "triggerID": 3, "effectName": "Stomp_Impact_Effect"}]},
        sign("EndSign", -2.6, yard[1] - 3, "THAT'S ALL", "every platform\nhas carried her", width=3.4),
    ]
    return {
        "comment": "Written by tools/content/make_platform_stage.py; edit the script, not this file.",
        "settings": scenery.SKY,
        "objects": level_services("transition") + objects + scenery.border(0, 80, 30, 95, step=9.0, y=MEADOW_Y) + scenery.backdrop(0, 80, sea_level=MEADOW_Y - 14),
    }


# ---- the fixture -------------------------------------------------------------------------------
#
# PlatformFixture: no heroine, no level services (so no frozen reveal), everything started by
# triggers on the first frame; a test runs it headless for different lengths and reads the dump.
# Facings are read through marker children one unit ahead of what turns; presses through the
# objects a switch's targets switch on.


def fixture():
    objects = [
        # A step rotator about Y with a marker one unit ahead of it.
        {"name": "StepRotator", "layer": PLATFORM_LAYER, "position": [0, 0, 0],
         "components": [{"type": "BoxCollider", "size": [2, 0.5, 2]},
                        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                        {"type": "TavoStepRotatePlatform", "rotationAxis": "Y"}],
         "children": [{"name": "Nose", "position": [0, 0, 1]}]},
        # A collapsing platform started at once.
        {"id": "collapsing", "prefab": "CollapsingPlatform", "name": "Collapsing", "position": [10, 0, 0]},
        {"name": "CollapseStart",
         "components": [{"type": "TavoTriggerOnEnable", "onEnableMessage": "OnStartCollapse",
                         "target": [ref("collapsing")], "targetID": [0]}]},
        # A metal switch pressed twice, 1 s apart; each press it sends shows in its counter.
        {"id": "switch", "prefab": "MetalSwitch", "name": "Switch", "position": [20, 0, 0],
         "overrides": [{"component": "TavoSwitchMetal",
                        "fields": {"target": [ref("pressCount")], "targetID": [1]}}]},
        {"id": "pressCount", "name": "PressCount",
         "components": [{"type": "TavoCounterTrigger", "count": 2, "triggerID": 1,
                         "target": [ref("twoPresses")], "targetID": [2]},
                        {"type": "TavoObjectActivator", "targetObject": ref("onePress"), "triggerID": 1,
                         "onActivate": "enable"}]},
        {"id": "onePress", "name": "OnePress", "active": False},
        {"id": "twoPresses", "name": "TwoPresses",
         "components": [{"type": "TavoObjectActivator", "targetObject": ref("twoPressesShown"), "triggerID": 2,
                         "onActivate": "enable"}]},
        {"id": "twoPressesShown", "name": "TwoPressesShown", "active": False},
        {"id": "press", "name": "Press",
         "components": [{"type": "TavoTriggerSendMessage", "target": ref("switch"), "message": "OpenGiftBox",
                         "triggerID": 5}]},
        {"name": "PressTwice",
         "components": [{"type": "TavoTriggerOnEnable", "target": [ref("press"), ref("press")], "targetID": [5, 5],
                         "delayBetweenTargets": 1.0}]},
        # A mover: 4 units up in 2 s, held at the end.
        {"name": "MoverHolder", "position": [30, 0, 0], "children": [
            {"id": "movedBox", "name": "MovedBox"},
            {"id": "movedBoxEnd", "name": "MovedBoxEnd", "position": [0, 4, 0]},
            {"id": "mover", "name": "Mover",
             "components": [{"type": "TavoObjectMoverTrigger", "objectToMove": ref("movedBox"),
                             "moveTarget": ref("movedBoxEnd"), "movementTime": 2.0, "resetAtEnd": False,
                             "sendMessageOnEnd": ""},
                            {"type": "TavoTriggerOnEnable", "target": [ref("mover")], "targetID": [0]}]}]},
        # A ferry two pre-steps of 3 units along its path.
        {"name": "Path", "children": [marker("fw0", "FW0", [40, 0, 0]), marker("fw1", "FW1", [40, 0, 20])]},
        {"prefab": "WaypointPlatform", "name": "Ferry", "position": [40, 0, 0],
         "overrides": [{"component": "TavoWaypointMovement",
                        "fields": {"waypoints": [ref("fw0"), ref("fw1")], "speed": 3, "addOffset": 2}}]},
        # A shuttle over 6 units: 2 s each way, resting 1 s at each end.
        marker("shuttleEnd", "ShuttleEnd", [50, 0, 6]),
        {"prefab": "ShuttlePlatform", "name": "Shuttle", "position": [50, 0, 0],
         "overrides": [{"component": "TavoMovePlatform",
                        "fields": {"target": ref("shuttleEnd"), "moveDuration": 2.0, "waitTime": 1.0}}]},
    ]
    return {"comment": "Written by tools/content/make_platform_stage.py for the platform tests.",
            "objects": objects}


def main():
    for name, make in PREFABS.items():
        write(os.path.join(CONTENT, "prefabs", f"{name}.json"), make())
    for name, material in MATERIALS.items():
        write(os.path.join(CONTENT, "materials", f"{name}.json"), material)
    write(os.path.join(CONTENT, "scenes", "PlatformStage.json"), scene())
    write(os.path.join(CONTENT, "scenes", "PlatformFixture.json"), fixture())


if __name__ == "__main__":
    main()
