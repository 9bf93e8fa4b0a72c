/*
 * Answers sphere overlap and ray queries by testing each enabled SphereCollider3D of the scene in
 * turn, with no spatial index, so the cost grows with the number of colliders.
 */
#include "core/unregistered/physics_stand_ins.h"

#include <cmath>

namespace Client::Physics3D {

Rigidbody3D* SphereCollider3D::AttachedRigidbody() const {
    // The search starts at the collider's own object and climbs, so the closest body wins over one
    // higher up.
    for (engine::GameObject* o = &GetGameObject(); o; o = o->Parent())
        if (auto* body = o->GetComponent<Rigidbody3D>()) return body;
    return nullptr;
}

std::vector<SphereCollider3D*> PhysicsScene3D::OverlapSphere(engine::Vector3 center, float radius,
                                                             int maxResults) const {
    std::vector<SphereCollider3D*> found;
    _scene.ForEachEnabled<SphereCollider3D>([&](SphereCollider3D& collider) {
        if (maxResults >= 0 && static_cast<int>(found.size()) >= maxResults) return;
        // Touching counts: radii 2 and 0.5 still overlap at a distance of 2.5.
        if (engine::Vector3::Distance(collider.Center(), center) <= radius + collider.Radius)
            found.push_back(&collider);
    });
    return found;
}

bool PhysicsScene3D::Raycast(engine::Vector3 origin, engine::Vector3 direction, float maxDistance,
                             RaycastHit& hit, int layerMask) const {
    engine::Vector3 dir = direction.Normalized();
    if (dir.SqrMagnitude() == 0.0f) return false;
    bool any = false;
    _scene.ForEachEnabled<SphereCollider3D>([&](SphereCollider3D& collider) {
        if (!(layerMask & (1 << collider.GetGameObject().Layer()))) return;
        // Nearest intersection of the ray with the sphere, from outside or from inside.
        engine::Vector3 toCenter = collider.Center() - origin;
        float along = engine::Vector3::Dot(toCenter, dir);
        float missSq = toCenter.SqrMagnitude() - along * along;
        float r = collider.Radius;
        if (missSq > r * r) return;
        float half = std::sqrt(r * r - missSq);
        // With the centre 10 along the ray, 3 off it and radius 5, half is 4 and the hit lies at
        // 6. A negative near point means the ray starts inside, so the exit point is taken.
        float distance = along - half >= 0.0f ? along - half : along + half;
        if (distance < 0.0f || distance > maxDistance) return;
        // The caller's hit may hold an old distance, so it is compared only after a first match.
        if (any && distance >= hit.Distance) return;
        hit = RaycastHit{&collider, origin + dir * distance, distance};
        any = true;
    });
    return any;
}

}  // namespace Client::Physics3D
