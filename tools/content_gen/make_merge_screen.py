#!/usr/bin/env python3
"""Writes the merge screen's templates in content/templates/ui/: MergeScreen.json, the success
popup SuccessMergeScreen.json and the list slot its item sits on, InventoryItemSlotPanel.json (the
gear screen's item slot with the list slot's component). Builds on make_gear_screen.py's helpers
and slot.

Run `python3 tools/content_gen/make_merge_screen.py`, then `content_check content/` and look at the
screenshots (ctest -R screenshot_merge).

Layout (reference pixels of the 1080 x 1920 portrait canvas, x from the left, y from the top; the
rules are content/ui/README.md's): the merge screen is a tab screen at sorting order 0 above the
main menu, clear of the bottom 260 of the menu's tab bar and of the developer button's top-left
corner. From the top: the title and "Back"; the result slot with the next rarity, the maximum
levels and the basic stat under it; the three merge slots; the requirement panel; "Merge all" and
"Merge", the latter under its off panel until three picks; the scrolling gear grid. The success
popup is a screen of its own at order 6 over everything, the tab bar included.
"""
import os
import sys

sys.dont_write_bytecode = True  # no cache folder beside the scripts
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_gear_screen as gear  # noqa: E402
from make_gear_screen import (GREY, MARGIN, TAB_BAR, WIDTH, box, button, fill, image, label_obj, obj,  # noqa: E402
                              slot_instance)

TITLE_Y, TITLE_H = MARGIN, 140
BACK_W = 220
TITLE_X = 2 * MARGIN + BACK_W  # 268
RESULT = 240
RESULT_Y = 184
TEXTS_Y = RESULT_Y + RESULT + 16  # 440
MERGE_SLOT = 200
MERGE_SPACING = 48
MERGE_Y = TEXTS_Y + 64 + 2 * 56 + 16  # 632
REQUIRE_Y, REQUIRE_H = MERGE_Y + MERGE_SLOT + MARGIN, 96  # 856
BUTTONS_Y, BUTTONS_H = REQUIRE_Y + REQUIRE_H + MARGIN, 180  # 976
GRID_Y = BUTTONS_Y + BUTTONS_H + MARGIN  # 1180
GRID_H = 1920 - TAB_BAR - MARGIN - GRID_Y
HALF = (WIDTH - 3 * MARGIN) // 2  # 504


def animator(controller):
    return {"type": "Animator", "Controller": controller, "UpdateMode": "UnscaledTime"}


def list_slot():
    """The gear screen's slot with the list slot's component in place of the slot's."""
    slot = gear.item_slot()
    slot["name"] = "InventoryItemSlotPanel"
    for component in slot["components"]:
        if component["type"] == "ItemSlotPanel":
            component["type"] = "InventoryItemSlotPanel"
    return slot


def result_area(fields):
    x = (WIDTH - RESULT) / 2
    merge_x = (WIDTH - 3 * MERGE_SLOT - 2 * MERGE_SPACING) / 2
    fields.update({
        "itemNameText": "itemNameText#Text",
        "levelText": "levelText#Text",
        "statText": "statText#Text",
        "requiresText": "requirePanel/requiresText#Text",
        "mergeResultSlot": "mergeResult/slot#ItemSlotPanel",
        "mergeSlots": [f"mergeSlot{i}/slot#ItemSlotPanel" for i in range(3)],
        "requirePanelAnimator": "requirePanel#Animator",
    })
    line = WIDTH - 2 * MARGIN
    return [
        obj("mergeResult", [box(x, RESULT_Y, RESULT, RESULT)], [slot_instance("slot")]),
        label_obj("itemNameText", box(MARGIN, TEXTS_Y, line, 64), "Select an item to start merging", size=52,
                  bold=True),
        label_obj("levelText", box(MARGIN, TEXTS_Y + 64, line, 56), "", size=44, color=GREY),
        label_obj("statText", box(MARGIN, TEXTS_Y + 120, line, 56), "", size=44, color=GREY),
        *[obj(f"mergeSlot{i}", [box(merge_x + i * (MERGE_SLOT + MERGE_SPACING), MERGE_Y, MERGE_SLOT, MERGE_SLOT)],
              [slot_instance("slot")]) for i in range(3)],
        obj("requirePanel", [box(MARGIN, REQUIRE_Y, line, REQUIRE_H), image("panel"), animator("Panel")],
            [label_obj("requiresText", fill(24, 0, 24, 0), "", size=44, bold=True)]),
    ]


def buttons(fields):
    fields.update({
        "mergeAllButton": "mergeAllButton#ActionButton",
        "mergeButton": "mergeButton#ActionButton",
        "mergeButtonOffPanel": "mergeButtonOffPanel",
        "mergeButtonAnimator": "mergeButton#Animator",
        "backButton": "backButton#ActionButton",
    })
    merge = button("mergeButton", box(2 * MARGIN + HALF, BUTTONS_Y, HALF, BUTTONS_H), "button", "Merge", 64)
    # The merge button's controller adds the pulse of "IsAttention" to the button's.
    for component in merge["components"]:
        if component["type"] == "Animator":
            component["Controller"] = "AttentionButton"
    return [
        button("backButton", box(WIDTH - MARGIN - BACK_W, TITLE_Y, BACK_W, TITLE_H), "ui_button", "Back", 56),
        button("mergeAllButton", box(MARGIN, BUTTONS_Y, HALF, BUTTONS_H), "ui_button", "Merge all", 64),
        merge,
        # Above the merge button, so it is drawn over it and takes its taps until three picks.
        obj("mergeButtonOffPanel", [box(2 * MARGIN + HALF, BUTTONS_Y, HALF, BUTTONS_H),
                                    image("merge_button_off", raycast=True)],
            [label_obj("label", fill(), "Merge", size=64, color=GREY, bold=True)]),
    ]


def gear_grid(fields):
    grid = gear.item_grid("scrollRect", fields)
    grid["components"][0] = box(MARGIN, GRID_Y, WIDTH - 2 * MARGIN, GRID_H)
    return grid


def root(name, order, component, children):
    return obj(name, [
        {"type": "RectTransform"},
        {"type": "Canvas", "ReferenceResolution": [1080, 1920], "MatchWidthOrHeight": 0, "SortingOrder": order},
        animator("Screen"),
        component,
    ], children, active=False)


def merge_screen():
    fields = {}
    children = [
        gear.tab_screen_backdrop(),
        # Centred between the developer button's corner and "Back".
        label_obj("title", box(TITLE_X, TITLE_Y, WIDTH - 2 * TITLE_X, TITLE_H), "Merge", size=64, bold=True),
        *result_area(fields),
        *buttons(fields),
        gear_grid(fields),
    ]
    order = ["inventoryPanels", "scrollRect", "itemNameText", "levelText", "statText", "requiresText",
             "mergeResultSlot", "mergeSlots", "mergeAllButton", "mergeButton", "mergeButtonOffPanel",
             "mergeButtonAnimator", "backButton", "requirePanelAnimator"]
    assert sorted(order) == sorted(fields), set(order) ^ set(fields)
    component = {"type": "MergeScreen"}
    component.update({k: fields[k] for k in order})
    return root("MergeScreen", 0, component, children)


POPUP_W, POPUP_H = 800, 900
POPUP_SLOT = 280


def success_popup():
    window = "window"
    component = {"type": "SuccessMergeScreen", "slot": f"{window}/slot/slot#InventoryItemSlotPanel",
                 "rareText": f"{window}/rareText#Text", "nameText": f"{window}/nameText#Text",
                 "setNameText": f"{window}/setNameText#Text", "okButton": f"{window}/okButton#ActionButton"}
    return root("SuccessMergeScreen", 6, component, [
        obj("backdrop", [fill(), image("ui_dim", raycast=True)]),
        obj(window, [box((WIDTH - POPUP_W) / 2, (1920 - POPUP_H) / 2, POPUP_W, POPUP_H), image("panel", raycast=True)],
            [
                label_obj("title", box(0, 32, POPUP_W, 80), "Merge complete", size=64, bold=True),
                obj("slot", [box((POPUP_W - POPUP_SLOT) / 2, 136, POPUP_SLOT, POPUP_SLOT)],
                    [{"name": "slot", "template": "InventoryItemSlotPanel"}]),
                label_obj("rareText", box(0, 440, POPUP_W, 64), "Common", size=52, bold=True),
                label_obj("nameText", box(0, 512, POPUP_W, 72), "Item", size=56, bold=True),
                label_obj("setNameText", box(0, 592, POPUP_W, 56), "Set", size=44, color=GREY),
                button("okButton", box(200, 690, 400, 180), "button", "OK", 64),
            ]),
    ])


def main():
    gear.write("InventoryItemSlotPanel.json", list_slot())
    gear.write("MergeScreen.json", merge_screen())
    gear.write("SuccessMergeScreen.json", success_popup())


if __name__ == "__main__":
    main()
