/*
 * Turns active spawn points into entities, once per point. WorkedOutMarker carries the progress:
 * the filter excludes it, so a point is visited until it has spawned or been given up as broken.
 */
#include "core/movement/spawn_point_system.h"

#include "engine/core/log.h"

namespace Client {

void SpawnPointSystem::Run() {
    // An injected world takes precedence over the system's own.
    engine::ecs::World& world = _world ? *_world : GetWorld();
    for (auto e : *_filter) {
        auto* link = world.TryGet<GameObjectProvider>(e);
        engine::GameObject* pointObject = link ? link->Value.Get() : nullptr;
        engine::Transform* point = world.Get<SpawnPointProvider>(e).Value.Get();
        if (!pointObject || !point) {
            // Broken content: reported once, and the point is given up.
            engine::Log::Error(engine::Str(
                "Spawn point: entity ", e.Index, pointObject ? " ('" + pointObject->Path() + "')" : "",
                " lacks ", pointObject ? "its SpawnPointProvider transform" : "a GameObjectProvider",
                "; it spawns nothing"));
            world.Add<WorkedOutMarker>(e);
            continue;
        }
        if (!pointObject->ActiveInHierarchy()) continue;  // tried again every frame
        // A copy, so that data.Id can still be read after Spawn without relying on component
        // storage staying in place.
        const SpawnPointDataProvider data = world.Get<SpawnPointDataProvider>(e);
        engine::ecs::Entity spawned = _prefabFactory->Spawn(data.Prefab.Id, point->Position(),
                                                            point->Rotation(), &pointObject->GetTransform());
        // Links the new entity back to its point.
        world.Add<SpawnData>(spawned, SpawnData{data.Id, e, &pointObject->GetTransform()});
        world.Add<WorkedOutMarker>(e);
    }
}

}  // namespace Client
