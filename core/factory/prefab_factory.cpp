/*
 * Joins entities, templates and pools: a spawn looks up the template, takes a pooled or new
 * object, places it and ties it to an entity through its MonoEntity. Despawning goes the other
 * way, with CleanService ending the entity before the object is pooled or destroyed. The default
 * parent is held both here and in CleanService, and the two must agree. Spawn and SpawnGo share
 * Place, while SpawnWithEntity repeats a shorter form of it and SpawnCopy bypasses templates and
 * pools.
 */
#include "core/factory/prefab_factory.h"

#include "core/bridge/mono_entity.h"
#include "core/factory/from_this_world_marker.h"
#include "engine/core/log.h"

namespace Client::Factories {

using ECS::CurrentGame::Level::FromThisWorldMarker;
using engine::ecs::Entity;

PrefabFactory::PrefabFactory(engine::ecs::World& world, engine::Scene& scene,
                             const engine::TemplateLibrary& templates, PoolService& poolService,
                             CleanService& cleanService)
    : _world(world),
      _scene(scene),
      _templates(templates),
      _poolService(poolService),
      _cleanService(cleanService) {}

void PrefabFactory::SetDefaultParent(engine::Transform* parent) {
    _defaultParent = parent;
    // CleanService compares against its own reference to decide whether to gather run-time
    // children too. Set on one side only, tearing down the world object would dispose just the
    // children its container already lists.
    _cleanService.SetDefaultParent(parent);
}

engine::GameObject* PrefabFactory::TakeObject(const engine::GameObject& original, std::string_view prefab,
                                              engine::Vector3 position, engine::Quaternion rotation) {
    // A pooled copy comes back with its old placement, since position and rotation reach only the
    // instantiate below; callers must place the result themselves. A null from the pool falls
    // through to a new object, which gets no PoolObject here.
    if (_poolService.IsPrefabHavePool(prefab))
        if (engine::GameObject* copy = _poolService.GetGameObjectFromPool(prefab)) return copy;
    return &_scene.Instantiate(original, position, rotation);
}

engine::GameObject* PrefabFactory::Place(std::string_view prefab, engine::Vector3 position,
                                         engine::Quaternion rotation, engine::Transform* parent) {
    // Looked up before the parent is touched, so an unknown template moves nothing in the scene.
    const engine::GameObject* original = _templates.Get(prefab);
    if (!original) {
        engine::Log::Error(engine::Str("Spawn: no template '", prefab, "'"));
        return nullptr;
    }
    // Null when no world object is set or it has been destroyed; the object, and any given parent,
    // then go to the scene root.
    engine::Transform* defaultParent = _defaultParent.Get();
    if (parent) {
        // A given parent is first lifted directly under the world object, keeping its world
        // placement (the world object itself stays where it is).
        if (parent != defaultParent) parent->SetParent(defaultParent, true);
    } else {
        parent = defaultParent;
    }
    engine::GameObject* object = TakeObject(*original, prefab, position, rotation);
    engine::Transform& t = object->GetTransform();
    t.SetPosition(position);
    t.SetRotation(rotation);
    // Position and rotation are set first and kept through the change of parent. The scale has to
    // follow it, because it is meant as a local value: a template of scale 1 under a parent of
    // scale 2 ends up at world scale 2.
    t.SetParent(parent, true);
    // The template's own scale, so that a scaled parent scales the object.
    t.SetLocalScale(original->GetTransform().LossyScale());
    return object;
}

Entity PrefabFactory::Spawn(std::string_view prefab, engine::Vector3 position, engine::Quaternion rotation,
                            engine::Transform* parent) {
    // Made and marked before the template is looked up, so the caller gets a live entity even when
    // placing fails, and the marker lets the world teardown find it.
    Entity entity = _world.NewEntity();
    _world.Add<FromThisWorldMarker>(entity);
    engine::GameObject* object = Place(prefab, position, rotation, parent);
    if (!object) return entity;
    // An object without a MonoEntity is not tied to the entity here, and PrepareEcsEntity later
    // finds no entity to end through it.
    if (auto* mono = object->GetComponent<MonoEntity>()) mono->Provide(entity);
    if (auto* container = object->GetComponent<MonoEntitiesContainer>())
        container->ProvideMonoEntityChildren(_world);
    return entity;
}

engine::GameObject* PrefabFactory::SpawnGo(std::string_view prefab, engine::Vector3 position,
                                           engine::Quaternion rotation, engine::Transform* parent) {
    return Place(prefab, position, rotation, parent);
}

engine::GameObject* PrefabFactory::SpawnCopy(const engine::GameObject& original, engine::Vector3 position,
                                             engine::Quaternion rotation, engine::Transform* parent) {
    return &_scene.Instantiate(original, position, rotation, parent ? &parent->GetGameObject() : nullptr);
}

void PrefabFactory::SpawnWithEntity(Entity entity, std::string_view prefab, engine::Vector3 position,
                                    engine::Quaternion rotation, engine::Transform* parent) {
    _world.Add<FromThisWorldMarker>(entity);
    if (!parent) parent = _defaultParent.Get();
    const engine::GameObject* original = _templates.Get(prefab);
    if (!original) {
        engine::Log::Error(engine::Str("Spawn: no template '", prefab, "'"));
        return;
    }
    // Placed in world space and then parented with that placement kept, as in Place, but without
    // its scale step: a reused copy keeps the scale it came back with.
    engine::GameObject* object = TakeObject(*original, prefab, position, rotation);
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetRotation(rotation);
    object->GetTransform().SetParent(parent, true);
    if (auto* mono = object->GetComponent<MonoEntity>()) mono->Provide(entity);
}

void PrefabFactory::TearDown(engine::GameObject& object) {
    // Asked up front, while the reset waits until the end: PrepareEcsEntity makes the same
    // comparison during the teardown and needs the default parent still set.
    const bool wasDefaultParent = _cleanService.IsDefaultParent(&object.GetTransform());
    if (_poolService.IsGameObjectHavePool(&object))
        _cleanService.DespawnGameObject(object);
    else
        _cleanService.DestroyGameObject(object);
    // Later spawns must not land in a world object that is going away.
    if (wasDefaultParent) SetDefaultParent(nullptr);
}

void PrefabFactory::Despawn(Entity entity) {
    if (!entity.IsAlive()) return;
    // Fetched while the entity is alive, because the final Destroy needs it after the teardown may
    // have run.
    engine::ecs::World& world = *entity.GetWorld();
    if (auto* link = world.TryGet<GameObjectProvider>(entity)) {
        if (engine::GameObject* object = link->Value.Get()) {
            // A stale entity's pooled object may have been handed to another entity since: it
            // is torn down only while its MonoEntity still holds this very entity.
            const auto* mono = object->GetComponent<MonoEntity>();
            if (mono && mono->Entity == entity)
                TearDown(*object);
            else
                engine::Log::Warning(
                    engine::Str("Despawn: '", object->Name(),
                                "' belongs to another entity now; only the stale entity ends"));
        }
    }
    // The object path ends the entity only through the object's MonoEntity; an entity that the
    // object no longer (or never) held is ended here.
    if (entity.IsAlive()) world.Destroy(entity);
}

void PrefabFactory::Despawn(engine::GameObject& object) {
    // Also serves objects with no live entity, such as those from SpawnCopy: the entity step
    // returns early and the object is just pooled or destroyed.
    TearDown(object);
}

}  // namespace Client::Factories
