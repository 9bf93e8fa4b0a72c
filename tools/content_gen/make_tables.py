#!/usr/bin/env python3
"""Writes the designer tables of content/tables/ from the tuning values below.

The JSON files are what the game loads; this script is the designers' spreadsheet for them.
Edit a value here, run `python3 tools/content_gen/make_tables.py`, then `content_check content/`.
"""
import json
import os
import sys

import make_field_templates

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "content", "tables")

RARITIES = ["Common", "Uncommon", "Rare", "Epic", "Legendary", "Mythical"]
SLOTS = ["Weapon", "Ring", "Gloves", "Hat", "Body", "Boots"]
SETS = ["Cowboy", "Frost", "Vampire", "Dead", "Lava"]
STATS = ["MaxHp", "Defence", "Attack", "CritDamage", "CritChance", "Evasion", "DamageReduction",
         "LifeSteal", "Ricochets", "AdditionalTurnChance", "BonusBullet", "Poison", "StunChance", "Rage"]
WORLD_COUNT = 6


def r(x, digits=4):
    return round(x, digits)


def write(name, data):
    path = os.path.join(OUT, name)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def mod(value, kind="Flat", order=0):
    return {"Value": value, "Type": kind, "Order": order}


# ---------------------------------------------------------------- balance and temperature
def balance():
    write("balance.json", {"BalanceData": {
        "EnemyMovementSpeed": 0.08, "AimSpeed": 120.0, "PushForceCoef": 0.05, "BattleCellDistance": 1.2,
        "BulletSpeed": 0.3, "ExpByEnemyMultiplier": 1.0, "BackgroundOffset": [12.0, 0.0, 0.0],
        "ShootingLineOffset": [0.0, -0.5, 0.0], "ShootingLineSpeed": 1.0, "ProjectileSpeed": 12.0,
        "CurrencyByBlockLevel": 1.0, "InvertedGun": False, "SpeedUpScale": 2.5, "TimeToDropItem": 0.5,
        "TimeToDespawnDeadBody": 2.0, "TimeToResetDailyyTasks": 24.0, "DespawnVfxTime": 1.5,
        "HideWorldUiTime": 1.0, "ReloadTime": 0.12, "MultiGateReloadTime": 0.05, "HeroTurnDelayTime": 0.6,
        "ShowSpeedUpPanelTime": 4.0, "OfflineTimeHourCap": [1.0, 8.0], "StartMoney": 100.0,
        "LevelMultiCoef": 1.3, "LevelBaseCoef": 100.0, "ProjectilesInDrum": 6,
        "WorldDifficultyMultiplier": 1.1,
        # Above this draw a premade field is placed, otherwise one is generated.
        "RandomSpawnOrGenerateShootingLevelValue": 0.5,
        "SafeHealth": [8, 15, 25], "LevelToOpenGearTab": 2, "LaunchDropItemForce": [1.0, 3.0],
        "ExplosionRadius": 0.6, "ExplosionForce": 5.0, "DropItemSpeed": 4.0, "DebugProjectilesAmount": 30,
        "IsTestUpgrades": False}})
    write("temperature.json", {"GameTemperatureData": {
        "Randomize": 0.15, "HeroHp": 1.0, "BoughtUpgrades": 0.0004, "WinsAmount": 0.001, "LoosesAmount": 0.03,
        "IsLastBattleWasFailed": 0.3, "HeroLevel": 0.2, "BattleCurrency": 0.001, "ShootingLevelCurrency": 0.001,
        "Projectiles": 0.01, "ShootingLevelRewardPercent": 0.2,
        # Later in a world the curve rises, so the temperature falls and the game gets harder.
        "CureInWorld": [[0.0, 0.0], [0.5, 0.1], [1.0, 0.3]]}})


# ---------------------------------------------------------------- audio
def audio():
    def sound(name, loop=False, mixer="Effects", volume=0.75, variance=0.1):
        return {"name": name, "clip": "tone_" + name, "volume": volume, "volumeVariance": variance,
                "pitch": 1.0, "pitchVariance": 0.0 if loop else 0.1, "loop": loop, "mixer": mixer}
    write("audio.json", {
        "musicMixer": "Music", "effectsMixer": "Effects",
        "sounds": [sound(n) for n in ["coin_in_bag", "error", "win", "loose", "horse", "first_horse_run"]]
        + [sound("horse_run", loop=True)],
        "soundtrackSounds": [sound("ost_main_menu", True, "Music", 0.6, 0.0)]
        + [sound("ost_world_%d" % i, True, "Music", 0.6, 0.0) for i in range(WORLD_COUNT)],
        "uiSounds": [sound(n) for n in ["ui_click", "buy_skill", "show_skills", "buy_hero_upgrade"]],
        "shootingLevelSounds": [sound(n) for n in ["block_hit", "wall_hit", "projectile_shoot", "block_destroy"]],
        "battleSounds": [sound(n) for n in ["punch", "hit", "drop_bullet", "get_drop_bullet", "ricochet", "shoot"]],
    })


# ---------------------------------------------------------------- stats
STAT_DISPLAY = {
    "MaxHp": (False, "Health", "HP"), "Defence": (True, "Defence", "DEF"), "Attack": (False, "Attack", "ATK"),
    "CritDamage": (True, "Crit Damage", "CDMG"), "CritChance": (True, "Crit Chance", "CRIT"),
    "Evasion": (True, "Evasion", "EVA"), "DamageReduction": (True, "Damage Reduction", "DR"),
    "LifeSteal": (True, "Life Steal", "LS"), "Ricochets": (False, "Ricochets", "RIC"),
    "AdditionalTurnChance": (True, "Double Turn", "DT"), "BonusBullet": (False, "Bonus Bullets", "BB"),
    "Poison": (True, "Poison", "PSN"), "StunChance": (True, "Stun Chance", "STN"), "Rage": (False, "Rage", "RAGE"),
}


def stats():
    write("stats.json", {"AllStats": [
        {"StatType": s, "IsPercent": STAT_DISPLAY[s][0], "StatSprite": "stat_" + s.lower(),
         "StatName": STAT_DISPLAY[s][1], "StatShortName": STAT_DISPLAY[s][2]} for s in STATS]})


# ---------------------------------------------------------------- items and gear
def items():
    def item(id_, kind, name, rarity="Common"):
        return {"Id": id_, "ItemType": kind, "Rarity": rarity, "ItemName": name, "ItemSprite": "item_" + id_}
    lst = [item("crystal", "Crystal", "Crystal", "Rare"), item("coin", "Coin", "Coin"),
           item("exp", "Exp", "Experience", "Uncommon"), item("heal", "Heal", "Heal Flask", "Uncommon"),
           item("extra_shoot", "ExtraShoot", "Extra Shot", "Rare")]
    for slot in SLOTS:
        s = item("scroll_" + slot.lower(), "Scroll", slot + " Scroll", "Uncommon")
        s["EquipmentType"] = slot
        lst.append(s)
    write("items.json", {"Items": lst})


LEVELS = {"Common": 10, "Uncommon": 15, "Rare": 20, "Epic": 25, "Legendary": 30, "Mythical": 40}
# Basic stat of each slot: (stat, value at level 0, growth per level).
SLOT_STAT = {"Weapon": ("Attack", 2.0, 0.5), "Ring": ("CritChance", 0.01, 0.002), "Gloves": ("Attack", 1.0, 0.3),
             "Hat": ("MaxHp", 8.0, 3.0), "Body": ("MaxHp", 15.0, 5.0), "Boots": ("Evasion", 0.01, 0.0015)}
SET_POWER = {"Cowboy": 1.0, "Frost": 1.1, "Vampire": 1.2, "Dead": 1.35, "Lava": 1.5}
SET_BONUS = {"Cowboy": ("Attack", 3.0, "Attack"), "Frost": ("Defence", 0.03, "Defence"),
             "Vampire": ("LifeSteal", 0.04, "Life Steal"), "Dead": ("CritChance", 0.03, "Crit Chance"),
             "Lava": ("CritDamage", 0.1, "Crit Damage")}
SLOT_NAMES = {"Weapon": "Revolver", "Ring": "Ring", "Gloves": "Gloves", "Hat": "Hat", "Body": "Coat",
              "Boots": "Boots"}


def gear():
    lst = []
    for set_index, set_name in enumerate(SETS):
        power = SET_POWER[set_name]
        for slot in SLOTS:
            stat, base, growth = SLOT_STAT[slot]
            top = LEVELS["Mythical"]
            basic = [mod(r((base + growth * level) * power)) for level in range(top + 2)]
            # Rarity bonuses (entry 0, common, is never applied).
            bonus_plan = [("MaxHp", 0.0), ("MaxHp", 0.05), ("Attack", 0.05), ("MaxHp", 0.10), ("Attack", 0.10),
                          (stat, 0.15)]
            bonuses = [{"Rarity": RARITIES[i], "StatData": st, "StatModifier": mod(v, "PercentAddition"),
                        "Description": STAT_DISPLAY[st][1]} for i, (st, v) in enumerate(bonus_plan)]
            sb_stat, sb_value, sb_text = SET_BONUS[set_name]
            lst.append({
                "Id": "%s_%s" % (set_name.lower(), slot.lower()), "ItemType": "Equip", "Rarity": "Common",
                "ItemName": "%s %s" % (set_name, SLOT_NAMES[slot]),
                "Price": {"growthType": "Exponential", "minValue": 10, "maxValue": 2000, "isRounding": True,
                          "roundingMultiple": 5, "maxLevel": top},
                "ItemSprite": "gear_%s_%s" % (set_name.lower(), slot.lower()),
                "EquipmentType": slot, "SetType": set_name, "Levels": LEVELS, "StartFromThisWorld": set_index,
                "Scrolls": {"growthType": "Linear", "minValue": 1, "maxValue": 20, "isRounding": True,
                            "roundingMultiple": 1, "maxLevel": top},
                "BasicStatType": stat, "BasicStatModifier": basic, "Bonuses": bonuses,
                "SetBonus": {"Rarity": "Common", "StatData": sb_stat, "StatModifier": mod(sb_value),
                             "Description": sb_text}})
    write("gear.json", {"Gear": lst})


# ---------------------------------------------------------------- static tables
PREFABS = ["EmptyPrefab", "EarnInfoPrefab", "BattleViewPrefab", "ShootingLevelViewPrefab", "DropBulletPrefab",
           "DropCurrencyPrefab", "DropItemPrefab", "ProjectilePrefab", "WeddingPrefab", "PointerPrefab",
           "HeroPrefab", "HitBlockVfxPrefab", "BloodVfxPrefab", "DeathVfxPrefab", "UpgradeHeroVfxPrefab",
           "ProjectileHitVfxPrefab", "SpawnBulletVfxPrefab", "LifeStealVfxPrefab", "PoisonVfxPrefab",
           "StunVfxPrefab", "DynamiteExplosionVfxPrefab", "HealVfxPrefab", "DamageWorldUiPrefab", "WorldUiPrefab",
           "AddCurrencyWorldUiPrefab"]


def static():
    prefab = {p: p[: -len("Prefab")] for p in PREFABS}
    prefab["PoolPrefabData"] = {"Projectile": 40, "DropCurrency": 60, "DropBullet": 20, "DropItem": 20,
                                "DamageWorldUi": 12, "WorldUi": 8, "BloodVfx": 6, "ProjectileHitVfx": 24,
                                # A generated field holds up to 63 blocks of levels 1 to 4.
                                "Block_1": 24, "Block_2": 24, "Block_3": 24, "Block_4": 12}
    # Block columns sit at 0.75 x - 2.25; mirroring swaps column x with column 6 - x.
    columns = [r(0.75 * x - 2.25, 2) for x in range(7)]
    # Written from the premade field templates (make_field_templates.py).
    levels, prices = make_field_templates.premade_lists()
    write("static.json", {
        "PrefabData": prefab,
        "AlwaysLoadWorldId": -1,
        "AllShootingLevels": levels,
        "AllShootingLevelPrices": prices,
        "RarityColors": {"Common": "#9DA3A6", "Uncommon": "#4CC35B", "Rare": "#3D8BF2", "Epic": "#A24DF0",
                         "Legendary": "#F2A23D", "Mythical": "#F24D4D"},
        "RaritySlots": {rr: "slot_" + rr.lower() for rr in RARITIES},
        "UpgradeCardSprites": ["card_cheap", "card_middle", "card_dear"],
        "SafeSkins": {rr: "safe_%s" % rr.lower() for rr in RARITIES[:3]},
        "OpenSafeSkins": {rr: "safe_%s_open" % rr.lower() for rr in RARITIES[:3]},
        "ScrollsItemData": {slot: "scroll_" + slot.lower() for slot in SLOTS},
        "CrystalItemData": "crystal", "CoinItemData": "coin", "ExtraShootItemData": "extra_shoot",
        "HealItemData": "heal",
        # Enemy levels (the world index) whose skins are tall, and whose melee strike is an axe swing.
        "BigSkins": {"3": [3, 4], "4": [4, 5], "5": [5]},
        "AxeSkins": {"0": [0], "1": [1], "2": [2, 3], "4": [4], "5": [5]},
        "TutorDependenceByStep": {"CollectBullets": True, "HowToShoot": False, "GoToHeroMetaUpgradeScreen": True,
                                  "GoToBuyPanelHeroMetaUpgrade": True, "BuyHeroMetaUpgrade": True,
                                  "GoToBackMainMenuScreen": False},
        "NewPositionByCurrentPositions": {str(columns[x]): columns[6 - x] for x in range(7)},
        "GroundTag": "Ground",
        "RaycastMask": 1 << 8, "PlayerMask": 1 << 9, "BlocksMask": 1 << 10,
    })


# ---------------------------------------------------------------- worlds
WORLDS = [("Dusty Gulch", "Easy"), ("Frostpine Pass", "Easy"), ("Crimson Mesa", "Medium"),
          ("Boneyard Flats", "Medium"), ("Ember Canyon", "Hard"), ("Thunder Ridge", "VeryHard")]


def worlds():
    lst = []
    for i, (name, difficulty) in enumerate(WORLDS):
        lst.append({"Id": i, "Type": i, "WorldName": name, "WorldSprite": "world_%d" % i, "Difficulty": difficulty,
                    "Prefab": "World_%d" % i, "ParallaxPrefab": "Parallax_%d" % i,
                    "RunSectionPrefab": "RunSection_%d" % i, "BattleSectionPrefab": "BattleSection_%d" % i,
                    "BattleSectionWithTopPrefab": "BattleSectionTop_%d" % i, "OstNum": i})
    write("worlds.json", {"Worlds": lst})


# ---------------------------------------------------------------- upgrades
def upgrade(kind, stat, modifier, rarity, price, coef, max_level, name, text, heal=False, changer=False,
            testing=False, not_for_boss=False, next_battle=False, has_stat=True):
    return {"UpgradeType": kind, "RarityLevel": rarity, "IsHealUpgrade": heal, "IsGameChanger": changer,
            "IsTesting": testing, "IsNotForBossFight": not_for_boss, "IsHaveStat": has_stat, "StatType": stat,
            "StatModifier": modifier, "IsOnlyForNextBattle": next_battle, "UpgradeName": name,
            "UpgradeDescription": text, "UpgradeSprite": "upgrade_" + kind.lower(), "MaxLevel": max_level,
            "BasePrice": price, "PriceProgressionCoef": coef}


# Cards without a stat of their own name DamageReduction, which no rule reads, with a zero modifier.
NO_STAT = "DamageReduction"


def upgrades():
    U = upgrade
    lst = [
        U("MaxHp", "MaxHp", mod(0.2, "PercentMultiplication"), 0, 50, 1.5, 5, "Tough Hide", "+20% max health"),
        U("Defence", "Defence", mod(0.05), 0, 45, 1.5, 5, "Iron Vest", "+5% defence"),
        U("Attack", "Attack", mod(0.15, "PercentAddition"), 0, 60, 1.5, 5, "Sharp Aim", "+15% attack"),
        U("CritDamage", "CritDamage", mod(0.25), 1, 90, 1.5, 4, "Hollow Points", "+25% critical damage"),
        U("CritChance", "CritChance", mod(0.07), 1, 90, 1.5, 4, "Keen Eye", "+7% critical chance"),
        U("Evasion", "Evasion", mod(0.05), 1, 80, 1.5, 4, "Quick Feet", "+5% evasion"),
        U("LifeSteal", "LifeSteal", mod(0.1), 2, 160, 1.6, 3, "Blood Thirst", "Heal 10% of the damage you deal",
          changer=True, testing=True),
        U("AdditionalTurnChance", "AdditionalTurnChance", mod(0.1), 2, 170, 1.6, 3, "Fast Hands",
          "+10% chance of a second turn", changer=True, testing=True),
        U("Ricochets", "Ricochets", mod(1.0), 2, 180, 1.6, 3, "Ricochet", "Bullets bounce to one more enemy",
          changer=True, testing=True),
        U("DropBulletsAmount", NO_STAT, mod(0.0), 0, 40, 1.5, 3, "Scavenger", "Enemies drop one more bullet",
          has_stat=False),
        U("FreeMaxHp", "MaxHp", mod(0.1), 0, 0, 1.0, 1000, "Field Dressing", "Free: heal 10% of your health",
          heal=True, testing=True),
        U("FreeEvasion", "Evasion", mod(0.02), 0, 0, 1.0, 2, "Light Step", "Free: +2% evasion"),
        U("FreeAttack", "Attack", mod(1.0), 0, 0, 1.0, 2, "Whetstone", "Free: +1 attack"),
        U("DamageForTheNextBattle", "Attack", mod(0.5, "PercentAddition"), 1, 70, 1.4, 5, "War Cry",
          "+50% attack in the next battle", next_battle=True),
        U("Heal25", "MaxHp", mod(0.25), 0, 40, 1.5, 10, "Bandage", "Heal 25% of your health", heal=True,
          testing=True),
        U("Heal50", "MaxHp", mod(0.5), 0, 70, 1.5, 10, "Tonic", "Heal 50% of your health", heal=True, testing=True),
        U("Heal100", "MaxHp", mod(1.0), 0, 100, 1.5, 10, "Elixir", "Heal all of your health", heal=True,
          testing=True),
        U("BulletOnHit", NO_STAT, mod(0.0), 1, 100, 1.0, 1, "Bullet Magnet", "Every hit enemy drops a bullet",
          changer=True, testing=True, has_stat=False),
        U("Fury", NO_STAT, mod(0.0), 2, 200, 1.0, 1, "Fury", "A kill starts a new round at once", changer=True,
          testing=True, not_for_boss=True, has_stat=False),
        U("Rage", "Rage", mod(1.0), 1, 120, 1.0, 1, "Rage", "Double damage below half health", changer=True),
        U("StartBullets", NO_STAT, mod(0.0), 0, 60, 1.0, 1, "Full Belt", "+6 bullets before every shooting level",
          has_stat=False),
        U("BonusBullet", "BonusBullet", mod(1.0), 2, 220, 1.7, 2, "Double Tap", "One more bullet every turn",
          changer=True, testing=True),
        U("Poison", "Poison", mod(0.2), 1, 110, 1.5, 3, "Snake Venom", "+20% chance to poison on hit"),
        U("Stun", "StunChance", mod(0.1), 1, 110, 1.5, 3, "Stunning Blow", "+10% chance to stun on hit"),
    ]
    write("upgrades.json", {"AllUpgrades": lst})
    return lst


def meta_upgrades():
    def m(stat, base, coef, name, text, price, price_coef):
        return {"StatType": stat, "StatModifier": mod(0.0), "BaseValue": base, "ValueProgressionCoef": coef,
                "UpgradeName": name, "UpgradeDescription": text, "UpgradeSprite": "meta_" + stat.lower(),
                "BasePrice": price, "PriceProgressionCoef": price_coef}
    write("meta_upgrades.json", {"HeroMetaUpgradesModifiers": [
        m("MaxHp", 12.0, 1.12, "Health", "More health for every run", 25, 1.18),
        m("Attack", 1.5, 1.12, "Attack", "Harder hits in every run", 30, 1.18),
        m("Defence", 0.01, 1.04, "Defence", "Less damage taken in every run", 35, 1.18)]})


# ---------------------------------------------------------------- characters
def stat_block(**values):
    return {s: values.get(s, 0.0) for s in STATS}


def enemy(kind, prefab, boss, experience, hp_mult, atk_mult, animation, skins, stats, mutations=()):
    return {"Stats": stats, "BulletPrefab": "EnemyBullet", "Prefab": prefab, "EnemyType": kind, "IsBoss": boss,
            "Level": 0, "Experience": experience, "Mutations": list(mutations),
            "MultiplierByLevels": [{"HpAutoLevelingMultiplier": r(hp_mult * 1.05 ** w),
                                    "AttackAutoLevelingMultiplier": r(atk_mult * 1.04 ** w),
                                    "DeffenceAutoLevelingMultiplier": 1.0} for w in range(WORLD_COUNT)],
            "AttackAnimationName": animation, "LevelSkins": skins}


def characters():
    hero = stat_block(MaxHp=120.0, Defence=0.05, Attack=12.0, CritDamage=0.5, CritChance=0.05, Evasion=0.03,
                      AdditionalTurnChance=0.02)
    grunt = stat_block(MaxHp=30.0, Attack=5.0, CritDamage=0.5, CritChance=0.03, Evasion=0.02)
    shooter = stat_block(MaxHp=25.0, Attack=4.0, CritDamage=0.5, CritChance=0.05, Evasion=0.05)
    boss = stat_block(MaxHp=80.0, Defence=0.1, Attack=8.0, CritDamage=0.75, CritChance=0.08, Evasion=0.03,
                      AdditionalTurnChance=0.05)
    rage = upgrade("Rage", "Rage", mod(1.0), 0, 0, 1.0, 1, "Boss Rage", "Double damage below half health")
    skins = lambda first: {str(t): [first + 3 * t, first + 3 * t + 1, first + 3 * t + 2] for t in range(6)}
    boss_skins = {str(t): [20 + 5 * t + d for d in range(5)] for t in range(6)}
    write("characters.json", {
        "HeroStartData": {"Stats": hero, "BulletPrefab": "HeroBullet"},
        "BossEnemyData": enemy("BossMelee", "StoryBoss", True, 0.0, 3.2, 0.042, "attack_axe", boss_skins, boss),
        # Health follows the hero's attack and attack follows the hero's health: a grunt takes
        # two or three hits, a boss (defence 0.5 in its battle) about seven. Tuned so that a hero
        # keeping up with the permanent upgrades (and without gear) ends a world with a fifth to
        # two fifths of its health; worlds grow longer as more are completed.
        "AllEnemies": [
            enemy("Melee", "Enemy_Melee", False, 5.0, 2.0, 0.025, "attack_knife", skins(1), grunt),
            enemy("Range", "Enemy_Range", False, 6.0, 1.6, 0.02, "attack_gun", skins(40), shooter),
            enemy("BossMelee", "Enemy_BossMelee", True, 30.0, 3.2, 0.042, "attack_axe", boss_skins, boss, [rage]),
            enemy("BossRange", "Enemy_BossRange", True, 30.0, 3.0, 0.04, "attack_gun", boss_skins, boss, [rage]),
        ]})


# ---------------------------------------------------------------- rewards
def line(item, amount, chance, rarity="Common"):
    return {"ItemData": item, "Amount": amount, "Rarity": rarity, "DropChance": chance}


def rewards():
    # The world-complete screen reads entry EventWorldIdx - 1, the failed screen entry EventWorldIdx.
    completed = []
    for i in range(20):
        lines = [line("exp", 10 * (i + 1), 1.0), line("crystal", 40 + 15 * i, 1.0), line("cowboy_weapon", 1, 1.0),
                 line("scroll_weapon", 3 + i // 2, 1.0)]
        if i >= 2:
            lines.append(line("cowboy_hat", 1, 0.5))
        completed.append({"Rewards": lines})
    failed = [{"Rewards": [line("crystal", 10 + 5 * i, 1.0), line("scroll_weapon", 1 + i // 4, 0.6)]}
              for i in range(21)]
    safes = {
        "Common": {"Rewards": [line("coin", 30, 0.6), line("crystal", 2, 0.5), line("scroll_weapon", 1, 0.5),
                               line("exp", 3, 0.8)]},
        "Uncommon": {"Rewards": [line("coin", 50, 0.7), line("crystal", 3, 0.6), line("scroll_weapon", 2, 0.6),
                                 line("cowboy_weapon", 1, 0.25), line("heal", 1, 0.4)]},
        "Rare": {"Rewards": [line("coin", 80, 0.8), line("crystal", 5, 0.7), line("scroll_weapon", 3, 0.7),
                             line("cowboy_weapon", 1, 0.6), line("heal", 1, 0.5), line("extra_shoot", 1, 0.5)]},
    }
    write("rewards.json", {"CompletedRewardLevelData": completed, "FailedRewardLevelData": failed,
                           "SafeRewards": safes})


# ---------------------------------------------------------------- blocks and tasks
def blocks():
    icons, colours = make_field_templates.ICONS, make_field_templates.COLOURS
    write("blocks.json", {"AllBlocksData": {"Icons": ["block_" + n for n in icons], "Backgrounds": colours,
                                            "Prefabs": ["Block_%d" % (i + 1) for i in range(9)]}})
    write("tasks.json", {"Tasks": [
        {"Id": 0, "TaskType": "GetMoney", "PointId": 0, "IsCameraMovingToPoint": False,
         "IsArrowNavigationNeeded": False, "cameraType": 0, "TaskDescriptionText": "Earn 200 coins",
         "GoalValue": 200, "HasTaskDependency": False, "Reward": 20},
        {"Id": 1, "TaskType": "GetMoney", "PointId": 0, "IsCameraMovingToPoint": False,
         "IsArrowNavigationNeeded": False, "cameraType": 0, "TaskDescriptionText": "Earn 500 coins",
         "GoalValue": 500, "HasTaskDependency": True, "Reward": 40, "DependencyTask": 0},
        {"Id": 2, "TaskType": "GetMoney", "PointId": 0, "IsCameraMovingToPoint": False,
         "IsArrowNavigationNeeded": False, "cameraType": 0, "TaskDescriptionText": "Earn 1,000 coins",
         "GoalValue": 1000, "HasTaskDependency": True, "Reward": 75, "DependencyTask": 1}]})


def main():
    os.makedirs(OUT, exist_ok=True)
    balance()
    audio()
    stats()
    items()
    gear()
    static()
    worlds()
    upgrades()
    meta_upgrades()
    characters()
    rewards()
    blocks()
    print("tables written to", OUT)
    return 0


if __name__ == "__main__":
    sys.exit(main())
