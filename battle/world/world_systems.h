#pragma once
// The world life cycle: a world is spawned for the current world index, built (hero, background
// layers, battle view, first sections and enemy points, fresh start or resume), started (ride-in
// and the first wave and battle), and torn down with every entity made for it.
#include "battle/world/world_components.h"
#include "core/bridge/providers.h"
#include "core/factory/from_this_world_marker.h"
#include "core/factory/prefab_factory.h"
#include "core/factory/shared_components.h"
#include "core/game/game_screens_port.h"
#include "core/services/audio/audio_service.h"
#include "core/services/debug/debug_service.h"
#include "core/timers/timer.h"
#include "core/unregistered/shared_requests.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"

namespace Client {

// Update position 9: tears the current world down. A world spawn or restart raised with the
// teardown waits 0.5 s, so the old world is gone before the new one comes.
class DespawnWorldSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    void TearDown();

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debug{this};
    engine::ecs::FilterRef<engine::ecs::Inc<DespawnWorldRequest>> _requests{this};
    engine::ecs::FilterRef<engine::ecs::Inc<WorldProvider, CurrentWorldTag>> _currentWorlds{this};
    engine::ecs::FilterRef<engine::ecs::Inc<ECS::CurrentGame::Level::FromThisWorldMarker>> _worldEntities{
        this};
    engine::ecs::FilterRef<engine::ecs::Inc<RestartWorldRequest>> _restarts{this};
    engine::ecs::FilterRef<engine::ecs::Inc<SpawnWorldRequest>> _spawns{this};
};

// Update position 11b: spawns the world object of the current world index (a restart: of the
// last world spawned) and makes it the parent of every later spawn.
class SpawnWorldSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    void BuildWorld();

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debug{this};
    engine::ecs::FilterRef<engine::ecs::Inc<SpawnWorldRequest>, engine::ecs::Exc<Timer<DelayTimer>>> _spawns{
        this};
    engine::ecs::FilterRef<engine::ecs::Inc<RestartWorldRequest>, engine::ecs::Exc<Timer<DelayTimer>>>
        _restarts{this};
};

// Update position 15: builds a spawned world once no battle view of an older world is left.
class InitWorldSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    void StartOrResumeProgress();
    // The spawns and the enemy points; false, with one error logged, on broken content.
    bool SpawnWorldPieces(const WorldProvider& points);

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<AudioService> _audioService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<WorldProvider, CurrentWorldTag>, engine::ecs::Exc<InitedMarker>>
        _worlds{this};
    engine::ecs::FilterRef<engine::ecs::Inc<BattleViewProvider>> _battleViews{this};
};

// Update position 16: the built world starts: the hero mounts, the first wave and battle are
// requested and the game screen opens. A request waits while no built world exists.
class StartWorldSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::FilterRef<engine::ecs::Inc<StartWorldRequest>, engine::ecs::Exc<Timer<DelayTimer>>>
        _requests{this};
    engine::ecs::FilterRef<engine::ecs::Inc<WorldProvider, InitedMarker, CurrentWorldTag>> _builtWorlds{this};
    engine::ecs::FilterRef<engine::ecs::Inc<HeroTagProvider>> _heroes{this};
};

// Update position 17: the horse sounds of the world start.
class StartWorldSoundSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<AudioService> _audioService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<StartWorldSoundRequest>, engine::ecs::Exc<Timer<DelayTimer>>>
        _requests{this};
};

}  // namespace Client
