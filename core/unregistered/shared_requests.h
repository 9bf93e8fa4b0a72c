#pragma once
// Requests of the game-state and world features that the debug start-up raises.
#include "core/state/game_state.h"

namespace Client {
// Spawn the world of the current world index.
struct SpawnWorldRequest {};
}  // namespace Client
