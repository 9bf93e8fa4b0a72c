#!/usr/bin/env python3
"""Writes the shooting level's field templates in content/templates/ and the premade field lists
of content/tables/static.json: the nine block templates (AllBlocksData.Prefabs), the bonus objects
(dynamite, safe, heal and extra-shot bonuses) and the premade fields ShootingField_*.json.

Run `python3 tools/content_gen/make_field_templates.py`, then `content_check content/`.
make_tables.py writes the same premade lists when it rewrites static.json (premade_lists below).

Layout (world units, the level view at the world's origin): the field's cells are 0.75 apart, in 7
columns from x = -2.25 to 2.25 and 10 rows from y = -8 up to -1.25; the walls' inner faces are at
x = +-2.625. A premade field is placed at the view's SpawnLevelPoint (the origin), so its objects'
positions are the cells' world positions. A field's price is what ShootingLevelPriceCalculate.
Calculate() gives: the levels of every block provider in the template, bonus blocks included,
times ten.
"""
import glob
import json
import os

import make_battle_templates
from make_battle_templates import entity, obj, sprite

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TEMPLATES = os.path.join(ROOT, "content", "templates")
TABLES = os.path.join(ROOT, "content", "tables")

BLOCK_SIZE = 0.7
CELL = 0.75
WALL_INNER = 2.625
ICONS = ["cactus", "bottle", "bottles", "beer", "barrel_hat", "barrel", "hat", "bandit_hat", "blotte"]
COLOURS = ["#7BC86C", "#A6D25A", "#D7D94B", "#F2C14E", "#F29C4E", "#EE7A45", "#E5573F", "#C8403E", "#9E2F3C"]
DYNAMITE_LEVEL = 2
SAFE_LEVEL = 5
SPAWN_CHANCES = {"Dynamite": 0.85, "HealBonus": 0.6, "ExtraShotBonus": 0.45}


def write(name, data):
    make_battle_templates.write(TEMPLATES, name + ".json", data)


def health_label(level, position):
    """The health number on a world-space canvas: 70 x 36 canvas units make 0.7 x 0.36."""
    rect = {"type": "RectTransform", "SizeDelta": [70, 36]}
    stretch = {"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]}
    text = {"type": "Text", "Text": str(level), "FontSize": 30, "Bold": True, "Color": "#FFFFFF",
            "HAlign": "Center", "VAlign": "Middle", "RaycastTarget": False}
    return obj("Canvas", position, [rect, {"type": "Canvas", "RenderMode": "WorldSpace", "SortingOrder": 3}],
               [obj("Text", components=[stretch, text])], scale=0.01)


def block_box():
    return {"type": "BoxCollider2D", "size": [BLOCK_SIZE, BLOCK_SIZE], "bounciness": 1.0, "friction": 0.0}


def block_provider(level, icon=True, background="View/Background#SpriteRenderer"):
    value = {"Level": level, "Handler": "View", "Background": background, "Text": "View/Canvas/Text#Text",
             "Collider": "#BoxCollider2D"}
    if icon:
        value["Icon"] = "View/Icon#SpriteRenderer"
    return {"type": "BlockMonoProvider", "Value": value}


# ---------------------------------------------------------------- blocks and bonus objects
def block(level):
    """Block_<level>: a solid box with the level's colour and icon and its health."""
    view = obj("View", children=[
        obj("Background", components=[sprite("block_background", 0, COLOURS[level - 1])]),
        obj("Icon", [0, 0.14], [sprite("block_" + ICONS[level - 1], 1)]),
        health_label(level, [0, -0.14])])
    return obj("Block_%d" % level, components=entity(block_provider(level), block_box()), children=[view],
               layer="Blocks")


def dynamite():
    view = obj("View", children=[
        obj("Background", components=[sprite("dynamite_body", 0)]),
        obj("Icon", [0, 0.14], [sprite("dynamite_fuse", 1)]),
        health_label(DYNAMITE_LEVEL, [0, -0.14])])
    return obj("Dynamite", components=entity(
        block_provider(DYNAMITE_LEVEL), {"type": "ModifiedBlockTagMonoProvider"},
        {"type": "DynamiteMonoProvider", "Value": {"SpawnChance": SPAWN_CHANCES["Dynamite"]}}, block_box()),
        children=[view], layer="Blocks")


def safe():
    # The closed skin of the drawn rarity replaces the common one at set-up.
    view = obj("View", children=[
        obj("Safe", components=[sprite("safe_common", 0)]),
        health_label(SAFE_LEVEL, [0, -0.16])])
    return obj("Safe", components=entity(
        block_provider(SAFE_LEVEL, icon=False, background="View/Safe#SpriteRenderer"),
        {"type": "ModifiedBlockTagMonoProvider"},
        {"type": "SafeMonoProvider", "Value": {"SafeSprite": "View/Safe#SpriteRenderer"}}, block_box()),
        children=[view], layer="Blocks")


def bonus(name, provider, sprite_id):
    """A trigger that a projectile passes through; no block provider."""
    return obj(name, components=entity(
        {"type": "ModifiedBlockTagMonoProvider"},
        {"type": provider, "Value": {"SpawnChance": SPAWN_CHANCES[name]}},
        {"type": "CircleCollider2D", "radius": 0.28, "isTrigger": True}),
        children=[obj("View", components=[sprite(sprite_id, 1)])], layer="Bonuses")


# ---------------------------------------------------------------- premade fields
# Rows from the top (row 9, y = -1.25) down to the bottom (row 0, y = -8). A digit is a block of
# that level; D dynamite, S a safe, H a heal bonus, E an extra-shot bonus; "." an empty cell.
OBJECTS = {"D": "Dynamite", "S": "Safe", "H": "HealBonus", "E": "ExtraShotBonus"}
FIELDS = [
    # (difficulty, rows)
    (1, [".......",
         "...E...",
         "..111..",
         ".12221.",
         "1223221",
         ".2.S.2.",
         "1D111D1",
         ".......",
         ".......",
         "......."]),
    (1, ["1111111",
         "2.2H2.2",
         "2222222",
         "1.1S1.1",
         "3333333",
         ".......",
         "1D1.1D1",
         "2222222",
         "...E...",
         "......."]),
    (1, ["2.2.2.2",
         ".1.1.1.",
         "2.2S2.2",
         ".1.1.1.",
         "2.2E2.2",
         ".1.1.1.",
         "2.2D2.2",
         ".1.H.1.",
         ".......",
         "......."]),
    (1, ["3331333",
         "3.3.3.3",
         "2D2S2D2",
         "1111111",
         "2.2.2.2",
         "H.....E",
         "1212121",
         ".......",
         ".......",
         "......."]),
    (2, [".......",
         ".44444.",
         ".4...4.",
         ".4.S.4.",
         ".4...4.",
         ".44D44.",
         "...E...",
         "2.....2",
         "1.....1",
         "......."]),
    (2, ["5.....5",
         ".4...4.",
         "..3H3..",
         "...S...",
         "..3D3..",
         ".4...4.",
         "5..E..5",
         ".......",
         ".......",
         "......."]),
    (2, ["1234567",
         "234567.",
         "34567..",
         "4567...",
         "D6S....",
         "67.....",
         "7....E.",
         ".......",
         ".......",
         "......."]),
    (2, [".......",
         "3333333",
         "H.....E",
         ".55S55.",
         "D.....D",
         "3333333",
         ".......",
         ".......",
         ".......",
         "......."]),
    (3, ["..777..",
         ".76667.",
         "7655567",
         "76.S.67",
         "7655567",
         ".76D67.",
         "..7H7..",
         ".......",
         ".......",
         "......."]),
    (3, ["9.8.8.9",
         ".......",
         "8.7S7.8",
         ".......",
         "7.6D6.7",
         ".......",
         "6.5E5.6",
         ".......",
         "H.....D",
         "......."]),
    (3, ["6666666",
         "5.....5",
         "5.S.S.5",
         "5..D..5",
         "5.....5",
         "6666666",
         "...H...",
         ".......",
         ".......",
         "......."]),
    (3, ["8888888",
         "7777777",
         ".......",
         "9.D.D.9",
         "..E.H..",
         ".......",
         ".......",
         ".......",
         ".......",
         "......."]),
]


def cell_position(x, y):
    return [round(CELL * x - 2.25, 4), round(CELL * y - 8.0, 4)]


def premade_field(index, difficulty, rows):
    name = "ShootingField_%02d" % index
    children, listed = [], []
    assert len(rows) == 10 and all(len(r) == 7 for r in rows), name
    for row, line in enumerate(rows):
        y = 9 - row
        for x, mark in enumerate(line):
            if mark == ".":
                continue
            template = "Block_%s" % mark if mark.isdigit() else OBJECTS[mark]
            assert not mark.isdigit() or 1 <= int(mark) <= 9, (name, mark)
            child = "%s_%d_%d" % (template, x, y)
            position = cell_position(x, y)
            assert abs(position[0]) + BLOCK_SIZE / 2 <= WALL_INNER, (name, child)
            children.append({"name": child, "template": template, "position": position})
            listed.append(child + "#MonoEntity")
    return name, obj(name, components=entity(
        {"type": "MonoEntitiesContainer", "MonoEntities": listed},
        {"type": "ShootingLevelPriceCalculate", "_difficultyLevel": difficulty}), children=children)


# ---------------------------------------------------------------- prices from the templates
def load_template(template_id):
    with open(os.path.join(TEMPLATES, template_id + ".json")) as f:
        return json.load(f)


def block_levels(node):
    """The levels of every BlockMonoProvider of an object tree, its own object and every child,
    following the templates that objects start from (as the template library builds them)."""
    levels = block_levels(load_template(node["template"])) if "template" in node else []
    for component in node.get("components", []):
        if component.get("type") == "BlockMonoProvider":
            levels.append(component.get("Value", {}).get("Level", 0))
    for child in node.get("children", []):
        levels += block_levels(child)
    return levels


def price(template_id):
    """ShootingLevelPriceCalculate.Calculate()'s sum for a template."""
    return float(sum(level * 10 for level in block_levels(load_template(template_id))))


def difficulty(template_id):
    for component in load_template(template_id).get("components", []):
        if component.get("type") == "ShootingLevelPriceCalculate":
            return component.get("_difficultyLevel", 0)
    raise ValueError(template_id + " has no ShootingLevelPriceCalculate")


def premade_lists():
    """StaticData.AllShootingLevels and the parallel AllShootingLevelPrices, from the templates."""
    ids = sorted(os.path.splitext(os.path.basename(p))[0]
                 for p in glob.glob(os.path.join(TEMPLATES, "ShootingField_*.json")))
    return ids, [{"SumPrice": price(i), "DifficultyLevel": difficulty(i)} for i in ids]


# The bands of RuntimeData.GetShootingLevel: (minimum price, highest difficulty).
BANDS = [(200.0, 3), (500.0, 1), (0.0, 3)]


def check_bands(prices):
    for minimum, highest in BANDS:
        assert any(p["SumPrice"] >= minimum and p["DifficultyLevel"] <= highest for p in prices), (minimum, highest)


def write_static_lists():
    path = os.path.join(TABLES, "static.json")
    with open(path) as f:
        static = json.load(f)
    static["AllShootingLevels"], static["AllShootingLevelPrices"] = premade_lists()
    with open(path, "w") as f:
        json.dump(static, f, indent=1)
        f.write("\n")
    return static["AllShootingLevelPrices"]


def main():
    for level in range(1, 10):
        write("Block_%d" % level, block(level))
    write("Dynamite", dynamite())
    write("Safe", safe())
    write("HealBonus", bonus("HealBonus", "HealMonoProvider", "bonus_heal"))
    write("ExtraShotBonus", bonus("ExtraShotBonus", "OneMoreTurnMonoProvider", "bonus_extra_shot"))
    for old in glob.glob(os.path.join(TEMPLATES, "ShootingField_*.json")):
        os.remove(old)
    for i, (level, rows) in enumerate(FIELDS, 1):
        name, data = premade_field(i, level, rows)
        write(name, data)
    prices = write_static_lists()
    check_bands(prices)
    for p, name in zip(prices, premade_lists()[0]):
        print("%s: price %d, difficulty %d" % (name, p["SumPrice"], p["DifficultyLevel"]))
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
