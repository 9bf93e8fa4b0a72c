#pragma once
// A character's death as the whole game sees it: the battle raises and marks it, the game-over
// system and the character states read it.
#include "engine/ecs/entity.h"

namespace Client {

// One-run event: a character died.
struct DeathEvent {
    engine::ecs::Entity Dead;
};
// A dead character; every test for a living character excludes it.
struct DeadState {};

}  // namespace Client
