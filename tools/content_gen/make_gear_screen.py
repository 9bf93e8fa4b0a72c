#!/usr/bin/env python3
"""Writes the gear screen's templates in content/templates/ui/: InventoryScreen.json and the one
item slot every list, set, equipment and detail slot is an instance of, ItemSlotPanel.json.

Run `python3 tools/content_gen/make_gear_screen.py`, then `content_check content/` and look at the
screenshots (ctest -R screenshot_gear).

Layout (reference pixels of the 1080 x 1920 portrait canvas, x from the left, y from the top; the
rules are content/ui/README.md's): the screen is a tab screen at sorting order 0 above the main
menu and leaves the bottom 260 to the menu's tab bar and the top-left corner to the developer
button. From the top: the hero's attack, health and defence; the six equipment slots around the
hero with the scrolls of each slot type beside them; "Unequip all" and "Merge"; the two tabs; the
tab's scrolling content (the all-items grid, or the five set panels). The detail panel and the
"You need" popup have canvases of their own at order 6, over the tab bar.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
UI_TEMPLATES = os.path.join(ROOT, "content", "templates", "ui")

WIDTH = 1080
TAB_BAR = 260
MARGIN = 24

WHITE = "#FFFFFF"
GREY = "#B0BEC5"
SLOT_TYPES = ["Weapon", "Ring", "Gloves", "Hat", "Body", "Boots"]
SETS = ["Cowboy", "Frost", "Vampire", "Dead", "Lava"]
LIST_SLOTS = 15  # three rows of five; more gear adds copies of the first
SET_SLOTS = 6


def write(name, data):
    with open(os.path.join(UI_TEMPLATES, name), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def obj(name, components, children=(), active=None, template=None):
    o = {"name": name}
    if template:
        o["template"] = template
    if active is not None:
        o["active"] = active
    if components:
        o["components"] = components
    if children:
        o["children"] = list(children)
    return o


def box(x, y, w, h):
    """A rectangle at (x, y) from its parent's top-left corner."""
    return {"type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [0, 1], "Pivot": [0, 1],
            "AnchoredPosition": [x, -y], "SizeDelta": [w, h]}


def fill(left=0, top=0, right=0, bottom=0):
    """The parent's rectangle less the insets."""
    return {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1],
            "AnchoredPosition": [(left - right) / 2, (bottom - top) / 2],
            "SizeDelta": [-(left + right), -(top + bottom)]}


def image(sprite, raycast=False, color=None):
    c = {"type": "Image", "Sprite": sprite}
    if color:
        c["Color"] = color
    if not raycast:
        c["RaycastTarget"] = False
    return c


def text(value, size=40, color=WHITE, bold=False, align=None, wrap=False):
    c = {"type": "Text", "Text": value, "FontSize": size, "Color": color, "RaycastTarget": False}
    if bold:
        c["Bold"] = True
    if align:
        c["HAlign"] = align
    if wrap:
        c["WordWrap"] = True
    return c


def label_obj(name, rect, value, **kw):
    return obj(name, [rect, text(value, **kw)])


def button(name, rect, sprite, caption, size=56, children=()):
    return obj(name, [rect, image(sprite, raycast=True), {"type": "Button"},
                      {"type": "Animator", "Controller": "Button", "UpdateMode": "UnscaledTime"},
                      {"type": "ActionButton"}],
               [label_obj("label", fill(), caption, size=size, bold=True)] + list(children))


def badge(name, button_width):
    """A mark on a button's top-right corner."""
    return obj(name, [box(button_width - 56, -8, 64, 64), image("badge")], active=False)


def canvas(order):
    return {"type": "Canvas", "OverrideSorting": True, "SortingOrder": order}


def slot_instance(name):
    return {"name": name, "template": "ItemSlotPanel"}


# ---------------------------------------------------------------------------------------------
# The item slot: a button filling its parent (a wrapper, a grid cell).

def item_slot():
    return obj("ItemSlotPanel", [
        fill(),
        image("gear_slot_frame", raycast=True),
        {"type": "Button"},
        {"type": "Animator", "Controller": "Button", "UpdateMode": "UnscaledTime"},
        {"type": "ActionButton"},
        {"type": "ItemSlotPanel", "pickButton": "#ActionButton", "itemImage": "itemImage#Image",
         "backgroundItemImage": "backgroundItemImage#Image", "levelText": "levelText#Text",
         "equippedPanel": "equippedPanel", "attentionImage": "attentionImage#Image",
         "phantomPanel": "phantomPanel", "emptyImage": "emptyImage#Image"},
    ], [
        obj("emptyImage", [fill(8, 8, 8, 8), image("gear_slot_empty")]),
        obj("backgroundItemImage", [fill(8, 8, 8, 8), image("slot_common")], active=False),
        obj("itemImage", [fill(26, 16, 26, 50), image("gear_cowboy_weapon")], active=False),
        obj("levelText", [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 0], "Pivot": [0.5, 0],
                           "AnchoredPosition": [0, 6], "SizeDelta": [-8, 46]},
                          text("LVL: 1", bold=True)], active=False),
        obj("equippedPanel", [box(4, 4, 52, 52), image("gear_equipped")], active=False),
        obj("attentionImage", [{"type": "RectTransform", "AnchorMin": [1, 1], "AnchorMax": [1, 1],
                                "Pivot": [1, 1], "AnchoredPosition": [-2, -2], "SizeDelta": [48, 48]},
                               image("badge")], active=False),
        obj("phantomPanel", [fill(8, 8, 8, 8), image("gear_phantom")], active=False),
    ])


# ---------------------------------------------------------------------------------------------
# Widgets written inline: stat panels and resource panels.

def stat_panel(name, path, rect, icon=72, name_width=170, size=40, two_lines=False):
    """A stat's picture, then its name and value side by side, or the value under the name."""
    w, h = rect["SizeDelta"]
    left = 16 + icon + 12
    if two_lines:
        texts = [label_obj("statNameText", box(left, 8, w - left - 8, h / 2 - 8), "ATK", size=size, color=GREY,
                           bold=True, align="Left"),
                 label_obj("statValueText", box(left, h / 2, w - left - 8, h / 2 - 8), "0", size=size, bold=True,
                           align="Left")]
    else:
        texts = [label_obj("statNameText", box(left, 0, name_width, h), "ATK", size=size, bold=True, align="Left"),
                 label_obj("statValueText", box(left + name_width + 12, 0, w - left - name_width - 20, h), "0",
                           size=size, bold=True, align="Left")]
    return obj(name, [rect, image("panel"),
                      {"type": "StatPanel", "statImage": f"{path}/statImage#Image",
                       "statNameText": f"{path}/statNameText#Text", "statValueText": f"{path}/statValueText#Text"}],
               [obj("statImage", [box(16, (h - icon) / 2, icon, icon), image("stat_attack")])] + texts)


def resource_panel(name, path, rect, background, icon=56, size=40):
    w, h = rect["SizeDelta"]
    return obj(name, [rect, {"type": "ResourcePanel", "backgroundImage": f"{path}/backgroundImage#Image",
                             "resourceImage": f"{path}/resourceImage#Image",
                             "resourceValueText": f"{path}/resourceValueText#Text"}],
               [obj("backgroundImage", [fill(), image(background)]),
                obj("resourceImage", [box(12, (h - icon) / 2, icon, icon), image("item_scroll_weapon")]),
                label_obj("resourceValueText", box(20 + icon, 0, w - 28 - icon, h), "x0", size=size, bold=True,
                          align="Left")])


# ---------------------------------------------------------------------------------------------
# The screen.

SLOT = 164
LEFT_X, RIGHT_X = MARGIN, WIDTH - MARGIN - SLOT
EQUIP_Y = [176, 364, 552]
SCROLL_W, SCROLL_H = 160, 80
BUTTONS_Y = 740
TABS_Y = 904
CONTENT_Y = 1068
CONTENT_H = 1920 - TAB_BAR - MARGIN - CONTENT_Y
HALF = (WIDTH - 3 * MARGIN) // 2  # 504

LIST_CELL = 184
LIST_SPACING = (WIDTH - 2 * MARGIN - 5 * LIST_CELL) / 4  # 28
SET_CELL = 164
SET_SPACING = (WIDTH - 2 * MARGIN - SET_SLOTS * SET_CELL) / (SET_SLOTS - 1)  # 9.6
SET_PANEL_H = 66 + SET_CELL + 20


def equipment_area(fields):
    children = [obj("hero", [box(380, EQUIP_Y[0], 320, EQUIP_Y[2] + SLOT - EQUIP_Y[0]), image("gear_hero")])]
    slots, scrolls = [], []
    for k, slot_type in enumerate(SLOT_TYPES):
        left = k < 3
        x = LEFT_X if left else RIGHT_X
        y = EQUIP_Y[k % 3]
        wrapper = slot_type.lower()
        children.append(obj(wrapper, [box(x, y, SLOT, SLOT)], [slot_instance("slot")]))
        slots.append(f"equipment/{wrapper}/slot#ItemSlotPanel")
        scroll_x = x + SLOT + 12 if left else x - 12 - SCROLL_W
        name = wrapper + "Scrolls"
        children.append(resource_panel(name, f"equipment/{name}", box(scroll_x, y + (SLOT - SCROLL_H) / 2, SCROLL_W,
                                                                     SCROLL_H), "slot_common"))
        scrolls.append(f"equipment/{name}#ResourcePanel")
    fields["equippedItemPanels"] = {"keyData": SLOT_TYPES, "valueData": slots}
    fields["scrollPanels"] = scrolls
    return obj("equipment", [fill()], children)


def item_grid(path, fields):
    """The scrolling grid of the owned gear at `path`, filling its parent: the screen's
    inventoryPanels and scrollRect."""
    fields["inventoryPanels"] = [f"{path}/viewport/content/slot{i}#ItemSlotPanel" for i in range(LIST_SLOTS)]
    fields["scrollRect"] = f"{path}#ScrollRect"
    return scroll_view(
        [{"type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [1, 1], "Pivot": [0.5, 1],
          "AnchoredPosition": [0, 0], "SizeDelta": [0, 600]},
         {"type": "GridLayoutGroup", "CellSize": [LIST_CELL, LIST_CELL], "Spacing": [LIST_SPACING, 24],
          "ConstraintCount": 5, "FitHeight": True, "Padding": {"Bottom": 24}}],
        [slot_instance(f"slot{i}") for i in range(LIST_SLOTS)], path)


def list_tab(fields):
    fields["allInventoryTab"] = "allInventoryTab"
    return obj("allInventoryTab", [box(MARGIN, CONTENT_Y, WIDTH - 2 * MARGIN, CONTENT_H)],
               [item_grid("allInventoryTab/scrollRect", fields)], active=False)


def sets_tab(fields):
    content_path = "setsTab/scrollRect/viewport/content"
    panels, values = [], []
    for i, set_name in enumerate(SETS):
        name = set_name.lower() + "Set"
        path = f"{content_path}/{name}"
        panels.append(obj(name, [box(0, i * (SET_PANEL_H + MARGIN), WIDTH - 2 * MARGIN, SET_PANEL_H), image("panel"),
                                 {"type": "SetPanel",
                                  "setItems": [f"{path}/slots/slot{j}#ItemSlotPanel" for j in range(SET_SLOTS)],
                                  "setNameText": f"{path}/setNameText#Text"}],
                          [label_obj("setNameText", box(24, 8, 900, 56), f"{set_name} Set", size=48, bold=True,
                                     align="Left"),
                           obj("slots", [box(0, 66, WIDTH - 2 * MARGIN, SET_CELL),
                                         {"type": "GridLayoutGroup", "CellSize": [SET_CELL, SET_CELL],
                                          "Spacing": [SET_SPACING, 0], "ConstraintCount": SET_SLOTS}],
                               [slot_instance(f"slot{j}") for j in range(SET_SLOTS)])]))
        values.append(f"{path}#SetPanel")
    fields["setsTab"] = "setsTab"
    fields["setPanels"] = {"keyData": SETS, "valueData": values}
    height = len(SETS) * (SET_PANEL_H + MARGIN)
    return obj("setsTab", [box(MARGIN, CONTENT_Y, WIDTH - 2 * MARGIN, CONTENT_H)], [scroll_view(
        [{"type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [1, 1], "Pivot": [0.5, 1],
          "AnchoredPosition": [0, 0], "SizeDelta": [0, height]}], panels, "setsTab/scrollRect")])


def scroll_view(content_components, content_children, path):
    return obj("scrollRect", [fill(), {"type": "ScrollRect", "Content": f"{path}/viewport/content",
                                       "Viewport": f"{path}/viewport", "Horizontal": False, "Vertical": True,
                                       "MovementType": "Clamped", "Inertia": True}],
               [obj("viewport", [fill(), {"type": "RectMask2D"}, {"type": "Image", "Color": [0, 0, 0, 0]}],
                    [obj("content", content_components, content_children)])])


def tabs_and_buttons(fields):
    fields.update({
        "unequipAllItemsButton": "unequipAllItemsButton#ActionButton",
        "goToMergeButton": "goToMergeButton#ActionButton",
        "mergeAttentionImage": "goToMergeButton/mergeAttentionImage#Image",
        "goToAllInventoryTabButton": "goToAllInventoryTabButton#ActionButton",
        "allInventoryPanelTabImage": "goToAllInventoryTabButton#Image",
        "goToAllInventoryTabButtonAttentionImage": "goToAllInventoryTabButton/attentionImage#Image",
        "goToSetsTabButton": "goToSetsTabButton#ActionButton",
        "setsPanelTabImage": "goToSetsTabButton#Image",
        "goToSetsTabButtonAttentionImage": "goToSetsTabButton/attentionImage#Image",
        "selectColor": "#FFFFFF",
        "defaultColor": "#78909C",
    })
    return [
        button("unequipAllItemsButton", box(MARGIN, BUTTONS_Y, HALF, 140), "ui_button", "Unequip all", 52),
        button("goToMergeButton", box(2 * MARGIN + HALF, BUTTONS_Y, HALF, 140), "button", "Merge", 52,
               [badge("mergeAttentionImage", HALF)]),
        button("goToAllInventoryTabButton", box(MARGIN, TABS_Y, HALF, 140), "gear_tab", "All items", 52,
               [badge("attentionImage", HALF)]),
        button("goToSetsTabButton", box(2 * MARGIN + HALF, TABS_Y, HALF, 140), "gear_tab", "Sets", 52,
               [badge("attentionImage", HALF)]),
    ]


def hero_stats(fields):
    panels = []
    for i, field in enumerate(["atkHeroStatPanel", "hpHeroStatPanel", "defHeroStatPanel"]):
        path = f"heroStats/{field}"
        panels.append(stat_panel(field, path, box(188 + i * (264 + MARGIN), 0, 264, 120), two_lines=True))
        fields[field] = path + "#StatPanel"
    return obj("heroStats", [box(0, MARGIN, WIDTH, 120)], panels)


DETAIL_W, DETAIL_H = WIDTH - 2 * MARGIN, 1424
BONUS_Y, BONUS_STEP = 528, 76


def detail_panel(fields):
    window = "pickedPanel/window"
    bonus_rows, bonus_fields = [], []
    for i in range(5):
        row = f"bonus{i + 1}"
        bonus_rows.append(obj(row, [box(MARGIN, BONUS_Y + i * BONUS_STEP, DETAIL_W - 2 * MARGIN, 64)], [
            obj("rarityPanel", [box(0, 4, 24, 56), image("white")]),
            label_obj("bonusDescription", box(40, 0, 860, 64), "Bonus", align="Left"),
            obj("rarityLockGo", [box(DETAIL_W - 2 * MARGIN - 64, 0, 64, 64), image("gear_lock")]),
        ]))
        bonus_fields.append({"RarityPanel": f"{window}/{row}/rarityPanel#Image",
                             "RarityLockGo": f"{window}/{row}/rarityLockGo",
                             "BonusDescription": f"{window}/{row}/bonusDescription#Text"})
    stat = stat_panel("pickedStatPanel", f"{window}/pickedStatPanel", box(MARGIN, 268, DETAIL_W - 2 * MARGIN, 96),
                      name_width=140, size=44)
    half = (DETAIL_W - 3 * MARGIN) // 2
    fields.update({
        "pickedPanel": "pickedPanel",
        "pickedItemRarityText": f"{window}/pickedItemRarityText#Text",
        "pickedItemNameText": f"{window}/pickedItemNameText#Text",
        "pickedItemLevelText": f"{window}/pickedItemLevelText#Text",
        "pickedItemPanel": f"{window}/pickedItemSlot/pickedItemPanel#ItemSlotPanel",
        "bonuses": bonus_fields,
        "pickedStatPanel": f"{window}/pickedStatPanel#StatPanel",
        "equipItemButton": f"{window}/equipItemButton#ActionButton",
        "unequipItemButton": f"{window}/unequipItemButton#ActionButton",
        "levelUpButton": f"{window}/levelUpButton#ActionButton",
        "maxLevelUpButton": f"{window}/maxLevelUpButton#ActionButton",
        "closePickPanelButton": f"{window}/closePickPanelButton#ActionButton",
        "pickedPricePanel": f"{window}/pickedPricePanel#ResourcePanel",
        "pickedScrollsPanel": f"{window}/pickedScrollsPanel#ResourcePanel",
        "pickedSetNameText": f"{window}/pickedSetNameText#Text",
        "pickedSetDescriptionText": f"{window}/pickedSetDescriptionText#Text",
        "setActiveColor": "#FFFFFF",
        "setDisabledColor": "#90A4AE",
    })
    return obj("pickedPanel", [fill(), canvas(6)], [
        obj("backdrop", [fill(), image("ui_dim", raycast=True)]),
        obj("window", [box(MARGIN, (1920 - DETAIL_H) / 2, DETAIL_W, DETAIL_H), image("panel", raycast=True)], [
            button("closePickPanelButton", box(DETAIL_W - MARGIN - 140, MARGIN, 140, 140), "ui_button", "X", 64),
            obj("pickedItemSlot", [box(MARGIN, MARGIN, 220, 220)], [slot_instance("pickedItemPanel")]),
            label_obj("pickedItemRarityText", box(268, 24, 560, 56), "Common", size=44, bold=True, align="Left"),
            label_obj("pickedItemNameText", box(268, 88, 560, 64), "Item", size=56, bold=True, align="Left"),
            label_obj("pickedItemLevelText", box(268, 164, 560, 56), "LVL: 0/0", size=44, color=GREY, align="Left"),
            stat,
            label_obj("pickedSetNameText", box(MARGIN, 388, DETAIL_W - 2 * MARGIN, 60), "Set", size=48, bold=True,
                      align="Left"),
            label_obj("pickedSetDescriptionText", box(MARGIN, 452, DETAIL_W - 2 * MARGIN, 52), "Bonus",
                      align="Left"),
            *bonus_rows,
            resource_panel("pickedPricePanel", f"{window}/pickedPricePanel", box(MARGIN, 932, half, 100),
                           "gear_cost_back", icon=72, size=44),
            resource_panel("pickedScrollsPanel", f"{window}/pickedScrollsPanel",
                           box(2 * MARGIN + half, 932, half, 100), "gear_cost_back", icon=72, size=44),
            button("equipItemButton", box(MARGIN, 1056, DETAIL_W - 2 * MARGIN, 160), "button", "Equip", 64),
            button("unequipItemButton", box(MARGIN, 1056, DETAIL_W - 2 * MARGIN, 160), "ui_button", "Unequip", 64),
            button("levelUpButton", box(MARGIN, 1240, half, 160), "button", "Level up", 60),
            button("maxLevelUpButton", box(2 * MARGIN + half, 1240, half, 160), "button", "Max level", 60),
        ]),
    ], active=False)


def you_need_popup(fields):
    path = "youNeedScreen/window"
    fields["youNeedScreen"] = "youNeedScreen#YouNeedScreen"
    return obj("youNeedScreen", [fill(), canvas(6), {"type": "YouNeedScreen", "slot": f"{path}/slot#ResourcePanel",
                                                     "descriptionText": f"{path}/descriptionText#Text",
                                                     "okButton": f"{path}/okButton#ActionButton"}], [
        obj("backdrop", [fill(), image("ui_dim", raycast=True)]),
        obj("window", [box(140, 610, 800, 700), image("panel", raycast=True)], [
            label_obj("title", box(0, 32, 800, 80), "You need", size=64, bold=True),
            obj("slot", [box(250, 136, 300, 200), {"type": "ResourcePanel",
                                                   "backgroundImage": f"{path}/slot/backgroundImage#Image",
                                                   "resourceImage": f"{path}/slot/resourceImage#Image",
                                                   "resourceValueText": f"{path}/slot/resourceValueText#Text"}],
                [obj("backgroundImage", [fill(), image("slot_rare")]),
                 obj("resourceImage", [box(90, 14, 120, 120), image("item_scroll_weapon")]),
                 label_obj("resourceValueText", box(0, 140, 300, 56), "x0", size=48, bold=True)]),
            label_obj("descriptionText", box(40, 352, 720, 120), "0 more", size=48, wrap=True),
            button("okButton", box(200, 500, 400, 160), "button", "OK", 64),
        ]),
    ], active=False)


def tab_screen_backdrop():
    """A tab screen's backdrop: all of the screen but the menu's tab bar, taking the taps."""
    return obj("backdrop", [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1],
                             "AnchoredPosition": [0, TAB_BAR / 2], "SizeDelta": [0, -TAB_BAR]},
                            image("ui_backdrop", raycast=True)])


def screen():
    fields = {}
    children = [
        tab_screen_backdrop(),
        hero_stats(fields),
        equipment_area(fields),
        *tabs_and_buttons(fields),
        list_tab(fields),
        sets_tab(fields),
        detail_panel(fields),
        you_need_popup(fields),
    ]
    order = ["allInventoryTab", "setsTab", "setsPanelTabImage", "allInventoryPanelTabImage", "selectColor",
             "defaultColor", "equippedItemPanels", "setPanels", "scrollPanels", "inventoryPanels", "scrollRect",
             "youNeedScreen", "pickedPanel", "pickedItemRarityText", "pickedItemNameText", "pickedItemLevelText",
             "pickedItemPanel", "bonuses", "pickedStatPanel", "equipItemButton", "unequipItemButton",
             "levelUpButton", "maxLevelUpButton", "closePickPanelButton", "pickedPricePanel", "pickedScrollsPanel",
             "pickedSetNameText", "pickedSetDescriptionText", "setActiveColor", "setDisabledColor",
             "goToMergeButton", "mergeAttentionImage", "unequipAllItemsButton", "goToSetsTabButton",
             "goToSetsTabButtonAttentionImage", "goToAllInventoryTabButton",
             "goToAllInventoryTabButtonAttentionImage", "atkHeroStatPanel", "hpHeroStatPanel", "defHeroStatPanel"]
    assert sorted(order) == sorted(fields), set(order) ^ set(fields)
    component = {"type": "InventoryScreen"}
    component.update({k: fields[k] for k in order})
    return obj("InventoryScreen", [
        {"type": "RectTransform"},
        {"type": "Canvas", "ReferenceResolution": [1080, 1920], "MatchWidthOrHeight": 0, "SortingOrder": 0},
        {"type": "Animator", "Controller": "Screen", "UpdateMode": "UnscaledTime"},
        component,
    ], children, active=False)


def main():
    write("ItemSlotPanel.json", item_slot())
    write("InventoryScreen.json", screen())


if __name__ == "__main__":
    main()
