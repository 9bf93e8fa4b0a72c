/*
 * Carries physics requests from gameplay entities to bodies, each step leaving a component for the
 * next. A launch becomes an AddForce plus a LandingCheckRequest; the force goes to the 2D force
 * service, and the check waits until a collision or trigger with the ground turns it into a
 * LandingEvent. An explosion puts AddExplosionForce on the entities of nearby 3D bodies, and
 * another system applies it. Requests are removed once handled, even when a body or the force
 * service is absent, so they are not retried.
 */
#include "core/unregistered/physics_systems.h"

#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"

namespace Client {

using engine::Vector2;
using engine::Vector3;

void LaunchSystem::Run() {
    auto& world = GetWorld();
    for (auto e : *_filter) {
        auto& launch = world.Get<LaunchRequest>(e);
        if (auto* body = world.Get<::RigidbodyProvider>(e).Value.Get()) {
            // Clearing the old motion first makes the launch depend on the new impulse alone.
            body->SetVelocity({0.0f, 0.0f});
            body->SetAngularVelocity(0.0f);
        }
        Vector2 circle = engine::Random::InsideUnitCircle();
        Vector3 randomPart = launch.IsRandomDirection ? Vector3{circle.x, 0.0f, circle.y} : Vector3{};
        Vector3 up = launch.LaunchPoint ? launch.LaunchPoint->Up() : Vector3::Up();
        float push = engine::Random::Range(launch.Force.x, launch.Force.y);
        // With a circle sample of (0.5, 0.3), up (0, 1, 0) and a push of 6, the force is (1, 6,
        // 0.6). Without random direction it is purely up times push.
        world.Add<AddForce>(e, AddForce{randomPart * 2.0f + up * push, engine::ForceMode::Impulse});
        world.Add<LandingCheckRequest>(e);
        world.Del<LaunchRequest>(e);
    }
}

void PhysicForceAddSystem::Run() {
    auto& world = GetWorld();
    for (auto e : *_filter) {
        const auto& force = world.Get<AddForce>(e);
        auto* body = world.Get<::RigidbodyProvider>(e).Value.Get();
        // The body is two-dimensional, so the z part of the direction is dropped here.
        if (body && _forces)
            _forces->AddForce(*body, {force.Direction.x, force.Direction.y});
        else if (!_forces)
            engine::Log::Error("PhysicForceAddSystem: no 2D force service; the force is dropped");
        world.Del<AddForce>(e);
    }
}

void PhysicForceAddToPointSystem::Run() {
    auto& world = GetWorld();
    for (auto e : *_filter) {
        const auto& force = world.Get<AddForceAtPoint>(e);
        auto* body = world.Get<::RigidbodyProvider>(e).Value.Get();
        if (body && _forces)
            _forces->AddForceAtPosition(*body, {force.Direction.x, force.Direction.y},
                                        {force.Point.x, force.Point.y});
        else if (!_forces)
            engine::Log::Error("PhysicForceAddToPointSystem: no 2D force service; the force is dropped");
        world.Del<AddForceAtPoint>(e);
    }
}

void PhysicAddExplosionForceSystem::Run() {
    auto& world = GetWorld();
    for (auto e : *_filter) {
        // Takes a copy, so the values do not depend on the component's storage while the bodies
        // are pushed.
        const AddExplosionForce explosion = world.Get<AddExplosionForce>(e);
        // When more colliders overlap than the limit allows, scene order decides which are used,
        // not distance. A body with several colliders in range is pushed once for each.
        for (auto* collider : _physics->OverlapSphere(explosion.Point, explosion.Radius, MaxColliders))
            if (auto* body = collider->AttachedRigidbody())
                body->AddExplosionForce(explosion.Power, explosion.Point, explosion.Radius, UpwardsModifier);
        world.Del<AddExplosionForce>(e);
    }
}

void ExplosionSystem::Run() {
    auto& world = GetWorld();
    const float radius = _data->BalanceData->ExplosionRadius;
    const float power = _data->BalanceData->ExplosionForce;
    for (auto e : *_filter) {
        auto& source = world.Get<::ExplosionSourceProvider>(e);
        auto* link = world.TryGet<GameObjectProvider>(e);
        engine::GameObject* object = link ? link->Value.Get() : nullptr;
        engine::GameObject* sourceObject = source.SourceGo.Get();
        if (object && sourceObject) {
            for (auto* collider : _physics->OverlapSphere(object->GetTransform().Position(), radius)) {
                auto* body = collider->AttachedRigidbody();
                auto* mono = body ? body->GetGameObject().GetComponent<MonoEntity>() : nullptr;
                // A body without a MonoEntity, or whose entity has died, has nowhere to hold the
                // force component.
                if (!mono || !world.IsAlive(mono->Entity)) continue;
                // The search above is centred on the exploding object, but the push starts from
                // the source object, so the two positions may differ.
                world.Add<AddExplosionForce>(
                    mono->Entity, AddExplosionForce{sourceObject->GetTransform().Position(), radius, power});
            }
        } else {
            engine::Log::Error("ExplosionSystem: the explosion has no object or no source object");
        }
        // The effect plays even when no force could be handed out.
        if (auto* effect = source.ExplosionPS.Get()) effect->Play();
        world.Del<ExplosionRequest>(e);
    }
}

void LandingSystem::Run() {
    auto& world = GetWorld();
    for (auto e : *_collisionFilter) Land(e, world.Get<OnCollisionEnterEvent>(e).Collision.GameObject.Get());
    for (auto e : *_triggerFilter) {
        auto* collider = world.Get<OnTriggerEnterEvent>(e).Collider.Get();
        Land(e, collider ? &collider->GetGameObject() : nullptr);
    }
}

void LandingSystem::Land(engine::ecs::Entity e, const engine::GameObject* touched) {
    auto& world = GetWorld();
    // An entity can be in both the collision and the trigger filter. The first ground contact
    // removes the check, so this test stops a second LandingEvent for the same launch.
    if (!touched || !touched->CompareTag(_data->StaticData->GroundTag) || !world.Has<LandingCheckRequest>(e))
        return;
    world.Del<LandingCheckRequest>(e);
    world.Add<LandingEvent>(e);
}

}  // namespace Client
