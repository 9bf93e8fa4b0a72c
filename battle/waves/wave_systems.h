#pragma once
// Waves and battles: the wave and battle indices of the saved record move here. A wave starts
// or advances, a battle starts, and a won battle is counted and sends the game on to the next
// battle, the next wave or, after the boss battle, world completion.
#include "battle/waves/wave_components.h"
#include "battle/world/world_components.h"
#include "core/game/game_screens_port.h"
#include "core/services/debug/debug_service.h"
#include "core/timers/timer.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"

namespace Client {

// Update position 24.
class InitBattleWaveSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debug{this};
    engine::ecs::FilterRef<engine::ecs::Inc<InitBattleWaveRequest>> _requests{this};
    engine::ecs::FilterRef<engine::ecs::Inc<RestartBattleWaveRequest>> _restarts{this};
};

// Update position 25.
class InitBattleSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;
    // The battle of the last battle start again; nothing calls it.
    void RestartBattle();

private:
    void StartBattle();

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::FilterRef<engine::ecs::Inc<InitBattleRequest>> _requests{this};
};

// Update position 59: a won battle, 1 s after its last pickup is gone.
class BattleCompleteSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    void RemoveBattleUpgrades();

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debug{this};
    engine::ecs::FilterRef<engine::ecs::Inc<BattleCompleteRequest>, engine::ecs::Exc<Timer<DelayTimer>>>
        _requests{this};
};

// Update position 60: the last battle of a wave was won.
class BattleWaveCompleteSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debug{this};
    engine::ecs::FilterRef<engine::ecs::Inc<BattleWaveCompleteEvent>> _events{this};
};

}  // namespace Client
