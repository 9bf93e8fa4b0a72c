#pragma once
// The stat types that designer records carry.
#if __has_include("data/stats/stat_modifier.h") && __has_include("data/stats/stat.h")
#include "data/stats/stat.h"
#include "data/stats/stat_modifier.h"
#else
#include "data/enums.h"
namespace Client::ECS::CurrentGame::Player {
class IStatModifierSource {
public:
    virtual ~IStatModifierSource() = default;
};
struct StatModifier {
    float Value = 0.0f;
    StatModifierType Type = StatModifierType::Flat;
    int Order = 0;
    IStatModifierSource* Source = nullptr;
};
struct Stat {
    Stat() = default;
    explicit Stat(float baseValue) : Value(baseValue), BaseValue(baseValue), ValueAfterMetaUpgrades(baseValue), MaxValue(baseValue) {}
    float Value = 0.0f;
    float BaseValue = 0.0f;
    float ValueAfterMetaUpgrades = 0.0f;
    float MaxValue = 0.0f;
};
}  // namespace Client::ECS::CurrentGame::Player
#endif

namespace Client::Data {
using StatModifier = Client::ECS::CurrentGame::Player::StatModifier;
using Stat = Client::ECS::CurrentGame::Player::Stat;
using IStatModifierSource = Client::ECS::CurrentGame::Player::IStatModifierSource;
}  // namespace Client::Data
