#pragma once
// Requests of the enemy loot that the turn engine raises.

namespace Client {

// On a new entity, held by a Timer<DelayTimer>: collect the battle's dropped bullets.
struct GetEnemyLootRequest {};

}  // namespace Client
