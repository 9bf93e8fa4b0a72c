#pragma once
// Requests, tags and points of the world life cycle that other features raise or read.
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Client {

// The world object that is spawned now.
struct CurrentWorldTag {};
// Tear the current world down with every entity that carries FromThisWorldMarker.
struct DespawnWorldRequest {};
// Spawn the last world again.
struct RestartWorldRequest {};
// Restart the current wave.
struct RestartBattleWaveRequest {};
// Start the built world: the hero rides in and the first wave and battle begin.
struct StartWorldRequest {};
// The horse sounds of a world start, held back by Timer<DelayTimer>.
struct StartWorldSoundRequest {};

// One position of the current battle section where an enemy can stand. Order is the index in
// the section's main positions, or -1 - k for the k-th additional position.
struct EnemyPoint {
    engine::Ref<engine::Transform> Point;
    bool IsBusy = false;  // written false, never read
    int Order = 0;
};
// The point was made from the section's additional ranged positions.
struct AdditionalEnemyPointMarker {};

}  // namespace Client
