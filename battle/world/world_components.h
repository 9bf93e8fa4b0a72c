#pragma once
// Requests and tags of the world life cycle that the screens raise or read.

namespace Client {

// The world object that is spawned now.
struct CurrentWorldTag {};
// Tear the current world down with every entity that carries FromThisWorldMarker.
struct DespawnWorldRequest {};
// Spawn the last world again.
struct RestartWorldRequest {};
// Restart the current wave.
struct RestartBattleWaveRequest {};

}  // namespace Client
