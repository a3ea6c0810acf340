#!/usr/bin/env python3
"""Writes the stage's pause menu (prefabs/PausePanel.json, placed in the HUD by make_hud.py), the
settings panel (prefabs/Settings_Panel.json, on the title and over the pause menu), the title's
language panel (prefabs/LocalizationCanvas.json), their animators and clips (animators/PauseMenu,
PauseMessage, SettingsPanel, LanguagePanel.json and clips/PauseMenu_*, PauseMessage_*,
SettingsPanel_*, LanguagePanel_*.json) and the pause button of the touch controls
(ui/touch_pause.png).

Every panel opens with its backdrop fading in and its box rising and popping up with a little
overshoot, and closes with the backdrop fading out and the box shrinking away. The animators run on
real time: the stage's clock stands still under the pause menu.

Run from anywhere: python3 tools/content/make_menus.py
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import make_front_end as fe  # noqa: E402

DIM = "#0d0820b0"
MESSAGE_SHADE = "#00000060"
# Panels are opaque: one opening over another must not show the buttons underneath through it.
PANEL = "#2a1f52"
# The confirmation a shade lighter than the menu it stands on.
MESSAGE_BOX = "#3a2c70"
GOLD = "#ffd54a"


# Seconds an opening and a closing take.
OPEN = 0.26
CLOSE = 0.18


def alpha_of(colour):
    return round(int(colour[7:9], 16) / 255, 3)


def scale_curves(path, keys):
    return [{"path": path, "property": "RectTransform.scale." + axis, "keys": keys} for axis in "xy"]


def opening(backdrop, backdrop_alpha, box, events=None, shown=()):
    """The backdrop fades in; the box rises 40 units and grows from 0.6 past full size to rest.
    Keys are [time, value, in-slope, out-slope]: fast at first, easing into the overshoot."""
    peak = OPEN * 0.65
    curves = [{"path": backdrop, "property": "Image.color.a",
               "keys": [[0, 0, 0, backdrop_alpha * 8], [OPEN * 0.6, backdrop_alpha, 0, 0]]}]
    curves += scale_curves(box, [[0, 0.6, 0, 6], [peak, 1.05, 0, 0], [OPEN, 1, 0, 0]])
    curves.append({"path": box, "property": "RectTransform.anchoredPosition.y",
                   "keys": [[0, -40, 0, 500], [peak, 3, 0, 0], [OPEN, 0, 0, 0]]})
    curves += [{"path": p, "property": "active", "keys": [[0, 1, "inf", "inf"]]} for p in shown]
    doc = {"length": OPEN, "curves": curves}
    if events:
        doc["events"] = [{"time": OPEN, "function": e} for e in events]
    return doc


def closing(backdrop, backdrop_alpha, box, events=None, hidden=()):
    """The box swells a touch, then shrinks to nothing as it sinks; the backdrop fades out."""
    curves = [{"path": backdrop, "property": "Image.color.a",
               "keys": [[0, backdrop_alpha, 0, 0], [CLOSE, 0, 0, 0]]}]
    curves += scale_curves(box, [[0, 1, 0, 0], [CLOSE * 0.25, 1.04, 0, 0], [CLOSE, 0, -9, 0]])
    curves.append({"path": box, "property": "RectTransform.anchoredPosition.y",
                   "keys": [[0, 0, 0, 0], [CLOSE, -30, -300, 0]]})
    curves += [{"path": p, "property": "active", "keys": [[0, 1, "inf", "inf"], [CLOSE, 0, "inf", "inf"]]}
               for p in hidden]
    doc = {"length": CLOSE, "curves": curves}
    if events:
        doc["events"] = [{"time": CLOSE, "function": e} for e in events]
    return doc


def write_clip(name, doc):
    fe.write("clips/%s.json" % name, doc)


def open_close_controller(name, parameter, states, rest):
    """`states` are (state, clip) for the open and the close state; the bool `parameter` goes from
    rest and the closed state to the open one, and from the open one to the closed one."""
    (open_state, open_clip), (close_state, close_clip) = states

    def when(on, source, target):
        return {"from": source, "to": target, "duration": 0,
                "conditions": [{"parameter": parameter, "mode": "If" if on else "IfNot"}]}
    fe.write("animators/%s.json" % name, {
        "parameters": [{"name": parameter, "type": "bool", "default": False}],
        "layers": [{"name": "Base", "defaultState": rest,
                    "states": [{"name": rest}, {"name": open_state, "clip": open_clip},
                               {"name": close_state, "clip": close_clip}],
                    "transitions": [when(True, rest, open_state), when(True, close_state, open_state),
                                    when(False, open_state, close_state)]}]})


def make_animations():
    # Pause menu: bool "open"; the ends freeze the stage and let it run again.
    dim = alpha_of(DIM)
    write_clip("PauseMenu_Open", opening("PauseContainer", dim, "PauseContainer/Panel", ["OnOpenEnd"]))
    write_clip("PauseMenu_Close", closing("PauseContainer", dim, "PauseContainer/Panel", ["OnCloseComplete"]))
    open_close_controller("PauseMenu", "open", [("Open", "PauseMenu_Open"), ("Close", "PauseMenu_Close")], "Closed")
    # Its confirmation: the panel stays active once asked; closing switches its shade off, which
    # would otherwise catch the pointer over the menu.
    shade = alpha_of(MESSAGE_SHADE)
    write_clip("PauseMessage_Open", opening("Shade", shade, "Box", shown=["Shade", "Box"]))
    write_clip("PauseMessage_Close", closing("Shade", shade, "Box", hidden=["Shade", "Box"]))
    open_close_controller("PauseMessage", "open", [("Open", "PauseMessage_Open"), ("Close", "PauseMessage_Close")],
                          "Closed")
    # Settings panel: bool "isVisible", played into its entering state; the end of leaving is EndClose.
    write_clip("SettingsPanel_Enter", opening("Container", dim, "Container/Box"))
    write_clip("SettingsPanel_Exit", closing("Container", dim, "Container/Box", ["EndClose"]))
    open_close_controller("SettingsPanel", "isVisible",
                          [("UI_Selected_Level_Panel_Enter", "SettingsPanel_Enter"),
                           ("UI_Selected_Level_Panel_Exit", "SettingsPanel_Exit")], "Hidden")
    # Language panel: its two states are played by name and end in OnOpenEnd and OnCloseEnd.
    write_clip("LanguagePanel_Open", opening("Dim", dim, "Panel", ["OnOpenEnd"]))
    write_clip("LanguagePanel_Close", closing("Dim", dim, "Panel", ["OnCloseEnd"]))
    fe.write("animators/LanguagePanel.json", {
        "parameters": [],
        "layers": [{"name": "Base", "defaultState": "Hidden",
                    "states": [{"name": "Hidden"}, {"name": "LocalizePanel-Open", "clip": "LanguagePanel_Open"},
                               {"name": "LocalizePanel-Close", "clip": "LanguagePanel_Close"}],
                    "transitions": []}]})


def column_button(name, caption, y, calls, oid):
    return fe.button(name, caption, (0.5, 0.5), (0, y), (380, 70), calls, oid=oid, fsize=32)


def vertical(buttons):
    """D-pad and stick navigation straight up and down the column, wrapping at the ends."""
    for i, b in enumerate(buttons):
        for c in b["components"]:
            if c["type"] == "Button":
                c["navigation"] = "Explicit"
                c["selectOnUp"] = {"ref": buttons[i - 1]["id"]}
                c["selectOnDown"] = {"ref": buttons[(i + 1) % len(buttons)]["id"]}
    return buttons


def localize_by_owner(root):
    """Level play sits below the front end, so its labels are translated by the menu that owns them
    rather than by TavoLocalizedString: strip that component and give back the labels' ids."""
    ids = []
    def walk(o, path):
        kept = [c for c in o.get("components", []) if c.get("type") != "TavoLocalizedString"]
        if len(kept) != len(o.get("components", [])):
            o["components"] = kept
            o.setdefault("id", "label_" + "_".join(path + [o["name"]]))
            ids.append(o["id"])
        for child in o.get("children", []):
            walk(child, path + [o["name"]])
    walk(root, [])
    return [{"ref": i} for i in ids]


def animator(controller):
    return {"type": "Animator", "controller": controller, "updateMode": "UnscaledTime"}


def make_pause_panel():
    buttons = vertical([
        column_button("ResumeButton", "Resume", 110, [fe.call("pause", "OnResumeButton"), fe.call("pause", "OnClose")],
                      "resume"),
        column_button("RestartButton", "Restart", 25, [fe.call("pause", "OnRestart")], "restart"),
        column_button("SettingsButton", "Settings", -60, [fe.call("pause", "OnSettingsButton")], "settings"),
        column_button("ExitButton", "Exit", -145, [fe.call("pause", "OnExit")], "exit"),
    ])
    container = fe.obj("PauseContainer", [fe.rect(stretch=True), fe.image(None, DIM, raycast=True)], [
        fe.obj("Panel", [fe.rect((0.5, 0.5), (0, 0), (480, 470)), fe.image(None, PANEL)], [
            fe.label("Title", "pauseTitle", (0.5, 1), (0, -50), (440, 70), 52, GOLD),
        ] + buttons),
    ], oid="container", active=False)
    answers = [
        fe.explicit(fe.button("YesButton", "Yes", (0.5, 0.5), (-110, -70), (190, 66), [fe.call("pause", "OnMessageYesButton")],
                              oid="yes"), right="no"),
        fe.explicit(fe.button("NoButton", "No", (0.5, 0.5), (110, -70), (190, 66), [fe.call("pause", "OnMessageNoButton")],
                              oid="no"), left="yes"),
    ]
    message = fe.obj("MessagePanel", [fe.rect(stretch=True), animator("PauseMessage")], [
        fe.obj("Shade", [fe.rect(stretch=True), fe.image(None, MESSAGE_SHADE, raycast=True)]),
        fe.obj("Box", [fe.rect((0.5, 0.5), (0, 0), (640, 300)), fe.image(None, MESSAGE_BOX)], [
            fe.label("MessageText", "", (0.5, 0.5), (0, 50), (580, 150), 30, "#ffffff", oid="messageText"),
        ] + answers),
    ], oid="message", active=False)
    panel = {
        "comment": "The stage's pause menu. Generated by tools/content/make_menus.py.",
        "id": "pause", "name": "PausePanel", "layer": "UI",
        "components": [fe.rect(stretch=True),
                       animator("PauseMenu"),
                       {"type": "TavoPauseMenu", "container": {"ref": "container"}, "messagePanel": {"ref": "message"},
                        "messageText": {"ref": "messageText"}, "defaultSelectedButton": {"ref": "resume"}},
                       {"type": "EventSystem"}],
        "children": [container, message],
    }
    panel["components"][2]["localizedLabels"] = localize_by_owner(panel)
    fe.write("prefabs/PausePanel.json", panel)


def slider(name, oid, y, method):
    fill = fe.obj("Fill", [fe.rect(stretch=True), fe.image(None, GOLD)], oid=oid + "Fill")
    fill["components"][0].update({"anchorMax": [0.5, 1]})
    handle = fe.obj("Handle", [fe.rect((0.5, 0.5), (0, 0), (44, 44)), fe.image("ui/slider_handle.png")], oid=oid + "Handle")
    fill_area = fe.obj("Fill Area", [fe.rect(stretch=True)], [fill])
    fill_area["components"][0]["sizeDelta"] = [-24, -16]
    slide_area = fe.obj("Handle Slide Area", [fe.rect(stretch=True)], [handle])
    slide_area["components"][0]["sizeDelta"] = [-24, 0]
    return fe.obj(name, [fe.rect((0.5, 0.5), (120, y), (400, 36)), fe.image("ui/button.png", "#ffffff", sliced=True, raycast=True),
                         {"type": "Slider", "value": 0.5, "fillRect": {"ref": oid + "Fill"}, "handleRect": {"ref": oid + "Handle"},
                          "step": 0.1, "onValueChanged": [fe.call("settings", method)], "normalColor": "#6a5a9a",
                          "highlightedColor": "#8a7ac0", "selectedColor": GOLD, "pressedColor": "#e0a93a",
                          "disabledColor": [0.5, 0.5, 0.5, 0.5]}], [fill_area, slide_area], oid=oid)


def toggle(name, oid, caption, y, method):
    check = fe.obj("Checkmark", [fe.rect(stretch=True), fe.image("ui/checkmark.png", GOLD)], oid=oid + "Check")
    box = fe.obj("Box", [fe.rect((0, 0.5), (30, 0), (44, 44)), fe.image("ui/button.png", "#1a1033", sliced=True)], [check])
    return fe.obj(name, [fe.rect((0.5, 0.5), (0, y), (620, 54)), fe.image(None, "#ffffff18", raycast=True),
                         {"type": "Toggle", "isOn": False, "graphic": {"ref": oid + "Check"},
                          "onValueChanged": [fe.call("settings", method)], "normalColor": "#ffffff",
                          "highlightedColor": "#fff1c4", "selectedColor": GOLD, "pressedColor": "#e0a93a",
                          "disabledColor": [0.6, 0.6, 0.6, 0.5]}],
                  [box, fe.label("Label", caption, (0.5, 0.5), (40, 0), (520, 50), 28, "#ffffff", align="MiddleLeft")], oid=oid)


def make_settings_panel():
    controls = [
        slider("MusicSlider", "music", 170, "SetMusicVolume"),
        slider("SoundSlider", "sound", 110, "SetSoundVolume"),
        toggle("AnchorToggle", "anchor", "anchorJoystick", 45, "SetAnchorJoystick"),
        toggle("VisibleToggle", "visible", "visibleJoystick", -15, "SetVisibleJoystick"),
        toggle("StaticToggle", "static", "staticJoystick", -75, "SetStaticJoystick"),
    ]
    buttons = [
        fe.button("AchievementsButton", "Achievements", (0.5, 0.5), (-250, -160), (230, 64),
                  [fe.call("settings", "ShowAchievements")], oid="achievements", fsize=26),
        fe.button("LanguageButton", "language", (0.5, 0.5), (0, -160), (230, 64),
                  [fe.call("settings", "OnSelectLanguage")], oid="languageButton", fsize=26),
        fe.button("CloseButton", "Close", (0.5, 0.5), (250, -160), (230, 64), [fe.call("settings", "OnClose")],
                  oid="close", fsize=26),
    ]
    buttons[1]["children"][0]["id"] = "languageText"
    box = fe.obj("Box", [fe.rect((0.5, 0.5), (0, 0), (820, 600)), fe.image(None, PANEL)], [
        fe.label("Title", "Settings", (0.5, 1), (0, -45), (760, 60), 46, GOLD),
        fe.label("MusicLabel", "musicVolume", (0.5, 0.5), (-250, 170), (220, 50), 30, "#ffffff", align="MiddleLeft"),
        fe.label("SoundLabel", "soundVolume", (0.5, 0.5), (-250, 110), (220, 50), 30, "#ffffff", align="MiddleLeft"),
    ] + controls + buttons + [
        fe.label("NewsLabel", "newsId", (0.5, 0), (-230, 30), (200, 34), 20, "#b8a8e8", align="MiddleRight"),
        fe.label("NewsId", "", (0.5, 0), (120, 30), (480, 34), 20, "#b8a8e8", align="MiddleLeft", oid="newsId"),
    ])
    container = fe.obj("Container", [fe.rect(stretch=True), fe.image(None, DIM, raycast=True)], [box], oid="container",
                       active=False)
    panel = {
        "comment": "The settings panel. Generated by tools/content/make_menus.py.",
        "id": "settings", "name": "Settings_Panel", "layer": "UI",
        "components": [fe.rect(stretch=True), animator("SettingsPanel"),
                       {"type": "TavoSettingsMenu", "musicSlider": {"ref": "music"}, "soundSlider": {"ref": "sound"},
                        "helperToggle": {"ref": "anchor"}, "visibleJoystickToggle": {"ref": "visible"},
                        "staticJoystickToggle": {"ref": "static"}, "defaultSelectedButton": {"ref": "music"},
                        "container": {"ref": "container"}, "languageButton": {"ref": "languageButton"},
                        "languageText": {"ref": "languageText"}, "achievementsButton": {"ref": "achievements"},
                        "orbelnewsIDText": {"ref": "newsId"}}],
        "children": [container],
    }
    # Straight up and down the column, Close at the bottom.
    order = ["music", "sound", "anchor", "visible", "static", "languageButton"]
    objects = {o.get("id"): o for o in controls + buttons}
    for i, oid in enumerate(order):
        for c in objects[oid]["components"]:
            if c["type"] in ("Slider", "Toggle", "Button"):
                c["navigation"] = "Explicit"
                c["selectOnUp"] = {"ref": order[i - 1] if i else "languageButton"}
                c["selectOnDown"] = {"ref": order[i + 1] if i + 1 < len(order) else "music"}
                if oid == "languageButton":
                    c["selectOnLeft"] = {"ref": "achievements"}
                    c["selectOnRight"] = {"ref": "close"}
    for oid, left, right in (("achievements", "close", "languageButton"), ("close", "languageButton", "achievements")):
        for c in objects[oid]["components"]:
            if c["type"] == "Button":
                c.update({"navigation": "Explicit", "selectOnLeft": {"ref": left}, "selectOnRight": {"ref": right},
                          "selectOnUp": {"ref": "static"}, "selectOnDown": {"ref": "music"}})
    fe.write("prefabs/Settings_Panel.json", panel)


LANGUAGE_NAMES = ["English", "Français", "Español", "Deutsch", "简体中文", "繁體中文", "Italiano", "日本語", "한국어",
                  "Português", "Русский"]
LANGUAGE_SLOTS = [0, 0, 0, 0, 1, 5, 0, 2, 3, 0, 4]


def make_language_canvas():
    buttons = []
    for i, name in enumerate(LANGUAGE_NAMES):
        col, row = i % 2, i // 2
        b = fe.button("Language%d" % i, name, (0.5, 0.5), (-170 + 340 * col, 190 - 70 * row), (310, 58),
                      [fe.call("languages", "SelectLanguage", i)], oid="language%d" % i, fsize=28)
        b["children"][0]["components"][1]["fontSlot"] = LANGUAGE_SLOTS[i]
        buttons.append(b)
    canvas = {
        "comment": "The title's language panel. Generated by tools/content/make_menus.py.",
        "id": "languages", "name": "LocalizationCanvas", "layer": "UI",
        "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortOrder": 30},
                       {"type": "RectTransform"}, animator("LanguagePanel"),
                       {"type": "TavoLocalizationSelector", "defaultSelectedButton": {"ref": "language0"}}],
        "children": [fe.obj("Dim", [fe.rect(stretch=True), fe.image(None, DIM, raycast=True)]),
                     fe.obj("Panel", [fe.rect(stretch=True)], [
                         fe.obj("Box", [fe.rect((0.5, 0.5), (0, 0), (760, 560)), fe.image(None, PANEL)], [
                             fe.label("Title", "language", (0.5, 1), (0, -30), (700, 50), 40, GOLD)])] + buttons)],
    }
    fe.write("prefabs/LocalizationCanvas.json", canvas)


def pause_icon(x, y, size=96):
    c = size / 2
    d = math.hypot(x - c, y - c)
    ring = fe.smooth(1.0, d - 44) * (1 - fe.smooth(1.0, d - 38))
    disc = fe.smooth(1.0, d - 40)
    bars = (abs(x - c + 12) < 7 or abs(x - c - 12) < 7) and abs(y - c) < 18
    if bars:
        return (255, 255, 255, 240)
    a = max(ring * 230, disc * 110)
    return (255, 255, 255, a) if ring > 0.5 else (30, 20, 60, a)


if __name__ == "__main__":
    make_animations()
    make_pause_panel()
    make_settings_panel()
    make_language_canvas()
    fe.write_png("ui/touch_pause.png", 96, 96, pause_icon)
