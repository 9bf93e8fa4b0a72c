#pragma once
// The hero at a world's start (in-run upgrades cleared, stats built, the ride into the first
// battle, the first turn) and the ride between two battles: the won battle's section slides out
// while the run section slides in, the next battle starts halfway with a new section riding in,
// the hero lands, and a shooting level or the hero's next turn follows.
#include "battle/waves/wave_components.h"
#include "battle/world/world_components.h"
#include "core/bridge/providers.h"
#include "core/factory/prefab_factory.h"
#include "core/factory/shared_components.h"
#include "core/game/game_screens_port.h"
#include "core/services/audio/audio_service.h"
#include "core/services/debug/debug_service.h"
#include "core/timers/timer.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"

namespace Client {

// Update position 26: the hero's set-up, once per world, when the 1 s of the world start is over.
class InitHeroSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::FilterRef<engine::ecs::Inc<HeroTagProvider, TimerDoneEvent<DelayTimer>>,
                           engine::ecs::Exc<InitedMarker, Timer<HeroStartWorldTimer>>>
        _heroes{this};
    engine::ecs::FilterRef<engine::ecs::Inc<BattleViewProvider>> _battleViews{this};
    engine::ecs::FilterRef<engine::ecs::Inc<ParallaxProvider>> _layers{this};
    engine::ecs::FilterRef<engine::ecs::Inc<WorldProvider, CurrentWorldTag>> _worlds{this};
};

// Update position 27: the ride-in is over; the hero idles and its first turn follows.
class CompleteInitHeroSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::FilterRef<engine::ecs::Inc<HeroTagProvider, TimerDoneEvent<HeroStartWorldTimer>>,
                           engine::ecs::Exc<InitedMarker>>
        _heroes{this};
    engine::ecs::FilterRef<engine::ecs::Inc<BattleViewProvider>> _battleViews{this};
    engine::ecs::FilterRef<engine::ecs::Inc<ParallaxProvider>> _layers{this};
};

// Update position 62: the ride to the next battle starts.
class HeroMoveToTheNextBattleFirstStepSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<AudioService> _audioService{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debug{this};
    engine::ecs::FilterRef<engine::ecs::Inc<HeroMoveToTheNextBattleRequest>> _requests{this};
    engine::ecs::FilterRef<engine::ecs::Inc<BattleViewProvider>> _battleViews{this};
    engine::ecs::FilterRef<engine::ecs::Inc<HeroTagProvider>> _heroes{this};
    engine::ecs::FilterRef<engine::ecs::Inc<ParallaxProvider>> _layers{this};
};

// Update position 63, 1.5 s into the ride: the next battle starts on a new battle section.
class HeroMoveToTheNextBattleSecondStepSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debug{this};
    engine::ecs::FilterRef<engine::ecs::Inc<BattleViewProvider, TimerDoneEvent<ReloadingTimer>>> _battleViews{
        this};
    engine::ecs::FilterRef<engine::ecs::Inc<BattlePositionsProvider>> _sections{this};
    engine::ecs::FilterRef<engine::ecs::Inc<EnemyPoint>> _points{this};
};

// Update position 64, 3 s into the ride: the hero lands and the run section is replaced.
class HeroMoveCompleteSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<AudioService> _audioService{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debug{this};
    engine::ecs::FilterRef<engine::ecs::Inc<BattleViewProvider, TimerDoneEvent<StartTaskTimer>>> _battleViews{
        this};
    engine::ecs::FilterRef<engine::ecs::Inc<HeroTagProvider>> _heroes{this};
    engine::ecs::FilterRef<engine::ecs::Inc<ParallaxProvider>> _layers{this};
};

// Whether a shooting level comes before the battle the hero has just ridden to: at the first
// battle of every wave after the first, before the boss battle, and for a battle index left past
// its wave's end.
bool IsShootingLevelDue(const Data::Core::SharedData& data);

// Update position 66, 1 s after the landing: a shooting level, or the hero's next turn.
class StartNextBattleOrShootingLevelSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::FilterRef<engine::ecs::Inc<BattleViewProvider, TimerDoneEvent<DelayTimer>>> _battleViews{
        this};
    engine::ecs::FilterRef<engine::ecs::Inc<HeroTagProvider>> _heroes{this};
};

}  // namespace Client
