#pragma once
// 2D collider shapes. A collider belongs to the nearest enabled Rigidbody2D on its object or
// up its parents; without one it is a static shape of its own. A trigger (IsTrigger) reports
// overlaps and never pushes anything. The object's layer decides, through the collision matrix,
// what it meets. The shape follows the object's scale; changed fields and a changed scale are
// taken up before the next step.
#include "engine/core/math.h"
#include "engine/physics/contacts.h"
#include "engine/scene/component.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool IsTrigger = false;
    Vector2 Offset;           // centre of the shape in the object's own units
    float Friction = 0.4f;    // combined as the square root of the two parties' product
    float Bounciness = 0.0f;  // restitution, the larger of the two parties' applies

    // The body this collider is a shape of (null for a static collider of its own).
    Rigidbody2D* AttachedRigidbody() const { return _attached; }
    // True while the shape exists in a physics world.
    bool IsSimulated() const { return _fixture != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

    // Where the shape sits on its body: centre and angle (radians) in body units, and the
    // object's world scale.
    struct Placement {
        Vector2 Center;
        float Angle = 0.0f;
        Vector2 Scale{1.0f, 1.0f};
    };

protected:
    Collider2D() = default;
    Collider2D(const Collider2D& other);

    virtual b2Fixture* AddShape(b2Body& body, b2FixtureDef& def, const Placement& placement) const = 0;
    // The shape's own size fields, for noticing changes.
    virtual Vector2 SizeKey() const = 0;

private:
    friend class PhysicsWorld2D;
    struct BuiltKey {
        Vector2 Size, Offset, Scale, Center;
        float Angle = 0.0f, Friction = 0.0f, Bounciness = 0.0f;
        bool Trigger = false;
        bool operator==(const BuiltKey&) const = default;
    };

    PhysicsWorld2D* _world = nullptr;
    b2Fixture* _fixture = nullptr;
    b2Body* _ownBody = nullptr;  // the static body of a collider without a rigid body
    Rigidbody2D* _attached = nullptr;
    int _slot = -1;
    int _layer = 0;
    BuiltKey _built;
    Vector2 _syncedPosition;  // own body only: the transform's pose when last pushed
    float _syncedAngle = 0.0f;
    ContactReceiverCache _receivers;  // of this collider's object
};

class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D&) = default;
    Vector2 Size{1.0f, 1.0f};

protected:
    b2Fixture* AddShape(b2Body& body, b2FixtureDef& def, const Placement& placement) const override;
    Vector2 SizeKey() const override { return Size; }
};

class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() = default;
    CircleCollider2D(const CircleCollider2D&) = default;
    float Radius = 0.5f;

protected:
    b2Fixture* AddShape(b2Body& body, b2FixtureDef& def, const Placement& placement) const override;
    Vector2 SizeKey() const override { return {Radius, 0.0f}; }
};

}  // namespace engine
