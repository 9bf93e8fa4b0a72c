#pragma once
// Shared helpers: short number texts, the colour-to-hex rule of rich texts, shuffles, random
// rarities, direction angles, the data folder and a few colours.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "data/enums.h"
#include "data/shared/serializable_dictionary.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace Client::DevTools::MyTools {

// Every value of an enumeration, in declaration order (for FillDefaultValues).
template <class E>
struct EnumValueList;

class Utility {
public:
    // Small animator operations (data/utility/utility_animation.h).
    class Animation;

    static inline const engine::Color enabledColor{1, 1, 1, 1};
    static inline const engine::Color disabledColor{0, 0, 0, 0};
    static inline const engine::Color halfAlpha{1, 1, 1, 0.5f};
    static inline const engine::Color exploredAlpha{1, 1, 1, 0.75f};
    static inline const engine::Color zeroAlpha{1, 1, 1, 0};
    static inline const engine::Color critColor{1, 0, 0, 1};
    static inline const engine::Color poisonColor{0.5f, 0.1f, 0.5f, 1};
    static inline const engine::Color critColorAlpha{1, 0, 0, 0};
    static inline const std::string SaveDataPathName = "SaveData";
    // Entry i is the suffix of a value divided i times by 1000.
    static inline const std::array<const char*, 23> shortNotation{
        "",  "k", "M", "B", "T",  "Qa", "Qi", "Sx", "Sp", "Oc", "No", "Dc",
        "U", "D", "a", "j", "aa", "jj", "!",  "!!", "ss", "dd", "nn"};

    // A number as short text: from maxValue on, divided by 1000 until it rounds below minValue,
    // with the suffix of the number of divisions. The formats are "N<decimals>" (grouped digits);
    // with autoFormat the decimals follow the digits before the point (1: 2, 2: 1, 3 to 5: 0,
    // more: 2). Empty past the suffix table and for a non-finite number. The game always calls
    // it with the default arguments.
    static std::string Format(double target, const std::string& lowDecimalFormat = "N0", int maxValue = 1000,
                              int minValue = 1000, bool isIgnoreLowDecWhenLessThanMinValue = false,
                              bool autoFormat = true);
    // The invariant "N<decimals>" text: "-1,234.56". Halves round away from zero; a result that
    // rounds to zero has no sign. Empty for a non-finite number.
    static std::string FormatNumber(double value, int decimals);
    // The invariant text of a float as the game's number patterns write it, without grouping:
    // "{0}" when decimals is below 0, the shortest text that reads back as the same float ("3",
    // "2.5", "0.1"); "{0:0.0}" with decimals 1 (and so on), halves away from zero as in
    // FormatNumber ("2.0", "0.3"). "NaN", "Infinity" and "-Infinity" for the non-finite values.
    static std::string FormatFloat(float value, int decimals = -1);

    // "#RRGGBB"; alpha is ignored.
    static std::string ToRGBHex(engine::Color c);
    // f limited to [0, 1], times 255, truncated.
    static std::uint8_t ToByte(float f);

    // A shuffled copy (every order equally likely); the source is not changed.
    template <class T>
    static std::vector<T> GetShuffleList(const std::vector<T>& ts) {
        std::vector<T> copy = ts;
        Shuffle(copy);
        return copy;
    }
    // The same shuffle in place.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int i = 1; i < count; ++i) {
            const int j = engine::Random::Range(i - 1, count);
            std::swap(list[static_cast<std::size_t>(i - 1)], list[static_cast<std::size_t>(j)]);
        }
    }
    // Backward in-place shuffle.
    template <class T>
    static void ShuffleArray(std::span<T> array) {
        for (int i = static_cast<int>(array.size()) - 1; i > 0; --i) {
            const int j = engine::Random::Range(0, i + 1);
            std::swap(array[static_cast<std::size_t>(i)], array[static_cast<std::size_t>(j)]);
        }
    }

    // Common 0.7, Uncommon 0.1, Rare 0.1, Epic 0.05, Legendary 0.03, Mythical 0.02.
    static Rarity GetRandomRarity();
    // Common 0.8, Uncommon 0.15, Rare 0.05.
    static Rarity GetRandomSafe();

    // atan2(y, x) in degrees.
    static float GetAngleByDirection(engine::Vector3 direction);
    // The rotation about z by that angle.
    static engine::Quaternion GetQuaternionByDirection(engine::Vector3 direction);
    // 1 - |a . b| < acceptableRange.
    static bool ApproximatelyQuaternions(engine::Quaternion a, engine::Quaternion b, float acceptableRange);
    // The number of the highest layer in the mask (its only layer for a single-layer mask); -1 for
    // an empty mask.
    static int ToLayer(int mask);
    // The persistent data folder joined with SaveDataPathName; computed on each call.
    static std::string GetDataPath();

    // The value of the first run of decimal digits; 0 when there is none (saturates when too big).
    static int GetNumberFromString(const std::string& s);
    // For seconds + 1: "H:" when that exceeds an hour, then "MM:SS".
    static std::string ConvertToTime(float seconds);
    // Cut (not rounded) to that many decimals.
    static double Truncate2(double value, int digits);
    // Rounded (halves to even) to its first `digits` significant digits when it has more integer
    // digits than that; unchanged otherwise.
    static double RoundToX(double num, int digits);
    // Fib(1) = Fib(2) = 1; 0 for n <= 0.
    static long long Fib(int n);
    // 1 x 2 x ... x x; 1 for x <= 0.
    static long long Fac(int x);

    // A new map with every value of the enumeration mapped to a default value.
    template <class TKey, class TValue>
    static Client::SerializableDictionary<TKey, TValue> FillDefaultValues() {
        Client::SerializableDictionary<TKey, TValue> map;
        for (TKey key : EnumValueList<TKey>::Values) map.Set(key, TValue{});
        return map;
    }
};

template <>
struct EnumValueList<StatType> {
    static constexpr std::array Values{StatType::MaxHp,           StatType::Defence,
                                       StatType::Attack,          StatType::CritDamage,
                                       StatType::CritChance,      StatType::Evasion,
                                       StatType::DamageReduction, StatType::LifeSteal,
                                       StatType::Ricochets,       StatType::AdditionalTurnChance,
                                       StatType::BonusBullet,     StatType::Poison,
                                       StatType::StunChance,      StatType::Rage};
};
template <>
struct EnumValueList<Rarity> {
    static constexpr std::array Values{Rarity::Common, Rarity::Uncommon,  Rarity::Rare,
                                       Rarity::Epic,   Rarity::Legendary, Rarity::Mythical};
};
template <>
struct EnumValueList<EquipmentType> {
    static constexpr std::array Values{EquipmentType::Weapon, EquipmentType::Ring, EquipmentType::Gloves,
                                       EquipmentType::Hat,    EquipmentType::Body, EquipmentType::Boots};
};
template <>
struct EnumValueList<SetType> {
    static constexpr std::array Values{SetType::Cowboy, SetType::Frost, SetType::Vampire, SetType::Dead,
                                       SetType::Lava};
};
template <>
struct EnumValueList<TutorialStep> {
    static constexpr std::array Values{TutorialStep::CollectBullets,
                                       TutorialStep::HowToShoot,
                                       TutorialStep::GoToHeroMetaUpgradeScreen,
                                       TutorialStep::GoToBuyPanelHeroMetaUpgrade,
                                       TutorialStep::BuyHeroMetaUpgrade,
                                       TutorialStep::GoToBackMainMenuScreen};
};
template <>
struct EnumValueList<EnemyType> {
    static constexpr std::array Values{EnemyType::Melee, EnemyType::Range, EnemyType::BossMelee,
                                       EnemyType::BossRange};
};
template <>
struct EnumValueList<Difficulty> {
    static constexpr std::array Values{Difficulty::Easy, Difficulty::Medium, Difficulty::Hard,
                                       Difficulty::VeryHard};
};

template <>
struct EnumValueList<UpgradeType> {
    static constexpr std::array Values{UpgradeType::MaxHp,        UpgradeType::Defence,
                                       UpgradeType::Attack,       UpgradeType::CritDamage,
                                       UpgradeType::CritChance,   UpgradeType::Evasion,
                                       UpgradeType::LifeSteal,    UpgradeType::AdditionalTurnChance,
                                       UpgradeType::Ricochets,    UpgradeType::DropBulletsAmount,
                                       UpgradeType::FreeMaxHp,    UpgradeType::FreeEvasion,
                                       UpgradeType::FreeAttack,   UpgradeType::DamageForTheNextBattle,
                                       UpgradeType::Heal25,       UpgradeType::Heal50,
                                       UpgradeType::Heal100,      UpgradeType::BulletOnHit,
                                       UpgradeType::Fury,         UpgradeType::Rage,
                                       UpgradeType::StartBullets, UpgradeType::BonusBullet,
                                       UpgradeType::Poison,       UpgradeType::Stun};
};
template <>
struct EnumValueList<ItemType> {
    static constexpr std::array Values{
        ItemType::Safe,  ItemType::Coin, ItemType::Exp,     ItemType::Heal,   ItemType::OneMoreTurn,
        ItemType::Equip, ItemType::Key,  ItemType::Crystal, ItemType::Scroll, ItemType::ExtraShoot};
};

}  // namespace Client::DevTools::MyTools
