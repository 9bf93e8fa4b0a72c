#pragma once
// Components of the damage pipeline that other features raise or read.
#include "core/game/character_life_components.h"
#include "engine/ecs/entity.h"

namespace Client {

// A hit on the entity that carries it. A character takes its damage from the hitter's stats and
// ignores Damage; a block loses Damage health.
struct HitRequest {
    engine::ecs::Entity HitterEntity;
    float Damage = 0.0f;
};
// One-run event on a character that lost health to a hit.
struct DamageEvent {
    float Value = 0.0f;
    engine::ecs::Entity DamagerEntity;
    bool IsThisCrit = false;
};
// Heal the character that carries it.
struct HealRequest {
    float Value = 0.0f;
};
// Refresh the character's health and armour display.
struct UpdateCharacterCanvasRequest {};
// The character was stunned by a hit.
struct StunEffect {};
// The character is poisoned: every start of its turn costs it Damage health, down to 1.
struct PoisonEffect {
    float Damage = 0.0f;
};
// A hit on the character was dodged; nothing reads it.
struct MissEvent {};
// A damaging hit would shake the character away from Source; no registered system takes it.
struct PushRequest {
    engine::ecs::Entity Source;
    float Force = 0.0f;
};
// On a floating damage number: what its text shows.
struct DamageWorldUiData {
    float DamageValue = 0.0f;
    bool IsThisCrit = false;
    bool IsThisPoison = false;
};

}  // namespace Client
