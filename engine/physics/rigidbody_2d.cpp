/*
 * Setters record the authored value in the component first and then pass it to the Box2D body if
 * one exists, so settings survive while the object is inactive. Enabling the component hands it to
 * the scene's physics world; disabling or destroying it takes it out again. Angular velocity is
 * degrees on this side and radians on the Box2D side.
 */
#include "engine/physics/rigidbody_2d.h"

#include <box2d/box2d.h>

#include "engine/physics/physics_world.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {
b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}
}  // namespace

// The velocities and run-time pointers keep their defaults. If _world and _body were copied, two
// components would claim one body and each destructor would remove it.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      _bodyType(other._bodyType),
      _gravityScale(other._gravityScale),
      _fixedRotation(other._fixedRotation),
      _mass(other._mass) {}

Rigidbody2D::~Rigidbody2D() {
    if (_world) _world->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    _bodyType = type;
    if (_body) _body->SetType(ToBox2D(type));
    // Box2D recomputes the mass from the shapes when the type changes, so the authored mass has to
    // go back on after SetType, not before.
    if (_world) _world->ApplyMass(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (_body) {
        _body->SetGravityScale(scale);
        // Gravity is not applied to a sleeping body, so without waking it a resting body would
        // ignore the new scale.
        _body->SetAwake(true);
    }
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    _fixedRotation = fixed;
    if (_body) _body->SetFixedRotation(fixed);
}

void Rigidbody2D::SetMass(float mass) {
    // Negative values and NaN both fail the comparison and become 0, which leaves the mass to the
    // shapes.
    _mass = mass > 0.0f ? mass : 0.0f;
    if (_world) _world->ApplyMass(*this);
}

float Rigidbody2D::SimulatedMass() const {
    return _body ? _body->GetMass() : _mass;
}

void Rigidbody2D::AddImpulse(Vector2 impulse) {
    if (_body) _body->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
}

Vector2 Rigidbody2D::Velocity() const {
    // _velocity is only the last value set; once a body exists, the simulation changes the real
    // one.
    if (!_body) return _velocity;
    b2Vec2 v = _body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    _velocity = velocity;
    if (_body) _body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::AngularVelocity() const {
    return _body ? _body->GetAngularVelocity() * Mathf::Rad2Deg : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond;
    if (_body) _body->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::Position() const {
    if (_body) {
        b2Vec2 p = _body->GetPosition();
        return {p.x, p.y};
    }
    Vector3 p = GetTransform().Position();
    return {p.x, p.y};
}

bool Rigidbody2D::IsAwake() const {
    return _body && _body->IsAwake();
}

void Rigidbody2D::OnEnable() {
    if (Scene* scene = GetScene())
        if (PhysicsWorld2D* world = PhysicsWorld2D::Of(*scene)) world->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    // Passing true lets the attached colliders find another body or turn static, which the
    // destructor's call does not ask for.
    if (_world) _world->RemoveBody(*this, true);
}

}  // namespace engine
