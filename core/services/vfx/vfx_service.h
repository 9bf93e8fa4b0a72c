#pragma once
// Places effect templates (particles and the like) and despawns them after the designers' time.
#include <functional>
#include <string_view>

#include "core/factory/prefab_factory.h"
#include "engine/ecs/world.h"
#include "engine/scene/type_registry.h"

namespace Client::Data::Core {
class SharedData;
}

namespace Client {

class VfxService {
public:
    // Sets the main texture of a material; the upgrade effect needs it.
    using MainTextureSetter =
        std::function<void(const engine::AssetId& material, const engine::AssetId& texture)>;

    VfxService(Data::Core::SharedData& data, Factories::PrefabFactory& prefabFactory,
               engine::ecs::World& world);

    // Spawns the template through the factory and despawns it BalanceData.DespawnVfxTime seconds
    // of scaled time later. Returns the effect's entity.
    engine::ecs::Entity CreateVFX(std::string_view prefab, engine::Vector3 position,
                                  engine::Quaternion rotation, engine::Transform* parent = nullptr);
    // As CreateVFX, with the texture set as the main texture of the effect's material.
    engine::ecs::Entity CreateUpgradeVFX(std::string_view prefab, engine::Vector3 position,
                                         engine::Quaternion rotation, const engine::AssetId& texture,
                                         engine::Transform* parent = nullptr);
    // Only the spawn, no despawn timer.
    engine::ecs::Entity CreateVFXWithoutDespawnTimer(std::string_view prefab, engine::Vector3 position,
                                                     engine::Quaternion rotation,
                                                     engine::Transform* parent = nullptr);

    void SetMainTextureSetter(MainTextureSetter setter) { _setMainTexture = std::move(setter); }

private:
    void AddDespawnTimer(engine::ecs::Entity entity);

    Data::Core::SharedData& _data;
    Factories::PrefabFactory& _prefabFactory;
    engine::ecs::World& _world;
    MainTextureSetter _setMainTexture;
};

}  // namespace Client
