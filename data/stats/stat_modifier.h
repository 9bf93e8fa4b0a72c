#pragma once
// A flat or percentage change to a stat, and the marker of whatever added it.
#include "data/enums.h"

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

}  // namespace Client::ECS::CurrentGame::Player
