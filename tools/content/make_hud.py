#!/usr/bin/env python3
"""Writes the stage HUD: content/prefabs/HUDCanvas.json, its animators (HUD, HUDStar) and the icons
it draws (content/ui/hud_*.png).

The HUD shows the coins top left, the countdown top centre, the lives and the three stars top right,
and a death screen (lives counting down, "TIME UP", "GAME OVER") over the stage. Its animator runs on
unscaled time, because deaths are handled with time stopped; the death animations call LoseLife and
StartTransition back. Icons are drawn here, supersampled, so no image editor is needed; edit this
script, not the JSON, and run it again.
"""
import json
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.normpath(os.path.join(HERE, "..", "..", "content"))


# ---- icons -------------------------------------------------------------------------------------

def write_png(path, size, pixel):
    """pixel(x, y) -> (r, g, b, a) floats 0..1 at the centre of each of 4x4 subsamples."""
    ss = 4
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(ss):
                for sx in range(ss):
                    u = (x + (sx + 0.5) / ss) / size
                    v = (y + (sy + 0.5) / ss) / size
                    r, g, b, a = pixel(u, v)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            a = acc[3] / (ss * ss)
            if a > 0:
                r, g, b = (acc[i] / acc[3] for i in range(3))
            else:
                r = g = b = 0
            row += bytes(int(round(max(0, min(1, c)) * 255)) for c in (r, g, b, a))
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)
    print("wrote", os.path.relpath(path, CONTENT))


def star_distance(u, v, outer=0.46, inner=0.2):
    """Signed distance-ish: < 0 inside a five-pointed star centred in the unit square, top point up."""
    x, y = u - 0.5, 0.52 - v
    angle = math.atan2(x, y) % (2 * math.pi / 5)
    half = math.pi / 5
    t = abs(angle - half) / half  # 1 at a point, 0 between points
    radius = inner + (outer - inner) * t ** 1.6
    return math.hypot(x, y) - radius


def white_star(u, v):
    d = star_distance(u, v)
    if d < -0.035:
        return (1, 1, 1, 1)
    if d < 0:
        return (0.82, 0.82, 0.86, 1)  # a rim the tint darkens into an outline
    return (0, 0, 0, 0)


def coin(u, v):
    x, y = u - 0.5, v - 0.5
    r = math.hypot(x, y)
    if r > 0.46:
        return (0, 0, 0, 0)
    if r > 0.40:
        return (0.72, 0.45, 0.05, 1)
    shade = 0.85 + 0.3 * (-(x + y))  # lit from the top left
    inner = abs(x) < 0.06 and abs(y) < 0.22
    if inner:
        return (1.0, 0.93, 0.55, 1)
    return (1.0 * shade, 0.78 * shade, 0.16 * shade, 1)


def heart(u, v):
    x, y = (u - 0.5) * 2.6, (0.56 - v) * 2.6
    f = (x * x + y * y - 1) ** 3 - x * x * y ** 3
    if f > 0:
        return (0, 0, 0, 0)
    edge = f > -0.05
    if edge:
        return (0.6, 0.08, 0.22, 1)
    shine = math.hypot(x + 0.45, y - 0.35) < 0.22
    return (1, 0.7, 0.8, 1) if shine else (0.96, 0.26, 0.42, 1)


def clock(u, v):
    x, y = u - 0.5, v - 0.5
    r = math.hypot(x, y)
    if r > 0.46:
        return (0, 0, 0, 0)
    if r > 0.39:
        return (0.18, 0.45, 0.85, 1)
    hand_up = abs(x) < 0.035 and -0.3 < y < 0.02
    hand_right = abs(y) < 0.035 and -0.02 < x < 0.22
    if hand_up or hand_right or r < 0.05:
        return (0.15, 0.18, 0.3, 1)
    return (0.97, 0.97, 1.0, 1)


def plate(u, v):
    """A rounded white plate for sliced backgrounds: 64 px, 20 px corners."""
    x, y = abs(u - 0.5) * 64, abs(v - 0.5) * 64
    cx, cy = max(0.0, x - 12), max(0.0, y - 12)
    if math.hypot(cx, cy) > 20:
        return (0, 0, 0, 0)
    return (1, 1, 1, 1)


def check(u, v):
    """A tick in a round badge: the star is secured."""
    x, y = u - 0.5, v - 0.5
    r = math.hypot(x, y)
    if r > 0.46:
        return (0, 0, 0, 0)
    # The tick: two strokes.
    def seg(px, py, ax, ay, bx, by):
        dx, dy = bx - ax, by - ay
        t = max(0, min(1, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - ax - t * dx, py - ay - t * dy)
    d = min(seg(u, v, 0.28, 0.52, 0.44, 0.68), seg(u, v, 0.44, 0.68, 0.74, 0.34))
    if d < 0.07:
        return (1, 1, 1, 1)
    return (0.22, 0.72, 0.36, 1) if r < 0.40 else (0.1, 0.42, 0.2, 1)


# ---- user interface helpers --------------------------------------------------------------------

def rect(anchor, pos, size, pivot=None, **kw):
    r = {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor,
         "pivot": pivot or anchor, "anchoredPosition": pos, "sizeDelta": size}
    r.update(kw)
    return r


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def image(sprite=None, color="#ffffff", **kw):
    c = {"type": "Image", "color": color, "raycastTarget": False}
    if sprite:
        c["sprite"] = sprite
    c.update(kw)
    return c


def text(value, size, color="#ffffff", align="MiddleLeft"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "wrap": False}


def plate_image(color):
    return image("ui/hud_plate.png", color, imageType="Sliced", border=[24, 24, 24, 24], borderScale=0.9)


def counter(name, anchor, pos, icon, label_id, label_name, value, width):
    """A plate with an icon and a number, pinned to a corner of the screen."""
    return {
        "name": name,
        "components": [rect(anchor, pos, [width, 78]), plate_image("#1b2a5acc")],
        "children": [
            {"name": "Icon", "components": [rect([0, 0.5], [10, 0], [62, 62]), image(icon)]},
            {"id": label_id, "name": label_name,
             "components": [rect([0, 0.5], [82, 2], [width - 92, 70]), text(value, 50, "#fff6d8")]},
        ],
    }


def star_slot(index):
    return {
        "id": f"star{index}", "name": f"Star{index}",
        "components": [rect([1, 1], [-28 - (2 - index) * 70, -112], [64, 64]),
                       {"type": "Animator", "controller": "HUDStar", "updateMode": "UnscaledTime"}],
        "children": [
            {"name": "Slot", "components": [stretch(), image("ui/hud_star.png", "#2a2f5a99")]},
            {"name": "Fill", "active": False, "components": [stretch(), image("ui/hud_star.png", "#ffd23f")]},
            {"name": "Secured", "active": False,
             "components": [rect([1, 0], [6, -6], [28, 28], pivot=[1, 0]), image("ui/hud_check.png")]},
        ],
    }


def sound(clip, volume, pitch=1.0):
    """Plays once each time its object is switched on by the animation (audio runs at time scale 0)."""
    return {"type": "AudioSource", "clip": clip, "volume": volume, "pitch": pitch, "playOnAwake": True}


def death_screen():
    return {
        "name": "DeathScreen", "active": False,
        "components": [stretch(), sound("sounds/death.wav", 0.8)],
        "children": [
            {"name": "Shade", "components": [stretch(), image(None, "#1a103300")]},
            {"name": "LivesRow", "components": [rect([0.5, 0.5], [0, -10], [360, 140])],
             "children": [
                 {"name": "Heart", "components": [rect([0, 0.5], [0, 0], [120, 120]), image("ui/hud_life.png")]},
                 {"name": "Times", "components": [rect([0, 0.5], [130, 0], [60, 100]),
                                                  text("x", 72, "#ffe8f0", "MiddleCenter")]},
                 {"id": "deathLives", "name": "DeathLives",
                  "components": [rect([0, 0.5], [200, 0], [160, 130]), text("5", 110, "#ffffff")]},
             ]},
            {"id": "timeUp", "name": "TimeUpCaption", "active": False,
             "components": [rect([0.5, 0.5], [0, 150], [900, 130], pivot=[0.5, 0.5]),
                            text("TIME UP", 104, "#ffcf4a", "MiddleCenter"), sound("sounds/timer_ding.wav", 0.9)]},
            {"id": "gameOver", "name": "GameOverCaption", "active": False,
             "components": [rect([0.5, 0.5], [0, 40], [1000, 150], pivot=[0.5, 0.5]),
                            text("GAME OVER", 120, "#ff7a8a", "MiddleCenter"),
                            sound("sounds/death.wav", 0.9, 0.7)]},
        ],
    }


def temp_timer_display():
    """The seconds left of a timed set piece (a coin sequence's limit), under the countdown; shown by
    the timer triggers, with the tick and ding they play."""
    return {
        "name": "TempTimerHolder",
        "components": [stretch()],
        "children": [
            {"name": "TempTimerDisplay", "active": False,
             "components": [rect([0.5, 1], [0, -108], [150, 84], pivot=[0.5, 1]), plate_image("#5a1b4acc")],
             "children": [{"name": "TempTimerText",
                           "components": [stretch(), text("10", 58, "#ffe27a", "MiddleCenter")]}]},
            {"name": "TimerSoundTick",
             "components": [{"type": "AudioSource", "clip": "sounds/timer_tick.wav", "volume": 0.6,
                             "playOnAwake": False}]},
            {"name": "TimerSoundDing",
             "components": [{"type": "AudioSource", "clip": "sounds/timer_ding.wav", "volume": 0.8,
                             "playOnAwake": False}]},
        ],
    }


# ---- the stage summary -------------------------------------------------------------------------

def summary_star(index):
    return {
        "id": f"summaryStar{index}", "name": f"Star{index}",
        "components": [rect([0.5, 0.5], [(index - 1) * 130, 40], [112, 112], pivot=[0.5, 0.5]),
                       {"type": "Animator", "controller": "SummaryStar", "updateMode": "UnscaledTime"}],
        "children": [
            {"name": "Slot", "components": [stretch(), image("ui/hud_star.png", "#2a2f5acc")]},
            {"name": "Fill", "active": False, "components": [stretch(), image("ui/hud_star.png", "#ffd23f")]},
            {"name": "Dud", "active": False, "components": [stretch(), image("ui/hud_star.png", "#59607a")]},
            {"name": "Sparkle", "active": False, "components": [sound("sounds/star.wav", 0.7)]},
        ],
    }


def caption_row(y, caption, label_id, label_name, value, colour="#fff6d8"):
    return {"name": caption.title() + "Row", "components": [rect([0.5, 0.5], [0, y], [640, 56], pivot=[0.5, 0.5])],
            "children": [
                {"name": "Caption", "components": [rect([0, 0.5], [0, 0], [200, 56]), text(caption, 38, "#9fb3ff")]},
                {"id": label_id, "name": label_name,
                 "components": [rect([0, 0.5], [200, 0], [440, 56]), text(value, 44, colour)]}]}


def summary_screen():
    """The card shown at the goal: time, best time, stars, and the seconds left paid out as coins."""
    return {
        "id": "summary", "name": "SummaryScreen", "active": False,
        "components": [stretch(),
                       {"type": "Animator", "controller": "HUDSummary", "updateMode": "UnscaledTime"},
                       {"type": "TavoSummaryScreen", "timeCounterText": {"ref": "summaryTime"},
                        "coinCounterText": {"ref": "summaryCoins"}, "completionTimeText": {"ref": "summaryRunTime"},
                        "bestTimeText": {"ref": "summaryBest"}, "coinSound": {"ref": "summaryCoinRow"},
                        "starAnimator": [{"ref": "summaryStar0"}, {"ref": "summaryStar1"}, {"ref": "summaryStar2"}],
                        "timeCoinsAnimator": {"ref": "summaryCoinRow"}},
                       sound("sounds/victory.wav", 0.8)],
        "children": [
            {"name": "Shade", "components": [stretch(), image(None, "#10183a00")]},
            {"name": "Card", "components": [rect([0.5, 0.5], [0, 10], [760, 560], pivot=[0.5, 0.5]),
                                            plate_image("#1b2a5af0")],
             "children": [
                 {"name": "Title", "components": [rect([0.5, 1], [0, -28], [700, 80], pivot=[0.5, 1]),
                                                  text("STAGE CLEAR!", 64, "#ffd23f", "MiddleCenter")]},
                 caption_row(150, "TIME", "summaryRunTime", "RunTime", "0.00"),
                 caption_row(96, "BEST", "summaryBest", "BestTime", "--.--", "#c9d4ff"),
                 summary_star(0), summary_star(1), summary_star(2),
                 {"id": "summaryCoinRow", "name": "CoinRow",
                  "components": [rect([0.5, 0.5], [0, -110], [640, 78], pivot=[0.5, 0.5]),
                                 {"type": "Animator", "controller": "SummaryTimeCoins", "updateMode": "UnscaledTime"},
                                 {"type": "TavoAnimationEventRelay"},
                                 {"type": "AudioSource", "clip": "sounds/coin.wav", "volume": 0.7,
                                  "playOnAwake": False}],
                  "children": [
                      {"name": "Clock", "components": [rect([0, 0.5], [40, 0], [62, 62]), image("ui/hud_clock.png")]},
                      {"id": "summaryTime", "name": "TimeLeft",
                       "components": [rect([0, 0.5], [112, 2], [150, 70]), text("000", 50, "#fff6d8")]},
                      {"name": "Arrow", "components": [rect([0, 0.5], [270, 2], [80, 70]),
                                                       text(">>", 44, "#9fb3ff", "MiddleCenter")]},
                      {"name": "Coin", "components": [rect([0, 0.5], [370, 0], [62, 62]), image("ui/hud_coin.png")]},
                      {"id": "summaryCoins", "name": "Coins",
                       "components": [rect([0, 0.5], [442, 2], [150, 70]), text("000", 50, "#fff6d8")]},
                      {"name": "OneUp", "active": False,
                       "components": [rect([1, 0.5], [40, 40], [150, 60], pivot=[0.5, 0.5]),
                                      text("1UP!", 46, "#7dff9a", "MiddleCenter"), sound("sounds/one_up.wav", 0.8)]},
                  ]},
                 {"name": "SkipHint", "components": [rect([0.5, 0], [0, 24], [700, 44], pivot=[0.5, 0]),
                                                     text("hold Jump to skip", 30, "#9fb3ff", "MiddleCenter")]},
             ]},
        ],
    }


hud = {
    "comment": "The stage HUD. Generated by tools/content/make_hud.py.",
    "name": "HUDCanvas",
    "layer": "UI",
    "components": [
        {"type": "Canvas", "sortOrder": 10},
        {"type": "RectTransform"},
        {"type": "Animator", "controller": "HUD", "updateMode": "UnscaledTime"},
        {"type": "TavoInGameUIManager", "coinsText": {"ref": "coins"}, "timerText": {"ref": "timer"},
         "livesText": {"ref": "lives"}, "deathScreenLives": {"ref": "deathLives"},
         "starAnimators": [{"ref": "star0"}, {"ref": "star1"}, {"ref": "star2"}],
         "localizedLabels": [{"ref": "timeUp"}, {"ref": "gameOver"}], "summaryScreen": {"ref": "summary"}},
    ],
    "children": [
        counter("CoinCounter", [0, 1], [24, -20], "ui/hud_coin.png", "coins", "CoinsText", "000", 220),
        counter("Countdown", [0.5, 1], [0, -20], "ui/hud_clock.png", "timer", "TimerText", "300", 220),
        counter("Lives", [1, 1], [-24, -20], "ui/hud_life.png", "lives", "LivesText", "5", 170),
        star_slot(0), star_slot(1), star_slot(2),
        death_screen(),
        summary_screen(),
        temp_timer_display(),
    ],
}


# ---- animators ---------------------------------------------------------------------------------

def bump(path, peak=1.3, length=0.28):
    """A quick swell and settle of a counter."""
    keys = [[0, 1], [length * 0.35, peak], [length, 1]]
    return {"length": length, "curves": [
        {"path": path, "property": "RectTransform.scale.x", "keys": keys},
        {"path": path, "property": "RectTransform.scale.y", "keys": keys}]}


def death_clip(caption, lose_at, leave_at, length):
    curves = [
        {"path": "DeathScreen", "property": "active", "keys": [[0, 1]]},
        {"path": "DeathScreen/Shade", "property": "Image.color.a", "keys": [[0, 0], [0.45, 0.78]],
         "tangents": "linear"},
        {"path": "DeathScreen/LivesRow", "property": "active", "keys": [[0, 1 if caption != "GameOverCaption" else 0]]},
        {"path": "DeathScreen/TimeUpCaption", "property": "active", "keys": [[0, 1 if caption == "TimeUpCaption" else 0]]},
        {"path": "DeathScreen/GameOverCaption", "property": "active",
         "keys": [[0, 1 if caption == "GameOverCaption" else 0]]},
    ]
    if caption:
        pop = [[0, 0.2], [0.3, 1.15], [0.45, 1]]
        curves += [{"path": "DeathScreen/" + caption, "property": "RectTransform.scale.x", "keys": pop},
                   {"path": "DeathScreen/" + caption, "property": "RectTransform.scale.y", "keys": pop}]
    events = [{"time": leave_at, "function": "StartTransition"}]
    if lose_at is not None:
        events.insert(0, {"time": lose_at, "function": "LoseLife"})
    return {"length": length, "wrapMode": "clampForever", "curves": curves, "events": events}


def any_state(to, parameter, self_ok=False):
    t = {"from": "AnyState", "to": to, "conditions": [{"parameter": parameter, "mode": "If"}]}
    if self_ok:
        t["canTransitionToSelf"] = True
    return t


def back_when_done(state, to="Idle"):
    return {"from": state, "to": to, "hasExitTime": True, "exitTime": 1.0}


hud_animator = {
    "parameters": [{"name": n, "type": "trigger"} for n in
                   ("CoinPickup", "TimePickup", "LifePickup", "LoseLife", "Death", "TimesUp", "GameOver")] +
                  [{"name": "TimeCurrent", "type": "float", "default": 300},
                   {"name": "TimePaused", "type": "bool", "default": True}],
    "clips": {
        "Playing": {"length": 0.1, "curves": [{"path": "DeathScreen", "property": "active", "keys": [[0, 0]]}]},
        "Death": death_clip(None, 0.9, 2.3, 2.3),
        "TimesUp": death_clip("TimeUpCaption", 1.3, 2.8, 2.8),
        "GameOver": death_clip("GameOverCaption", None, 3.0, 3.0),
        "CoinBump": bump("CoinCounter"),
        "TimeBump": bump("Countdown", 1.35, 0.4),
        "LifeBump": bump("Lives", 1.4, 0.45),
        "DeathLivesDrop": {"length": 0.5, "curves": [
            {"path": "DeathScreen/LivesRow/DeathLives", "property": "RectTransform.scale.x",
             "keys": [[0, 1.8], [0.25, 0.9], [0.5, 1]]},
            {"path": "DeathScreen/LivesRow/DeathLives", "property": "RectTransform.scale.y",
             "keys": [[0, 1.8], [0.25, 0.9], [0.5, 1]]},
            {"path": "DeathScreen/LivesRow/DeathLives", "property": "Text.color.g", "keys": [[0, 0.4], [0.5, 1]]},
            {"path": "DeathScreen/LivesRow/DeathLives", "property": "Text.color.b", "keys": [[0, 0.5], [0.5, 1]]}]},
        "Calm": {"length": 0.1, "curves": [
            {"path": "Countdown/TimerText", "property": "Text.color.g", "keys": [[0, 0.965]]},
            {"path": "Countdown/TimerText", "property": "Text.color.b", "keys": [[0, 0.847]]}]},
        "Hurry": {"length": 0.5, "wrapMode": "loop", "curves": [
            {"path": "Countdown/TimerText", "property": "Text.color.g", "keys": [[0, 0.35], [0.25, 0.8], [0.5, 0.35]]},
            {"path": "Countdown/TimerText", "property": "Text.color.b", "keys": [[0, 0.35], [0.25, 0.7], [0.5, 0.35]]}]},
        "ClockRunning": {"length": 0.1, "curves": [
            {"path": "Countdown/Icon", "property": "Image.color.a", "keys": [[0, 1]]}]},
        "ClockHeld": {"length": 0.1, "curves": [
            {"path": "Countdown/Icon", "property": "Image.color.a", "keys": [[0, 0.45]]}]},
    },
    "layers": [
        {"name": "Screens", "defaultState": "Playing",
         "states": [{"name": s, "clip": s} for s in ("Playing", "Death", "TimesUp", "GameOver")],
         "transitions": [any_state("Death", "Death"), any_state("TimesUp", "TimesUp"),
                         any_state("GameOver", "GameOver")]},
        {"name": "Counters", "defaultState": "Idle",
         "states": [{"name": "Idle"}] + [{"name": s, "clip": s} for s in ("CoinBump", "TimeBump", "LifeBump")],
         "transitions": [any_state("CoinBump", "CoinPickup", True), any_state("TimeBump", "TimePickup", True),
                         any_state("LifeBump", "LifePickup", True)] +
                        [back_when_done(s) for s in ("CoinBump", "TimeBump", "LifeBump")]},
        {"name": "DeathLives", "defaultState": "Idle",
         "states": [{"name": "Idle"}, {"name": "DeathLivesDrop", "clip": "DeathLivesDrop"}],
         "transitions": [any_state("DeathLivesDrop", "LoseLife", True), back_when_done("DeathLivesDrop")]},
        {"name": "Hurry", "defaultState": "Calm",
         "states": [{"name": "Calm", "clip": "Calm"}, {"name": "Hurry", "clip": "Hurry"}],
         "transitions": [
             {"from": "Calm", "to": "Hurry", "conditions": [{"parameter": "TimeCurrent", "mode": "Less", "threshold": 30}]},
             {"from": "Hurry", "to": "Calm",
              "conditions": [{"parameter": "TimeCurrent", "mode": "Greater", "threshold": 30}]}]},
        {"name": "Clock", "defaultState": "ClockHeld",
         "states": [{"name": "ClockRunning", "clip": "ClockRunning"}, {"name": "ClockHeld", "clip": "ClockHeld"}],
         "transitions": [
             {"from": "ClockRunning", "to": "ClockHeld", "conditions": [{"parameter": "TimePaused", "mode": "If"}]},
             {"from": "ClockHeld", "to": "ClockRunning", "conditions": [{"parameter": "TimePaused", "mode": "IfNot"}]}]},
    ],
}


def star_state(code):
    found = 1 if code >= 1 else 0
    secured = 1 if code >= 2 else 0
    curves = [{"path": "Fill", "property": "active", "keys": [[0, found]]},
              {"path": "Secured", "property": "active", "keys": [[0, secured]]}]
    if code == 1:
        # Found but not yet kept by a checkpoint: it breathes, to say it can still be lost.
        breathe = [[0, 1], [0.5, 1.12], [1, 1]]
        return {"length": 1, "wrapMode": "loop", "curves": curves + [
            {"path": "Fill", "property": "RectTransform.scale.x", "keys": breathe},
            {"path": "Fill", "property": "RectTransform.scale.y", "keys": breathe}]}
    return {"length": 0.1, "curves": curves + [
        {"path": "Fill", "property": "RectTransform.scale.x", "keys": [[0, 1]]},
        {"path": "Fill", "property": "RectTransform.scale.y", "keys": [[0, 1]]}]}


star_animator = {
    "parameters": [{"name": "starValue", "type": "int"}],
    "clips": {f"Code{c}": star_state(c) for c in range(5)},
    "layers": [{"name": "Base", "defaultState": "Code0",
                "states": [{"name": f"Code{c}", "clip": f"Code{c}"} for c in range(5)],
                "transitions": [{"from": "AnyState", "to": f"Code{c}",
                                 "conditions": [{"parameter": "starValue", "mode": "Equals", "threshold": c}]}
                                for c in range(5)]}],
}


def pop(path, at, length=0.35, peak=1.2):
    keys = [[at, 0], [at + length * 0.7, peak], [at + length, 1]]
    return [{"path": path, "property": "RectTransform.scale.x", "keys": keys},
            {"path": path, "property": "RectTransform.scale.y", "keys": keys}]


# The summary's own timeline, on unscaled time (OnSummaryStart stops the game's clock). The stars
# are awarded one by one, then the coin counter loops on its own animator until the seconds are
# paid; "coinsCounted" lets the outro run, whose last event leaves the stage.
summary_animator = {
    "parameters": [{"name": "coinsCounted", "type": "bool"}],
    "clips": {
        "SummaryIntro": {"length": 2.9, "curves": [
            {"path": "Shade", "property": "Image.color.a", "keys": [[0, 0], [0.4, 0.6]], "tangents": "linear"}] +
            pop("Card", 0.0, 0.45, 1.08),
            "events": [{"time": 0.0, "function": "OnSummaryStart"},
                       {"time": 0.5, "function": "InitialiseStars"},
                       {"time": 0.9, "function": "DoStarAwards", "int": 0},
                       {"time": 1.4, "function": "DoStarAwards", "int": 1},
                       {"time": 1.9, "function": "DoStarAwards", "int": 2},
                       {"time": 2.6, "function": "DoCoinCount"}]},
        "SummaryCounting": {"length": 1.0, "wrapMode": "loop", "curves": [
            {"path": "Card/SkipHint", "property": "Text.color.a", "keys": [[0, 1], [0.5, 0.45], [1, 1]]}]},
        "SummaryOutro": {"length": 1.6, "wrapMode": "clampForever", "curves": [
            {"path": "Card/SkipHint", "property": "active", "keys": [[0, 0]]}],
            "events": [{"time": 1.6, "function": "OnSummaryEnd"}]},
    },
    "layers": [{"name": "Base", "defaultState": "SummaryIntro",
                "states": [{"name": s, "clip": s} for s in ("SummaryIntro", "SummaryCounting", "SummaryOutro")],
                "transitions": [
                    {"from": "SummaryIntro", "to": "SummaryCounting", "hasExitTime": True, "exitTime": 1.0},
                    {"from": "SummaryCounting", "to": "SummaryOutro",
                     "conditions": [{"parameter": "coinsCounted", "mode": "If"}]}]}],
}


def summary_star_state(code):
    shown = 1 if code >= 1 else 0
    curves = [{"path": "Fill", "property": "active", "keys": [[0, shown]]},
              {"path": "Dud", "property": "active", "keys": [[0, 0]]}]
    if code in (1, 2):
        # Awarded now: it lands with a swell and the star jingle.
        return {"length": 0.4, "curves": curves + pop("Fill", 0.0, 0.4, 1.35) +
                [{"path": "Sparkle", "property": "active", "keys": [[0, 1]]}]}
    return {"length": 0.1, "curves": curves + [{"path": "Sparkle", "property": "active", "keys": [[0, 0]]}]}


summary_star_animator = {
    "parameters": [{"name": "starValue", "type": "int"}, {"name": "starDud", "type": "trigger"}],
    "clips": dict({f"Code{c}": summary_star_state(c) for c in range(5)}, Dud={
        "length": 0.4, "curves": [
            {"path": "Dud", "property": "active", "keys": [[0, 1]]},
            {"path": "Dud", "property": "RectTransform.anchoredPosition.x",
             "keys": [[0, 0], [0.08, -8], [0.16, 8], [0.24, -5], [0.32, 3], [0.4, 0]]}]}),
    # Code 0 is the resting state and is never entered by value, so a dud stays a dud.
    "layers": [{"name": "Base", "defaultState": "Code0",
                "states": [{"name": f"Code{c}", "clip": f"Code{c}"} for c in range(5)] + [{"name": "Dud", "clip": "Dud"}],
                "transitions": [{"from": "AnyState", "to": f"Code{c}",
                                 "conditions": [{"parameter": "starValue", "mode": "Equals", "threshold": c}]}
                                for c in range(1, 5)] +
                               [{"from": "AnyState", "to": "Dud", "conditions": [{"parameter": "starDud", "mode": "If"}]}]}],
}


# One coin paid per "getCoin"; the clip's last event asks the summary for the next one.
summary_coins_animator = {
    "parameters": [{"name": "getCoin", "type": "trigger"}, {"name": "get1up", "type": "trigger"}],
    "clips": {
        "CoinIdle": {"length": 0.1, "curves": []},
        "CoinPaid": {"length": 0.14, "curves": pop("Coins", 0.0, 0.14, 1.25),
                     "events": [{"time": 0.13, "function": "SendEvent", "string": "CoinCounted"}]},
        "OneUpIdle": {"length": 0.1, "curves": [{"path": "OneUp", "property": "active", "keys": [[0, 0]]}]},
        "OneUpShown": {"length": 1.2, "curves": [{"path": "OneUp", "property": "active", "keys": [[0, 1]]}] +
                       pop("OneUp", 0.0, 0.3, 1.4)},
    },
    "layers": [
        {"name": "Coins", "defaultState": "CoinIdle",
         "states": [{"name": "CoinIdle", "clip": "CoinIdle"}, {"name": "CoinPaid", "clip": "CoinPaid"}],
         "transitions": [any_state("CoinPaid", "getCoin", True), back_when_done("CoinPaid", "CoinIdle")]},
        {"name": "OneUp", "defaultState": "OneUpIdle",
         "states": [{"name": "OneUpIdle", "clip": "OneUpIdle"}, {"name": "OneUpShown", "clip": "OneUpShown"}],
         "transitions": [any_state("OneUpShown", "get1up", True), back_when_done("OneUpShown", "OneUpIdle")]},
    ],
}


# The pause menu over everything else on the HUD (tools/content/make_menus.py).
hud["children"].append({"prefab": "PausePanel"})


def write_json(relative, doc):
    path = os.path.join(CONTENT, relative)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    print("wrote", relative)


if __name__ == "__main__":
    for name, fn, size in (("hud_star", white_star, 128), ("hud_coin", coin, 96), ("hud_life", heart, 128),
                           ("hud_clock", clock, 96), ("hud_plate", plate, 64), ("hud_check", check, 64)):
        write_png(os.path.join(CONTENT, "ui", name + ".png"), size, fn)
    write_json("prefabs/HUDCanvas.json", hud)
    write_json("animators/HUD.json", hud_animator)
    write_json("animators/HUDStar.json", star_animator)
    write_json("animators/HUDSummary.json", summary_animator)
    write_json("animators/SummaryStar.json", summary_star_animator)
    write_json("animators/SummaryTimeCoins.json", summary_coins_animator)
