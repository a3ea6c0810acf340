#!/usr/bin/env python3
"""Writes the story scenes:

  levelStory_Intro      the opening story: four panels side by side that the player pans with the
                        stick (or a finger), a caption under each; Submit or Continue leaves for the
                        level select
  levelStory_World1End  world 1's ending: a video over the whole screen; it leaves for the level
                        select when it ends, or earlier on Submit or Skip

The pictures and the video are rendered by tools/art/story.py (content/ui/Story_Intro_N.png,
content/video/Story_World1End.ogv); this script only lays them out.

Run from anywhere: python3 tools/content/make_story.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_front_end as fe  # noqa: E402

PANELS = 4
PANEL_W, PANEL_H = 1280, 720  # the rendered size; the canvas is 720 high, so a panel shows 1:1
DIVIDER = 10  # a dark gutter between panels, as in a picture book


def panel(i):
    """Panel i as a picture at its place on the strip, with its caption on a shaded band."""
    x = PANEL_W * i
    return [
        fe.obj("Panel%d" % (i + 1), [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                                      "pivot": [0, 0.5], "anchoredPosition": [x, 0], "sizeDelta": [PANEL_W, 0]},
                                     fe.image("ui/Story_Intro_%d.png" % (i + 1))]),
        fe.obj("CaptionShade%d" % (i + 1), [fe.rect((0, 0), (x + PANEL_W / 2, 92), (1120, 112)),
                                            fe.image(None, "#120c2ab0")]),
        fe.label("Caption%d" % (i + 1), "storyPanel%d" % (i + 1), (0, 0), (x + PANEL_W / 2, 92), (1060, 112), 38,
                 "#fff6d8"),
    ]


def divider(i):
    return fe.obj("Divider%d" % i, [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                                     "pivot": [0.5, 0.5], "anchoredPosition": [PANEL_W * i, 0],
                                     "sizeDelta": [DIVIDER, 0]}, fe.image(None, "#120c2a")])


def make_intro():
    kids = [part for i in range(PANELS) for part in panel(i)] + [divider(i) for i in range(1, PANELS)]
    content = fe.obj("Content", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5],
                                  "anchoredPosition": [0, 0], "sizeDelta": [PANEL_W * PANELS, 0]}],
                     kids, oid="storyContent")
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


def make_world1_end():
    video = fe.obj("Video", [fe.rect(stretch=True),
                             {"type": "VideoPlayer", "clip": "video/Story_World1End.ogv", "playOnAwake": True,
                              "isLooping": False}], oid="storyVideo")
    story = fe.obj("StoryCanvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 1},
                                   {"type": "RectTransform"},
                                   {"type": "TavoStoryScreenHandler", "isScrollableScene": False,
                                    "videoPlayer": {"ref": "storyVideo"}, "exitToScene": "LevelSelect"}], [
        fe.obj("Backdrop", [fe.rect(stretch=True), fe.image(None, "#000000", raycast=True)]),
        video,
        fe.label("Hint", "storySkipPrompt", (0.5, 0), (0, 30), (900, 36), 22, "#ffe89acc"),
        fe.button("SkipButton", "Skip", (1, 1), (-110, -36), (180, 52), [fe.call("story", "OnSkip")],
                  navigable=False, fsize=24),
    ], oid="story")
    fe.write("scenes/levelStory_World1End.json",
             {"settings": {}, "objects": fe.COMMON + [fe.event_system(), story]})


if __name__ == "__main__":
    make_intro()
    make_world1_end()
