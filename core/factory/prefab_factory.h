#pragma once
// The one way systems create and remove scene objects of entities. Spawning places a template
// (a pooled copy when the template has a pool) inside the current world object and gives it a
// new entity; despawning tears the entity down and returns the object to its pool or destroys it.
#include <string_view>

#include "core/factory/clean_service.h"
#include "core/factory/pool_service.h"
#include "engine/ecs/world.h"
#include "engine/scene/content_loader.h"

namespace Client::Factories {

class PrefabFactory {
public:
    PrefabFactory(engine::ecs::World& world, engine::Scene& scene, const engine::TemplateLibrary& templates,
                  PoolService& poolService, CleanService& cleanService);
    PrefabFactory(const PrefabFactory&) = delete;
    PrefabFactory& operator=(const PrefabFactory&) = delete;

    // A new entity with FromThisWorldMarker, and the template placed at the world position and
    // rotation under `parent` (which is first moved directly under the default parent) or under
    // the default parent, with the template's own scale; the object's MonoEntity is provided
    // with the entity and the children its MonoEntitiesContainer lists get entities of their
    // own. An unknown template leaves the entity with only the marker.
    engine::ecs::Entity Spawn(std::string_view prefab, engine::Vector3 position, engine::Quaternion rotation,
                              engine::Transform* parent = nullptr);
    // The same placement without entity or providing; null for an unknown template.
    engine::GameObject* SpawnGo(std::string_view prefab, engine::Vector3 position,
                                engine::Quaternion rotation, engine::Transform* parent = nullptr);
    // A copy of a scene object (not a template) at the world position and rotation under
    // `parent` (the scene root when null), with the original's local scale. The parent is not
    // moved into the world object, so
    // a copy can be placed under objects that outlive the world (the interface); the copy has
    // no entity and is removed with Despawn(object).
    engine::GameObject* SpawnCopy(const engine::GameObject& original, engine::Vector3 position,
                                  engine::Quaternion rotation, engine::Transform* parent);
    // Places the template for an existing entity: the parent (or the default parent) is not
    // moved, the scale is left alone and listed children are not provided.
    void SpawnWithEntity(engine::ecs::Entity entity, std::string_view prefab, engine::Vector3 position,
                         engine::Quaternion rotation, engine::Transform* parent = nullptr);

    // Nothing for an entity that is not alive. An entity linked to a scene object despawns the
    // object (its pool or destruction); the entity itself always ends.
    void Despawn(engine::ecs::Entity entity);
    // Back to the pool when the object has one, otherwise destroyed; its entity is torn down.
    void Despawn(engine::GameObject& object);

    // Where spawns land from now on (null: the scene root); shared with the cleaning service.
    void SetDefaultParent(engine::Transform* parent);
    engine::Transform* DefaultParent() const { return _defaultParent.Get(); }

private:
    // Steps shared by the spawns: choose the parent, take the object, place it.
    engine::GameObject* Place(std::string_view prefab, engine::Vector3 position, engine::Quaternion rotation,
                              engine::Transform* parent);
    engine::GameObject* TakeObject(const engine::GameObject& original, std::string_view prefab,
                                   engine::Vector3 position, engine::Quaternion rotation);
    void TearDown(engine::GameObject& object);

    engine::ecs::World& _world;
    engine::Scene& _scene;
    const engine::TemplateLibrary& _templates;
    PoolService& _poolService;
    CleanService& _cleanService;
    engine::Ref<engine::Transform> _defaultParent;
};

}  // namespace Client::Factories
