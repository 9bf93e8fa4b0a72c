#pragma once
// Developer systems of the shooting level: replaying levels endlessly or on request, a losing
// test for blocks that came down past the gun, and a start straight into a level. The start-up
// registers none of them; a developer build would place them in the update group beside the
// live level systems. Their quirks are kept: the losing test repeats every frame while its
// request lives and raises one request per block, the replay on request keeps its request, and
// the line mover moves nothing.
#include "battle/world/world_components.h"
#include "core/bridge/providers.h"
#include "core/factory/prefab_factory.h"
#include "core/factory/shared_components.h"
#include "core/game/game_screens_port.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"
#include "shooting/debug/debug_components.h"
#include "shooting/level/level_requests.h"
#include "shooting/loot/loot_components.h"

namespace Client {

// What every one of them is given.
class ShootingDebugSystem : public engine::ecs::System {
protected:
    // A new level: projectiles for a long replay, then both requests of a level.
    void StartDebugLevel();

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
};

// A block lower than the shooting view ends the level as one not played.
class CheckDefeatByBlockSystem final : public ShootingDebugSystem {
public:
    void Run() override;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<CheckDefeatByShootingLineRequest>> _requestFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ShootingViewProvider>> _viewFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::BlockProvider>> _blockFilter{this};
};

// Endless replay: once the last projectile is out and none is in hand, the level goes and a new
// one starts with BalanceData.DebugProjectilesAmount projectiles.
class DebugCompleteShootingLevelSystem final : public ShootingDebugSystem {
public:
    void Run() override;

private:
    void DespawnEvery(engine::ecs::Filter& filter);

    template <class T>
    using Of = engine::ecs::FilterRef<engine::ecs::Inc<T>>;

    Of<::ShootingViewProvider> _viewFilter{this};
    Of<ProjectileOutEvent> _outFilter{this};
    Of<::ShootingLevelProvider> _shootingLineFilter{this};
    Of<::MultiGateProvider> _gateFilter{this};
    Of<::ProjectileProvider> _projectileFilter{this};
    Of<::ShootingLevelExitProvider> _exitFilter{this};
    Of<ECS::CurrentGame::Mining::LootTag> _lootFilter{this};
};

// Replay on request: a view marked EmptyMarker is replaced by a new level at every
// ReturnFromShootingLevelRequest, which it leaves in place.
class ShootingDebugReturnFromShootingLevelSystem final : public ShootingDebugSystem {
public:
    void Run() override;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<ReturnFromShootingLevelRequest>> _requestFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ShootingViewProvider, EmptyMarker>> _viewFilter{this};
};

// Takes MoveShootingLineRequest away and does nothing else.
class MoveShootingLineSystem final : public ShootingDebugSystem {
public:
    void Run() override;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<MoveShootingLineRequest>> _requestFilter{this};
};

// Starts each new current world straight in a shooting level, once.
class InitShootingDebugWorldSystem final : public ShootingDebugSystem {
public:
    void Run() override;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<::WorldProvider, CurrentWorldTag>, engine::ecs::Exc<InitedMarker>>
        _worldFilter{this};
};

}  // namespace Client
