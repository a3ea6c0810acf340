#!/usr/bin/env python3
"""Writes the page-based level select: one page per world of hand-placed stage chips.

  content/scenes/WorldSelect.json        worlds 1 to 5, a page each, with their special stages
  content/scenes/SpecialWorld.json       the special world's eleven stages
  content/animators/LevelChip.json, PageSelectPanel.json, PageSelectMessageBox.json
  content/clips/LevelChip_*.json, PageSelectPanel_*.json, PageSelectMessageBox_*.json

The carousel ("LevelSelect") is the game's main level select; this is the other view of the same
progress, reached from the carousel with Option1 (Y on a pad) and left back to it with Back.
A chip's label is its stage's short name; the first stage of each world needs the last world's
boss, each next stage the one before it, and the boss stages some stars as well.
"""
import json
import os

from make_front_end import BACKDROP_SIZE, ROOT, backdrop_rect, button, call, event_system, image, label, music, obj, rect

# The services, the input relay and the transition, which the buttons leave through.
COMMON = [{"prefab": "OrbelServices"}, {"prefab": "PadlinkInputRelay"}, {"id": "transition", "prefab": "SceneTransition"}]
WORLDS = 5
# Pages sit side by side a backdrop's width apart, so each world's picture covers the screen from a
# 4:3 tablet to a 21:9 phone without the next page showing at its edge.
PAGE_WIDTH = BACKDROP_SIZE[0]
# Stars a boss stage asks for, by world.
BOSS_STARS = {1: 6, 2: 18, 3: 30, 4: 42, 5: 54}


def write(path, doc):
    with open(os.path.join(ROOT, path), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("wrote content/" + path)


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": keys}


def step_on(path, value):
    return curve(path, "active", [[0, value, "inf", "inf"]])


# ---- animators ----------------------------------------------------------------------------------

def chip_animation():
    marks = ("Lock", "StarLock", "Complete")

    def shows(*on, events=None, length=0.3, pop=False):
        curves = [step_on(m, 1 if m in on else 0) for m in marks]
        if pop:
            curves += [curve("", "RectTransform.scale.x", [[0, 1.3], [length, 1]]), curve("", "RectTransform.scale.y", [[0, 1.3], [length, 1]])]
        doc = {"length": length, "curves": curves}
        if events:
            doc["events"] = events
        return doc

    clips = {"Locked": shows("Lock"), "StarLocked": shows("StarLock"), "Open": shows(), "Completed": shows("Complete"),
             "StarUnlock": shows("Lock", pop=True, length=0.6, events=[{"time": 0.5, "function": "StarsUnlockAnimEnd"}])}
    states = [{"name": n, "clip": "LevelChip_" + c} for n, c in (
        ("locked", "Locked"), ("starLocked", "StarLocked"), ("open", "Open"), ("completed", "Completed"),
        ("starUnlock", "StarUnlock"))]

    def cond(p, on):
        return {"parameter": p, "mode": "If" if on else "IfNot"}

    ready = cond("isInitialized", True)
    transitions = [
        {"from": "AnyState", "to": "starLocked", "duration": 0, "conditions": [ready, cond("isStarLocked", True)]},
        {"from": "starLocked", "to": "starUnlock", "duration": 0, "conditions": [cond("isStarLocked", False)]},
        {"from": "AnyState", "to": "locked", "duration": 0,
         "conditions": [ready, cond("isStarLocked", False), cond("isLocked", True)]},
        {"from": "AnyState", "to": "open", "duration": 0,
         "conditions": [ready, cond("isLocked", False), cond("isCompleted", False)]},
        {"from": "AnyState", "to": "completed", "duration": 0,
         "conditions": [ready, cond("isLocked", False), cond("isCompleted", True)]},
    ]
    params = [{"name": n, "type": "bool", "default": d} for n, d in (
        ("isCompleted", False), ("isStarLocked", False), ("isLocked", True), ("isInitialized", False),
        ("playCompleted", False))]
    return {"parameters": params, "layers": [{"name": "Base", "defaultState": "locked", "states": states,
                                              "transitions": transitions}]}, clips


def visibility_animation(name, parameter, target="Frame"):
    """Two states on one bool: the target hidden, and shown with a small pop."""
    clips = {"Hidden": {"length": 0.1, "curves": [step_on(target, 0)]},
             "Shown": {"length": 0.2, "curves": [step_on(target, 1),
                                                 curve(target, "RectTransform.scale.x", [[0, 0.8], [0.2, 1]]),
                                                 curve(target, "RectTransform.scale.y", [[0, 0.8], [0.2, 1]])]}}
    doc = {"parameters": [{"name": parameter, "type": "bool", "default": False}],
           "layers": [{"name": "Base", "defaultState": "hidden",
                       "states": [{"name": "hidden", "clip": f"{name}_Hidden"}, {"name": "shown", "clip": f"{name}_Shown"}],
                       "transitions": [{"from": "hidden", "to": "shown", "duration": 0,
                                        "conditions": [{"parameter": parameter, "mode": "If"}]},
                                       {"from": "shown", "to": "hidden", "duration": 0,
                                        "conditions": [{"parameter": parameter, "mode": "IfNot"}]}]}]}
    return doc, clips


# ---- pieces -------------------------------------------------------------------------------------

def chip(short, pos, prerequisite, stars_required=0, locked=True, art="ui/LevelSelect_Stage1.png"):
    key = short.replace("-", "_")
    star_marks = []
    for i in range(3):
        x = -44 + 44 * i
        star_marks.append(obj(f"StarOff{i}", [rect((0.5, 0), (x, 18), (36, 36)),
                                              image("ui/LevelSelect_StarEmpty.png")], oid=f"{key}_off{i}"))
        star_marks.append(obj(f"StarOn{i}", [rect((0.5, 0), (x, 18), (36, 36)), image("ui/LevelSelect_Star.png")],
                              oid=f"{key}_on{i}", active=False))
    chip_obj = obj("Chip", [
        rect(stretch=True),
        {"type": "Animator", "controller": "LevelChip", "updateMode": "UnscaledTime"},
        {"type": "TavoLevelChip", "levelNameText": {"ref": f"{key}_name"}, "levelDescription": f"level{short}Description",
         "isLocked": locked, "isStarLocked": stars_required > 0, "starsRequired": stars_required,
         "prerequisiteLevel": prerequisite, "starsOn": [{"ref": f"{key}_on{i}"} for i in range(3)],
         "starsOff": [{"ref": f"{key}_off{i}"} for i in range(3)],
         "starLockRequirementText": {"ref": f"{key}_need"}, "starsGraphicContainer": {"ref": f"{key}_stars"},
         "unlockEffect": {"ref": f"{key}_unlock"}, "lockGraphic": {"ref": f"{key}_lock"},
         "completeGraphic": {"ref": f"{key}_done"}, "starLockGraphic": {"ref": f"{key}_starlock"},
         "animator": {"ref": f"{key}_chip"}},
    ], [
        obj("Lock", [rect((0.5, 0.5), (0, 10), (70, 70)), image("ui/LevelSelect_Padlock.png")], oid=f"{key}_lock"),
        obj("StarLock", [rect((0.5, 0.5), (0, 10), (150, 70))], [
            obj("Icon", [rect((0.5, 0.5), (-30, 0), (56, 56)), image("ui/LevelSelect_Star.png")]),
            label("Need", "0", (0.5, 0.5), (30, 0), (70, 56), 36, "#4a2410", oid=f"{key}_need")], oid=f"{key}_starlock"),
        obj("Complete", [rect((1, 1), (-24, -24), (40, 40)), image("ui/hud_check.png")], oid=f"{key}_done",
            active=False),
        obj("Stars", [rect(stretch=True)], star_marks, oid=f"{key}_stars", active=False),
        # A ring that bursts out of the chip as it opens and is gone a moment later.
        obj("UnlockEffect", [rect((0.5, 0.5), (0, 0), (200, 200)),
                             {"type": "LegacyAnimation", "playAutomatically": True, "clip": {
                                 "name": "ChipUnlock", "length": 0.8, "curves": [
                                     curve("Ring", "active", [[0, 1], [0.8, 0, "inf", "inf"]]),
                                     curve("Ring", "RectTransform.scale.x", [[0, 0.6], [0.8, 1.4]]),
                                     curve("Ring", "RectTransform.scale.y", [[0, 0.6], [0.8, 1.4]])]}}],
            [obj("Ring", [rect(stretch=True), image("ui/LevelSelect_FocusRing.png", "#ffe89a")])],
            oid=f"{key}_unlock", active=False),
    ], oid=f"{key}_chip")
    b = button(f"Chip_{short}", None, (0.5, 0.5), pos, (180, 180), [call(f"{key}_chip", "OnClick")],
               sprite=art, normal="#ffffff", children=[
                   label("Name", short, (0.5, 1), (0, -24), (170, 40), 32, "#ffffff", oid=f"{key}_name"), chip_obj])
    b["tag"] = "LevelChip"
    b["id"] = f"{key}_button"
    return b


def selected_panel():
    frame = obj("Frame", [rect((0.5, 0.5), (0, 0), (640, 420)), image("ui/LevelSelect_PanelFrame.png", sliced=True)], [
        label("Name", "", (0.5, 1), (0, -50), (600, 60), 44, "#4a2410", oid="panelName"),
        label("Description", "", (0.5, 1), (0, -115), (600, 50), 28, "#6a4420", oid="panelDescription"),
        *[obj(f"StarOff{i}", [rect((0.5, 0.5), (-80 + 80 * i, 20), (64, 64)), image("ui/LevelSelect_StarEmpty.png")],
              oid=f"panelOff{i}") for i in range(3)],
        *[obj(f"StarOn{i}", [rect((0.5, 0.5), (-80 + 80 * i, 20), (64, 64)), image("ui/LevelSelect_Star.png")],
              oid=f"panelOn{i}", active=False) for i in range(3)],
        label("BestTimeLabel", "Best time", (0.5, 0.5), (-90, -50), (220, 40), 28, "#6a4420"),
        label("BestTime", "--", (0.5, 0.5), (110, -50), (200, 40), 32, "#4a2410", oid="panelBest"),
        button("Play_Button", "Play", (0.5, 0), (110, 70), (220, 80), [call("panel", "OnPlay")], oid="playButton"),
        button("Close_Button", "Back", (0.5, 0), (-130, 70), (200, 80), [call("panel", "OnClose")], oid="closeButton"),
    ])
    return obj("Selected_Level_Panel", [
        rect(stretch=True),
        {"type": "Animator", "controller": "PageSelectPanel", "updateMode": "UnscaledTime"},
        {"type": "TavoSelectedLevelPanel", "levelNameText": {"ref": "panelName"},
         "levelDescriptionText": {"ref": "panelDescription"}, "bestTimeText": {"ref": "panelBest"},
         "starsOn": [{"ref": f"panelOn{i}"} for i in range(3)], "starsOff": [{"ref": f"panelOff{i}"} for i in range(3)],
         "playButton": {"ref": "playButton"}, "closeButton": {"ref": "closeButton"}, "animator": {"ref": "panel"}},
    ], [frame], oid="panel")


def message_box():
    frame = obj("Frame", [rect((0.5, 0.5), (0, 0), (760, 200)), image("ui/LevelSelect_PanelFrame.png", sliced=True)], [
        label("Message", "", (0.5, 0.5), (0, 0), (700, 160), 32, "#4a2410", oid="messageText")])
    return obj("Message_Box_Panel", [
        rect(stretch=True),
        {"type": "Animator", "controller": "PageSelectMessageBox", "updateMode": "UnscaledTime"},
        {"type": "TavoMessageBox", "messageText": {"ref": "messageText"}, "waitToClose": 2.5},
    ], [frame], oid="messageBox")


def totals():
    return obj("Totals", [rect((0, 1), (16, -16), (200, 170), pivot=(0, 1)),
                          image("ui/LevelSelect_PanelFrame.png", "#ffffffe0", sliced=True)], [
        obj("HeartIcon", [rect((0, 1), (40, -32), (40, 40)), image("ui/LevelSelect_Heart.png")]),
        label("Lives", "5", (0, 1), (135, -32), (120, 40), 34, "#4a2410", "MiddleLeft", oid="lives"),
        obj("CoinIcon", [rect((0, 1), (40, -85), (40, 40)), image("ui/LevelSelect_Coin.png")]),
        label("Coins", "0", (0, 1), (135, -85), (120, 40), 34, "#4a2410", "MiddleLeft", oid="coins"),
        obj("StarIcon", [rect((0, 1), (40, -138), (44, 44)), image("ui/LevelSelect_Star.png")]),
        label("Stars", "0", (0, 1), (135, -138), (120, 40), 34, "#4a2410", "MiddleLeft", oid="starsTotal"),
    ])


def world_page(w, x):
    stages = [f"{w}-{i}" for i in range(1, 5)] + [f"{w}-B"]
    chips = []
    for i, short in enumerate(stages):
        if i == 0:
            prerequisite = "none" if w == 1 else f"level{w - 1}-B"
        else:
            prerequisite = f"level{stages[i - 1]}"
        chips.append(chip(short, (-440 + 220 * i, 40), prerequisite, BOSS_STARS[w] if short.endswith("B") else 0,
                          art=f"ui/LevelSelect_Stage{short if w == 1 else w}.png"))
    special = obj("SpecialStages", [rect((0.5, 0.5), (0, -200), (600, 190)),
                                    {"type": "TavoSpecialLevelPanel", "worldID": w,
                                     "lockedButton": {"ref": f"w{w}_lockedSpecial"},
                                     "unlockedPanel": {"ref": f"w{w}_special"}}], [
        obj("Open", [rect(stretch=True)], [chip(f"{w}-S", (0, 0), "none", locked=False, art="ui/LevelSelect_StageS.png")],
            oid=f"w{w}_special", active=False),
        button("Locked", "Special stage", (0.5, 0.5), (0, 0), (420, 110),
               [call(f"w{w}_specialPanel", "LevelsLockedMessage")], oid=f"w{w}_lockedSpecial",
               sprite="ui/Title_Button.png", fsize=30),
    ], oid=f"w{w}_specialPanel")
    return obj(f"World{w}", [rect((0.5, 0.5), (x, 0), (PAGE_WIDTH, 720)), {"type": "TavoWorldPanel", "worldIndex": w}], [
        obj("Art", [backdrop_rect(), image(f"ui/LevelSelect_World{w}.png")]),
        *page_title(f"WORLD {w}", 600),
        *chips, special,
    ], oid=f"page{w}")


def page_title(text, width):
    """The world's name on a shade, low enough to stay on a phone's short canvas."""
    return [obj("TitleBar", [rect((0.5, 1), (0, -80), (width, 70)), image(None, "#1a103380")]),
            label("Title", text, (0.5, 1), (0, -80), (width, 70), 52, "#ffe89a")]


def special_world_page():
    chips = []
    for i in range(1, 12):
        row, col = divmod(i - 1, 6)
        prerequisite = "none" if i == 1 else f"levelS-{i - 1}"
        chips.append(chip(f"S-{i}", (-500 + 200 * col, 50 - 200 * row), prerequisite, art="ui/LevelSelect_StageS.png"))
    return obj("WorldS", [rect((0.5, 0.5), (0, 0), (PAGE_WIDTH, 720)), {"type": "TavoWorldPanel", "worldIndex": 1}], [
        obj("Art", [backdrop_rect(), image("ui/LevelSelect_WorldS.png")]),
        *page_title("SPECIAL WORLD", 700),
        *chips,
    ], oid="pageS")


def screen(pages, first_chip, special_button=None, back_to="LevelSelect"):
    page_ids = [p["id"] for p in pages]
    default_buttons = [first_chip(p) for p in pages]
    handler = obj("Pages", [
        rect(stretch=True),
        {"type": "TavoWorldPagesHandler", "scrollContent": {"ref": "content"}, "pages": [{"ref": i} for i in page_ids],
         "defaultSelectedButton": [{"ref": b} for b in default_buttons]},
    ], [obj("Content", [rect((0.5, 0.5), (0, 0), (PAGE_WIDTH, 720))], pages, oid="content")], oid="pagesHandler")
    extras = []
    if special_button:
        extras.append(special_button)
    canvas = obj("PageSelectCanvas", [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
                                      {"type": "RectTransform"}], [
        handler,
        obj("Screen", [rect(stretch=True),
                       {"type": "TavoLevelSelectScreen", "starsTotalText": {"ref": "starsTotal"},
                        "livesText": {"ref": "lives"}, "coinsText": {"ref": "coins"},
                        "powerUpModels": [{"ref": "powerUp1"}, {"ref": "powerUp2"}],
                        "continueButton": {"ref": "continue"}}], [], oid="screen"),
        totals(),
        obj("PowerUp", [rect((1, 1), (-70, -70), (90, 90))], [
            obj("PowerUp1", [rect(stretch=True), image("ui/LevelSelect_Star.png", "#ff8a5b")], oid="powerUp1",
                active=False),
            obj("PowerUp2", [rect(stretch=True), image("ui/LevelSelect_Star.png", "#6cb8ff")], oid="powerUp2",
                active=False)]),
        button("Continue", "Continue", (1, 0), (-180, 70), (280, 80), [call("screen", "Continue")], oid="continue",
               navigable=False),
        button("Back", "Back", (0, 0), (120, 70), (180, 70), [call("transition", "StartTransition", back_to)],
               navigable=False, fsize=28),
        *extras,
        label("Hint", "Arrows: stage   LB/RB: world   Enter/A: open   Esc/B: close", (0.5, 0), (0, 16), (1100, 30),
              20, "#ffffff"),
        selected_panel(), message_box(),
    ])
    return {"settings": {}, "objects": COMMON + [event_system(), music("music/music_title.ogg", 0.45), canvas]}


def main():
    doc, clips = chip_animation()
    write("animators/LevelChip.json", doc)
    for name, c in clips.items():
        write(f"clips/LevelChip_{name}.json", c)
    for name, parameter in (("PageSelectPanel", "isVisible"), ("PageSelectMessageBox", "open")):
        doc, clips = visibility_animation(name, parameter)
        write(f"animators/{name}.json", doc)
        for clip_name, c in clips.items():
            write(f"clips/{name}_{clip_name}.json", c)

    pages = [world_page(w, (w - 1) * PAGE_WIDTH) for w in range(1, WORLDS + 1)]
    special_button = obj("SpecialWorldButton", [rect((1, 1), (-240, -70), (300, 90)),
                                                {"type": "TavoSpecialWorldButton",
                                                 "unlockEffect": {"ref": "specialEffect"},
                                                 "button": {"ref": "specialButton"}}], [
        button("Button", "Special world", (0.5, 0.5), (0, 0), (300, 90), [call("transition", "StartTransition", "SpecialWorld")],
               oid="specialButton", navigable=False, fsize=30),
        obj("Effect", [rect((0.5, 0.5), (0, 0), (340, 130)), image("ui/LevelSelect_FocusRing.png", "#ffe89a")],
            oid="specialEffect", active=False),
    ])
    write("scenes/WorldSelect.json", screen(pages, lambda p: f"{p['id'][len('page'):]}_1_button",
                                            special_button))
    write("scenes/SpecialWorld.json", screen([special_world_page()], lambda p: "S_1_button", back_to="WorldSelect"))


if __name__ == "__main__":
    main()
