#pragma once
// Requests, events and markers of waves, battles and the enemies placed in them.
#include <string>

#include "engine/ecs/entity.h"

namespace Client {

// Experience granted when this enemy dies.
struct ExpByDeath {
    int Value = 0;
};
// The name of the enemy's attack animation.
struct AnimationAttackName {
    std::string Value;
};
// The enemy's attack kind.
struct MeleeAttackMarker {};
struct RangeAttackMarker {};
// The enemy point the enemy stands on.
struct MyCurrentPoint {
    engine::ecs::Entity Value;
};
// On an enemy point: an enemy stands on it.
struct IsBusyMarker {};

}  // namespace Client
