#pragma once
// Death takes a dead character out of the battle: its body hidden, its turn handed on, the
// experience of a dead enemy asked for, the death effect, and its object despawned later.
#include "battle/damage/damage_components.h"
#include "core/services/debug/debug_service.h"
#include "core/services/vfx/vfx_service.h"
#include "core/timers/timer.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"

namespace Client {

// Update position 50.
class DeathSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    void TakeOutOfTheBattle(engine::ecs::Entity dead);

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debug{this};
    engine::ecs::Inject<VfxService> _vfxService{this};
    // Nothing in the game adds the timer, so every death is taken.
    engine::ecs::FilterRef<engine::ecs::Inc<DeathEvent>, engine::ecs::Exc<Timer<DeadDespawnTimer>>> _filter{
        this};
};

}  // namespace Client
