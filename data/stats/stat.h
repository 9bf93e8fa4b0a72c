#pragma once
// Stats: a base value, ordered flat and percentage modifiers, a current value and a maximum.
#include <vector>

#include "data/enums.h"
#include "data/shared/serializable_dictionary.h"

namespace Client::ECS::CurrentGame::Player {

// Marker of whatever added a modifier (gear records implement it).
class IStatModifierSource {
public:
    virtual ~IStatModifierSource() = default;
};

// One change to a stat. For the two percentage kinds `Value` is a fraction (0.1 = 10 %).
// Modifiers are values: removing one takes out the first modifier equal to it (same amount, kind,
// order and source), which has the same effect as removing that very object.
struct StatModifier {
    float Value = 0.0f;
    StatModifierType Type = StatModifierType::Flat;
    int Order = 0;
    // Who added it; not saved, may be empty.
    const IStatModifierSource* Source = nullptr;

    friend bool operator==(const StatModifier&, const StatModifier&) = default;
};

class Stat {
public:
    float Value = 0.0f;
    float BaseValue = 0.0f;
    float ValueAfterMetaUpgrades = 0.0f;
    float MaxValue = 0.0f;

    Stat() = default;
    explicit Stat(float baseValue)
        : Value(baseValue), BaseValue(baseValue), ValueAfterMetaUpgrades(baseValue), MaxValue(baseValue) {}

    // Appends, re-sorts by Order (modifiers of equal Order keep the order they were added in),
    // recomputes Value from BaseValue and raises MaxValue when Value went above it.
    void AddModifier(const StatModifier& mod);
    // Removes the first equal modifier and recomputes Value; MaxValue is kept. Value is recomputed
    // even when no modifier matched. Returns whether one was removed.
    bool RemoveModifier(const StatModifier& mod);
    // Value, BaseValue and MaxValue become newValue; the modifiers stay.
    void SetAllValues(float newValue);
    float GetPercent(float percent) const { return MaxValue * percent; }
    float GetInPercent() const { return Value / MaxValue; }
    void ResetToBase() { Value = MaxValue; }
    void SaveThisMetaModifier() { ValueAfterMetaUpgrades = Value; }
    // Removes the last modifier added by the source (only that one) and recomputes Value.
    void RemoveAllModifiersFromSource(const IStatModifierSource* source);
    // BaseValue with the modifiers applied: flat and multiplying ones in list order, the sum of
    // the adding percentages once at the end. Throws std::out_of_range for an unknown kind.
    float CalculateFinalValue() const;
    static int CompareModifiersOrder(const StatModifier& a, const StatModifier& b);

    const std::vector<StatModifier>& Modifiers() const { return _modifiers; }

private:
    std::vector<StatModifier> _modifiers;
};

}  // namespace Client::ECS::CurrentGame::Player

namespace Assets::Scripts::ECS::_Features::Stats {

// ECS component: every stat of a character, block or safe.
struct Stats {
    Client::SerializableDictionary<Client::Data::StatType, Client::ECS::CurrentGame::Player::Stat> Value;
};

}  // namespace Assets::Scripts::ECS::_Features::Stats
