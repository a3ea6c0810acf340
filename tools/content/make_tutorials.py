#!/usr/bin/env python3
"""Writes the four control tutorials laid over a new game's first stage: Tutorial_Phone,
Tutorial_Desktop, Tutorial_Controller and Tutorial_TV, with their animators, clips and pictures.

Each scene holds only its "TutorialCanvas" and, inside it, "TutorialGraphics": a strip along the
bottom of the screen, clear of the heroine, that demonstrates the controls. On the left the move
control of the device in use (the touch stick, the arrow keys, the controller's left stick or the
remote's d-pad) is pushed right and left; on the right its jump button (the touch button, Space, A,
the remote's centre) is pressed; in the middle a little figure of the heroine runs and hops in step.

How it is driven:
- "TutorialCanvas" plays the loop Tutorial_Sequence, which animates the demonstrated stick and
  button (the fields `movement` and `jump` of its TavoTutorialSequenceHandler);
- the handler hands them every frame to the animator on "TutorialGraphics" (controller
  TutorialGraphics: "moveX", "moveY", "jump"), whose states push the knob, light the keys, press the
  button and make the figure run, turn and hop;
- a ControlsDetector on "TutorialGraphics" shows the hints of the device in use (its children
  "TouchControls", "GamePadControls", "SiriRemoteControls", "KeyboardControls") and swaps them in the
  frame the player changes device. Each scene loads with its own variant's hints showing, so a TV
  remote (which the detector leaves alone off Apple TV) keeps the remote's hints.
Both animators run on real time: the tutorial appears while the stage is still frozen behind its
reveal, and the demonstration should already be moving then.

Run from anywhere: python3 tools/content/make_tutorials.py
"""
import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(__file__))
import make_front_end as fe  # noqa: E402

ROOT = fe.ROOT

# Scene per variant, and the hints each one loads with.
TUTORIALS = {
    "Tutorial_Phone": "TouchControls",
    "Tutorial_Desktop": "KeyboardControls",
    "Tutorial_Controller": "GamePadControls",
    "Tutorial_TV": "SiriRemoteControls",
}
OVERLAYS = ["TouchControls", "GamePadControls", "SiriRemoteControls", "KeyboardControls"]
# A TV box has no touch screen: a remote that reports no device class of its own counts as class 0,
# which must not bring up touch hints there. Without a touch overlay the detector leaves the
# remote's hints showing.
LEFT_OUT = {"Tutorial_TV": {"TouchControls"}}
HINTS = {
    "TouchControls": ("tutorialMoveTouch", "tutorialJumpTouch"),
    "KeyboardControls": ("tutorialMoveKeys", "tutorialJumpKeys"),
    "GamePadControls": ("tutorialMoveGamepad", "tutorialJumpGamepad"),
    "SiriRemoteControls": ("tutorialMoveRemote", "tutorialJumpRemote"),
}

# Colours of the strip.
PLATE = "#1b2a5ae6"
TITLE = "#ffd54a"
KEY = (1.0, 1.0, 1.0)
LIT = (1.0, 0.84, 0.29)
PRESSED = (0.72, 0.72, 0.78)

# ------------------------------------------------------------------------------------ pictures


def write_png(name, width, height, pixel, ss=4):
    """content/ui/NAME: pixel(x, y) -> (r, g, b, a) floats 0..1, x and y in pixels from the top left,
    averaged over ss x ss samples a pixel."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(ss):
                for sx in range(ss):
                    r, g, b, a = pixel(x + (sx + 0.5) / ss, y + (sy + 0.5) / ss)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            a = acc[3] / (ss * ss)
            rgb = [acc[i] / acc[3] for i in range(3)] if acc[3] > 0 else [0, 0, 0]
            rows += bytes(fe.clamp8(c * 255) for c in rgb + [a])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(ROOT, "ui", name), "wb") as f:
        f.write(png)


def seg_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def round_rect_dist(px, py, cx, cy, hw, hh, r):
    qx, qy = abs(px - cx) - hw + r, abs(py - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def triangle_dist(px, py, direction, cx, cy, size):
    """Rough signed distance to an arrow head pointing `direction` (dx, dy), centred at (cx, cy)."""
    dx, dy = direction
    # Into the arrow's frame: u along the point, v across it.
    u = (px - cx) * dx + (py - cy) * dy
    v = -(px - cx) * dy + (py - cy) * dx
    # A triangle with its point at u = size and its base at u = -size * 0.6, half-width size.
    back = -size * 0.6 - u
    slope = (abs(v) - (size - u) * (1.0 / 1.6)) / math.hypot(1.0, 1 / 1.6)
    return max(back, slope)


def rgba(rgb, a=1.0):
    return (rgb[0], rgb[1], rgb[2], a)


def key_cap(w, h):
    """A white key cap seen from the front, its lower lip grey, so a tint lights the whole key."""
    def pixel(x, y):
        d = round_rect_dist(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, min(w, h) * 0.22)
        if d > 0:
            return (0, 0, 0, 0)
        top = round_rect_dist(x, y, w / 2, h / 2 - h * 0.06, w / 2 - w * 0.1 - 1, h / 2 - h * 0.16, min(w, h) * 0.16)
        if top < 0:
            return (1, 1, 1, 1)
        return (0.74, 0.76, 0.84, 1)
    return pixel


def arrow(direction):
    def pixel(x, y):
        d = triangle_dist(x / 64, y / 64, direction, 0.5, 0.5, 0.3)
        return (1, 1, 1, 1) if d < 0 else (0, 0, 0, 0)
    return pixel


def space_key(x, y):
    base = key_cap(192, 64)(x, y)
    if base[3] == 0:
        return base
    # The space mark: a shallow bracket across the middle of the cap.
    d = min(seg_dist(x, y, 66, 24, 66, 36), seg_dist(x, y, 66, 36, 126, 36), seg_dist(x, y, 126, 36, 126, 24))
    if d < 3.2:
        return (0.16, 0.18, 0.3, 1)
    return base


CLEAR = (0, 0, 0, 0)
RIM = (0.55, 0.58, 0.68, 1)


def round_button(x, y, centre, radius, rim, rim_colour, face):
    """A round control: clear outside `radius`, its rim down to `rim`, then `face`(r) inside."""
    r = math.hypot(x - centre, y - centre)
    if r > radius:
        return CLEAR
    if r > rim:
        return rim_colour
    return face(r)


def stick_base(x, y):
    return round_button(x, y, 48, 46, 41, RIM, lambda r: (0.22, 0.24, 0.32, 1))


def stick_cap(x, y):
    def face(r):
        # A dished top with a grip ring, lit from the top left.
        shade = 0.9 + 0.25 * (-(x - 32) - (y - 32)) / 32
        g = (0.62 if abs(r - 18) < 2.2 else 0.78) * shade
        return (g, g, g * 1.05, 1)
    return round_button(x, y, 32, 30, 26, (0.25, 0.27, 0.36, 1), face)


def letter_a(x, y, cx, cy, s):
    """Distance to a capital A of height 2s centred at (cx, cy)."""
    top, bottom = (cx, cy - s), cy + s
    return min(seg_dist(x, y, cx - s * 0.72, bottom, top[0], top[1]),
               seg_dist(x, y, top[0], top[1], cx + s * 0.72, bottom),
               seg_dist(x, y, cx - s * 0.4, cy + s * 0.25, cx + s * 0.4, cy + s * 0.25))


def button_a(x, y):
    def face(r):
        if letter_a(x, y, 48, 49, 21) < 5:
            return (1, 1, 1, 1)
        shade = 0.92 + 0.18 * (-(x - 48) - (y - 48)) / 48
        return (0.25 * shade, 0.75 * shade, 0.36 * shade, 1)
    return round_button(x, y, 48, 46, 41, (0.1, 0.42, 0.2, 1), face)


def dpad(x, y):
    """The remote's round pad; the arrows that light are separate pictures laid over it."""
    return round_button(x, y, 64, 62, 57, RIM,
                        lambda r: (0.14, 0.15, 0.22, 1) if 21 < r < 25 else (0.24, 0.26, 0.35, 1))


def select_button(x, y):
    return round_button(x, y, 48, 46, 41, RIM, lambda r: (0.16, 0.18, 0.3, 1) if r < 13 else (1, 1, 1, 1))


def soft_disc(x, y):
    r = math.hypot(x - 32, y - 32) / 32
    return (0, 0, 0, max(0.0, 1 - r * r) * 0.55)


# The heroine, side on, facing right: brown hair with a ponytail, a rosy dress, purple shoes.
SKIN = (1.0, 0.82, 0.68)
HAIR = (0.52, 0.26, 0.16)
HAIR_LIGHT = (0.66, 0.36, 0.22)
DRESS = (0.96, 0.38, 0.46)
DRESS_LIGHT = (1.0, 0.62, 0.66)
TRIM = (1.0, 0.96, 0.88)
SHOE = (0.34, 0.22, 0.50)
EYE = (0.16, 0.12, 0.28)
OUTLINE = (0.13, 0.1, 0.22)

# Poses in a 128-pixel square: legs as hip, knee and foot, arms as shoulder and hand, in pixels,
# and how far she leans into the run.
POSES = {
    "Idle": {"lean": 0, "legs": [((60, 86), (59, 100), (58, 113)), ((68, 86), (69, 100), (70, 113))],
             "arms": [((62, 64), (54, 84)), ((70, 64), (78, 84))]},
    "RunA": {"lean": 5, "legs": [((62, 86), (52, 100), (40, 98)), ((66, 86), (78, 98), (82, 113))],
             "arms": [((66, 64), (84, 72)), ((70, 64), (52, 80))]},
    "RunB": {"lean": 5, "legs": [((62, 86), (62, 100), (52, 106)), ((66, 86), (72, 100), (68, 113))],
             "arms": [((66, 64), (70, 84)), ((70, 64), (62, 84))]},
    "Jump": {"lean": 2, "legs": [((62, 86), (56, 100), (52, 112)), ((66, 86), (80, 94), (76, 106))],
             "arms": [((64, 62), (46, 54)), ((70, 62), (92, 56))]},
}


def heroine(pose):
    p = POSES[pose]
    lean = p["lean"]
    hx, hy, hr = 66 + lean, 36, 22

    def leg(x, y, joints):
        (h, k, f) = joints
        return (min(seg_dist(x, y, h[0], h[1], k[0], k[1]), seg_dist(x, y, k[0], k[1], f[0], f[1])) - 5, SKIN)

    def shoe(x, y, joints):
        f = joints[2]
        return (math.hypot((x - f[0] - 2) / 7.5, (y - f[1]) / 5.5) * 5.5 - 5.5, SHOE)

    def arm(x, y, joints):
        (s, h) = joints
        return (seg_dist(x, y, s[0] + lean, s[1], h[0] + lean, h[1]) - 4.5, SKIN)

    def parts(x, y):
        """(distance, colour) of every part, back to front."""
        out = []
        # Ponytail behind the head, with its band.
        out.append((math.hypot((x - (hx - 26)) / 11, (y - 40) / 16) * 11 - 11, HAIR))
        out.append((math.hypot(x - (hx - 17), y - 32) - 5, (1.0, 0.55, 0.68)))
        # The far arm, both legs (the skirt covers her thighs) and her shoes.
        out.append(arm(x, y, p["arms"][0]))
        for joints in p["legs"]:
            out.append(leg(x, y, joints))
            out.append(shoe(x, y, joints))
        # Dress: a bodice and a flared skirt with a light hem.
        cx = 64 + lean * 0.6
        bodice = round_rect_dist(x, y, cx, 68, 12, 10, 6)
        t = max(0.0, min(1.0, (y - 72) / 20))
        skirt = max(abs(x - cx + (y - 72) * 0.1) - (12 + 10 * t), max(72 - y, y - 93))
        dress = min(bodice, skirt)
        out.append((dress, DRESS_LIGHT if y > 87 else DRESS))
        out.append((max(dress, 87 - y, y - 92), TRIM))
        out.append(arm(x, y, p["arms"][1]))
        # Head; hair over its crown and the back of it, lower behind; the eye and a blush.
        out.append((math.hypot(x - hx, y - hy) - hr, SKIN))
        line = y - (hy - 8 + (hx - x) * 0.55)
        hair = max(math.hypot(x - hx + 1, y - hy + 1) - hr - 1.5, min(line, x - (hx - 6)))
        out.append((hair, HAIR))
        out.append((max(math.hypot(x - hx + 6, y - hy + 13) - 7, hair), HAIR_LIGHT))
        out.append((math.hypot((x - hx - 11) / 3.2, (y - hy - 1) / 5) * 3.2 - 3.2, EYE))
        out.append((math.hypot(x - hx - 7, y - hy - 10) - 3.5, (1.0, 0.62, 0.62)))
        return out

    def pixel(x, y):
        ps = parts(x, y)
        colour = None
        for d, c in ps:
            if d < 0:
                colour = c
        if colour:
            return rgba(colour)
        # A dark outline all round, so she stands out on the strip and on the stage.
        if min(d for d, _ in ps) < 3.0:
            return rgba(OUTLINE)
        return (0, 0, 0, 0)
    return pixel


def mirrored(pixel, width):
    return lambda x, y: pixel(width - x, y)


def make_pictures():
    write_png("Tutorial_Key.png", 64, 64, key_cap(64, 64))
    write_png("Tutorial_SpaceKey.png", 192, 64, space_key)
    for name, d in (("Up", (0, -1)), ("Down", (0, 1)), ("Left", (-1, 0)), ("Right", (1, 0))):
        write_png("Tutorial_Arrow%s.png" % name, 64, 64, arrow(d))
    write_png("Tutorial_StickBase.png", 96, 96, stick_base)
    write_png("Tutorial_StickCap.png", 64, 64, stick_cap)
    write_png("Tutorial_ButtonA.png", 96, 96, button_a)
    write_png("Tutorial_DPad.png", 128, 128, dpad)
    write_png("Tutorial_Select.png", 96, 96, select_button)
    write_png("Tutorial_Shadow.png", 64, 64, soft_disc)
    for pose in POSES:
        figure = heroine(pose)
        write_png("Tutorial_Hero%s.png" % pose, 128, 128, figure, ss=3)
        write_png("Tutorial_Hero%sLeft.png" % pose, 128, 128, mirrored(figure, 128), ss=3)


# ------------------------------------------------------------------------------ scene objects


def rect(pos, size, anchor=(0.5, 0.5)):
    return fe.rect(anchor, pos, size)


def picture(name, sprite, pos, size, colour="#ffffff", children=None, active=True):
    return fe.obj(name, [rect(pos, size), fe.image("ui/" + sprite, colour)], children, active=active)


def hint(name, key, x):
    return fe.label(name, key, (0.5, 0.5), (x, -55), (290, 44), 18, "#ffffff")


# Where things sit on the strip (its centre is (0, 0)): the move control left, the jump button
# right, the figure in between; the titles above the controls, the hints below.
STRIP = (800, 164)
MOVE_X, JUMP_X, GLYPH_Y = -250, 250, 4
KEYS = {"Up": (0, 19), "Left": (-38, -19), "Down": (0, -19), "Right": (38, -19)}
KNOB = 20      # how far the touch knob travels
CAP = 15       # how far the controller's stick cap travels
HOP = 30       # how high the figure hops (she stays on the strip)


def touch_overlay():
    return [
        fe.obj("MoveGlyph", [rect((MOVE_X, GLYPH_Y), (84, 84))], [
            fe.obj("Ring", [rect((0, 0), (84, 84)), fe.image("ui/stick_ring.png", "#ffffffd0")]),
            fe.obj("Knob", [rect((0, 0), (42, 42)), fe.image("ui/stick_knob.png", "#ffffff")]),
        ]),
        fe.obj("JumpGlyph", [rect((JUMP_X, GLYPH_Y), (72, 72))], [
            fe.obj("Button", [rect((0, 0), (72, 72)), fe.image("ui/touch_button.png", "#ffffff")]),
        ]),
    ]


def keyboard_overlay():
    keys = [picture(name, "Tutorial_Key.png", KEYS[name], (36, 36),
                    children=[picture("Arrow", "Tutorial_Arrow%s.png" % name, (0, 1), (20, 20), "#28304c")])
            for name in ("Up", "Left", "Down", "Right")]
    return [
        fe.obj("MoveGlyph", [rect((MOVE_X, GLYPH_Y), (112, 74))], keys),
        fe.obj("JumpGlyph", [rect((JUMP_X, GLYPH_Y), (144, 48))], [
            picture("Space", "Tutorial_SpaceKey.png", (0, 0), (144, 48)),
        ]),
    ]


def gamepad_overlay():
    return [
        fe.obj("MoveGlyph", [rect((MOVE_X, GLYPH_Y), (80, 80))], [
            picture("Base", "Tutorial_StickBase.png", (0, 0), (80, 80)),
            picture("Cap", "Tutorial_StickCap.png", (0, 0), (50, 50)),
        ]),
        fe.obj("JumpGlyph", [rect((JUMP_X, GLYPH_Y), (68, 68))], [
            picture("ButtonA", "Tutorial_ButtonA.png", (0, 0), (68, 68)),
        ]),
    ]


DPAD_ARROWS = {"Up": (0, 27), "Down": (0, -27), "Left": (-27, 0), "Right": (27, 0)}


def remote_overlay():
    arrows = [picture(name, "Tutorial_Arrow%s.png" % name, DPAD_ARROWS[name], (22, 22), "#c8cce0")
              for name in ("Up", "Down", "Left", "Right")]
    return [
        fe.obj("MoveGlyph", [rect((MOVE_X, GLYPH_Y), (86, 86))],
               [picture("Pad", "Tutorial_DPad.png", (0, 0), (86, 86))] + arrows),
        fe.obj("JumpGlyph", [rect((JUMP_X, GLYPH_Y), (64, 64))], [
            picture("Select", "Tutorial_Select.png", (0, 0), (64, 64)),
        ]),
    ]


GLYPHS = {"TouchControls": touch_overlay, "KeyboardControls": keyboard_overlay,
          "GamePadControls": gamepad_overlay, "SiriRemoteControls": remote_overlay}


def overlay(name, shown):
    move, jump = HINTS[name]
    children = [hint("MoveHint", move, MOVE_X), hint("JumpHint", jump, JUMP_X)] + GLYPHS[name]()
    return fe.obj(name, [fe.rect(stretch=True)], children, active=shown)


def figure():
    size = (92, 92)
    poses = [picture(pose, "Tutorial_Hero%s.png" % pose, (0, 0), size, active=pose == "Idle")
             for pose in RUN_POSES]
    # Her feet are 0.38 of the picture below its centre: the ground line runs there.
    feet = -0.38 * size[1]
    return fe.obj("Figure", [rect((0, -4), (180, 150))], [
        fe.obj("Ground", [rect((0, feet - 2), (150, 3)), fe.image(None, "#ffffff40")]),
        picture("Shadow", "Tutorial_Shadow.png", (0, feet), (56, 14)),
        fe.obj("Hop", [rect((0, 0), size)], [
            fe.obj("RunPoses", [rect((0, 0), size)], poses),
            picture("JumpPose", "Tutorial_HeroJump.png", (0, 0), size, active=False),
            picture("JumpPoseLeft", "Tutorial_HeroJumpLeft.png", (0, 0), size, active=False),
        ]),
    ])


def tutorial_scene(name, shown):
    graphics = fe.obj("TutorialGraphics", [
        fe.rect((0.5, 0), (0, 8), STRIP, pivot=(0.5, 0)),
        fe.image("ui/hud_plate.png", PLATE),
        {"type": "Animator", "controller": "TutorialGraphics", "updateMode": "UnscaledTime"},
        {"type": "ControlsDetector"},
    ], [
        fe.label("MoveTitle", "tutorialMove", (0.5, 0.5), (MOVE_X, 60), (290, 34), 26, TITLE),
        fe.label("JumpTitle", "tutorialJump", (0.5, 0.5), (JUMP_X, 60), (290, 34), 26, TITLE),
        figure(),
    ] + [overlay(o, o == shown) for o in OVERLAYS if o not in LEFT_OUT.get(name, ())], oid="graphics")
    # Sliced, so the plate keeps round corners at any size.
    graphics["components"][1].update({"imageType": "Sliced", "border": [24, 24, 24, 24], "borderScale": 0.9})
    canvas = fe.obj("TutorialCanvas", [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortOrder": 5},
        {"type": "RectTransform"},
        {"type": "Animator", "controller": "TutorialSequence", "updateMode": "UnscaledTime"},
        {"type": "TavoTutorialSequenceHandler", "tutorialGraphicsAnimator": {"ref": "graphics"}},
    ], [graphics])
    return {"settings": {}, "objects": [canvas]}


# ---------------------------------------------------------------------------------- animation

STEP = ["inf", "inf"]


def keys_of(points, step=False):
    return [[t, v] + (STEP if step else []) for t, v in points]


def write_clip(name, doc):
    fe.write("clips/%s.json" % name, doc)


# The demonstration, 6 s round: rest, run right and hop, rest, run left and hop.
SEQUENCE = 6.0
MOVE_X_KEYS = [(0, 0), (0.6, 0), (0.8, 1), (2.6, 1), (2.8, 0), (3.2, 0), (3.4, -1), (5.2, -1), (5.4, 0), (6.0, 0)]
JUMP_KEYS = [(0, 0), (1.5, 1), (1.9, 0), (4.2, 1), (4.6, 0), (6.0, 0)]


def make_sequence():
    write_clip("Tutorial_Sequence", {"length": SEQUENCE, "wrapMode": "loop", "curves": [
        {"path": "", "property": "TavoTutorialSequenceHandler.movement.x", "keys": keys_of(MOVE_X_KEYS),
         "tangents": "linear"},
        {"path": "", "property": "TavoTutorialSequenceHandler.movement.y", "keys": [[0, 0]]},
        {"path": "", "property": "TavoTutorialSequenceHandler.jump", "keys": keys_of(JUMP_KEYS, step=True)},
    ]})
    fe.write("animators/TutorialSequence.json", {"parameters": [], "layers": [
        {"name": "Base", "defaultState": "Demo", "states": [{"name": "Demo", "clip": "Tutorial_Sequence", "loop": True}],
         "transitions": []}]})


def pose_curves(values):
    """Curves holding each (path, property) at its value; a list value is keyed [time, value] pairs."""
    out = []
    for (path, prop), v in values.items():
        if isinstance(v, list):
            out.append({"path": path, "property": prop, "keys": v})
        else:
            out.append({"path": path, "property": prop, "keys": [[0, v]]})
    return out


def colour(path, rgb):
    return {(path, "Image.color.r"): rgb[0], (path, "Image.color.g"): rgb[1], (path, "Image.color.b"): rgb[2]}


def stick_pose(dx, dy):
    """Where the demonstrated stick points: the knob, the stick cap, the lit keys and arrows."""
    v = {}
    v[("TouchControls/MoveGlyph/Knob", "RectTransform.anchoredPosition.x")] = dx * KNOB
    v[("TouchControls/MoveGlyph/Knob", "RectTransform.anchoredPosition.y")] = dy * KNOB
    v[("GamePadControls/MoveGlyph/Cap", "RectTransform.anchoredPosition.x")] = dx * CAP
    v[("GamePadControls/MoveGlyph/Cap", "RectTransform.anchoredPosition.y")] = dy * CAP
    for name, (kx, ky) in KEYS.items():
        lit = (name, (dx, dy)) in (("Right", (1, 0)), ("Left", (-1, 0)), ("Up", (0, 1)), ("Down", (0, -1)))
        path = "KeyboardControls/MoveGlyph/" + name
        v.update(colour(path, LIT if lit else KEY))
        v[(path, "RectTransform.anchoredPosition.y")] = ky - (3 if lit else 0)
        arrow_path = "SiriRemoteControls/MoveGlyph/" + name
        v.update(colour(arrow_path, LIT if lit else (0.78, 0.8, 0.88)))
    return v


RUN_FRAME = 0.16  # seconds a stride frame shows
RUN_POSES = ("Idle", "IdleLeft", "RunA", "RunB", "RunALeft", "RunBLeft")


def running(dx, dy):
    """A looping clip: the stick held over and the figure running that way (left faces left)."""
    v = stick_pose(dx, dy)
    left = dx < 0
    a, b = ("RunALeft", "RunBLeft") if left else ("RunA", "RunB")
    for name in RUN_POSES:
        on = [[0, 1 if name == a else 0] + STEP, [RUN_FRAME, 1 if name == b else 0] + STEP,
              [2 * RUN_FRAME, 1 if name == a else 0] + STEP]
        v[("Figure/Hop/RunPoses/" + name, "active")] = on
    v[("Figure/Hop/RunPoses", "RectTransform.anchoredPosition.y")] = [[0, 0] + STEP, [RUN_FRAME, 3] + STEP,
                                                                     [2 * RUN_FRAME, 0] + STEP]
    return {"length": 2 * RUN_FRAME, "wrapMode": "loop", "curves": pose_curves(v)}


def standing(facing_left=False):
    v = stick_pose(0, 0)
    idle = "IdleLeft" if facing_left else "Idle"
    for name in RUN_POSES:
        v[("Figure/Hop/RunPoses/" + name, "active")] = 1 if name == idle else 0
    v[("Figure/Hop/RunPoses", "RectTransform.anchoredPosition.y")] = 0
    return {"length": 0, "curves": pose_curves(v)}


HOP_TIME = 0.46


def button(pressed, hop):
    """The jump button up or pressed; pressed, the figure hops once (and lands while it is held)."""
    v = {}
    scale = 0.86 if pressed else 1.0
    tint = PRESSED if pressed else KEY
    for path in ("TouchControls/JumpGlyph/Button", "GamePadControls/JumpGlyph/ButtonA",
                 "SiriRemoteControls/JumpGlyph/Select"):
        v[(path, "RectTransform.scale.x")] = scale
        v[(path, "RectTransform.scale.y")] = scale
        v.update(colour(path, tint))
    v.update(colour("KeyboardControls/JumpGlyph/Space", LIT if pressed else KEY))
    v[("KeyboardControls/JumpGlyph/Space", "RectTransform.anchoredPosition.y")] = -3 if pressed else 0
    if hop:
        up = HOP_TIME / 2
        v[("Figure/Hop", "RectTransform.anchoredPosition.y")] = [[0, 0, 0, 4 * HOP / HOP_TIME], [up, HOP, 0, 0],
                                                                [HOP_TIME, 0, -4 * HOP / HOP_TIME, 0]]
        v[("Figure/Shadow", "RectTransform.scale.x")] = [[0, 1], [up, 0.55], [HOP_TIME, 1]]
        v[("Figure/Hop/RunPoses", "active")] = [[0, 0] + STEP, [HOP_TIME, 1] + STEP]
        air = [[0, 1] + STEP, [HOP_TIME, 0] + STEP]
        v[("Figure/Hop/JumpPose", "active")] = air
        v[("Figure/Hop/JumpPoseLeft", "active")] = [[0, 0]]
    else:
        v[("Figure/Hop", "RectTransform.anchoredPosition.y")] = 0
        v[("Figure/Shadow", "RectTransform.scale.x")] = 1
        v[("Figure/Hop/RunPoses", "active")] = 1
        v[("Figure/Hop/JumpPose", "active")] = 0
        v[("Figure/Hop/JumpPoseLeft", "active")] = 0
    return {"length": HOP_TIME if hop else 0, "curves": pose_curves(v)}


def hop_left():
    doc = button(True, True)
    for c in doc["curves"]:
        if c["path"] == "Figure/Hop/JumpPose":
            c["keys"] = [[0, 0]]
        elif c["path"] == "Figure/Hop/JumpPoseLeft":
            c["keys"] = [[0, 1] + STEP, [HOP_TIME, 0] + STEP]
    return doc


def within(parameter, low=-0.5, high=0.5):
    return [{"parameter": parameter, "mode": "Greater", "threshold": low},
            {"parameter": parameter, "mode": "Less", "threshold": high}]


def to(state, conditions, duration, source="AnyState"):
    return {"from": source, "to": state, "conditions": conditions, "duration": duration}


def make_graphics_animator():
    write_clip("Tutorial_StickCentre", standing())
    write_clip("Tutorial_StickCentreLeft", standing(facing_left=True))
    write_clip("Tutorial_StickRight", running(1, 0))
    write_clip("Tutorial_StickLeft", running(-1, 0))
    write_clip("Tutorial_StickUp", running(0, 1))
    write_clip("Tutorial_StickDown", running(0, -1))
    write_clip("Tutorial_ButtonUp", button(False, False))
    write_clip("Tutorial_ButtonPressed", button(True, True))
    write_clip("Tutorial_ButtonPressedLeft", hop_left())
    glide = 0.12  # the knob slides over rather than jumps
    stick = {
        "name": "Stick", "defaultState": "Centre",
        "states": [{"name": n, "clip": "Tutorial_Stick" + n}
                   for n in ("Centre", "CentreLeft", "Right", "Left", "Up", "Down")],
        # The bands do not overlap, so a diagonal stick settles on one state instead of flickering.
        # Let go after running left, she stands facing left.
        "transitions": [
            to("Right", [{"parameter": "moveX", "mode": "Greater", "threshold": 0.5}], glide),
            to("Left", [{"parameter": "moveX", "mode": "Less", "threshold": -0.5}], glide),
            to("Up", within("moveX") + [{"parameter": "moveY", "mode": "Greater", "threshold": 0.5}], glide),
            to("Down", within("moveX") + [{"parameter": "moveY", "mode": "Less", "threshold": -0.5}], glide),
        ] + [to("CentreLeft" if source == "Left" else "Centre", within("moveX") + within("moveY"), glide, source)
             for source in ("Right", "Left", "Up", "Down")],
    }
    press = 0.05
    jump = {
        "name": "Jump", "weight": 1, "defaultState": "Up",
        "states": [{"name": "Up", "clip": "Tutorial_ButtonUp"},
                   {"name": "Pressed", "clip": "Tutorial_ButtonPressed"},
                   {"name": "PressedLeft", "clip": "Tutorial_ButtonPressedLeft"}],
        # Running left she hops facing left.
        "transitions": [
            to("PressedLeft", [{"parameter": "jump", "mode": "If"},
                               {"parameter": "moveX", "mode": "Less", "threshold": -0.5}], press, "Up"),
            to("Pressed", [{"parameter": "jump", "mode": "If"}], press, "Up"),
            to("Up", [{"parameter": "jump", "mode": "IfNot"}], press, "Pressed"),
            to("Up", [{"parameter": "jump", "mode": "IfNot"}], press, "PressedLeft"),
        ],
    }
    fe.write("animators/TutorialGraphics.json", {
        "parameters": [{"name": "moveX", "type": "float"}, {"name": "moveY", "type": "float"},
                       {"name": "jump", "type": "bool"}],
        "layers": [stick, jump]})


def make_tutorials():
    make_pictures()
    make_sequence()
    make_graphics_animator()
    for name, shown in TUTORIALS.items():
        fe.write("scenes/%s.json" % name, tutorial_scene(name, shown))


if __name__ == "__main__":
    make_tutorials()
