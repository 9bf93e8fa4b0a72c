#pragma once
// Despawns scene objects whose despawn timer has run out. It runs right after the timer group,
// so the object goes in the same frame in which its timer ran out.
#include "core/factory/prefab_factory.h"
#include "core/timers/timer.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"

// Asks for the entity to be despawned when its Timer<DespawnTimer> runs out; always set together
// with that timer.
struct DespawnAtTimerRequest {};

namespace Client {

class DespawnAtTimerSystem final : public engine::ecs::System {
public:
    void Run() override {
        for (auto e : *_timerFilter) _prefabFactory->Despawn(e);
    }

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<engine::ecs::World> _world{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::FilterRef<engine::ecs::Inc<DespawnAtTimerRequest, TimerDoneEvent<DespawnTimer>>>
        _timerFilter{this};
};

}  // namespace Client
