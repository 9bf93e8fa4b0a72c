#pragma once
// The bullet pickups that dead (and, with BulletOnHit, hit) enemies drop.

namespace Client {

// A bullet pickup lying in the battle.
struct EnemyLootTag {};
// On a new entity, held by a Timer<DelayTimer>: collect every pickup; the turn engine raises it
// once every enemy is dead.
struct GetEnemyLootRequest {};
// A pickup arrived at the bullet counter (or none was there): is any left?
struct CheckAllEnemyLootGotRequest {};

}  // namespace Client
