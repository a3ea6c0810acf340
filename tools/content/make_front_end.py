#!/usr/bin/env python3
"""Writes the front end's content: the scenes TitleScreen, LevelSelect and QuitScene, the level-select prefabs (stage panel, stage pip, world pip), their animators and
clips, and the pictures under content/ui/ (drawn here, so they can be remade at any size) but for the title's and world 1's
backdrops, which tools/art/story.py renders.

Run from anywhere: python3 tools/content/make_front_end.py
"""
import json
import math
import os
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "content"))

# ------------------------------------------------------------------------------------------ PNG


def write_png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a) in 0..255; y = 0 is the top row."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            r, g, b, a = pixel(x, y)
            rows += bytes((clamp8(r), clamp8(g), clamp8(b), clamp8(a)))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(ROOT, path), "wb") as f:
        f.write(png)


def clamp8(v):
    return max(0, min(255, int(round(v))))


def hexrgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def smooth(edge, d):
    """1 inside (d < 0), 0 outside, soft over one pixel."""
    return max(0.0, min(1.0, 0.5 - d / edge))


def landscape(top, bottom, hills, far, w=320, h=180, sun=None):
    top, bottom, hills, far = map(hexrgb, (top, bottom, hills, far))
    def px(x, y):
        c = mix(top, bottom, y / h)
        if sun:
            d = math.hypot(x - sun[0], y - sun[1]) - sun[2]
            c = mix(c, (255, 246, 214), smooth(1.0, d))
        fy = h * 0.62 + math.sin(x * 0.035 + 1.3) * 10 + math.sin(x * 0.011) * 8
        c = mix(c, far, smooth(1.0, fy - y))
        ny = h * 0.78 + math.sin(x * 0.05) * 9 + math.sin(x * 0.021 + 2) * 7
        c = mix(c, hills, smooth(1.0, ny - y))
        return (*c, 255)
    return px


def star_shape(cx, cy, r_out, r_in, x, y):
    """Signed-ish distance to a five-pointed star (negative inside)."""
    ang = math.atan2(x - cx, -(y - cy))
    seg = math.pi / 5
    a = (ang % (2 * seg)) - seg
    # radius of the star outline at this angle, between the inner and outer points
    t = abs(a) / seg
    r = r_in + (r_out - r_in) * t
    r = r_out * r_in / (r_in * t + r_out * (1 - t)) if True else r
    return math.hypot(x - cx, y - cy) - r


def icon_star(fill, rim):
    fill, rim = hexrgb(fill), hexrgb(rim)
    def px(x, y):
        d = star_shape(32, 34, 30, 13, x + 0.5, y + 0.5)
        a = smooth(1.2, d)
        c = mix(rim, fill, smooth(1.2, d + 4))
        return (*c, 255 * a)
    return px


def icon_circle(fill, rim, ring_only=False):
    fill, rim = hexrgb(fill), hexrgb(rim)
    def px(x, y):
        d = math.hypot(x + 0.5 - 32, y + 0.5 - 32) - 28
        a = smooth(1.2, d)
        if ring_only:
            a *= 1.0 - smooth(1.2, d + 6)
            return (*rim, 255 * a)
        c = mix(rim, fill, smooth(1.2, d + 5))
        return (*c, 255 * a)
    return px


def icon_padlock(body, shackle):
    body, shackle = hexrgb(body), hexrgb(shackle)
    def px(x, y):
        x, y = x + 0.5, y + 0.5
        # body: rounded rectangle
        dx, dy = max(abs(x - 64) - 38, 0), max(abs(y - 84) - 28, 0)
        db = math.hypot(dx, dy) - 8
        # shackle: ring segment above the body
        dr = abs(math.hypot(x - 64, y - 52) - 26) - 7
        ds = dr if y < 60 else 99
        keyhole = min(math.hypot(x - 64, y - 80) - 7, max(abs(x - 64) - 3, abs(y - 92) - 8))
        if db < 1:
            a = smooth(1.2, db)
            c = (40, 30, 60) if keyhole < 0 else body
            return (*c, 255 * a)
        return (*shackle, 255 * smooth(1.2, ds))
    return px


def icon_arrow(direction, double=False):
    def px(x, y):
        x, y = x + 0.5, y + 0.5
        if direction < 0:
            x = 64 - x
        def tri(ox):
            # a right-pointing triangle with its tip at ox + 18
            return max(-(x - (ox - 14)), (x - (ox + 18)) + abs(y - 32) * 1.0, abs(y - 32) - 22)
        d = min(tri(26), tri(44)) if double else tri(34)
        return (255, 255, 255, 255 * smooth(1.2, d))
    return px


def icon_heart(x, y):
    x, y = (x + 0.5 - 32) / 26, -(y + 0.5 - 30) / 26
    v = (x * x + y * y - 1) ** 3 - x * x * y ** 3
    return (236, 72, 96, 255 if v <= 0 else 0)


def icon_coin(x, y):
    d = math.hypot(x + 0.5 - 32, y + 0.5 - 32) - 27
    c = mix(hexrgb("#c98a12"), hexrgb("#ffd54a"), smooth(1.2, d + 5))
    return (*c, 255 * smooth(1.2, d))


def rounded_panel(fill, rim, w=96, h=96, radius=22, border=5):
    fill, rim = hexrgb(fill), hexrgb(rim)
    def px(x, y):
        dx = max(abs(x + 0.5 - w / 2) - (w / 2 - radius), 0)
        dy = max(abs(y + 0.5 - h / 2) - (h / 2 - radius), 0)
        d = math.hypot(dx, dy) - radius + 1
        c = mix(rim, fill, smooth(1.2, d + border))
        shade = 1.0 - 0.18 * (y / h)
        return (c[0] * shade, c[1] * shade, c[2] * shade, 255 * smooth(1.2, d))
    return px


def frame_ring(colour, w=96, h=96, radius=24, width=7):
    colour = hexrgb(colour)
    def px(x, y):
        dx = max(abs(x + 0.5 - w / 2) - (w / 2 - radius), 0)
        dy = max(abs(y + 0.5 - h / 2) - (h / 2 - radius), 0)
        d = math.hypot(dx, dy) - radius + 1
        return (*colour, 255 * smooth(1.2, d) * (1 - smooth(1.2, d + width)))
    return px


def stage_art(colour):
    colour = hexrgb(colour)
    def px(x, y):
        # a round tree and a floating block, drawn in one colour over transparency
        tree = math.hypot(x - 60, y - 70) - 34
        trunk = max(abs(x - 60) - 6, abs(y - 115) - 20)
        block = max(abs(x - 180) - 26, abs(y - 60) - 26)
        ground = 120 - y + math.sin(x * 0.04) * 6
        d = min(tree, trunk, block, ground if y > 100 else 99)
        return (*colour, 235 * smooth(1.2, d))
    return px


WORLD_LOOKS = {
    "1": ("#7fc8ff", "#d9f3ff", "#4f9e45", "#88c57a", (250, 40, 18)),   # meadow
    "2": ("#f7b267", "#fde2c8", "#c46b3c", "#e09a6a", (70, 50, 20)),    # canyon at dusk
    "3": ("#4fb6b0", "#c9f2ea", "#2f7e72", "#68b3a4", (260, 30, 14)),   # lagoon
    "4": ("#b9c6e8", "#f2f5ff", "#7f8fb8", "#a9b5d8", (60, 36, 16)),    # snow peaks
    "5": ("#5a2f6f", "#e07a5f", "#3a1c4a", "#7b3f6a", (240, 60, 22)),   # volcano
    "S": ("#1b1446", "#6a4bb8", "#2c2266", "#4b3a99", (270, 36, 12)),   # starry special world
}
RENDERED_WORLDS = {"1"}  # their backgrounds come from the art pipeline


def make_images():
    os.makedirs(os.path.join(ROOT, "ui"), exist_ok=True)
    # ui/TitleBackground.png and world 1's ui/LevelSelect_World1.png are rendered by tools/art/story.py
    # (build.sh story title); the other worlds' backgrounds are drawn here until their stages exist.
    for key, (top, bottom, hills, far, sun) in WORLD_LOOKS.items():
        if key not in RENDERED_WORLDS:
            write_png("ui/LevelSelect_World%s.png" % key, 320, 180, landscape(top, bottom, hills, far, sun=sun))
        write_png("ui/LevelSelect_Stage%s.png" % key, 240, 140,
                  landscape(bottom, top, hills, far, w=240, h=140, sun=(sun[0] * 0.75, sun[1] * 0.75, sun[2])))
        write_png("ui/LevelSelect_Art%s.png" % key, 240, 140, stage_art("#fff6e0"))
    # ui/LevelSelect_StageStory.png, the opening story's picture, is rendered by tools/art/story.py.
    write_png("ui/LevelSelect_Star.png", 64, 64, icon_star("#ffd54a", "#c98a12"))
    write_png("ui/LevelSelect_StarEmpty.png", 64, 64, icon_star("#5b5478", "#3a3456"))
    write_png("ui/LevelSelect_Padlock.png", 128, 128, icon_padlock("#ffcf4a", "#d9d9e6"))
    write_png("ui/LevelSelect_PipLocked.png", 64, 64, icon_circle("#5b5478", "#3a3456"))
    write_png("ui/LevelSelect_PipOpen.png", 64, 64, icon_circle("#ffffff", "#7f95c9"))
    write_png("ui/LevelSelect_PipDone.png", 64, 64, icon_circle("#ffd54a", "#c98a12"))
    write_png("ui/LevelSelect_PipRing.png", 64, 64, icon_circle("#ffffff", "#ffffff", ring_only=True))
    write_png("ui/LevelSelect_ArrowLeft.png", 64, 64, icon_arrow(-1))
    write_png("ui/LevelSelect_ArrowRight.png", 64, 64, icon_arrow(1))
    write_png("ui/LevelSelect_WorldLeft.png", 64, 64, icon_arrow(-1, True))
    write_png("ui/LevelSelect_WorldRight.png", 64, 64, icon_arrow(1, True))
    write_png("ui/LevelSelect_Heart.png", 64, 64, icon_heart)
    write_png("ui/LevelSelect_Coin.png", 64, 64, icon_coin)
    write_png("ui/LevelSelect_PanelFrame.png", 96, 96, rounded_panel("#fff8ec", "#3a2c5c"))
    write_png("ui/LevelSelect_FocusRing.png", 96, 96, frame_ring("#ffd54a"))
    write_png("ui/Slot_Panel.png", 96, 96, rounded_panel("#fff4de", "#6b4a2f"))
    write_png("ui/Slot_NewGame.png", 96, 96, rounded_panel("#e3f3ff", "#3d6fa8"))
    write_png("ui/Title_Button.png", 96, 96, rounded_panel("#ffffff", "#7a3f1c"))
    write_png("ui/Title_Block.png", 96, 96, rounded_panel("#ffffff", "#2b1a4a", radius=16, border=7))


# ------------------------------------------------------------------------------------ helpers


# A 16:9 backdrop at a size that covers the canvas from a 4:3 tablet to a 21:9 phone: with the
# canvas matching width and height half and half, its 1280 x 720 becomes 960*sqrt(aspect) wide and
# 960/sqrt(aspect) tall, and a stretched picture would swell the heroine by a fifth on a phone.
# Cropping instead keeps the picture's shapes; the art keeps what matters in the middle.
BACKDROP_SIZE = (1480, 833)


def backdrop_rect():
    return rect((0.5, 0.5), (0, 0), BACKDROP_SIZE)


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0],
                "anchoredPosition": [0, 0]}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot or (0.5, 0.5)), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def image(sprite=None, color="#ffffff", sliced=False, raycast=False):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["imageType"] = "Sliced"
        c["border"] = [24, 24, 24, 24]
        c["borderScale"] = 0.75
    return c


def text(value, size=32, color="#ffffff", align="MiddleCenter", slot=0, wrap=True):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
            "fontSlot": slot, "wrap": wrap}


def obj(name, components, children=None, oid=None, active=True):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    return o


def text_keys():
    """The keys of the first language's table: a label whose text is one is translated at load."""
    with open(os.path.join(ROOT, "text", "English.txt"), encoding="utf-8") as f:
        return {line.split(",", 1)[0] for line in f.read().split("\n") if "," in line}


TEXT_KEYS = text_keys()


def label(name, value, anchor, pos, size, fsize=30, color="#ffffff", align="MiddleCenter", oid=None, slot=0):
    components = [rect(anchor, pos, size), text(value, fsize, color, align, slot)]
    if value in TEXT_KEYS:
        components.append({"type": "TavoLocalizedString"})
    return obj(name, components, oid=oid)


def button(name, caption, anchor, pos, size, calls, oid=None, sprite="ui/Title_Button.png", navigable=True,
           normal="#ffffff", caption_color="#4a2410", fsize=34, children=None):
    b = {"type": "Button", "onClick": calls, "normalColor": normal, "highlightedColor": "#fff1c4",
         "selectedColor": "#ffd54a", "pressedColor": "#e0a93a", "disabledColor": [0.6, 0.6, 0.6, 0.5]}
    if not navigable:
        b["navigation"] = "None"
    kids = [label("Label", caption, (0.5, 0.5), (0, 0), size, fsize, caption_color)] if caption else []
    return obj(name, [rect(anchor, pos, size), image(sprite, sliced=True, raycast=True), b], kids + (children or []), oid=oid)


def explicit(o, left=None, right=None):
    """Keeps d-pad navigation inside a dialogue: only the named neighbours are reachable."""
    for c in o["components"]:
        if c["type"] == "Button":
            c["navigation"] = "Explicit"
            if left:
                c["selectOnLeft"] = {"ref": left}
            if right:
                c["selectOnRight"] = {"ref": right}
    return o


def call(target, method, arg=None):
    c = {"target": {"ref": target}, "method": method}
    if arg is not None:
        c["arg"] = arg
    return c


def clip(name, length, curves, events=None):
    doc = {"length": length, "curves": curves}
    if events:
        doc["events"] = events
    with open(os.path.join(ROOT, "clips", name + ".json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def controller(name, states, default, parameters=None, transitions=None):
    doc = {"parameters": parameters or [],
           "layers": [{"name": "Base", "defaultState": default, "states": states, "transitions": transitions or []}]}
    with open(os.path.join(ROOT, "animators", name + ".json"), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def curve(path, prop, keys, tangents="smooth"):
    return {"path": path, "property": prop, "keys": keys, "tangents": tangents}


def write(path, doc):
    with open(os.path.join(ROOT, path), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


COMMON = [{"prefab": "OrbelServices"}, {"prefab": "PadlinkInputRelay"}, {"prefab": "SceneTransition"}]


def event_system(first=None):
    c = {"type": "EventSystem"}
    if first:
        c["firstSelected"] = {"ref": first}
    return obj("EventSystem", [c])


def music(clip_path, volume=0.6):
    return obj("LevelMusic", [{"type": "AudioSource", "clip": clip_path, "loop": True, "playOnAwake": True,
                               "volume": volume, "ignoreListenerVolume": False}])


# ------------------------------------------------------------------------------ animations


def make_animations():
    # The title's menu rises in on "Show" and sinks away on "Hide".
    clip("Title_Show", 0.35, [curve("Menu", "RectTransform.anchoredPosition.y", [[0, -420], [0.35, 0]])],
         [{"time": 0.35, "function": "OnShowTitleEnd"}])
    clip("Title_Hide", 0.3, [curve("Menu", "RectTransform.anchoredPosition.y", [[0, 0], [0.3, -420]])],
         [{"time": 0.3, "function": "OnHideTitleEnd"}])
    controller("TitleScreen", [{"name": "Idle"}, {"name": "Show", "clip": "Title_Show"}, {"name": "Hide", "clip": "Title_Hide"}], "Idle")
    clip("Slot_Show", 0.3, [curve("Panel", "RectTransform.anchoredPosition.y", [[0, -760], [0.3, 0]])],
         [{"time": 0.3, "function": "OnShowSaveSlotEnd"}])
    clip("Slot_Hide", 0.3, [curve("Panel", "RectTransform.anchoredPosition.y", [[0, 0], [0.3, -760]])],
         [{"time": 0.3, "function": "OnHideSaveSlotEnd"}])
    controller("SlotSelect", [{"name": "Hidden"}, {"name": "Show", "clip": "Slot_Show"}, {"name": "Hide", "clip": "Slot_Hide"}], "Hidden")
    clip("Slot_DialogueOpen", 0.15, [curve("Box", "RectTransform.scale.x", [[0, 0.6], [0.15, 1]]),
                                     curve("Box", "RectTransform.scale.y", [[0, 0.6], [0.15, 1]])])
    controller("SlotResetDialogue", [{"name": "Closed"}, {"name": "Open", "clip": "Slot_DialogueOpen"}], "Closed",
               [{"name": "open", "type": "bool"}],
               [{"from": "AnyState", "to": "Open", "conditions": [{"parameter": "open", "mode": "If"}]},
                {"from": "Open", "to": "Closed", "conditions": [{"parameter": "open", "mode": "IfNot"}]}])
    # The padlock shakes and bursts; its last frame hands over to the panel's unlock routine.
    clip("LevelSelect_PadlockPressed", 0.45,
         [curve("", "RectTransform.scale.x", [[0, 1], [0.15, 0.8], [0.3, 1.25], [0.45, 0]]),
          curve("", "RectTransform.scale.y", [[0, 1], [0.15, 1.2], [0.3, 1.25], [0.45, 0]])],
         [{"time": 0.45, "function": "SendEvent", "string": "UnlockLevelEnd"},
          {"time": 0.45, "function": "SendEvent", "string": "DeactivateUnlockPanel"}])
    controller("LevelSelectPadlock", [{"name": "Idle"}, {"name": "Pressed", "clip": "LevelSelect_PadlockPressed"}], "Idle")
    clip("LevelSelect_Unlocked", 0.5, [curve("", "RectTransform.scale.x", [[0, 0.85], [0.3, 1.06], [0.5, 1]]),
                                       curve("", "RectTransform.scale.y", [[0, 0.85], [0.3, 1.06], [0.5, 1]])])
    controller("LevelSelectUnlocked", [{"name": "Idle"}, {"name": "UnlockAnimation", "clip": "LevelSelect_Unlocked"}], "Idle")


# -------------------------------------------------------------------------------- title scene


def letter_block(ch, x, colour, slot=0):
    return obj("Block_" + ch, [rect((0.5, 0.5), (x, 0), (150, 150)), image("ui/Title_Block.png", colour, sliced=True)],
               [label("Letter", ch, (0.5, 0.5), (0, 4), (150, 150), 104, "#2b1a4a", slot=slot)])


def slot_panel(n):
    prefix = "slot%d" % n
    x = (n - 1) * 370
    main = obj("MainPanel", [rect(stretch=True)], [
        label("Title", "Save %d" % (n + 1), (0.5, 1), (0, -40), (300, 50), 34, "#6b4a2f"),
        obj("StarIcon", [rect((0.5, 0.5), (-70, 60), (56, 56)), image("ui/LevelSelect_Star.png")]),
        label("Stars", "0", (0.5, 0.5), (30, 60), (150, 56), 40, "#4a2410", "MiddleLeft", oid=prefix + "stars"),
        obj("HeartIcon", [rect((0.5, 0.5), (-70, -10), (48, 48)), image("ui/LevelSelect_Heart.png")]),
        label("Lives", "5", (0.5, 0.5), (30, -10), (150, 56), 36, "#4a2410", "MiddleLeft", oid=prefix + "lives"),
        obj("CoinIcon", [rect((0.5, 0.5), (-70, -75), (48, 48)), image("ui/LevelSelect_Coin.png")]),
        label("Coins", "0", (0.5, 0.5), (30, -75), (150, 56), 36, "#4a2410", "MiddleLeft", oid=prefix + "coins"),
        obj("AllStars", [rect((1, 1), (-40, -40), (70, 70)), image("ui/LevelSelect_Star.png", "#ffe27a")],
            [label("Badge", "ALL", (0.5, 0.5), (0, -2), (70, 30), 18, "#6b3a00")], oid=prefix + "allStars", active=False),
    ], oid=prefix + "main")
    new = obj("NewGamePanel", [rect(stretch=True)], [
        label("Title", "Save %d" % (n + 1), (0.5, 1), (0, -40), (300, 50), 34, "#3d6fa8"),
        label("NewGame", "New game", (0.5, 0.5), (0, 0), (300, 80), 44, "#24496f"),
    ], oid=prefix + "new", active=False)
    slot_button = obj("SelectSaveSlot%d" % n, [
        rect((0.5, 0.5), (x, 20), (330, 380)), image("ui/Slot_Panel.png", sliced=True, raycast=True),
        {"type": "Button", "onClick": [call("slotCanvas", "ClickSlot", n)], "normalColor": "#ffffff",
         "highlightedColor": "#fff1c4", "selectedColor": "#ffd54a", "pressedColor": "#e0a93a"},
    ], [main, new], oid="slotButton%d" % n)
    # Below each slot, so a keyboard without option keys reaches it with Down.
    erase = button("EraseSlot%d" % n, "Erase", (0.5, 0.5), (x, -215), (180, 64), [call("slotCanvas", "OpenResetDialogue", n)],
                   oid="erase%d" % n, fsize=28, caption_color="#8a1c1c")
    links = lambda kind: {k: {"ref": "%s%d" % (kind, m)} for k, m in (("selectOnLeft", n - 1), ("selectOnRight", n + 1)) if 0 <= m < 3}
    slot_button["components"][2].update({"navigation": "Explicit", "selectOnDown": {"ref": "erase%d" % n}, **links("slotButton")})
    erase["components"][2].update({"navigation": "Explicit", "selectOnUp": {"ref": "slotButton%d" % n}, **links("erase")})
    return slot_button, erase, {
        "mainPanel": {"ref": prefix + "main"}, "newGamePanel": {"ref": prefix + "new"},
        "selectedButton": {"ref": "slotButton%d" % n}, "allStars": {"ref": prefix + "allStars"},
        "stars": {"ref": prefix + "stars"}, "lives": {"ref": prefix + "lives"}, "coins": {"ref": prefix + "coins"},
    }


def make_title():
    colours = ["#ff8a5b", "#ffd54a", "#6fd08c", "#6cb8ff"]
    latin = obj("Title3D", [rect(stretch=True)], [letter_block(c, -255 + i * 170, colours[i]) for i, c in enumerate("TAVO")], oid="title3D")
    simplified = obj("TitleChineseSimplified", [rect(stretch=True)],
                     [letter_block(c, -85 + i * 170, colours[i], slot=1) for i, c in enumerate("塔沃")], oid="titleSC")
    traditional = obj("TitleChineseTraditional", [rect(stretch=True)],
                      [letter_block(c, -85 + i * 170, colours[i + 2], slot=5) for i, c in enumerate("塔沃")], oid="titleTC")
    logo = obj("Logo", [rect((0.5, 0.5), (0, 150), (800, 200))], [latin, simplified, traditional], oid="logo")
    more_games = obj("MoreGames", [rect((1, 0), (-150, 70), (230, 70))], [
        button("TouchControls", "More games", (0.5, 0.5), (0, 0), (230, 70), [], navigable=False, fsize=28)], oid="moreGames")
    # The menu fills the canvas, so the corner buttons keep to the screen's corners at any aspect.
    menu = obj("Menu", [rect(stretch=True)], [
        button("StartButton", "Start", (0.5, 0.5), (0, -120), (320, 96), [call("titleCanvas", "OnStartPressed")], oid="startButton", fsize=44),
        button("SettingsButton", "Settings", (0, 0), (140, 70), (230, 70), [call("titleCanvas", "SelectSettings")], navigable=False, fsize=28),
        more_games,
        button("ExitButton", "Exit", (1, 1), (-110, -60), (170, 64), [call("titleCanvas", "ExitGame")], oid="exitButton", fsize=28),
        # Held under Start from the middle: from the bottom, a phone's short canvas would push it
        # against the button.
        label("Hint", "Enter / A to start    Esc / B to quit", (0.5, 0.5), (0, -210), (900, 40), 24, "#7a3f1c"),
    ])
    title_canvas = obj("TitleCanvas", [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
        {"type": "RectTransform"},
        {"type": "Animator", "controller": "TitleScreen"},
        {"type": "TavoTitleScreen", "saveSlotCanvas": {"ref": "slotCanvas"}, "dorlaboxTitle": {"ref": "logo"},
         "title3D": {"ref": "title3D"}, "titleChineseSimplified": {"ref": "titleSC"},
         "titleChineseTraditional": {"ref": "titleTC"}, "endPositionDelta": 520,
         "titleCurve": {"keys": [[0, 0, 0, 0], [1, 1, 2.2, 0]]},
         "startButtonGO": {"ref": "startButton"}, "moreGamesGO": {"ref": "moreGames"}, "exitButton": {"ref": "exitButton"},
         "settingsCanvas": {"ref": "settingsCanvas"}, "localizationCanvas": {"ref": "localizationCanvas"}},
    ], [obj("Background", [backdrop_rect(), image("ui/TitleBackground.png")]), logo, menu], oid="titleCanvas")

    slots, erases, records = zip(*(slot_panel(n) for n in range(3)))
    dialogue = obj("ResetDialogue", [rect(stretch=True), {"type": "Animator", "controller": "SlotResetDialogue", "updateMode": "UnscaledTime"},
                                     {"type": "ResetSaveDataController"}], [
        obj("Dim", [rect(stretch=True), image(None, "#1a103399", raycast=True)]),
        obj("Box", [rect((0.5, 0.5), (0, 0), (620, 320)), image("ui/Slot_Panel.png", sliced=True)], [
            label("Question", "Erase this save?", (0.5, 1), (0, -70), (560, 60), 40, "#4a2410"),
            label("Warning", "eraseSaveWarning", (0.5, 1), (0, -130), (560, 40), 26, "#8a4a2a"),
            explicit(button("Yes", "Erase", (0.5, 0), (-140, 70), (220, 80), [call("slotCanvas", "AcceptReset")], oid="yes",
                            caption_color="#8a1c1c"), right="no"),
            explicit(button("No", "Keep", (0.5, 0), (140, 70), (220, 80), [call("slotCanvas", "CloseResetDialogue")], oid="no"),
                     left="yes"),
        ]),
    ], oid="dialogue")
    # Filling the canvas (and kept below it until "Show" slides it up), so that a phone's short
    # canvas keeps Back and the hint on screen.
    panel = obj("Panel", [dict(rect(stretch=True), anchoredPosition=[0, -760])], [
        label("Heading", "Choose a save", (0.5, 1), (0, -70), (800, 70), 52, "#ffffff"),
        *slots, *erases,
        button("BackButton", "Back", (0, 1), (110, -60), (170, 64), [call("slotCanvas", "BackPressed")], navigable=False, fsize=28),
        label("Hint", "slotHint", (0.5, 0), (0, 40), (1000, 40), 24, "#ffffff"),
    ])
    slot_canvas = obj("SaveSelectCanvas", [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortOrder": 10},
        {"type": "RectTransform"},
        {"type": "Animator", "controller": "SlotSelect", "updateMode": "UnscaledTime"},
        {"type": "TavoSaveSlotSelect", "titleCanvas": {"ref": "titleCanvas"}, "saveSlots": list(records),
         "resetConfirmationDialogue": {"ref": "dialogue"}, "resetConfirmationDefault": {"ref": "no"},
         "clickSound": "sounds/menu_select.wav", "deleteConfirmSound": "sounds/menu_back.wav"},
    ], [obj("Shade", [rect(stretch=True), image(None, "#2b1a4acc")]), panel,
        obj("AudioSource", [{"type": "AudioSource", "playOnAwake": False}]), dialogue], oid="slotCanvas", active=False)
    # The settings and language panels (tools/content/make_menus.py).
    settings_canvas = obj("SettingsCanvas", [
        {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortOrder": 20},
        {"type": "RectTransform"}], [{"prefab": "Settings_Panel"}], oid="settingsCanvas", active=False)
    language_canvas = {"prefab": "LocalizationCanvas", "id": "localizationCanvas", "active": False}
    write("scenes/TitleScreen.json", {"settings": {}, "objects": COMMON + [
        event_system(), music("music/music_title.ogg"), title_canvas, slot_canvas, settings_canvas, language_canvas]})


# ------------------------------------------------------------------------- level-select prefabs


def make_panel_prefab():
    padlock = lambda name, oid, tint: obj(name, [
        rect((0.5, 0.5), (0, 40), (150, 150)), image("ui/LevelSelect_Padlock.png", tint, raycast=True),
        {"type": "Button", "onClick": [call("root", "PressPadlock")], "navigation": "None", "normalColor": "#ffffff",
         "highlightedColor": "#fff1c4", "selectedColor": "#ffffff", "pressedColor": "#e0a93a"},
        {"type": "Animator", "controller": "LevelSelectPadlock"},
        {"type": "TavoAnimationEventRelay", "sendEventUpward": True},
    ], oid=oid)
    stars = []
    for i in range(3):
        stars.append(obj("StarSlot%d" % i, [rect((0.5, 0), (-80 + 80 * i, 150), (64, 64)), image("ui/LevelSelect_StarEmpty.png")],
                         [obj("Star", [rect(stretch=True), image("ui/LevelSelect_Star.png")], oid="star%d" % i, active=False)]))
    unlocked = obj("UnlockedPanel", [rect(stretch=True), {"type": "Animator", "controller": "LevelSelectUnlocked"}], [
        obj("Art", [rect((0.5, 0), (0, 12), (600, 250), pivot=(0.5, 0)), image("ui/LevelSelect_Art1.png")], oid="art"),
        obj("InfoBar", [rect((0.5, 0), (0, 62), (676, 100)), image(None, "#1a1033b0")], [
            label("BestTimeLabel", "Best time", (0, 0.5), (120, 18), (200, 40), 24, "#ffe89a"),
            label("BestTime", "--", (0, 0.5), (120, -18), (220, 44), 34, "#ffffff", oid="bestTime"),
            label("Description", "", (1, 0.5), (-250, 0), (300, 90), 22, "#ffffff", oid="description"),
            button("Leaderboard", "Times", (1, 0.5), (-60, 0), (100, 60), [call("root", "ShowLeaderboard")], navigable=False, fsize=24),
        ]),
        *stars,
    ], oid="unlocked")
    locked = obj("LockedPanel", [rect((0.5, 0.5), (0, 0), (676, 336)), image(None, "#1a103399")], [
        obj("StarLocked", [rect(stretch=True)], [
            obj("StarIcon", [rect((0.5, 0.5), (-50, 30), (90, 90)), image("ui/LevelSelect_Star.png")]),
            obj("RequiredStars", [rect((0.5, 0.5), (160, 30), (300, 90)), text("0", 52, "#ffffff", "MiddleLeft", wrap=False)], oid="required"),
            label("Needed", "Collect stars to open", (0.5, 0.5), (0, -60), (600, 50), 30, "#ffe89a"),
        ], oid="starLocked"),
        obj("LevelLocked", [rect(stretch=True)], [
            obj("Padlock", [rect((0.5, 0.5), (0, 40), (120, 120)), image("ui/LevelSelect_Padlock.png", "#b0a8d0")]),
            label("Needed", "Finish the stage before", (0.5, 0.5), (0, -70), (600, 50), 30, "#ffe89a"),
        ], oid="levelLocked"),
    ], oid="locked")
    unlock = obj("UnlockPanel", [rect((0.5, 0.5), (0, 0), (676, 336)), image(None, "#1a103366")], [
        padlock("ProgressionPadlock", "progressionPadlock", "#ffcf4a"),
        padlock("StarPadlock", "starPadlock", "#ffe27a"),
        label("Prompt", "New stage! Enter / A to unlock", (0.5, 0), (0, 70), (640, 50), 30, "#ffffff"),
    ], oid="unlock", active=False)
    story = obj("StoryPanel", [rect(stretch=True)], [
        obj("Banner", [rect((0.5, 0), (0, 70), (520, 90)), image(None, "#1a1033b0")], [
            label("Caption", "Story", (0.5, 0.5), (0, 0), (500, 80), 44, "#ffe89a")]),
    ], oid="story", active=False)
    prefab = obj("LevelSelectPanel", [
        rect((0.5, 0.5), (0, 1500), (700, 360)),
        {"type": "LevelPanelUIController", "m_LockedColour": "#5a5478",
         "m_LevelBackgroundImage": {"ref": "picture"}, "m_3DImage": {"ref": "art"},
         "m_UnlockedConnector": {"ref": "linkOpen"}, "m_LockedConnector": {"ref": "linkLocked"},
         "m_UnlockPanel": {"ref": "unlock"}, "m_ProgressionLockedButton": {"ref": "progressionPadlock"},
         "m_StarLockedButton": {"ref": "starPadlock"}, "m_LockedPanel": {"ref": "locked"},
         "m_StarLockedPanel": {"ref": "starLocked"}, "m_LevelLockedPanel": {"ref": "levelLocked"},
         "m_RequiredStarsText": {"ref": "required"}, "m_UnlockedPanel": {"ref": "unlocked"},
         "m_UnlockedStarsImages": [{"ref": "star0"}, {"ref": "star1"}, {"ref": "star2"}],
         "m_BestTimeText": {"ref": "bestTime"}, "m_UnlockedDescriptionText": {"ref": "description"},
         "m_StoryPanel": {"ref": "story"}, "m_FocusFrame": {"ref": "focus"}},
    ], [
        obj("FocusFrame", [rect((0.5, 0.5), (0, 0), (740, 400)), image("ui/LevelSelect_FocusRing.png", sliced=True)], oid="focus"),
        obj("UnlockedConnector", [rect((1, 0.5), (70, 0), (120, 18)), image(None, "#ffd54a")], oid="linkOpen"),
        obj("LockedConnector", [rect((1, 0.5), (70, 0), (120, 18)), image(None, "#5b5478")], oid="linkLocked"),
        obj("Frame", [rect((0.5, 0.5), (0, 0), (700, 360)), image("ui/LevelSelect_PanelFrame.png", sliced=True)]),
        obj("Picture", [rect((0.5, 0.5), (0, 0), (676, 336)), image("ui/LevelSelect_Stage1.png")], oid="picture"),
        unlocked, locked, unlock, story,
    ], oid="root")
    write("prefabs/LevelSelectPanel.json", prefab)


def make_pip_prefabs():
    write("prefabs/LevelSelectStagePip.json", obj("LevelSelectStagePip", [
        rect((0.5, 0.5), (0, 0), (40, 40)), image("ui/LevelSelect_PipLocked.png", raycast=True),
        {"type": "Button", "onClick": [call("pip", "SelectLevel")], "navigation": "None", "normalColor": "#ffffff",
         "highlightedColor": "#fff1c4", "selectedColor": "#ffffff", "pressedColor": "#e0a93a"},
        {"type": "LevelPIPController", "m_PIPBackground": {"ref": "pip"}, "m_PIPSelected": {"ref": "selected"},
         "m_LockedBackgroundSprite": "ui/LevelSelect_PipLocked.png", "m_LockedSelectedSprite": "ui/LevelSelect_PipRing.png",
         "m_CompletedBackgroundSprite": "ui/LevelSelect_PipDone.png", "m_CompletedSelectedSprite": "ui/LevelSelect_PipRing.png",
         "m_IncompletedBackgroundSprite": "ui/LevelSelect_PipOpen.png", "m_IncompletedSelectedSprite": "ui/LevelSelect_PipRing.png",
         "m_AnimationDuration": 0.9, "m_SizeCurve": {"keys": [[0, 1], [0.5, 1.3], [1, 1]]}},
    ], [obj("Selected", [rect((0.5, 0.5), (0, 0), (58, 58)), image("ui/LevelSelect_PipRing.png", "#ffd54a")], oid="selected", active=False)],
        oid="pip"))
    write("prefabs/LevelSelectWorldPip.json", obj("LevelSelectWorldPip", [
        rect((0, 0), (0, 0), (48, 48), pivot=(0, 0)), image("ui/LevelSelect_PipOpen.png", raycast=True),
        {"type": "Button", "onClick": [call("pip", "SelectWorld")], "navigation": "None", "normalColor": "#ffffff",
         "highlightedColor": "#fff1c4", "selectedColor": "#ffffff", "pressedColor": "#e0a93a"},
        {"type": "WorldPIPController", "m_SelectedColor": "#ffd54a", "m_UnselectedColor": "#ffffffa0",
         "m_IncompleteSprite": "ui/LevelSelect_PipOpen.png", "m_CompleteSprite": "ui/LevelSelect_Star.png",
         "m_AnimationDuration": 0.9, "m_SizeCurve": {"keys": [[0, 1], [0.5, 1.3], [1, 1]]}},
    ], oid="pip"))


# ------------------------------------------------------------------------- level-select scene


def make_level_select():
    touch = lambda name, sprite, anchor, pos, method: obj(name, [
        rect(anchor, pos, (96, 96)), image(sprite, "#ffffffd0", raycast=True),
        {"type": "Button", "onClick": [call("controller", method)], "navigation": "None", "normalColor": "#ffffff",
         "highlightedColor": "#fff1c4", "selectedColor": "#ffffff", "pressedColor": "#e0a93a"}])
    action = lambda name, caption, oid: button(name, caption, (0.5, 0.5), (0, 0), (300, 90),
                                               [call("controller", "PlayLevel")], oid=oid, navigable=False, fsize=40)
    canvas = obj("LevelSelectCanvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
                                       {"type": "RectTransform"}], [
        obj("BackgroundA", [backdrop_rect(), image("ui/LevelSelect_World1.png")], oid="bgA"),
        obj("BackgroundB", [backdrop_rect(), image("ui/LevelSelect_World1.png", "#ffffff00")], oid="bgB"),
        obj("LevelSelectController", [
            rect(stretch=True),
            {"type": "LevelSelectUIController", "m_LevelData": "Levels", "m_LevelPanelPrefab": {"prefab": "LevelSelectPanel"},
             "m_CarouselAnimationCurve": {"keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}, "m_CarouselAnimationDuration": 0.35,
             "m_WorldTitleText": {"ref": "worldTitle"}, "m_LevelTitleText": {"ref": "levelTitle"},
             "m_WorldPIPPrefab": {"prefab": "LevelSelectWorldPip"}, "m_WorldPIPPanel": {"ref": "worldPips"},
             "m_LevelPIPPrefab": {"prefab": "LevelSelectStagePip"}, "m_LevelPIPsPanel": {"ref": "stagePips"},
             "m_SpecialLevelDivider": {"ref": "divider"}, "m_LivesText": {"ref": "lives"}, "m_CoinsText": {"ref": "coins"},
             "m_StarsText": {"ref": "stars"}, "m_PlayButton": {"ref": "play"}, "m_ContinueButton": {"ref": "continue"},
             "m_WatchButton": {"ref": "watch"}, "m_BackgroundSwitchDuration": 0.5, "m_BackgroundSwitchDelay": 0.3,
             "m_CurrentBackground": {"ref": "bgA"}, "m_NextBackground": {"ref": "bgB"},
             "m_SlideSound": "sounds/menu_move.wav", "m_ClickSound": "sounds/menu_select.wav", "m_AudioSource": {"ref": "sfx"}},
            {"type": "TavoTotalAchievementsAndLeaderboards", "levelData": "Levels"},
            {"type": "TavoLevelSelectDorlaPowerUpHandler", "powerUpModels": [{"ref": "powerUp1"}, {"ref": "powerUp2"}]},
            {"type": "AudioSource", "id": "sfx", "playOnAwake": False},
        ], oid="controller"),
        # The header keeps clear of the corners' totals and buttons down to a 4:3 tablet's canvas
        # (1109 wide): the longest world name (Russian) still fits the bar.
        obj("Header", [rect((0.5, 1), (0, -20), (1280, 190), pivot=(0.5, 1))], [
            obj("TitleBar", [rect((0.5, 1), (0, 0), (560, 70), pivot=(0.5, 1)), image(None, "#1a1033b0")]),
            label("WorldTitle", "", (0.5, 1), (0, -35), (540, 60), 40, "#ffe89a", oid="worldTitle"),
            obj("WorldPips", [rect((0.5, 1), (40, -84), (420, 50), pivot=(0.5, 1))], oid="worldPips"),
            # The stage's number sits on a shade of its own, as the world's name does, over any sky.
            obj("LevelTitleBar", [rect((0.5, 1), (-255, -108), (150, 56)), image(None, "#1a103380")]),
            label("LevelTitle", "", (0.5, 1), (-255, -108), (160, 56), 44, "#ffffff", oid="levelTitle"),
            obj("StagePips", [rect((0.5, 1), (0, -170), (10, 40))], [
                obj("SpecialDivider", [rect((0.5, 0.5), (0, 0), (4, 44)), image(None, "#ffd54a")], oid="divider")], oid="stagePips"),
        ]),
        obj("Totals", [rect((0, 1), (16, -16), (200, 170), pivot=(0, 1)), image("ui/LevelSelect_PanelFrame.png", "#ffffffe0", sliced=True)], [
            obj("HeartIcon", [rect((0, 1), (40, -32), (40, 40)), image("ui/LevelSelect_Heart.png")]),
            label("Lives", "5", (0, 1), (135, -32), (120, 40), 34, "#4a2410", "MiddleLeft", oid="lives"),
            obj("CoinIcon", [rect((0, 1), (40, -85), (40, 40)), image("ui/LevelSelect_Coin.png")]),
            label("Coins", "0", (0, 1), (135, -85), (120, 40), 34, "#4a2410", "MiddleLeft", oid="coins"),
            obj("StarIcon", [rect((0, 1), (40, -138), (44, 44)), image("ui/LevelSelect_Star.png")]),
            label("Stars", "0", (0, 1), (135, -138), (120, 40), 34, "#4a2410", "MiddleLeft", oid="stars"),
        ]),
        obj("PowerUp", [rect((1, 1), (-70, -70), (90, 90))], [
            obj("PowerUp1", [rect(stretch=True), image("ui/LevelSelect_Star.png", "#ff8a5b")], oid="powerUp1", active=False),
            obj("PowerUp2", [rect(stretch=True), image("ui/LevelSelect_Star.png", "#6cb8ff")], oid="powerUp2", active=False),
        ]),
        obj("ActionButtons", [rect((0.5, 0), (0, 78), (300, 90))], [
            action("Play", "Play", "play"), action("Continue", "Continue", "continue"), action("Watch", "Watch", "watch")]),
        obj("TouchButtons", [rect(stretch=True)], [
            touch("Left", "ui/LevelSelect_ArrowLeft.png", (0, 0.5), (70, -50), "PreviousLevel"),
            touch("Right", "ui/LevelSelect_ArrowRight.png", (1, 0.5), (-70, -50), "NextLevel"),
            touch("PreviousWorld", "ui/LevelSelect_WorldLeft.png", (0, 0), (70, 70), "PreviousWorld"),
            touch("NextWorld", "ui/LevelSelect_WorldRight.png", (1, 0), (-70, 70), "NextWorld"),
            button("Back", "Back", (1, 1), (-190, -60), (150, 64), [call("controller", "Back")], navigable=False, fsize=28),
            # The other view of the same progress: the worlds as pages of stage chips.
            button("Pages", "Pages", (1, 1), (-190, -135), (150, 64), [call("transition", "StartTransition", "WorldSelect")],
                   navigable=False, fsize=28),
        ]),
        # A shade under the hint keeps its white letters readable over a bright background.
        obj("HintBar", [rect((0.5, 0), (0, 16), (1000, 30)), image(None, "#1a103380")]),
        label("Hint", "Left/Right: stage   LB/RB: world   Enter/A: play   X: leaderboard   Esc/B: back",
              (0.5, 0), (0, 16), (1100, 30), 20, "#ffffff"),
    ])
    common = [dict(c, id="transition") if c.get("prefab") == "SceneTransition" else c for c in COMMON]
    write("scenes/LevelSelect.json", {"settings": {}, "objects": common + [
        event_system(), music("music/music_level.ogg", 0.45), canvas]})


def make_story_and_quit():
    # The opening story is written by make_story.py.
    quit_canvas = obj("QuitCanvas", [{"type": "Canvas", "referenceResolution": [1280, 720]}, {"type": "RectTransform"},
                                     {"type": "QuitController", "m_QuitDelay": 0.6}], [
        obj("Background", [rect(stretch=True), image(None, "#1a1033")]),
        label("Goodbye", "goodbye", (0.5, 0.5), (0, 0), (900, 100), 56, "#ffe89a"),
    ])
    write("scenes/QuitScene.json", {"settings": {}, "objects": [{"prefab": "SceneTransition"}, quit_canvas]})


def main():
    for folder in ("clips", "animators", "prefabs", "scenes", "ui"):
        os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
    make_images()
    make_animations()
    make_title()
    make_panel_prefab()
    make_pip_prefabs()
    make_level_select()
    make_story_and_quit()


if __name__ == "__main__":
    main()
