#pragma once
// A 2D rigid body on a scene object. While the object is active in a scene that has a physics
// world, a Box2D body follows it: colliders on the object and below it are its shapes, moves of
// the transform made by code reach the body before each step, and dynamic and kinematic bodies
// write their pose back after it.
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/contacts.h"
#include "engine/scene/component.h"

class b2Body;

namespace engine {

class PhysicsWorld2D;
class Collider2D;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

class Rigidbody2D final : public Component {
public:
    Rigidbody2D() = default;
    // A copy has the same settings and no body.
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return _bodyType; }
    void SetBodyType(RigidbodyType2D type);
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    bool FixedRotation() const { return _fixedRotation; }
    void SetFixedRotation(bool fixed);
    // The authored mass in kilograms; 0 (the default) leaves it to the shapes, density 1 times
    // their area. A small pickup of mass 1 then takes a push of a few units as a few metres per
    // second, whatever its size.
    float Mass() const { return _mass; }
    void SetMass(float mass);
    // The body's mass as the simulation uses it (the authored one, or the shapes').
    float SimulatedMass() const;

    // A push at the centre of mass, in kilogram metres per second: the velocity changes by
    // impulse / mass at once. Does nothing without a body (the object is inactive).
    void AddImpulse(Vector2 impulse);

    // World units per second. Without a body (the object is inactive) the value is only kept,
    // and enabling the object starts the body at rest.
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // The body's world position (the transform's while there is no body).
    Vector2 Position() const;
    // True while a body exists in a physics world.
    bool IsSimulated() const { return _body != nullptr; }
    bool IsAwake() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld2D;
    ContactReceiverCache _receivers;  // of the body's object, for its colliders on other objects
    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    float _gravityScale = 1.0f;
    bool _fixedRotation = false;
    float _mass = 0.0f;
    Vector2 _velocity;
    float _angularVelocity = 0.0f;

    // Run-time state, owned by the physics world.
    PhysicsWorld2D* _world = nullptr;
    b2Body* _body = nullptr;
    int _slot = -1;
    std::vector<Collider2D*> _colliders;  // attached, in attach order
    Vector2 _syncedPosition;              // the transform's pose when last pushed or pulled
    float _syncedAngle = 0.0f;            // degrees, as the transform reads it
};

}  // namespace engine
