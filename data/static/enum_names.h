/*
 * Ties enumeration values to text through one list of (value, name) pairs per enumeration, and
 * makes each conversion by scanning that list. A macro writes the lists as specialisations of a
 * template that is otherwise only declared, and a concept limits the functions to enumerations
 * that have one. A value left out of its list prints as a number, cannot be read by name or by
 * number, and is passed over by code that walks EnumValues. A new enumerator therefore needs an
 * entry here too.
 */
#pragma once
// Names of the data enumerations, for content files, error messages and screens.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/enums.h"

namespace Client::Data {

// Has no general body, so an enumeration without a list fails the NamedEnum constraint at compile
// time and does not turn into an empty list at run time.
template <class E>
struct EnumNames;  // specialised below: a list of (value, name)

// Variadic because the preprocessor splits arguments at commas even inside braces; __VA_ARGS__
// joins them again into one initialiser. The list is a function-local static: it is built on the
// first call, and the language guarantees a single build even when several threads get there
// together. Its views do not own their text, so the names must be string literals.
#define GAME_ENUM_NAMES(E, ...)                                                         \
    template <>                                                                         \
    struct EnumNames<E> {                                                               \
        static const std::vector<std::pair<E, std::string_view>>& List() {              \
            static const std::vector<std::pair<E, std::string_view>> list{__VA_ARGS__}; \
            return list;                                                                \
        }                                                                               \
    };

// Content is matched against these strings, so changing one changes what the files must say.
// Values and names must each be unique within a list, since a lookup stops at the first match.
GAME_ENUM_NAMES(StatType, {StatType::MaxHp, "MaxHp"}, {StatType::Defence, "Defence"},
                {StatType::Attack, "Attack"}, {StatType::CritDamage, "CritDamage"},
                {StatType::CritChance, "CritChance"}, {StatType::Evasion, "Evasion"},
                {StatType::DamageReduction, "DamageReduction"}, {StatType::LifeSteal, "LifeSteal"},
                {StatType::Ricochets, "Ricochets"}, {StatType::AdditionalTurnChance, "AdditionalTurnChance"},
                {StatType::BonusBullet, "BonusBullet"}, {StatType::Poison, "Poison"},
                {StatType::StunChance, "StunChance"}, {StatType::Rage, "Rage"})
GAME_ENUM_NAMES(UpgradeType, {UpgradeType::MaxHp, "MaxHp"}, {UpgradeType::Defence, "Defence"},
                {UpgradeType::Attack, "Attack"}, {UpgradeType::CritDamage, "CritDamage"},
                {UpgradeType::CritChance, "CritChance"}, {UpgradeType::Evasion, "Evasion"},
                {UpgradeType::LifeSteal, "LifeSteal"},
                {UpgradeType::AdditionalTurnChance, "AdditionalTurnChance"},
                {UpgradeType::Ricochets, "Ricochets"}, {UpgradeType::DropBulletsAmount, "DropBulletsAmount"},
                {UpgradeType::FreeMaxHp, "FreeMaxHp"}, {UpgradeType::FreeEvasion, "FreeEvasion"},
                {UpgradeType::FreeAttack, "FreeAttack"},
                {UpgradeType::DamageForTheNextBattle, "DamageForTheNextBattle"},
                {UpgradeType::Heal25, "Heal25"}, {UpgradeType::Heal50, "Heal50"},
                {UpgradeType::Heal100, "Heal100"}, {UpgradeType::BulletOnHit, "BulletOnHit"},
                {UpgradeType::Fury, "Fury"}, {UpgradeType::Rage, "Rage"},
                {UpgradeType::StartBullets, "StartBullets"}, {UpgradeType::BonusBullet, "BonusBullet"},
                {UpgradeType::Poison, "Poison"}, {UpgradeType::Stun, "Stun"})
GAME_ENUM_NAMES(Rarity, {Rarity::Common, "Common"}, {Rarity::Uncommon, "Uncommon"}, {Rarity::Rare, "Rare"},
                {Rarity::Epic, "Epic"}, {Rarity::Legendary, "Legendary"}, {Rarity::Mythical, "Mythical"})
GAME_ENUM_NAMES(EquipmentType, {EquipmentType::Weapon, "Weapon"}, {EquipmentType::Ring, "Ring"},
                {EquipmentType::Gloves, "Gloves"}, {EquipmentType::Hat, "Hat"}, {EquipmentType::Body, "Body"},
                {EquipmentType::Boots, "Boots"})
GAME_ENUM_NAMES(SetType, {SetType::Cowboy, "Cowboy"}, {SetType::Frost, "Frost"},
                {SetType::Vampire, "Vampire"}, {SetType::Dead, "Dead"}, {SetType::Lava, "Lava"})
GAME_ENUM_NAMES(ItemType, {ItemType::Safe, "Safe"}, {ItemType::Coin, "Coin"}, {ItemType::Exp, "Exp"},
                {ItemType::Heal, "Heal"}, {ItemType::OneMoreTurn, "OneMoreTurn"}, {ItemType::Equip, "Equip"},
                {ItemType::Key, "Key"}, {ItemType::Crystal, "Crystal"}, {ItemType::Scroll, "Scroll"},
                {ItemType::ExtraShoot, "ExtraShoot"})
GAME_ENUM_NAMES(EnemyType, {EnemyType::Melee, "Melee"}, {EnemyType::Range, "Range"},
                {EnemyType::BossMelee, "BossMelee"}, {EnemyType::BossRange, "BossRange"})
GAME_ENUM_NAMES(Difficulty, {Difficulty::Easy, "Easy"}, {Difficulty::Medium, "Medium"},
                {Difficulty::Hard, "Hard"}, {Difficulty::VeryHard, "VeryHard"})
GAME_ENUM_NAMES(AttackAnimationNameType, {AttackAnimationNameType::attack_axe, "attack_axe"},
                {AttackAnimationNameType::attack_gun, "attack_gun"},
                {AttackAnimationNameType::attack_knife, "attack_knife"})
GAME_ENUM_NAMES(TaskType, {TaskType::GetMoney, "GetMoney"})
GAME_ENUM_NAMES(GrowthType, {GrowthType::Linear, "Linear"}, {GrowthType::Exponential, "Exponential"},
                {GrowthType::Logarithmic, "Logarithmic"}, {GrowthType::Custom, "Custom"})
GAME_ENUM_NAMES(StatModifierType, {StatModifierType::Flat, "Flat"},
                {StatModifierType::PercentMultiplication, "PercentMultiplication"},
                {StatModifierType::PercentAddition, "PercentAddition"})
GAME_ENUM_NAMES(TutorialStep, {TutorialStep::CollectBullets, "CollectBullets"},
                {TutorialStep::HowToShoot, "HowToShoot"},
                {TutorialStep::GoToHeroMetaUpgradeScreen, "GoToHeroMetaUpgradeScreen"},
                {TutorialStep::GoToBuyPanelHeroMetaUpgrade, "GoToBuyPanelHeroMetaUpgrade"},
                {TutorialStep::BuyHeroMetaUpgrade, "BuyHeroMetaUpgrade"},
                {TutorialStep::GoToBackMainMenuScreen, "GoToBackMainMenuScreen"})

#undef GAME_ENUM_NAMES

template <class E>
concept NamedEnum = requires {
    EnumNames<E>::List();
};

// The name of a value, or its number when the value has no name.
template <NamedEnum E>
std::string EnumToString(E value) {
    for (const auto& [v, name] : EnumNames<E>::List())
        if (v == value) return std::string(name);
    // The cast is needed because to_string takes numbers and a scoped enumeration does not convert
    // by itself. An unlisted value 99 gives "99".
    return std::to_string(static_cast<long long>(value));
}

// The match is exact, including case: for StatType "MaxHp" gives a value, while "maxhp" gives
// nullopt. The number that EnumToString prints for an unlisted value is not read back here.
template <NamedEnum E>
std::optional<E> EnumFromString(std::string_view name) {
    for (const auto& [v, n] : EnumNames<E>::List())
        if (n == name) return v;
    return std::nullopt;
}

// Looks the number up and does not cast it, so a number outside the list gives nullopt and never
// an unknown enumeration value. The comparison is made in long long, so a large number is not cut
// down to one that happens to match.
template <NamedEnum E>
std::optional<E> EnumFromInt(long long number) {
    for (const auto& [v, n] : EnumNames<E>::List())
        if (static_cast<long long>(v) == number) return v;
    return std::nullopt;
}

// Every value of the enumeration in declaration order.
template <NamedEnum E>
std::vector<E> EnumValues() {
    // The order is that of the list, so the list entries must follow the enumerators for the
    // result to do so. Each call builds a new vector.
    std::vector<E> values;
    for (const auto& [v, n] : EnumNames<E>::List()) values.push_back(v);
    return values;
}

// Comma-separated names, for error messages.
template <NamedEnum E>
std::string EnumNameList() {
    std::string text;
    for (const auto& [v, n] : EnumNames<E>::List()) {
        // The separator goes before each name but the first, when the text is still empty. SetType
        // gives "Cowboy, Frost, Vampire, Dead, Lava".
        if (!text.empty()) text += ", ";
        text += n;
    }
    return text;
}

}  // namespace Client::Data
