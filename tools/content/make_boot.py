#!/usr/bin/env python3
"""Writes the boot scene "LocalizationLoader": the services object, a splash while the language
loads and the consent module settles, the language loader and the title loader.

Run from anywhere: python3 tools/content/make_boot.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_front_end as fe  # noqa: E402

# Index = language index: English, French, Spanish, German, Simplified and Traditional Chinese,
# Italian, Japanese, Korean, Portuguese, Russian.
LANGUAGES = ["English", "French", "Spanish", "German", "ChineseSimplified", "ChineseTraditional",
             "Italian", "Japanese", "Korean", "Portuguese", "Russian"]


def make_boot():
    splash = fe.obj("SplashCanvas", [{"type": "Canvas", "referenceResolution": [1280, 720]}, {"type": "RectTransform"}], [
        fe.obj("Background", [fe.rect(stretch=True), fe.image(None, "#1a1033")]),
        fe.label("Logo", "TAVO", (0.5, 0.5), (0, 40), (900, 160), 120, "#ffd54a"),
    ])
    loader = fe.obj("LocalizationLoader", [
        {"type": "TavoSetFrameRate", "setFps": 60},
        {"type": "TavoLocalizationLoader", "localizedTextFiles": ["text/%s.txt" % name for name in LANGUAGES]},
    ])
    title_loader = fe.obj("TitleSceneLoader", [{"type": "TitleSceneLoader"}])
    fe.write("scenes/LocalizationLoader.json",
             {"settings": {}, "objects": [{"prefab": "OrbelServices"}, splash, loader, title_loader]})


if __name__ == "__main__":
    make_boot()
