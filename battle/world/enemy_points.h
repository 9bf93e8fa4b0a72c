#pragma once
// The enemy points of a battle section, made at a world's build and at every section swap of
// the ride.
#include "core/bridge/providers.h"
#include "engine/ecs/world.h"

namespace Client {

// One EnemyPoint entity per position of the section: the main positions with Order 0, 1, 2, ...
// in list order, then the additional ranged positions with Order -1, -2, ... in list order and
// AdditionalEnemyPointMarker. Every point carries FromThisWorldMarker, so the teardown takes it.
void CreateEnemyPoints(engine::ecs::World& world, const BattlePositionsProvider& positions);

}  // namespace Client
