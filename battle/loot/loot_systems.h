#pragma once
// Enemy loot: bullet pickups jump out of killed (and hit) enemies and lie on the ground until the
// battle is over; then they fly one after another to the bullet counter, each arrival adding a
// projectile, and when none is left the battle completes.
#include "battle/damage/damage_components.h"
#include "battle/loot/loot_components.h"
#include "core/bridge/providers.h"
#include "core/factory/prefab_factory.h"
#include "core/game/game_screens_port.h"
#include "core/services/audio/audio_service.h"
#include "core/services/camera/camera_service.h"
#include "core/services/debug/debug_service.h"
#include "core/services/vibration/vibration_service.h"
#include "core/timers/timer.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"

namespace Client {

// Update position 39, before the hit is resolved: with BulletOnHit every hit enemy drops one.
class DropBulletAtHitEnemyLootSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<AudioService> _audioService{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debug{this};
    engine::ecs::FilterRef<engine::ecs::Inc<EnemyTagProvider, HitRequest>> _hitEnemies{this};
};

// Update position 51, after the deaths: a killed enemy drops 1 + DropBulletsAmount pickups.
class DropEnemyLootSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<AudioService> _audioService{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debug{this};
    engine::ecs::FilterRef<engine::ecs::Inc<DeathEvent>> _deaths{this};
};

// Update position 52: the pickups fly to the bullet counter, 0.2 s apart.
class GetEnemyLootSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    // The counter's position as the flights aim at it.
    engine::Vector3 FlightTarget() const;
    void Fly(engine::ecs::Entity pickup, int index, engine::Vector3 target);
    void Arrive();

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<AudioService> _audioService{this};
    engine::ecs::Inject<VibrationService> _vibration{this};
    engine::ecs::Inject<CameraService> _camera{this};
    engine::ecs::FilterRef<engine::ecs::Inc<GetEnemyLootRequest>, engine::ecs::Exc<Timer<DelayTimer>>>
        _requests{this};
    engine::ecs::FilterRef<engine::ecs::Inc<EnemyLootTag>> _pickups{this};
};

// Update position 53: once no pickup is left, the battle completes 1 s later.
class AllEnemyLootGotSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debug{this};
    engine::ecs::FilterRef<engine::ecs::Inc<CheckAllEnemyLootGotRequest>> _checks{this};
    engine::ecs::FilterRef<engine::ecs::Inc<EnemyLootTag>> _pickups{this};
};

}  // namespace Client
