#pragma once
// A flying projectile's contacts and its way out of the field. Contacts come from the scene
// bridge after each physics step and are handled in the next fixed run: a bounce off anything
// solid is kept from going flat, and what was touched gets its hit; a bonus trigger is passed
// through. Once per frame the field box counts out every projectile that has left it.
#include "core/bridge/contact_providers.h"
#include "core/bridge/providers.h"
#include "core/factory/prefab_factory.h"
#include "core/factory/shared_components.h"
#include "core/game/game_screens_port.h"
#include "core/services/audio/audio_service.h"
#include "core/services/debug/debug_service.h"
#include "core/services/vfx/vfx_service.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"
#include "shooting/projectiles/projectile_components.h"

namespace Client {

// A velocity with |y| below 1 becomes one of the same speed 30 degrees below the horizontal,
// to the side it went (straight down counts as to the right); others stay as they are.
engine::Vector2 FlatBounceCorrection(engine::Vector2 velocity);

// The two contact systems of the fixed group: what they are given, and their contact event.
template <class ContactEvent>
class ProjectileContactSystem : public engine::ecs::System {
protected:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<VfxService> _vfxService{this};
    engine::ecs::Inject<AudioService> _audioService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<ContactEvent>> _filter{this};
};

// Fixed 1: a projectile touched something solid.
class ProjectileHitSystem final : public ProjectileContactSystem<::OnCollisionEnterEvent> {
public:
    void Run() override;
};

// Fixed 2: a projectile entered a trigger (a bonus block); its flight is left alone.
class ProjectileEnterInBonusSystem final : public ProjectileContactSystem<::OnTriggerEnterEvent> {
public:
    void Run() override;
};

// Update 72: the field is the box |x - exit.x| <= 5, exit.y <= y <= -exit.y; a flying projectile
// outside it is counted out once, raises ProjectileOutEvent and is despawned 0.2 s later.
class ProjectileLeaveShootingLevelDistanceSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    void CountOut(engine::ecs::Entity projectile);

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debugService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ShootingLevelExitProvider>> _exitFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ProjectileProvider, InitedMarker>, engine::ecs::Exc<OutMarker>>
        _projectileFilter{this};
};

}  // namespace Client
