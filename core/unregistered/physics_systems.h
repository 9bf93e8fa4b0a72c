/*
 * Declares systems that pass work to each other through components instead of calls: LaunchSystem
 * adds the AddForce that PhysicForceAddSystem consumes and the check that LandingSystem ends,
 * while ExplosionSystem adds the AddExplosionForce that PhysicAddExplosionForceSystem consumes. A
 * consumer has to run after its producer to act in the same pass.
 */
#pragma once
// Launches, forces, explosions and landings.
#include "core/bridge/contact_providers.h"
#include "core/bridge/providers.h"
#include "core/unregistered/physics_stand_ins.h"
#include "core/unregistered/unregistered_components.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"

namespace Client {

class LaunchSystem : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<::RigidbodyProvider, LaunchRequest>> _filter{this};
};

class PhysicForceAddSystem : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<AddForce, ::RigidbodyProvider>> _filter{this};
    // May be empty; Run then logs an error and drops the force.
    engine::ecs::Inject<IForces2D> _forces{this};
};

class PhysicForceAddToPointSystem : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<AddForceAtPoint, ::RigidbodyProvider>> _filter{this};
    engine::ecs::Inject<IForces2D> _forces{this};
};

class PhysicAddExplosionForceSystem : public engine::ecs::ReactiveSystem {
public:
    // Upper limit on colliders, not bodies, for one AddExplosionForce.
    static constexpr int MaxColliders = 5;
    static constexpr float UpwardsModifier = 50.0f;
    void Run() override;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<AddExplosionForce>> _filter{this};
    engine::ecs::Inject<Physics3D::PhysicsScene3D> _physics{this};
};

class ExplosionSystem : public engine::ecs::System {
public:
    void Run() override;

private:
    // An entity needs both the source description and the request; the request is removed after
    // one blast, the description stays.
    engine::ecs::FilterRef<engine::ecs::Inc<::ExplosionSourceProvider, ExplosionRequest>> _filter{this};
    engine::ecs::Inject<Client::Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Physics3D::PhysicsScene3D> _physics{this};
};

class LandingSystem : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    // Shared by both contact kinds; touched may be null, which counts as no landing.
    void Land(engine::ecs::Entity e, const engine::GameObject* touched);

    engine::ecs::FilterRef<engine::ecs::Inc<OnCollisionEnterEvent, LandingCheckRequest>> _collisionFilter{
        this};
    engine::ecs::FilterRef<engine::ecs::Inc<OnTriggerEnterEvent, LandingCheckRequest>> _triggerFilter{this};
    engine::ecs::Inject<Client::Data::Core::SharedData> _data{this};
};

}  // namespace Client
