#pragma once
// Requests of the game-state and world features that the debug start-up raises.
#include "data/runtime/game_state_type.h"

struct SetGameStateRequest {
    Client::Data::GameStateType NewGameStateType = Client::Data::GameStateType::None;
};

namespace Client {
struct SpawnWorldRequest {};
}  // namespace Client
