#pragma once
// The scene pieces that an entity's providers link it to: null when the entity has no such
// provider or the piece is gone.
#include "core/bridge/providers.h"
#include "engine/ecs/world.h"
#include "engine/physics/rigidbody_2d.h"

namespace Client {

inline engine::GameObject* ObjectOf(engine::ecs::World& world, engine::ecs::Entity e) {
    auto* link = world.TryGet<::GameObjectProvider>(e);
    return link ? link->Value.Get() : nullptr;
}

inline engine::Rigidbody2D* BodyOf(engine::ecs::World& world, engine::ecs::Entity e) {
    auto* link = world.TryGet<::RigidbodyProvider>(e);
    return link ? link->Value.Get() : nullptr;
}

}  // namespace Client
