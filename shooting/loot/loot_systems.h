#pragma once
// What breaks in the field drops pickups that fall under gravity: a plain block one coin per
// level, an opened safe the rolls of its rarity's reward table, a bonus its item pickup. Every
// dropped coin's money reaches the world's earnings at the drop, collected or not.
#include "core/bridge/providers.h"
#include "core/factory/prefab_factory.h"
#include "core/game/game_screens_port.h"
#include "core/services/audio/audio_service.h"
#include "core/services/debug/debug_service.h"
#include "core/services/vfx/vfx_service.h"
#include "core/services/vibration/vibration_service.h"
#include "core/timers/timer.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"
#include "shooting/loot/loot_components.h"

namespace engine {
class Rigidbody2D;
}

namespace Client {

// The fall impulse of block coins and item pickups: the (x, y) of the pickup's position plus
// k × u, u a random point of the unit circle with both coordinates made non-negative, k drawn in
// [1, 4]. The position term pushes a pickup low in the world downward.
engine::Vector2 FallImpulse(engine::Vector3 position);

// Rewrites a safe's reward lines in place before they are rolled, for the rest of the run: a
// gear line takes the first gear of a new shuffle of the item database that may drop in the
// player's event world (or keeps its item) and a new rarity; a scroll line takes a scroll drawn
// from ScrollsItemData.
void RewriteSafeRewards(Data::Equip::RewardData& rewards, const Data::StaticData& tables, int eventWorldIdx);

// Update 75: spawns the item pickup of each DropItemRequest, one run after it was raised.
class DropItemSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    void Drop(const DropItemRequest& request);

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::FilterRef<engine::ecs::Inc<DropItemRequest>> _requestFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ShootingViewProvider>> _viewFilter{this};
};

// Update 98: a broken plain block drops one coin per level (its shifted level).
class BlockLootSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<VibrationService> _vibrationService{this};
    engine::ecs::Inject<AudioService> _audioService{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debugService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::BlockProvider, TimerDoneEvent<DisableTimer>>,
                           engine::ecs::Exc<::ModifiedBlockTagProvider>>
        _filter{this};
};

// Update 99: a broken safe opens, stays in the field, and rolls every line of its table.
class SafeLootSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    void Open(engine::ecs::Entity safe);
    void RollLine(const Data::Equip::RewardItemData& line, engine::Vector3 at);

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<VibrationService> _vibrationService{this};
    engine::ecs::Inject<AudioService> _audioService{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debugService{this};
    engine::ecs::Inject<VfxService> _vfxService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::BlockProvider, ::SafeProvider, TimerDoneEvent<DisableTimer>>>
        _filter{this};
};

}  // namespace Client
