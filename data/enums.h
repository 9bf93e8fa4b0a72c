#pragma once
// Enumerations of the game data. The save file and the tables store their integer values.

namespace Client::Data {

enum class StatType {
    MaxHp = 0, Defence = 1, Attack = 2, CritDamage = 3, CritChance = 4, Evasion = 5, DamageReduction = 6,
    LifeSteal = 7, Ricochets = 8, AdditionalTurnChance = 9, BonusBullet = 10, Poison = 11, StunChance = 12,
    Rage = 13
};

// Shares names with StatType for 0..8 but is numbered differently (LifeSteal is 6 here).
enum class UpgradeType {
    MaxHp = 0, Defence = 1, Attack = 2, CritDamage = 3, CritChance = 4, Evasion = 5, LifeSteal = 6,
    AdditionalTurnChance = 7, Ricochets = 8, DropBulletsAmount = 9, FreeMaxHp = 10, FreeEvasion = 11,
    FreeAttack = 12, DamageForTheNextBattle = 13, Heal25 = 14, Heal50 = 15, Heal100 = 16, BulletOnHit = 17,
    Fury = 18, Rage = 19, StartBullets = 20, BonusBullet = 21, Poison = 22, Stun = 23
};

enum class Rarity { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4, Mythical = 5 };

enum class EquipmentType { Weapon = 0, Ring = 1, Gloves = 2, Hat = 3, Body = 4, Boots = 5 };

enum class SetType { Cowboy = 0, Frost = 1, Vampire = 2, Dead = 3, Lava = 4 };

enum class ItemType {
    Safe = 0, Coin = 1, Exp = 2, Heal = 3, OneMoreTurn = 4, Equip = 5, Key = 6, Crystal = 7, Scroll = 8,
    ExtraShoot = 9
};

enum class EnemyType { Melee = 0, Range = 1, BossMelee = 2, BossRange = 3 };

enum class Difficulty { Easy = 1, Medium = 2, Hard = 3, VeryHard = 4 };

// The values are the animation names themselves.
enum class AttackAnimationNameType { attack_axe = 0, attack_gun = 1, attack_knife = 2 };

enum class TaskType { GetMoney = 0 };

enum class GrowthType { Linear = 0, Exponential = 1, Logarithmic = 2, Custom = 3 };

enum class StatModifierType { Flat = 0, PercentMultiplication = 1, PercentAddition = 2 };

enum class TutorialStep {
    CollectBullets = 0, HowToShoot = 1, GoToHeroMetaUpgradeScreen = 2, GoToBuyPanelHeroMetaUpgrade = 3,
    BuyHeroMetaUpgrade = 4, GoToBackMainMenuScreen = 5
};

}  // namespace Client::Data

// The data enumerations are used unqualified across the game's namespaces.
namespace Client {
using namespace Client::Data;
}
namespace Data {
using namespace Client::Data;
}
