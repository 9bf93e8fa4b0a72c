#pragma once
// The field's objects: their set-up (plain blocks, dynamite, safes and the two bonuses, each
// bonus kept with its chance), their hits and the hit feedback, the removal of broken plain
// blocks and the blast of broken dynamite. The loot of what breaks is in shooting/loot.
#include "battle/damage/damage_components.h"
#include "core/bridge/providers.h"
#include "core/factory/prefab_factory.h"
#include "core/factory/shared_components.h"
#include "core/game/game_screens_port.h"
#include "core/services/audio/audio_service.h"
#include "core/services/camera/camera_service.h"
#include "core/services/vfx/vfx_service.h"
#include "core/services/vibration/vibration_service.h"
#include "core/timers/timer.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"
#include "shooting/blocks/block_components.h"

namespace Client {

// The block's health label: "{0}" of the health.
void ShowBlockHealth(const ::BlockProvider& block, float health);
// The explosion's damage to a block at distance d of a dynamite of level L: d ÷ R × 2L with
// R = radius × L, so it grows with the distance; none beyond R (a negative result).
float DynamiteDamage(float distance, float explosionRadius, int level);

// Update 89: every object with BlockProvider and no InitedMarker takes its authored level as its
// level and health; plain blocks are then set up, bonus blocks finish with their own set-up.
class InitBlockSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::BlockProvider>, engine::ecs::Exc<InitedMarker>> _blockFilter{
        this};
};

// Updates 90, 92 and 93: a bonus object of the kind stays in the field with its SpawnChance.
template <class Provider>
class InitBonusChanceSystem : public engine::ecs::System {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::FilterRef<engine::ecs::Inc<Provider>, engine::ecs::Exc<InitedMarker>> _filter{this};
};
class InitDynamiteSystem final : public InitBonusChanceSystem<::DynamiteProvider> {};
class InitHealBonusSystem final : public InitBonusChanceSystem<::HealProvider> {};
class InitOneMoreTurnBonusSystem final : public InitBonusChanceSystem<::OneMoreTurnProvider> {};

// Update 91: a safe stays four times out of five, with a drawn rarity, its health and its closed
// sprite. A pooled safe comes back closed and numbered.
class InitSafeSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::SafeProvider>, engine::ecs::Exc<InitedMarker>> _filter{this};
};

// Update 94: a hit on a plain block, dynamite or safe takes its damage off the health; at 0 the
// collider goes off and the 0.05 s disable timer starts (again, for a block already at 0).
class HitBlockSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<AudioService> _audioService{this};
    engine::ecs::Inject<VibrationService> _vibrationService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::BlockProvider, HitRequest>,
                           engine::ecs::Exc<ECS::CurrentGame::Mining::HitEvent>>
        _filter{this};
};

// Update 95: a projectile through a heal bonus: one more heal, a heal pickup, the bonus gone.
class HitHealBonusSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<AudioService> _audioService{this};
    engine::ecs::Inject<VibrationService> _vibrationService{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<VfxService> _vfxService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::HealProvider, HitRequest>,
                           engine::ecs::Exc<ECS::CurrentGame::Mining::HitEvent>>
        _filter{this};
};

// Update 96: a projectile through an extra-shot bonus: one more round, its pickup, the bonus gone.
class HitOneMoreTurnSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<AudioService> _audioService{this};
    engine::ecs::Inject<VibrationService> _vibrationService{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<VfxService> _vfxService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::OneMoreTurnProvider, HitRequest>,
                           engine::ecs::Exc<ECS::CurrentGame::Mining::HitEvent>>
        _filter{this};
};

// Update 97: the feel of a hit: a short punch of the block's view, the effect of a break, a soft
// vibration and the hit sound.
class HitBlockFeelingSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<VibrationService> _vibrationService{this};
    engine::ecs::Inject<AudioService> _audioService{this};
    engine::ecs::Inject<CameraService> _cameraService{this};
    engine::ecs::Inject<VfxService> _vfxService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::BlockProvider, ECS::CurrentGame::Mining::HitEvent>> _filter{
        this};
};

// Update 100: a broken plain block goes, in the run its coins dropped.
class DestroyBlockSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<VibrationService> _vibrationService{this};
    engine::ecs::Inject<AudioService> _audioService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::BlockProvider, TimerDoneEvent<DisableTimer>>,
                           engine::ecs::Exc<::ModifiedBlockTagProvider>>
        _filter{this};
};

// Update 101: a broken dynamite hits every plain block within its radius (the hits land in the
// next run) and goes. Safes, bonuses and other dynamite are not hit.
class DynamiteSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    void Explode(engine::ecs::Entity dynamite);

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<VibrationService> _vibrationService{this};
    engine::ecs::Inject<AudioService> _audioService{this};
    engine::ecs::Inject<VfxService> _vfxService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::DynamiteProvider, TimerDoneEvent<DisableTimer>>> _filter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::BlockProvider>, engine::ecs::Exc<::ModifiedBlockTagProvider>>
        _blockFilter{this};
};

}  // namespace Client
