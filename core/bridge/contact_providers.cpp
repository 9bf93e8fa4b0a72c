/*
 * Turns physics callbacks into event records in the entity world. Each handler asks LiveWorld for
 * the world of the entity stored by the provider's last Provide, leaves if there is none, and
 * otherwise adds one event. The handlers keep no state of their own, so a provider reports nothing
 * until it has been provided. RegisterContactProviders makes the component types known to the
 * scene's registry.
 */
#include "core/bridge/contact_providers.h"

#include "engine/physics/collider_2d.h"
#include "engine/scene/type_registry.h"

namespace {

// The provider's world while its entity is alive, else null.
engine::ecs::World* LiveWorld(const engine::ecs::Entity& entity) {
    // The alive check comes first, so a stored handle whose entity has been destroyed yields null
    // and its world is not asked for.
    return entity.IsAlive() ? entity.GetWorld() : nullptr;
}

}  // namespace

void OnCollisionEnterMonoProvider::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::ecs::World* world = LiveWorld(_entity);
    if (!world) return;
    // The event gets a fresh entity, so several collisions reported for one provider stay separate
    // records.
    world->Add<OnCollisionEnterEvent>(world->NewEntity(), {_entity, collision, GetGameObject().Name()});
}

void OnCollisionStayMonoProvider::OnCollisionStay2D(const engine::Collision2D& collision) {
    engine::ecs::World* world = LiveWorld(_entity);
    if (!world) return;
    world->Add<OnCollisionStayEvent>(world->NewEntity(), {_entity, collision, GetGameObject().Name()});
}

void OnTriggerEnterMonoProvider::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::ecs::World* world = LiveWorld(_entity);
    if (!world) return;
    world->Add<OnTriggerEnterEvent>(world->NewEntity(), {_entity, &other, GetGameObject().Name()});
}

void OnTriggerExitMonoProvider::OnTriggerExit2D(engine::Collider2D& other) {
    engine::ecs::World* world = LiveWorld(_entity);
    if (!world) return;
    // Sender here is the scene object, not the entity as in the enter events; the event sits on
    // the provider's entity itself.
    world->Add<OnTriggerExitEvent>(_entity, {&GetGameObject(), &other});
}

void OnTriggerStayMonoProvider::OnTriggerStay2D(engine::Collider2D& other) {
    engine::ecs::World* world = LiveWorld(_entity);
    if (!world) return;
    world->Add<OnTriggerStayEvent>(_entity, {&GetGameObject(), &other});
}

void RegisterContactProviders() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<OnCollisionEnterMonoProvider>("OnCollisionEnterMonoProvider");
    registry.Register<OnCollisionStayMonoProvider>("OnCollisionStayMonoProvider");
    registry.Register<OnTriggerEnterMonoProvider>("OnTriggerEnterMonoProvider");
    registry.Register<OnTriggerExitMonoProvider>("OnTriggerExitMonoProvider");
    registry.Register<OnTriggerStayMonoProvider>("OnTriggerStayMonoProvider");
}
