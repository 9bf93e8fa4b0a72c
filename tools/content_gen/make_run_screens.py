#!/usr/bin/env python3
"""Writes the two screens that open over a run in content/templates/ui/: ChooseUpgradeScreen.json
(the in-run upgrade cards, sorting order 2) and PauseScreen.json (order 3).

Run `python3 tools/content_gen/make_run_screens.py`, then `content_check content/` and look at the
screenshots (ctest -R "screenshot_(upgrade_cards|pause)").

Layout (reference pixels of the 1080 x 1920 portrait canvas, x from the left, y from the top; the
rules are content/ui/README.md's; the top-left corner stays free for the developer button):
- Cards: a dimmed full-screen backdrop that takes every tap, "Choose an upgrade", the world's
  coins, three cards side by side in a horizontal layout (background by price, icon, description,
  a row of five level slots, the buy button with the price; a darkening image over each), and
  "Skip", shown only for an offer with nothing to buy.
- Pause: a dimmed backdrop and a window; "Paused"; the bought upgrades in a grid of eight columns
  (one panel per upgrade type, the unbought ones switched off, so the grid packs the rest); the
  hero's fourteen stats one a row (name, value after the permanent upgrades, the run's value in
  brackets); the four buttons in one row; the description panel, which hangs below the upgrade
  it is moved to.
"""
import json
import os
import re

from make_gear_screen import GREY, MARGIN, UI_TEMPLATES, WHITE, WIDTH, box, button, fill, image, label_obj, obj, text

GREEN = "#69F0AE"
UPGRADE_TYPES = 24  # one pause panel per type of the upgrade table
STATS = 14  # one pause panel per hero stat
SLOTS = 5  # the most levels a card that shows its slots has


def write(name, data):
    """As the gear screen's, with every list of numbers on one line."""
    out = json.dumps(data, indent=1)
    out = re.sub(r"\[\s*(-?[\d.]+(?:,\s*-?[\d.]+)*)\s*\]",
                 lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]", out)
    with open(os.path.join(UI_TEMPLATES, name), "w") as f:
        f.write(out + "\n")


def root(name, order, component, children):
    return obj(name, [
        {"type": "RectTransform"},
        {"type": "Canvas", "ReferenceResolution": [1080, 1920], "MatchWidthOrHeight": 0, "SortingOrder": order},
        {"type": "Animator", "Controller": "Screen", "UpdateMode": "UnscaledTime"},
        component,
    ], children, active=False)


def backdrop():
    return obj("backdrop", [fill(), image("ui_dim", raycast=True)])


def slot_row(name, x, y, size, spacing, inset):
    """`SLOTS` level slots, each with its filled mark inside; the slots a card shows are centred."""
    slots = [obj(f"slot{i}", [box(i * (size + spacing), 0, size, size), image("card_slot")],
                 [obj("mark", [fill(inset, inset, inset, inset), image("card_mark")])])
             for i in range(SLOTS)]
    return obj(name, [box(x, y, SLOTS * size + (SLOTS - 1) * spacing, size),
                      {"type": "HorizontalLayoutGroup", "Spacing": spacing, "ChildAlignment": "MiddleCenter"}], slots)


# ---------------------------------------------------------------------------------------------
# The card screen.

CARD_W = (WIDTH - 6 * MARGIN) // 3  # 312: a margin inside the window on each side
CARD_H = 860
CARDS_Y = 480
SLOT = 44
SLOT_SPACING = 12


def card(k):
    path = f"cards/card{k}"
    slots_w = SLOTS * SLOT + (SLOTS - 1) * SLOT_SPACING
    price = "buyButtonView"
    buy_w, buy_h, buy_y = CARD_W - 48, 160, CARD_H - 24 - 160
    children = [
        obj("upgradeImage", [box((CARD_W - 200) // 2, 40, 200, 200), image("upgrade_maxhp")]),
        label_obj("descriptionText", box(16, 264, CARD_W - 32, 220), "+20% max health", size=44, bold=True,
                  wrap=True),
        slot_row("levelSlots", (CARD_W - slots_w) // 2, 520, SLOT, SLOT_SPACING, 7),
        obj("priceStartPoint", [box(24, buy_y + 40, buy_w, buy_h)]),
        obj("priceEndPoint", [box(24, buy_y, buy_w, buy_h)]),
        obj(price, [box(24, buy_y, buy_w, buy_h), image("ui_button", raycast=True), {"type": "Button"},
                    {"type": "Animator", "Controller": "Button", "UpdateMode": "UnscaledTime"},
                    {"type": "ActionButtonWithText", "texts": [f"{path}/{price}/priceText#Text"],
                     "textEnabledColor": WHITE, "textDisabledColor": "#78909C"}],
            [obj("priceText", [fill(8, 0, 8, 0), dict(text("50 <sprite=0>", size=52, bold=True),
                                                       SpriteAsset="coin")])]),
        obj("unselectImage", [fill(), image("white", color="#00000000")]),
    ]
    slots = f"{path}/levelSlots"
    component = {
        "type": "UpgradePanel",
        "panelImage": f"{path}#Image",
        "buyButtonView": f"{path}/{price}#ActionButtonWithText",
        "upgradeImage": f"{path}/upgradeImage#Image",
        "descriptionText": f"{path}/descriptionText#Text",
        "backgroundLevels": [f"{slots}/slot{i}" for i in range(SLOTS)],
        "levels": [f"{slots}/slot{i}/mark" for i in range(SLOTS)],
        "buyButton": f"{path}#ActionButton",
        "priceText": f"{path}/{price}/priceText#Text",
        "priceMovablePanel": {"Panel": f"{path}/{price}", "StartPoint": f"{path}/priceStartPoint",
                              "EndPoint": f"{path}/priceEndPoint", "_time": 0.3},
        "unselectImage": f"{path}/unselectImage#Image",
    }
    return obj(f"card{k}", [box(0, 0, CARD_W, CARD_H), image("card_cheap", raycast=True), {"type": "Button"},
                            {"type": "Animator", "Controller": "Button", "UpdateMode": "UnscaledTime"},
                            {"type": "ActionButton"}, component], children)


def choose_upgrade_screen():
    children = [
        backdrop(),
        obj("window", [box(MARGIN, 180, WIDTH - 2 * MARGIN, CARDS_Y + CARD_H + 300 - 180), image("panel")]),
        label_obj("title", box(0, 220, WIDTH, 100), "Choose an upgrade", size=64, bold=True),
        obj("coinsPanel", [box((WIDTH - 420) // 2, 340, 420, 100), image("panel")],
            [obj("moneyText", [fill(12, 0, 12, 0), dict(text("<sprite=0>0", size=56, bold=True), SpriteAsset="coin")])]),
        obj("cards", [box(MARGIN, CARDS_Y, WIDTH - 2 * MARGIN, CARD_H),
                      {"type": "HorizontalLayoutGroup", "Spacing": MARGIN, "ChildAlignment": "MiddleCenter"}],
            [card(k) for k in range(3)]),
        button("skipButton", box((WIDTH - 420) // 2, CARDS_Y + CARD_H + 80, 420, 180), "button", "Skip", size=64),
    ]
    children[-1]["active"] = False
    component = {
        "type": "ChooseUpgradeScreen",
        "upgradePanels": [f"cards/card{k}#UpgradePanel" for k in range(3)],
        "moneyText": "coinsPanel/moneyText#Text",
        "horizontalLayoutGroup": "cards#HorizontalLayoutGroup",
        "skipButton": "skipButton#ActionButton",
    }
    return root("ChooseUpgradeScreen", 2, component, children)


# ---------------------------------------------------------------------------------------------
# The pause screen.

INNER_X, INNER_W = 2 * MARGIN, WIDTH - 4 * MARGIN  # 48, 984
UPGRADE_COLUMNS = 8
UPGRADE_CELL = [116, 140]
UPGRADE_SPACING = [(INNER_W - UPGRADE_COLUMNS * UPGRADE_CELL[0]) / (UPGRADE_COLUMNS - 1), 10]
UPGRADES_Y = 236  # below the developer button's corner
STATS_Y = 752
STAT_H = 60
STAT_SPACING = 4
BUTTONS_Y = 1676
BUTTON_H = 160


def upgrade_panel(k):
    path = f"upgradesGrid/upgrade{k}"
    slots = f"{path}/levelSlots"
    w = UPGRADE_CELL[0]
    # Pivoted at its centre: the description is moved to that point and hangs below it.
    cell = dict(box(0, 0, *UPGRADE_CELL), Pivot=[0.5, 0.5])
    return obj(f"upgrade{k}", [
        cell, image("pause_upgrade_frame", raycast=True), {"type": "Button"},
        {"type": "Animator", "Controller": "Button", "UpdateMode": "UnscaledTime"}, {"type": "ActionButton"},
        {"type": "PauseUpgradePanel", "frameImage": f"{path}#Image", "upgradeImage": f"{path}/upgradeImage#Image",
         "backgroundLevels": [f"{slots}/slot{i}" for i in range(SLOTS)],
         "levels": [f"{slots}/slot{i}/mark" for i in range(SLOTS)], "selectButton": f"{path}#ActionButton"},
    ], [
        obj("upgradeImage", [box((w - 84) // 2, 10, 84, 84), image("upgrade_maxhp")]),
        slot_row("levelSlots", (w - (SLOTS * 16 + (SLOTS - 1) * 4)) // 2, 106, 16, 4, 3),
    ], active=False)


def stat_panel(j):
    path = f"statsList/stat{j}"
    return obj(f"stat{j}", [
        box(0, 0, INNER_W, STAT_H), image("pause_stat_row"),
        {"type": "PauseStatPanel", "iconImage": f"{path}/iconImage#Image", "statNameText": f"{path}/statNameText#Text",
         "valueText": f"{path}/valueText#Text", "difValueText": f"{path}/difValueText#Text"},
    ], [
        obj("iconImage", [box(12, 6, 48, 48), image("stat_maxhp")]),
        label_obj("statNameText", box(76, 0, 520, STAT_H), "Health", color=GREY, bold=True, align="Left"),
        label_obj("valueText", box(600, 0, 180, STAT_H), "0", bold=True, align="Right"),
        obj("difValueText", [box(796, 0, INNER_W - 804, STAT_H), text("[0]", color=GREEN, bold=True, align="Left")],
            active=False),
    ], active=False)


def pause_screen():
    stats_h = STATS * STAT_H + (STATS - 1) * STAT_SPACING
    upgrade_rows = -(-UPGRADE_TYPES // UPGRADE_COLUMNS)
    upgrades_h = upgrade_rows * UPGRADE_CELL[1] + (upgrade_rows - 1) * UPGRADE_SPACING[1]
    button_w = (INNER_W - 3 * 16) // 4
    buttons = [("settingsButton", "Settings", "ui_button"), ("returnButton", "Return", "ui_button"),
               ("continueButton", "Continue", "button"), ("leaveButton", "Leave", "ui_button")]
    description = "pauseUpgradeDescriptionPanel"
    children = [
        backdrop(),
        obj("window", [fill(MARGIN, MARGIN, MARGIN, MARGIN), image("panel")]),
        label_obj("title", box(0, 40, WIDTH, 100), "Paused", size=64, bold=True),
        label_obj("upgradesCaption", box(INNER_X, UPGRADES_Y - 60, INNER_W, 50), "Upgrades", color=GREY, bold=True,
                  align="Left"),
        obj("upgradesGrid", [box(INNER_X, UPGRADES_Y, INNER_W, upgrades_h),
                             {"type": "GridLayoutGroup", "CellSize": UPGRADE_CELL, "Spacing": UPGRADE_SPACING,
                              "ConstraintCount": UPGRADE_COLUMNS}],
            [upgrade_panel(k) for k in range(UPGRADE_TYPES)]),
        label_obj("statsCaption", box(INNER_X, STATS_Y - 60, INNER_W, 50), "Stats", color=GREY, bold=True,
                  align="Left"),
        obj("statsList", [box(INNER_X, STATS_Y, INNER_W, stats_h),
                          {"type": "GridLayoutGroup", "CellSize": [INNER_W, STAT_H], "Spacing": [0, STAT_SPACING],
                           "ConstraintCount": 1}],
            [stat_panel(j) for j in range(STATS)]),
    ]
    for i, (name, caption, sprite) in enumerate(buttons):
        children.append(button(name, box(INNER_X + i * (button_w + 16), BUTTONS_Y, button_w, BUTTON_H), sprite,
                               caption, size=44))
    # Hangs below the point it is moved to (its pivot above its top edge): 12 under the tapped
    # upgrade's cell, inside the window.
    description_h = 260
    pivot_y = 1 + (UPGRADE_CELL[1] / 2 + 12) / description_h
    children.append(obj(description, [
        {"type": "RectTransform", "AnchorMin": [0.5, 0.5], "AnchorMax": [0.5, 0.5], "Pivot": [0.5, pivot_y],
         "AnchoredPosition": [0, 0], "SizeDelta": [680, description_h]},
        image("pause_description"),
        {"type": "PauseUpgradeDescriptionPanel", "descriptionText": f"{description}/descriptionText#Text",
         "upgradeNameText": f"{description}/upgradeNameText#Text", "area": "window#RectTransform"},
    ], [
        label_obj("upgradeNameText", box(24, 16, 632, 64), "Tough Hide", size=48, bold=True),
        label_obj("descriptionText", box(24, 92, 632, 148), "+20% max health", wrap=True),
    ], active=False))
    component = {
        "type": "PauseScreen",
        "pauseUpgradeDescriptionPanel": f"{description}#PauseUpgradeDescriptionPanel",
        "settingsButton": "settingsButton#ActionButton",
        "returnButton": "returnButton#ActionButton",
        "continueButton": "continueButton#ActionButton",
        "leaveButton": "leaveButton#ActionButton",
        "upgrades": [f"upgradesGrid/upgrade{k}#PauseUpgradePanel" for k in range(UPGRADE_TYPES)],
        "stats": [f"statsList/stat{j}#PauseStatPanel" for j in range(STATS)],
    }
    return root("PauseScreen", 3, component, children)


def main():
    write("ChooseUpgradeScreen.json", choose_upgrade_screen())
    write("PauseScreen.json", pause_screen())


if __name__ == "__main__":
    main()
