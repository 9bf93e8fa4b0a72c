#pragma once
// Stats: a base value, ordered flat and percentage modifiers, a current value and a maximum.
#include <vector>

#include "data/enums.h"
#include "data/shared/serializable_dictionary.h"
#include "data/stats/stat_modifier.h"

namespace Client::ECS::CurrentGame::Player {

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
