#!/usr/bin/env python3
"""Writes the battle's object templates in content/templates/ and the skeleton data in
content/skeletons.json: the worlds, their background layers, the battle view, the battle and run
sections, the hero, the enemies, the story boss and the wedding picture of the intro, and the
bullet pickup (and the shooting level's two pickups).

Run `python3 tools/content_gen/make_battle_templates.py`, then `content_check content/`.

Layout (world units, the world object at the origin): the shooting level's field lies at and below
the origin (ShootingLevelPoint), the battle stands above it. The enemies stand on three rows whose
heights (1.8, 2.25, 2.7) fall into the three sorting bands of the enemy set-up (below 2.0, 2.0 to
2.5, above 2.5); the points of a row are 1.1 apart, less than one battle cell (1.2), so a melee
enemy steps along its row, and the front point of each row is within a cell of the hero's
standing point. The sections are 12 wide, BalanceData.BackgroundOffset.x apart.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TEMPLATES = os.path.join(ROOT, "content", "templates")
TABLES = os.path.join(ROOT, "content", "tables")

SECTION_OFFSET = 12.0  # BalanceData.BackgroundOffset.x
HERO_POINT = [-2.2, 2.25]
ROWS = [2.25, 1.8, 2.7]  # middle, front, back
ROW_X = [2.2, 1.1, 0.0, -1.1]
GROUND = (2.075, 1.75)  # centre and height of the ground band the rows stand on
LOOT_LAYER = 15  # the "Loot" layer of the shooting level's layer table

# World type -> (ground, run ground, sky, hills, weather velocity or None).
THEMES = [
    ("#C8A165", "#B58E55", "#F6D7A7", "#A47B4A", None),
    ("#DDE8F0", "#C4D3DF", "#A9C7E8", "#8EA6BD", -2.5),
    ("#B5533C", "#9C4531", "#F2A07B", "#8A3B2A", None),
    ("#9E9A8A", "#8A8676", "#C9C3B0", "#77735F", None),
    ("#5C3A2E", "#4D3026", "#E0693A", "#3F2720", -1.5),
    ("#4A5563", "#3E4754", "#6B7A8F", "#343C47", -4.0),
]


def write(folder, name, data):
    with open(os.path.join(folder, name), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def obj(name, position=None, components=(), children=(), **extra):
    o = {"name": name}
    o.update(extra)
    if position is not None:
        o["position"] = position
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def sprite(sprite_id, order=0, color=None):
    c = {"type": "SpriteRenderer", "Sprite": sprite_id, "SortingOrder": order}
    if color:
        c["Color"] = color
    return c


def entity(*providers):
    return [{"type": "MonoEntity"}, {"type": "GameObjectMonoProvider"}] + list(providers)


def provider(kind, **value):
    return {"type": kind + "MonoProvider", "Value": value} if value else {"type": kind + "MonoProvider"}


# ---------------------------------------------------------------- worlds
def world(t):
    points = {"BattleBackgroundPoint": [0, 0], "ShootingLevelPoint": [0, 0], "HeroInstantiatePoint": HERO_POINT,
              "BossInstantiatePoint": [1.4, 2.25], "WeddingArtSpawnPoint": [0.2, 2.4], "ParallaxPoint": [0, 0]}
    # Every point is a direct child of the world: a spawn lifts its parent there anyway.
    return obj("World_%d" % t, components=entity(provider("World", **{k: k for k in points})),
               children=[obj(k, p) for k, p in points.items()])


def parallax(t):
    _, earth, sky, _, weather = THEMES[t]
    sky_layer = {"speed": 0.4, "sprites": ["cloud"], "scale": 1.0, "minY": 7.0, "maxY": 9.5,
                 "orderInLayer": -8, "sortingLayer": "Default", "baseDistanceBetweenObjects": 6.0,
                 "distanceVariance": 1.5}
    ground_layer = {"speed": 6.0, "sprites": ["rock", "bush"], "scale": 1.0, "minY": 1.05, "maxY": 1.2,
                    "orderInLayer": 6, "sortingLayer": "Default", "baseDistanceBetweenObjects": 3.0,
                    "distanceVariance": 1.0}
    value = {"Value": "Ground#InfiniteParallax", "SkyLayer": "Sky#InfiniteParallax",
             "ShootingLevelCover": "ShootingLevelCover", "IsHaveWeather": weather is not None}
    children = [
        obj("SkyBackground", [0, 5.5], [sprite("white", -10, sky)], scale=[20.0, 16.0]),
        obj("Sky", components=[{"type": "InfiniteParallax", "layers": [sky_layer], "spawnPositionX": 7.0,
                                 "despawnPositionX": -7.0}]),
        obj("Ground", components=[{"type": "InfiniteParallax", "layers": [ground_layer], "spawnPositionX": 7.0,
                                    "despawnPositionX": -7.0}]),
        # Hides the shooting level's field below the battle; the level switches it off.
        obj("ShootingLevelCover", [0, -4.8], [sprite("white", 40, earth)], scale=[7.8, 12.0]),
    ]
    if weather is not None:
        value["WeatherVfx"] = "Weather#ParticleEffect"
        value["WeatherVfxVelocity"] = weather
        children.append(obj("Weather", [0, 9], [{"type": "ParticleEffect", "Looping": True, "Duration": 2.0,
                                                  "VelocityXMultiplier": -0.1, "VelocityYMultiplier": -3.0,
                                                  "Tint": "#FFFFFFA0", "Size": 6.0}]))
    return obj("Parallax_%d" % t, components=entity(provider("Parallax", **value)), children=children)


def battle_view():
    hills = [obj("Hill_%d" % i, [3.0 + 6.5 * i, 3.0], [sprite("hills", -5, "#00000040")]) for i in range(4)]
    return obj("BattleView", components=entity(provider(
        "BattleView", HeroPosition="HeroPosition", BattleSectionHandler="BattleSectionHandler",
        RunSectionHandler="RunSectionHandler", BackgroundHandler="BackgroundHandler",
        WindVfx="WindVfx#ParticleEffect")),
        children=[
            obj("HeroPosition", HERO_POINT),
            # The battle section waits parked to the right; the run section lies under the hero.
            obj("BattleSectionHandler", [SECTION_OFFSET, 0]),
            obj("RunSectionHandler", [0, 0]),
            obj("BackgroundHandler", [0, 0], children=hills),
            obj("WindVfx", [0, 4], [{"type": "ParticleEffect", "PlayOnAwake": False, "Looping": True,
                                     "VelocityXMultiplier": -6.0, "Tint": "#FFFFFF60", "Size": 3.0}]),
        ])


def section_points():
    main = [(ROW_X[1], ROWS[0]), (ROW_X[0], ROWS[1]), (ROW_X[0], ROWS[2])]  # the three start points
    for y in ROWS:
        for x in ROW_X:
            if (x, y) not in main:
                main.append((x, y))
    additional = [(3.2, ROWS[0]), (3.0, 4.5)]  # far on the middle row, and on the ledge
    return main, additional


def battle_section(t, name=None, extra=()):
    ground = THEMES[t][0]
    main, additional = section_points()
    points = [obj("P%d" % i, [x, y], [sprite("enemy_point", 1, "#00000030")]) for i, (x, y) in enumerate(main)]
    extras = [obj("A%d" % k, [x, y], [sprite("enemy_point", 1, "#00000030")]) for k, (x, y) in enumerate(additional)]
    return obj(name or "BattleSection_%d" % t, components=entity(provider(
        "BattlePositions", Value=["Points/P%d" % i for i in range(len(main))],
        AdditionalRangePositions=["Additional/A%d" % k for k in range(len(additional))])),
        children=[obj("Ground", [0, GROUND[0]], [sprite("white", 5, ground)], scale=[12.0, GROUND[1]]),
                  obj("Ledge", [3.0, 4.38], [sprite("ledge", 5, THEMES[t][3])]),
                  obj("Points", children=points), obj("Additional", children=extras)] + list(extra))


def battle_section_top(t):
    top = obj("Top", [0, 6.2], [sprite("ledge", 4, THEMES[t][3])], scale=[6.0, 1.0])
    return {"name": "BattleSectionTop_%d" % t, "template": "BattleSection_%d" % t, "children": [top]}


def run_section(t):
    run_ground = THEMES[t][1]
    rocks = [obj("Rock_%d" % i, [-4.5 + 3.5 * i, 2.4 + 0.3 * (i % 2)], [sprite("rock", 6)]) for i in range(4)]
    return obj("RunSection_%d" % t, children=[obj("Ground", [0, GROUND[0]], [sprite("white", 5, run_ground)],
                                                  scale=[12.0, GROUND[1]])] + rocks)


# ---------------------------------------------------------------- characters
def canvas(height):
    def rect(size, position=None, anchors=None):
        r = {"type": "RectTransform", "SizeDelta": size}
        if position:
            r["AnchoredPosition"] = position
        if anchors:
            r["AnchorMin"], r["AnchorMax"] = anchors
        return r

    def bar(name, sprite_id, color):
        return obj(name, components=[rect([0, 0], anchors=([0, 0], [1, 1])),
                                     {"type": "Image", "Sprite": sprite_id, "Color": color, "Type": "Filled",
                                      "FillMethod": "Horizontal", "FillOrigin": "Left", "RaycastTarget": False}])

    text = {"type": "Text", "Text": "", "FontSize": 22, "Bold": True, "Color": "#FFFFFF", "HAlign": "Center",
            "VAlign": "Middle", "RaycastTarget": False}
    return obj("Canvas", [0, height], [rect([120, 44]), {"type": "Canvas", "RenderMode": "WorldSpace",
                                                          "SortingOrder": 2}], scale=0.01, children=[
        obj("HpBar", components=[rect([110, 16], [0, -8]), {"type": "Image", "Sprite": "bar_back",
                                                             "RaycastTarget": False}],
            children=[bar("HpHighlightBar", "bar_fill", "#FFFFFF"), bar("HpFill", "bar_fill", "#E53935")]),
        obj("HpText", components=[rect([110, 16], [0, -8]), dict(text)]),
        obj("ArmorPanel", components=[rect([30, 22], [-52, 10]), {"type": "Image", "Sprite": "panel",
                                                                  "Color": "#546E7A", "RaycastTarget": False}],
            children=[obj("ArmorText", components=[rect([0, 0], anchors=([0, 0], [1, 1])),
                                                   dict(text, FontSize=16)])]),
    ])


def character(name, tag, bodies, canvas_height, shoot_point):
    value = {"CharacterCanvas": "Canvas", "View": "", "HpBar": "Canvas/HpBar/HpFill#Image",
             "HpHighlightBar": "Canvas/HpBar/HpHighlightBar#Image", "HpText": "Canvas/HpText#Text",
             "ArmorPanel": "Canvas/ArmorPanel", "ArmorText": "Canvas/ArmorPanel/ArmorText#Text",
             "Animators": ["%s#SkeletonAnimation" % b["name"] for b in bodies], "ShootPoint": "ShootPoint"}
    # Child t is the body of animator t; the canvas and the shoot point follow the bodies.
    return obj(name, components=entity(provider("Character", **value), provider(tag)),
               children=list(bodies) + [canvas(canvas_height), obj("ShootPoint", shoot_point)])


def body(name, sprite_id, height, skeleton, order, active=True):
    # A character's object stands on its feet: the body's picture sits above the origin.
    o = obj(name, [0, height / 2.0], [sprite(sprite_id, order),
                                      {"type": "SkeletonAnimation", "SkeletonData": skeleton,
                                       "InitialAnimation": "idle"}])
    if not active:
        o["active"] = False
    return o


def hero():
    return character("Hero", "HeroTag", [body("Body", "hero", 1.4, "Hero", 18)], 1.6, [0.5, 0.8])


def enemy(name, sprite_id, height):
    # Only the body of the current world's type is shown; the enemy set-up switches them and
    # places the canvas above the head.
    bodies = [body("Body_%d" % t, sprite_id, height, "Enemy", 17, active=(t == 0)) for t in range(6)]
    return character(name, "EnemyTag", bodies, 1.25, [-0.5, 0.6])


def story_boss():
    # BossEnemyData.Prefab: one body per world type, like an enemy, on a skeleton of its own that
    # holds the story's two animations and every skin of BossEnemyData.LevelSkins.
    bodies = [body("Body_%d" % t, "story_boss", 2.0, "StoryBoss", 17, active=(t == 0)) for t in range(6)]
    return character("StoryBoss", "EnemyTag", bodies, 2.05, [-0.5, 1.0])


def wedding():
    # A plain picture (no entity) at the world's WeddingArtSpawnPoint; it leaves with the ride-in.
    return obj("Wedding", components=[sprite("wedding", 16)])


# ---------------------------------------------------------------- pickups
def drop_bullet():
    return obj("DropBullet", components=entity(provider("EnemyDropBullet", Pointer="Pointer")),
               children=[obj("View", components=[sprite("bullet", 45)], scale=1.6),
                         obj("Pointer", [0, 0.6], [sprite("pointer", 46)], active=False)])


def falling_pickup(name, providers, children):
    # A dynamic body with gravity, a bouncy circle on the Loot layer, no contact providers.
    return obj(name, layer=LOOT_LAYER, components=entity(
        provider("Rigidbody", Value="#Rigidbody2D"), *providers,
        {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 1.0},
        {"type": "CircleCollider2D", "radius": 0.2, "bounciness": 0.3, "friction": 0.4}), children=children)


def drop_currency():
    return falling_pickup("DropCurrency", [], [obj("View", components=[sprite("coin", 6)])])


def drop_item():
    return falling_pickup("DropItem", [provider("ItemView", IconSpriteRenderer="Icon#SpriteRenderer",
                                                BackgroundSpriteRenderer="Background#SpriteRenderer")],
                          [obj("Background", components=[sprite("item", 6)]),
                           obj("Icon", components=[sprite("crystal", 7)], scale=0.8)])


# ---------------------------------------------------------------- skeletons
HERO_ANIMATIONS = {"idle": 1.0, "go_horse": 0.8, "walk_horse": 0.6, "go_ground": 0.7, "attack": 0.45,
                   "hit": 0.3, "dead": 0.8}
ENEMY_ANIMATIONS = {"idle": 1.0, "run": 0.5, "hit": 0.3, "dead": 0.8, "attack_axe": 0.6, "attack_gun": 0.5,
                    "attack_knife": 0.45}
STORY_BOSS_ANIMATIONS = {"idle": 1.0, "girl_love": 1.5, "girl_steal": 1.2}


def skins_of(records):
    numbers = set()
    for record in records:
        for skins in record["LevelSkins"].values():
            numbers.update(skins)
    return ["Enemy_%d" % n for n in sorted(numbers)]


def skeletons():
    with open(os.path.join(TABLES, "characters.json")) as f:
        tables = json.load(f)
    return {"skeletons": [
        {"name": "Hero", "animations": HERO_ANIMATIONS, "skins": ["Hero"], "defaultSkin": "Hero"},
        {"name": "Enemy", "animations": ENEMY_ANIMATIONS, "skins": skins_of(tables["AllEnemies"])},
        {"name": "StoryBoss", "animations": STORY_BOSS_ANIMATIONS, "skins": skins_of([tables["BossEnemyData"]])},
    ]}


def main():
    out = {"BattleView": battle_view(), "Hero": hero(), "DropBullet": drop_bullet(),
           "DropCurrency": drop_currency(), "DropItem": drop_item(),
           "Enemy_Melee": enemy("Enemy_Melee", "enemy_melee", 1.2),
           "Enemy_Range": enemy("Enemy_Range", "enemy_range", 1.2),
           "Enemy_BossMelee": enemy("Enemy_BossMelee", "boss_melee", 2.0),
           "Enemy_BossRange": enemy("Enemy_BossRange", "boss_range", 2.0),
           "StoryBoss": story_boss(), "Wedding": wedding()}
    for t in range(len(THEMES)):
        out["World_%d" % t] = world(t)
        out["Parallax_%d" % t] = parallax(t)
        out["BattleSection_%d" % t] = battle_section(t)
        out["BattleSectionTop_%d" % t] = battle_section_top(t)
        out["RunSection_%d" % t] = run_section(t)
    for name, data in out.items():
        write(TEMPLATES, name + ".json", data)
    write(os.path.join(ROOT, "content"), "skeletons.json", skeletons())


if __name__ == "__main__":
    main()
