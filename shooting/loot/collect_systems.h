#pragma once
// Collection past the exit: a pickup that falls below the exit is collected once and despawned
// half a second later. A coin adds to the level's money, shown once per second as one "+" text
// at the level-money display; an item gives its reward at once and rises as a "+" text with its
// name. The level's hand-back waits until every pickup and text is gone.
#include "core/factory/prefab_factory.h"
#include "core/game/game_screens_port.h"
#include "core/services/audio/audio_service.h"
#include "core/services/vfx/world_text_service.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"
#include "engine/routine/routine.h"
#include "shooting/loot/loot_components.h"
#include "shooting/projectiles/projectile_components.h"

namespace Client {

// Update 73: collects the coins past the exit; its initialise starts the routine that shows what
// was collected once per second of scaled time, for the life of the scene.
class GetDropCoinsSystem final : public engine::ecs::System {
public:
    void Init() override;
    void Run() override;
    void Destroy() override;

    // One step of the display routine: the "+" text of the money collected since the last step.
    void ShowCollectedCoins();

private:
    engine::Routine DisplayRoutine();

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<WorldTextService> _worldTextService{this};
    engine::ecs::Inject<AudioService> _audioService{this};
    // The entry object's routine runner (ICoroutineRunner).
    engine::ecs::Inject<engine::IRoutineRunner> _coroutineRunner{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ShootingLevelExitProvider>> _exitFilter{this};
    engine::ecs::FilterRef<
        engine::ecs::Inc<ECS::CurrentGame::Mining::LootTag, ECS::CurrentGame::Mining::CoinTag>,
        engine::ecs::Exc<OutMarker>>
        _coinFilter{this};
    engine::RoutineHandle _routine;
};

// Update 74: collects the item pickups past the exit, each with its reward by item type (one unit
// per pickup).
class GetDropItemsSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    void Reward(const ECS::CurrentGame::Mining::RewardItemDataComponent& item);

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<WorldTextService> _worldTextService{this};
    engine::ecs::Inject<AudioService> _audioService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ShootingLevelExitProvider>> _exitFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<ECS::CurrentGame::Mining::LootTag>,
                           engine::ecs::Exc<ECS::CurrentGame::Mining::CoinTag, OutMarker>>
        _itemFilter{this};
};

}  // namespace Client
