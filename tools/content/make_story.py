#!/usr/bin/env python3
"""Writes the opening story "levelStory_Intro" (a wide picture of four panels the player pans, with
captions) and its picture ui/Story_Intro.png.

Run from anywhere: python3 tools/content/make_story.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_front_end as fe  # noqa: E402

PANEL_W, PANEL_H = 320, 180  # drawn size of one panel; the picture is shown at four times that


def story_pixel(x, y):
    panel, px = divmod(x, PANEL_W)
    rnd = random.Random(panel * 7919 + 13)
    skies = [("#1b2a6b", "#6d8fe0"), ("#120c2e", "#3b2466"), ("#1d3b7a", "#9ac4ff"), ("#f4a25b", "#ffe1a8")]
    top, bottom = map(fe.hexrgb, skies[panel])
    c = fe.mix(top, bottom, y / PANEL_H)
    # Stars: shining in the first panel, falling in the second, scattered over the land in the third.
    for s in range(14):
        sx, sy = rnd.uniform(10, PANEL_W - 10), rnd.uniform(8, 80)
        if panel == 1:
            sy += (s % 5) * 14
        if panel == 2:
            sy = rnd.uniform(110, 170)
        if panel == 3 and s > 3:
            continue
        d = math.hypot(px - sx, y - sy) - (3.2 if panel != 1 else 2.6)
        c = fe.mix(c, (255, 236, 140), fe.smooth(1.0, d))
        if panel == 1:  # the falling trail
            t = (sx - px) / 18.0
            if 0 < t < 1 and abs((y - sy) + (sx - px) * 0.9) < 1.6 * (1 - t):
                c = fe.mix(c, (255, 220, 120), 0.6 * (1 - t))
    if panel == 1 and y < 60:  # storm clouds
        cloud = math.sin(px * 0.05) * 8 + math.sin(px * 0.13 + 2) * 4 + 36
        c = fe.mix(c, (60, 50, 90), 0.8 * fe.smooth(2.0, y - cloud))
    hill = PANEL_H * 0.66 + math.sin(px * 0.03 + panel) * 10 + math.sin(px * 0.011 + panel * 2) * 8
    c = fe.mix(c, fe.hexrgb(["#3f8f4a", "#2b4a3a", "#3f8f4a", "#5aa04e"][panel]), fe.smooth(1.0, hill - y))
    if panel == 3:  # Tavo on the hill, scarf flying, looking at the far stars
        hx, hy = 160, hill_at(160, panel) - 14
        body = math.hypot((px - hx) / 7, (y - hy) / 10) - 1
        head = math.hypot(px - hx, y - (hy - 14)) - 6
        scarf = abs(y - (hy - 6) - (px - hx) * 0.3) < 2 and hx < px < hx + 16
        c = fe.mix(c, (250, 120, 90), fe.smooth(0.1, body))
        c = fe.mix(c, (255, 214, 170), fe.smooth(1.0, head))
        if scarf:
            c = (240, 60, 80)
    if px < 2 or px >= PANEL_W - 2:  # a thin frame between panels
        c = (20, 14, 40)
    return (*c, 255)


def hill_at(px, panel):
    return PANEL_H * 0.66 + math.sin(px * 0.03 + panel) * 10 + math.sin(px * 0.011 + panel * 2) * 8


def make_story():
    width = PANEL_W * 4 * 4
    captions = [fe.label("Caption%d" % (i + 1), "storyPanel%d" % (i + 1), (0, 0), (640 * i + 320 + i * 640, 110),
                         (1100, 120), 40, "#fff6d8") for i in range(4)]
    for i, c in enumerate(captions):
        c["components"][0]["anchoredPosition"] = [1280 * i + 640, 110]
    content = fe.obj("Content", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                                  "anchoredPosition": [0, 0], "sizeDelta": [width, 0]},
                                 fe.image("ui/Story_Intro.png")],
                     [fe.obj("CaptionShade%d" % i, [fe.rect((0, 0), (1280 * i + 640, 110), (1180, 140)),
                                                     fe.image(None, "#0d0820a0")]) for i in range(4)] + captions,
                     oid="storyContent")
    view = fe.obj("Viewport", [fe.rect(stretch=True), fe.image(None, "#000000", raycast=True),
                               {"type": "ScrollView", "content": {"ref": "storyContent"}, "horizontal": True,
                                "vertical": False, "clipContent": True}], [content], oid="storyView")
    story = fe.obj("StoryCanvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1},
                                   {"type": "RectTransform"},
                                   {"type": "TavoStoryScreenHandler", "scrollRect": {"ref": "storyView"},
                                    "moveFactor": 0.3, "exitToScene": "LevelSelect"}], [
        view,
        fe.label("Hint", "continuePrompt", (0.5, 1), (0, -36), (900, 40), 26, "#ffe89a"),
        fe.button("ContinueButton", "Continue", (1, 1), (-130, -40), (220, 60), [fe.call("story", "OnSkip")],
                  navigable=False, fsize=26),
    ], oid="story")
    fe.write("scenes/levelStory_Intro.json",
             {"settings": {}, "objects": fe.COMMON + [fe.event_system(), fe.music("music/music_title.ogg", 0.4), story]})
    fe.write_png("ui/Story_Intro.png", PANEL_W * 4, PANEL_H, story_pixel)


if __name__ == "__main__":
    make_story()
