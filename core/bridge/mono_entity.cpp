/*
 * Gives scene objects their entities and takes them away again. A caller makes an entity and hands
 * it to MonoEntity::Provide, which passes it to the other providers on the same object so that
 * each can write its record. The GameObjectProvider written on the way is the link that disposal
 * later follows back to the scene object. Loops that call out to providers walk a copied list of
 * references and check each for null, because a provider may change the scene.
 */
#include "core/bridge/mono_entity.h"

void MonoEntity::Provide(engine::ecs::Entity& entity) {
    Entity = entity;
    _monoProviders.clear();
    for (MonoProviderBase* p : GetGameObject().GetComponents<MonoProviderBase>())
        _monoProviders.emplace_back(p);
    // A provider may change the object; work from the list fetched above.
    for (auto& ref : std::vector<engine::Ref<MonoProviderBase>>(_monoProviders)) {
        MonoProviderBase* p = ref.Get();
        // GetComponents also returns this MonoEntity, which is itself a provider; without the
        // skip, Provide would call itself without end.
        if (!p || dynamic_cast<MonoEntity*>(p)) continue;
        p->Provide(entity);
    }
}

void GameObjectMonoProvider::Provide(engine::ecs::Entity& entity) {
    engine::ecs::World* world = entity.GetWorld();
    if (!world) {
        engine::Log::Error(engine::Str("Provide: the entity of '", GetGameObject().Path(), "' has no world"));
        return;
    }
    world->Add<GameObjectProvider>(entity, GameObjectProvider{&GetGameObject()});
}

void MonoEntitiesContainer::ProvideMonoEntityChildren(engine::ecs::World& world) {
    for (auto& ref : std::vector<engine::Ref<MonoEntity>>(MonoEntities)) {
        MonoEntity* child = ref.Get();
        if (!child) continue;
        engine::ecs::Entity e = world.NewEntity();
        child->Provide(e);
    }
}

void MonoEntitiesContainer::GetAllChildren() {
    MonoEntities.clear();
    bool ownSkipped = false;
    for (MonoEntity* m : GetGameObject().GetComponentsInChildren<MonoEntity>(true)) {
        // Compares object addresses, so children with the same name as this object are still
        // listed.
        if (!ownSkipped && &m->GetGameObject() == &GetGameObject()) {
            ownSkipped = true;
            continue;
        }
        MonoEntities.emplace_back(m);
    }
}

void MonoEntitiesContainer::DisposeMonoEntityChildren() {
    for (auto& ref : MonoEntities) {
        MonoEntity* child = ref.Get();
        if (!child || !child->Entity.IsAlive()) continue;
        engine::ecs::World* world = child->Entity.GetWorld();
        // The link is read while the entity still exists; destroying the entity first would lose
        // the way to its scene object.
        if (auto* link = world->TryGet<GameObjectProvider>(child->Entity))
            if (engine::GameObject* object = link->Value.Get()) object->GetScene().Destroy(*object);
        world->Destroy(child->Entity);
    }
}

int ProvideMonoEntitiesFromScene(engine::Scene& scene, engine::ecs::World& world) {
    int made = 0;
    std::vector<engine::Ref<MonoEntity>> all;
    for (MonoEntity* m : scene.FindObjectsOfType<MonoEntity>(true)) all.emplace_back(m);
    for (auto& ref : all) {
        MonoEntity* m = ref.Get();
        // Skipped copies are not counted: five MonoEntities with two idle in a pool return 3.
        if (!m || m->IsPooledIdle()) continue;
        engine::ecs::Entity e = world.NewEntity();
        m->Provide(e);
        ++made;
    }
    return made;
}

void MarkPooledIdle(engine::GameObject& object, bool idle) {
    // The whole subtree is marked because start-up providing tests each MonoEntity's own flag and
    // does not look at its parents.
    for (MonoEntity* m : object.GetComponentsInChildren<MonoEntity>(true)) m->SetPooledIdle(idle);
}
