#pragma once
// Requests, events and markers of waves, battles and the enemies placed in them.
#include <string>

#include "engine/ecs/entity.h"

namespace Client {

// Start a wave; with IncrementRequest on the same entity, advance to the next wave.
struct InitBattleWaveRequest {};
// Companion of InitBattleWaveRequest (advance) and of InitBattleRequest (removed without effect).
struct IncrementRequest {};
// Start the battle of PlayerData.BattleIdx.
struct InitBattleRequest {};
// Create the battle's enemies on the enemy points.
struct InitEnemiesRequest {};
// A battle is won; held back 1 s by Timer<DelayTimer>.
struct BattleCompleteRequest {};
// One-run event: the last battle of a wave is won.
struct BattleWaveCompleteEvent {};
// Start the ride to the next battle.
struct HeroMoveToTheNextBattleRequest {};

// Experience granted when this enemy dies.
struct ExpByDeath {
    int Value = 0;
};
// The enemy record's bullet template; written, never read.
struct BulletPrefabLink {
    std::string Value;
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
