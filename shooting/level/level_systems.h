#pragma once
// The shooting level's life cycle: the view spawned at the world's shooting point, the start,
// the rounds (one drum each, one more per extra shot), the end with its reward share and upgrade
// draw, the hand-back to the battle once everything that fell past the exit is counted, and the
// despawn of everything the level placed.
//
// A world torn down in the middle of a level takes the view with it; every request of the level
// that finds no view afterwards is deleted without acting, so nothing of a gone level reaches
// the main menu or the next level.
#include "battle/world/world_components.h"
#include "core/bridge/providers.h"
#include "core/factory/prefab_factory.h"
#include "core/factory/shared_components.h"
#include "core/game/game_screens_port.h"
#include "core/services/debug/debug_service.h"
#include "core/timers/timer.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"
#include "shooting/level/level_requests.h"
#include "shooting/loot/loot_components.h"

namespace Client {

// Update 11c: spawns the level view at the first current world's ShootingLevelPoint.
class SpawnShootingLevelSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;
    // Plays the last level again: its shooting-level index back, then the spawn. Nothing calls it.
    void RestartLevel();

private:
    // Steps 1 and 2 of a spawn; false, with a warning, when no current world is there.
    bool SpawnView();

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::FilterRef<engine::ecs::Inc<SpawnShootingLevelRequest>> _requestFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::WorldProvider, CurrentWorldTag>> _worldFilter{this};
};

// Update 70: starts the level one frame after its requests, once the view is spawned.
class StartShootingLevelSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    void StartLevel(const ::ShootingViewProvider& view);

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debugService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<StartShootingLevelRequest>> _requestFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ShootingViewProvider>> _viewFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ShootingTrajectoryProvider>> _trajectoryFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ParallaxProvider>> _parallaxFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<CurrentWorldTag>> _worldFilter{this};
};

// Update 84: at the projectile out after which none is in hand or in flight, the next round
// (an extra shot left) or the end of the level. Acts only while shooting.
class CompleteShootingLevelSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    void StartNextRound();
    void EndLevel();
    void StoreRewardPercent();
    void ResetSpeedUp();

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debugService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ShootingViewProvider>> _viewFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ShootingTrajectoryProvider>> _trajectoryFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<ProjectileOutEvent>> _outFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<ShootingLevelTransitionRequest>> _transitionFilter{this};
    bool _exitWhilePaused = false;
};

// Update 85: the hand-back, at least 1 s after the end and once no pickup or collection text is
// left: the battle camera, the upgrade screen, the display and the counters of a finished level.
class CompleteShootingLevelTransitionSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    // Counts the wait past the delay; at its bound every pickup left is collected where it is.
    void WaitForPickups(engine::ecs::Entity request);
    void HandBack();
    void ShowWaveDisplay();

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debugService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<ShootingLevelTransitionRequest>,
                           engine::ecs::Exc<Timer<DelayTimer>>>
        _requestFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<WorldUiCurrencyTag>> _worldUiCurrencyFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<ECS::CurrentGame::Mining::LootTag>> _lootFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ParallaxProvider>> _parallaxFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ShootingViewProvider>> _viewFilter{this};
};

// Update 86: despawns the view and everything of the level, in the same frame as the hand-back.
class DespawnShootingLevelSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    void DespawnLevel();
    void DespawnEvery(engine::ecs::Filter& filter);

    template <class T>
    using Of = engine::ecs::FilterRef<engine::ecs::Inc<T>>;

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    Of<DespawnShootingLevelRequest> _requestFilter{this};
    Of<::ShootingLevelProvider> _shootingLineFilter{this};
    Of<::MultiGateProvider> _gateFilter{this};
    Of<::ShootingViewProvider> _viewFilter{this};
    Of<ECS::CurrentGame::Mining::LootTag> _lootFilter{this};
    Of<::ProjectileProvider> _projectileFilter{this};
    Of<::ShootingLevelExitProvider> _exitFilter{this};
    Of<::BlockProvider> _blockFilter{this};
    Of<::HealProvider> _healFilter{this};
    Of<::OneMoreTurnProvider> _oneMoreTurnFilter{this};
    Of<PremadeFieldRootMarker> _premadeFieldFilter{this};
};

// Update 87: loads the first projectile of the next round.
class StartNextShootingLevelRoundSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::FilterRef<engine::ecs::Inc<StartNextShootingLevelRoundRequest>> _requestFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ShootingTrajectoryProvider>> _trajectoryFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ShootingViewProvider>> _viewFilter{this};
};

// Update 88: a level that was not played (no projectile in hand) hands back at once and the
// hero's turn begins.
class ReturnFromShootingLevelSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::FilterRef<engine::ecs::Inc<ReturnFromShootingLevelRequest>> _requestFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ShootingViewProvider>> _viewFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ParallaxProvider>> _parallaxFilter{this};
};

}  // namespace Client
