#include "shooting/projectiles/projectile_systems.h"

#include <cmath>

#include "battle/damage/damage_components.h"
#include "core/bridge/linked_objects.h"
#include "core/timers/despawn_at_timer_system.h"
#include "core/timers/timer.h"
#include "data/runtime/runtime_data.h"
#include "data/static/sounds.h"
#include "data/static/static_data.h"
#include "data/utility/utility.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "shooting/level/level_requests.h"

namespace Client {

using engine::ecs::Entity;
using engine::ecs::World;
using Utility = DevTools::MyTools::Utility;

namespace {

// Seconds a counted-out projectile flies on before it goes back to its pool.
constexpr float OutDespawnDelay = 0.2f;
// The field reaches this far to each side of the exit.
constexpr float FieldHalfWidth = 5.0f;

// What a contact touched, as it is by the time the fixed run handles the contact.
struct Touched {
    bool Gone = false;    // despawned, inactive, or its entity ended since the physics step
    Entity MonoEntityOf;  // the touched object's entity; empty for an object without one (a wall)
};

Touched TouchedObject(World& world, const engine::GameObject* object) {
    if (!object || !object->ActiveInHierarchy()) return {true, {}};
    const auto* mono = object->GetComponent<MonoEntity>();
    if (!mono) return {};
    // The entity may have been destroyed, and its slot even handed out again, since the step.
    if (!world.IsAlive(mono->Entity)) return {true, {}};
    return {false, mono->Entity};
}

// The effect at a contact, turned from the projectile toward it.
void PlayHitEffect(VfxService& vfx, const std::string& prefab, engine::Vector2 at, engine::Vector2 from) {
    engine::Vector2 direction = at - from;
    direction = direction.Magnitude() < 0.00001f ? engine::Vector2{} : direction.Normalized();
    vfx.CreateVFX(prefab, {at.x, at.y, 0.0f},
                  Utility::GetQuaternionByDirection({direction.x, direction.y, 0.0f}));
}

}  // namespace

engine::Vector2 FlatBounceCorrection(engine::Vector2 velocity) {
    if (std::abs(velocity.y) >= 1.0f) return velocity;
    const float speed = velocity.Magnitude();
    const float x = std::sqrt(speed * speed - (speed / 2.0f) * (speed / 2.0f));
    return {velocity.x >= 0.0f ? x : -x, -speed / 2.0f};
}

// ---- solid contacts (fixed 1) -------------------------------------------------------------

void ProjectileHitSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_filter) {
        const auto& contact = world.Get<::OnCollisionEnterEvent>(e);
        if (!world.IsAlive(contact.Sender)) continue;
        engine::Rigidbody2D* body = BodyOf(world, contact.Sender);
        if (!body) continue;
        // The bounce happened whatever became of the touched object.
        const engine::Vector2 velocity = FlatBounceCorrection(body->Velocity());
        body->SetVelocity(velocity);
        body->SetAngularVelocity(0.0f);
        if (auto* link = world.TryGet<::GameObjectProvider>(contact.Sender))
            if (engine::GameObject* object = link->Value.Get(); object && object->ChildCount() > 0)
                object->Child(0).GetTransform().SetEulerZ(
                    Utility::GetAngleByDirection({velocity.x, velocity.y, 0.0f}) - 90.0f);

        const Touched touched = TouchedObject(world, contact.Collision.GameObject.Get());
        if (!touched.Gone) {
            if (touched.MonoEntityOf.Generation != 0) {
                // Set, not added: several contacts with one object before the next update run
                // are one hit.
                if (auto* hit = world.TryGet<HitRequest>(touched.MonoEntityOf))
                    hit->Damage = 1.0f;
                else
                    world.Add<HitRequest>(touched.MonoEntityOf, HitRequest{{}, 1.0f});
            } else {
                _audioService->Play(Data::Sounds::WallHitSound);
            }
        }
        PlayHitEffect(*_vfxService, _data->StaticData->PrefabData.ProjectileHitVfxPrefab,
                      contact.Collision.Point, body->Position());
    }
}

// ---- triggers (fixed 2) -------------------------------------------------------------------

void ProjectileEnterInBonusSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_filter) {
        const auto& contact = world.Get<::OnTriggerEnterEvent>(e);
        if (!world.IsAlive(contact.Sender)) continue;
        engine::Rigidbody2D* body = BodyOf(world, contact.Sender);
        const engine::Collider2D* other = contact.Collider.Get();
        if (!body || !other) continue;
        const Touched touched = TouchedObject(world, &other->GetGameObject());
        if (touched.Gone) continue;
        if (touched.MonoEntityOf.Generation == 0)
            _audioService->Play(Data::Sounds::WallHitSound);
        else if (!world.Has<HitRequest>(touched.MonoEntityOf))
            world.Add<HitRequest>(touched.MonoEntityOf);
        const engine::Vector3 at = other->GetTransform().Position();
        PlayHitEffect(*_vfxService, _data->StaticData->PrefabData.ProjectileHitVfxPrefab, {at.x, at.y},
                      body->Position());
    }
}

// ---- the field box (72) -------------------------------------------------------------------

void ProjectileLeaveShootingLevelDistanceSystem::Run() {
    auto& world = GetWorld();
    for (Entity exit : *_exitFilter) {
        auto* exitLink = world.TryGet<::GameObjectProvider>(exit);
        if (!exitLink || !exitLink->Value) continue;
        const engine::Vector3 e = exitLink->Value->GetTransform().Position();
        for (Entity projectile : *_projectileFilter) {
            if (world.Has<OutMarker>(projectile)) continue;
            auto* link = world.TryGet<::GameObjectProvider>(projectile);
            if (!link || !link->Value) continue;
            const engine::Vector3 p = link->Value->GetTransform().Position();
            if (p.y < e.y) {
                _debugService->LogSystemWork(*this);
            } else if (p.y > -e.y || p.x > e.x + FieldHalfWidth || p.x < e.x - FieldHalfWidth) {
                _debugService->LogMyWarning("ProjectileLeaveShootingLevelDistanceSystem - LEAVE");
            } else {
                continue;
            }
            CountOut(projectile);
        }
    }
}

void ProjectileLeaveShootingLevelDistanceSystem::CountOut(Entity projectile) {
    auto& world = GetWorld();
    _data->RuntimeData->ProjectilesOnLevel -= 1;
    // It flies on, and can still touch things, until the despawn.
    world.Add<::DespawnAtTimerRequest>(projectile);
    world.Add<Timer<DespawnTimer>>(projectile, {OutDespawnDelay});
    world.Add<OutMarker>(projectile);
    world.Add<ProjectileOutEvent>(world.NewEntity());
}

}  // namespace Client
