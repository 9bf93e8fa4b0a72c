#pragma once
// The scene-entity bridge: a scene object carrying a MonoEntity becomes one entity, and every
// provider on the same object writes the record it holds into that entity.
#include <vector>

#include "engine/ecs/world.h"
#include "engine/scene/scene.h"

// A scene component that writes into an entity.
class MonoProviderBase : public engine::Component {
public:
    virtual void Provide(engine::ecs::Entity& entity) = 0;
};

template <class T>
class MonoProvider;

class MonoEntity : public MonoProviderBase {
public:
    // The entity given at the last provide.
    engine::ecs::Entity Entity;

    // Stores the entity, fetches every provider of this object afresh (component order) and
    // lets each one that is not a MonoEntity write into the entity.
    void Provide(engine::ecs::Entity& entity) override;

    // The first provider found at the last provide that is a MonoProvider<T>, or null.
    template <class T>
    MonoProvider<T>* Get() const {
        for (auto& ref : _monoProviders)
            if (auto* p = dynamic_cast<MonoProvider<T>*>(ref.Get())) return p;
        return nullptr;
    }

    // A copy waiting in a pool is idle: it gets its entity when it is spawned, so the start-up
    // must not give it one (that entity would be a ghost sharing the object with the spawned
    // one). The pool marks its copies; see MarkPooledIdle.
    bool IsPooledIdle() const { return _pooledIdle; }
    void SetPooledIdle(bool idle) { _pooledIdle = idle; }

    const std::vector<engine::Ref<MonoProviderBase>>& Providers() const { return _monoProviders; }

private:
    std::vector<engine::Ref<MonoProviderBase>> _monoProviders;
    bool _pooledIdle = false;
};

// Holds a record authored on the object and copies it whole into the entity.
template <class T>
class MonoProvider : public MonoProviderBase {
public:
    T Value{};
    void Provide(engine::ecs::Entity& entity) override {
        if (engine::ecs::World* world = entity.GetWorld())
            world->Add<T>(entity, Value);
        else
            engine::Log::Error(
                engine::Str("Provide: the entity of '", GetGameObject().Path(), "' has no world"));
    }
};

// The link from an entity back to its scene object.
struct GameObjectProvider {
    engine::Ref<engine::GameObject> Value;
};

// Writes GameObjectProvider with its own object; the authored Value is ignored.
class GameObjectMonoProvider : public MonoProvider<GameObjectProvider> {
public:
    void Provide(engine::ecs::Entity& entity) override;
};

// The base of the contact providers: remembers the entity of the last provide and adds
// nothing to it. Contact handlers check that the entity is still alive before using it.
class MonoPhysicsProviderBase : public MonoProviderBase {
public:
    void Provide(engine::ecs::Entity& entity) override { _entity = entity; }
    const engine::ecs::Entity& ProvidedEntity() const { return _entity; }

protected:
    engine::ecs::Entity _entity;
};

// Lists the MonoEntity children of an object that are provided and torn down with it.
class MonoEntitiesContainer : public engine::Component {
public:
    std::vector<engine::Ref<MonoEntity>> MonoEntities;

    // A new entity in the world for each listed MonoEntity, in list order, then its provide.
    void ProvideMonoEntityChildren(engine::ecs::World& world);
    // Relists every MonoEntity on this object and below (inactive ones included, hierarchy
    // order) except the object's own.
    void GetAllChildren();
    // For each listed MonoEntity whose entity is alive: destroys the scene object held in the
    // entity's GameObjectProvider (at the end of the frame), then the entity. Dead entries
    // are skipped.
    void DisposeMonoEntityChildren();
};

// Start-up providing: every MonoEntity of the scene, inactive objects included, in scene
// order (roots in order, each depth first, an object's components before its children's),
// gets a new entity of the world and provides it. Copies idle in a pool are skipped. Returns
// the number of entities made.
int ProvideMonoEntitiesFromScene(engine::Scene& scene, engine::ecs::World& world);

// Marks (or clears) every MonoEntity of an object's subtree as a pooled idle copy.
void MarkPooledIdle(engine::GameObject& object, bool idle);
