#pragma once
// Stand-ins for the physics calls that the unregistered systems make and that our engine lacks:
// a 3D scene of sphere colliders with bodies that take explosion forces, and forces on 2D bodies.
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
class Rigidbody2D;
}

namespace Client::Physics3D {

// A 3D body; it keeps the explosion forces applied to it, in order.
class Rigidbody3D : public engine::Component {
public:
    struct Explosion {
        float Force = 0;
        engine::Vector3 Position;
        float Radius = 0;
        float UpwardsModifier = 0;
    };
    std::vector<Explosion> Explosions;

    void AddExplosionForce(float force, engine::Vector3 position, float radius, float upwardsModifier) {
        Explosions.push_back({force, position, radius, upwardsModifier});
    }
};

// A sphere-shaped 3D collider at its object's position; its body is the nearest Rigidbody3D on
// its object or above it.
class SphereCollider3D : public engine::Component {
public:
    float Radius = 0.5f;

    engine::Vector3 Center() const { return GetGameObject().GetTransform().Position(); }
    Rigidbody3D* AttachedRigidbody() const;
};

struct RaycastHit {
    SphereCollider3D* Collider = nullptr;
    engine::Vector3 Point;
    float Distance = 0;
};

// The 3D queries, over the active colliders of one scene.
class PhysicsScene3D {
public:
    explicit PhysicsScene3D(engine::Scene& scene) : _scene(scene) {}

    // Colliders that touch the sphere, in scene order; at most maxResults of them when it is
    // not negative.
    std::vector<SphereCollider3D*> OverlapSphere(engine::Vector3 center, float radius,
                                                 int maxResults = -1) const;
    // The nearest collider that the ray meets within maxDistance, on a layer of layerMask.
    bool Raycast(engine::Vector3 origin, engine::Vector3 direction, float maxDistance, RaycastHit& hit,
                 int layerMask = ~0) const;

private:
    engine::Scene& _scene;
};

}  // namespace Client::Physics3D

namespace Client {

// Forces on 2D bodies.
class IForces2D {
public:
    virtual ~IForces2D() = default;
    virtual void AddForce(engine::Rigidbody2D& body, engine::Vector2 force) = 0;
    virtual void AddForceAtPosition(engine::Rigidbody2D& body, engine::Vector2 force,
                                    engine::Vector2 position) = 0;
};

}  // namespace Client
