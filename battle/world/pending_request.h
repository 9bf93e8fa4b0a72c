#pragma once
// Game-wide battle requests are raised on new entities that also carry FromThisWorldMarker: a
// teardown then removes a request that is still pending (held by a timer, or frozen while the
// game is paused), so none acts after its world is gone. Their consumers destroy the whole
// entity, so no marker-only entity is left behind. The screens' spawn, restart and despawn
// requests carry no marker: they must outlive the world they replace.
#include <utility>

#include "core/factory/from_this_world_marker.h"
#include "engine/ecs/world.h"

namespace Client {

template <class T>
engine::ecs::Entity RaiseWorldRequest(engine::ecs::World& world, T request = {}) {
    const engine::ecs::Entity e = world.NewEntity();
    world.Add<T>(e, std::move(request));
    world.Add<ECS::CurrentGame::Level::FromThisWorldMarker>(e);
    return e;
}

}  // namespace Client
