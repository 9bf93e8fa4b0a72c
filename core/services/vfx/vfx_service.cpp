/*
 * Spawns effects through the prefab factory and, except in the variant without a timer, puts a
 * despawn request and a countdown on the new entity in the same call. The service keeps no list of
 * its effects: the timer system counts down, and the despawn system then removes the entity.
 */
#include "core/services/vfx/vfx_service.h"

#include "core/bridge/providers.h"
#include "core/timers/despawn_at_timer_system.h"
#include "core/timers/timer.h"
#include "data/shared/shared_data.h"
#include "data/static/balance_data.h"
#include "engine/core/log.h"

namespace Client {

VfxService::VfxService(Data::Core::SharedData& data, Factories::PrefabFactory& prefabFactory,
                       engine::ecs::World& world)
    : _data(data), _prefabFactory(prefabFactory), _world(world) {}

engine::ecs::Entity VfxService::CreateVFX(std::string_view prefab, engine::Vector3 position,
                                          engine::Quaternion rotation, engine::Transform* parent) {
    engine::ecs::Entity entity = _prefabFactory.Spawn(prefab, position, rotation, parent);
    AddDespawnTimer(entity);
    return entity;
}

engine::ecs::Entity VfxService::CreateUpgradeVFX(std::string_view prefab, engine::Vector3 position,
                                                 engine::Quaternion rotation, const engine::AssetId& texture,
                                                 engine::Transform* parent) {
    engine::ecs::Entity entity = _prefabFactory.Spawn(prefab, position, rotation, parent);
    if (auto* view = _world.TryGet<UpgradeVfxViewProvider>(entity)) {
        // The setter is optional: while none is set, the effect keeps its texture and nothing is
        // logged.
        if (_setMainTexture) _setMainTexture(view->VfxMaterial, texture);
    } else {
        engine::Log::Error(
            engine::Str("VfxService: the upgrade effect '", prefab, "' has no UpgradeVfxViewProvider"));
    }
    // Reached without a view too, so an effect that logged the error above still goes away in
    // time.
    AddDespawnTimer(entity);
    return entity;
}

engine::ecs::Entity VfxService::CreateVFXWithoutDespawnTimer(std::string_view prefab,
                                                             engine::Vector3 position,
                                                             engine::Quaternion rotation,
                                                             engine::Transform* parent) {
    return _prefabFactory.Spawn(prefab, position, rotation, parent);
}

void VfxService::AddDespawnTimer(engine::ecs::Entity entity) {
    // DespawnAtTimerSystem matches only entities that carry this request as well as the timer's
    // done event, so the timer alone would not make it despawn the effect.
    _world.Add<DespawnAtTimerRequest>(entity);
    _world.Add<Timer<DespawnTimer>>(entity, {_data.BalanceData->DespawnVfxTime});
}

}  // namespace Client
