#pragma once
// Events of the blocks' hits that the battle's feedback systems also read.
#include "engine/ecs/entity.h"

namespace Client::ECS::CurrentGame::Mining {

// Raised on a new entity when a block is destroyed.
struct HittedEvent {
    engine::ecs::Entity HitterEntity;
};
// One-run event on a block that was hit.
struct HitEvent {};

}  // namespace Client::ECS::CurrentGame::Mining
