/*
 * Moves, turns and switches off scene objects on behalf of components on their entities, and
 * matches walkers to free paths. VelocityMovingSystem ends an arrival with MovingCompleteEvent,
 * which TurnOffAtMovingCompleteSystem waits for together with its own request. LookingAtSystem
 * builds its wanted rotation with LookRotation and removes its request once the turn is close
 * enough. Zero speeds and accuracies are replaced by the defaults inside the component itself, so
 * later frames see the filled-in values.
 */
#include "core/unregistered/movement_systems.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/rigidbody_2d.h"

namespace Client {

using engine::Quaternion;
using engine::Vector3;

// Builds an orthonormal basis from forward and up, then converts it to a quaternion. Forward (1,
// 0, 0) with up (0, 1, 0) gives r = (0, 0, -1), u = (0, 1, 0), a trace of 1 and the quaternion (0,
// 0.707, 0, 0.707), a quarter turn about y.
Quaternion LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    Vector3 r = Vector3::Cross(up, f);
    if (r.SqrMagnitude() < 1e-12f) {
        // Looking straight along up: any right axis at a right angle serves.
        r = Vector3::Cross(Vector3{1, 0, 0}, f);
        // Needed when forward and up both lie along the x axis, where the first substitute is zero
        // as well.
        if (r.SqrMagnitude() < 1e-12f) r = Vector3::Cross(Vector3{0, 0, 1}, f);
    }
    r = r.Normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f of the rotation matrix to a quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by a component that is large enough. With a trace at or below zero w may
    // be near zero, so the largest diagonal entry picks x, y or z instead. Forward (0, 0, -1) has
    // diagonal (-1, 1, -1), takes the m11 branch with s = 4 and yields (0, 1, 0, 0).
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

void TurnOffAtMovingCompleteSystem::Run() {
    auto& world = GetWorld();
    for (auto e : *_filter)
        if (auto* link = world.TryGet<GameObjectProvider>(e))
            if (auto* object = link->Value.Get()) object->SetActive(false);
}

void VelocityMovingSystem::Run() {
    auto& world = GetWorld();
    _filter.Each([&](engine::ecs::Entity e, VelocityMoving& moving) {
        if (moving.Speed == 0.0f) moving.Speed = DefaultSpeed;
        if (moving.Accuracy == 0.0f) moving.Accuracy = DefaultAccuracy;
        auto* link = world.TryGet<GameObjectProvider>(e);
        auto* bodyLink = world.TryGet<RigidbodyProvider>(e);
        engine::GameObject* object = link ? link->Value.Get() : nullptr;
        engine::Rigidbody2D* body = bodyLink ? bodyLink->Value.Get() : nullptr;
        engine::Transform* target = moving.Target.Get();
        if (!object || !body || !target) {
            // Nothing to move or nothing to move to: the movement ends without an arrival.
            engine::Log::Warning(
                "VelocityMovingSystem: object, body or target gone; the movement is dropped");
            world.Del<VelocityMoving>(e);
            return;
        }
        Vector3 goal = target->Position() + moving.Offset;
        Vector3 position = object->GetTransform().Position();
        Vector3 toGoal = goal - position;
        float distance = toGoal.Magnitude();
        // Guards the division when the object already stands on the goal. For a goal at (3, 4, 0)
        // seen from the origin the direction is (0.6, 0.8, 0), and speed 2 gives the velocity
        // (1.2, 1.6).
        Vector3 direction = distance < 0.00001f ? Vector3{} : toGoal * (1.0f / distance);
        Vector3 velocity = direction * moving.Speed;
        body->SetVelocity({velocity.x, velocity.y});
        if (distance < moving.Accuracy) {
            // The body would otherwise keep the velocity set just above, since nothing here drives
            // it once the component is gone.
            body->SetVelocity({0.0f, 0.0f});
            world.Del<VelocityMoving>(e);
            world.Add<MovingCompleteEvent>(e);
        }
    });
}

void LookingAtSystem::Run() {
    auto& world = GetWorld();
    _filter.Each([&](engine::ecs::Entity e, LookingAtRequest& request) {
        if (request.Accuracy == 0.0f) request.Accuracy = DefaultAccuracy;
        if (request.Speed == 0.0f) request.Speed = DefaultSpeed;
        auto* link = world.TryGet<GameObjectProvider>(e);
        engine::GameObject* object = link ? link->Value.Get() : nullptr;
        // The request stays on the entity when there is no object to turn.
        if (!object) return;
        engine::Transform& transform = object->GetTransform();
        Vector3 toTarget = request.Target - transform.Position();
        Quaternion wanted = toTarget.Magnitude() < engine::Mathf::Epsilon
                                ? Quaternion::Identity()
                                : LookRotation(toTarget.Normalized());
        Quaternion turned = Quaternion::Slerp(transform.Rotation(), wanted, request.Speed);
        transform.SetRotation(turned);
        float dot = turned.x * wanted.x + turned.y * wanted.y + turned.z * wanted.z + turned.w * wanted.w;
        // A quaternion and its negative are the same rotation, hence the absolute value. The dot
        // product is the cosine of half the remaining angle, so an accuracy of 0.05 accepts about
        // 36 degrees.
        if (1.0f - std::fabs(dot) < request.Accuracy) world.Del<LookingAtRequest>(e);
    });
}

void InitPathMovementSystem::Run() {
    auto& world = GetWorld();
    for (auto walker : *_movingFilter) {
        auto* spawn = world.TryGet<SpawnData>(walker);
        if (!spawn) continue;
        for (auto path : *_pathFilter) {
            if (world.Get<::PathProvider>(path).Id != spawn->Id) continue;
            world.Add<StartMovingRequest>(walker);
            world.Add<SetCharacterStateRequest<IdleState>>(walker);
            // The marker takes the path out of the free-path filter, so another walker with the
            // same Id has to find a different path.
            world.Add<InUseMarker>(path);
            break;
        }
    }
}

}  // namespace Client
