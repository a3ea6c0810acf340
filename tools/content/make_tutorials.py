#!/usr/bin/env python3
"""Writes the four control tutorials laid over a new game's first stage: Tutorial_Phone,
Tutorial_Desktop, Tutorial_Controller and Tutorial_TV (each only its "TutorialCanvas" and
"TutorialGraphics").

Run from anywhere: python3 tools/content/make_tutorials.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_front_end as fe  # noqa: E402

TUTORIALS = ["Tutorial_Phone", "Tutorial_Desktop", "Tutorial_Controller", "Tutorial_TV"]

HINTS = {
    "Tutorial_Phone": ("tutorialMoveTouch", "tutorialJumpTouch"),
    "Tutorial_Desktop": ("tutorialMoveKeys", "tutorialJumpKeys"),
    "Tutorial_Controller": ("tutorialMoveGamepad", "tutorialJumpGamepad"),
    "Tutorial_TV": ("tutorialMoveRemote", "tutorialJumpRemote"),
}


def make_tutorials():
    for name in TUTORIALS:
        move, jump = HINTS[name]
        graphics = fe.obj("TutorialGraphics", [fe.rect((0.5, 0), (0, 150), (760, 130)), fe.image(None, "#1a1033c8")], [
            fe.label("MoveTitle", "tutorialMove", (0, 0.5), (190, 28), (340, 44), 34, "#ffd54a"),
            fe.label("MoveHint", move, (0, 0.5), (190, -24), (350, 56), 24, "#ffffff"),
            fe.label("JumpTitle", "tutorialJump", (1, 0.5), (-190, 28), (340, 44), 34, "#ffd54a"),
            fe.label("JumpHint", jump, (1, 0.5), (-190, -24), (350, 56), 24, "#ffffff"),
        ])
        canvas = fe.obj("TutorialCanvas", [{"type": "Canvas", "referenceResolution": [1280, 720],
                                            "matchWidthOrHeight": 0.5, "sortOrder": 5},
                                           {"type": "RectTransform"}], [graphics])
        fe.write("scenes/%s.json" % name, {"settings": {}, "objects": [canvas]})


if __name__ == "__main__":
    make_tutorials()
