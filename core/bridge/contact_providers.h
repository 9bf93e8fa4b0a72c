#pragma once
// Contact providers: scene components that turn the physics world's contact reports into event
// components for the fixed-step systems. Enter and collision-stay events go on a new entity each;
// trigger exit and stay go on the provider's own entity. A provider whose entity is not alive
// (never provided, or destroyed since) ignores the contact.
#include <string>

#include "core/bridge/mono_entity.h"
#include "core/bridge/providers.h"
#include "engine/physics/contacts.h"

// Sender: the provider's entity; CollisionName: the name of the provider's own object.
struct OnCollisionEnterEvent {
    engine::ecs::Entity Sender;
    engine::Collision2D Collision;
    std::string CollisionName;
};
struct OnCollisionStayEvent {
    engine::ecs::Entity Sender;
    engine::Collision2D Collision;
    std::string CollisionName;
};
// Collider: the other party's collider.
struct OnTriggerEnterEvent {
    engine::ecs::Entity Sender;
    engine::Ref<engine::Collider2D> Collider;
    std::string CollisionName;
};
// Sender: the provider's own scene object.
struct OnTriggerExitEvent {
    engine::Ref<engine::GameObject> Sender;
    engine::Ref<engine::Collider2D> Collider;
};
struct OnTriggerStayEvent {
    engine::Ref<engine::GameObject> Sender;
    engine::Ref<engine::Collider2D> Collider;
};

class OnCollisionEnterMonoProvider : public MonoPhysicsProviderBase, public engine::ContactReceiver2D {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

class OnCollisionStayMonoProvider : public MonoPhysicsProviderBase, public engine::ContactReceiver2D {
public:
    void OnCollisionStay2D(const engine::Collision2D& collision) override;
};

class OnTriggerEnterMonoProvider : public MonoPhysicsProviderBase, public engine::ContactReceiver2D {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class OnTriggerExitMonoProvider : public MonoPhysicsProviderBase, public engine::ContactReceiver2D {
public:
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

class OnTriggerStayMonoProvider : public MonoPhysicsProviderBase, public engine::ContactReceiver2D {
public:
    void OnTriggerStay2D(engine::Collider2D& other) override;
};

// Registers the five contact providers under their class names (no content fields).
void RegisterContactProviders();
