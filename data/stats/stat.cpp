/*
 * Keeps a stat's Value in step with its BaseValue and its sorted modifier list. Adding or removing
 * a modifier recalculates from BaseValue instead of undoing a single change, so rounding errors do
 * not pile up in Value.
 */
#include "data/stats/stat.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Client::ECS::CurrentGame::Player {

void Stat::AddModifier(const StatModifier& mod) {
    _modifiers.push_back(mod);
    // Stability matters because flat and multiplying modifiers do not commute: from 10, flat 5
    // then +100 % gives 30, the other way round 25.
    std::stable_sort(_modifiers.begin(), _modifiers.end(), [](const StatModifier& a, const StatModifier& b) {
        return CompareModifiersOrder(a, b) < 0;
    });
    Value = CalculateFinalValue();
    if (Value > MaxValue) MaxValue = Value;
}

bool Stat::RemoveModifier(const StatModifier& mod) {
    auto it = std::find(_modifiers.begin(), _modifiers.end(), mod);
    const bool found = it != _modifiers.end();
    if (found) _modifiers.erase(it);
    Value = CalculateFinalValue();
    return found;
}

void Stat::SetAllValues(float newValue) {
    Value = newValue;
    BaseValue = newValue;
    MaxValue = newValue;
}

void Stat::RemoveAllModifiersFromSource(const IStatModifierSource* source) {
    for (auto i = _modifiers.size(); i-- > 0;) {
        if (_modifiers[i].Source == source) {
            _modifiers.erase(_modifiers.begin() + static_cast<std::ptrdiff_t>(i));
            Value = CalculateFinalValue();
            return;
        }
    }
}

// Example: base 100, flat 10, multiplying 0.5, adding 0.1 and 0.2 give (100 + 10) * 1.5 * 1.3 =
// 214.5.
float Stat::CalculateFinalValue() const {
    float value = BaseValue;
    float percentSum = 0.0f;
    for (const StatModifier& mod : _modifiers) {
        switch (mod.Type) {
            case StatModifierType::Flat:
                value += mod.Value;
                break;
            case StatModifierType::PercentMultiplication:
                value *= 1.0f + mod.Value;
                break;
            case StatModifierType::PercentAddition:
                percentSum += mod.Value;
                break;
            default:
                throw std::out_of_range("Stat modifier type out of range: " +
                                        std::to_string(static_cast<int>(mod.Type)));
        }
    }
    return value * (1.0f + percentSum);
}

int Stat::CompareModifiersOrder(const StatModifier& a, const StatModifier& b) {
    // Compares rather than subtracts, since the difference of two far-apart orders could overflow
    // int.
    if (a.Order < b.Order) return -1;
    if (a.Order > b.Order) return 1;
    return 0;
}

}  // namespace Client::ECS::CurrentGame::Player
