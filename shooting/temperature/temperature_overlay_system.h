#pragma once
// The developer overlay of the temperatures: once a second its nine labels show the terms of the
// game temperature in battle and of the shooting-level temperature while shooting. One timer
// chain runs for the life of the scene; in other states the labels keep their last texts.
#include "core/game/game_screens_port.h"
#include "core/timers/timer.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"

namespace Client {

// Update 106, the last: initialise starts the chain, each run that ends a second writes the
// labels of the current state and starts the next second.
class UpdateGameTemperatureSystem final : public engine::ecs::System {
public:
    // Seconds between two refreshes of the labels.
    static constexpr float RefreshTime = 1.0f;

    void Init() override;
    void Run() override;

private:
    void WriteBattleTerms();
    void WriteShootingTerms();
    // The timer lives on an entity of its own outside the world, so a world teardown keeps it.
    void StartTimer();

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::FilterRef<engine::ecs::Inc<TimerDoneEvent<UpdateGameTemperatureTimer>>> _filter{this};
};

}  // namespace Client
