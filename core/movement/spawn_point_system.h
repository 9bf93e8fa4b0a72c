#pragma once
// Spawn points: scene objects that spawn their template once, as soon as they are active.
#include "core/bridge/providers.h"
#include "core/factory/prefab_factory.h"
#include "engine/ecs/system.h"

namespace Client {

// Put on an entity spawned by a spawn point.
struct SpawnData {
    int Id = 0;                            // the spawn point's Id
    engine::ecs::Entity SpawnEntity;       // the spawn point's entity
    engine::Ref<engine::Transform> Point;  // the spawn point object's transform
};

// Marks a spawn point that has spawned.
struct WorkedOutMarker {};

// For each spawn point not yet worked out whose object is active in the hierarchy: spawns its
// template at the point's position and rotation, with the point's own object as parent, hands
// the point's data on to the new entity and marks the point as worked out.
class SpawnPointSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<SpawnPointProvider, SpawnPointDataProvider>,
                           engine::ecs::Exc<WorkedOutMarker>>
        _filter{this};
    engine::ecs::Inject<engine::ecs::World> _world{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
};

}  // namespace Client
