#include "engine/physics/physics_world.h"
#include "engine/scene/type_registry.h"

namespace engine {

void RegisterPhysicsComponents() {
    RegisterEnumNames<RigidbodyType2D>({{"Dynamic", RigidbodyType2D::Dynamic},
                                        {"Kinematic", RigidbodyType2D::Kinematic},
                                        {"Static", RigidbodyType2D::Static}});
    auto& registry = ComponentRegistry::Instance();
    registry.Register<Rigidbody2D>("Rigidbody2D")
        .Property<RigidbodyType2D>(
            "bodyType", [](const Rigidbody2D& b) { return b.BodyType(); },
            [](Rigidbody2D& b, const RigidbodyType2D& v) { b.SetBodyType(v); })
        .Property<float>(
            "gravityScale", [](const Rigidbody2D& b) { return b.GravityScale(); },
            [](Rigidbody2D& b, const float& v) { b.SetGravityScale(v); })
        .Property<bool>(
            "fixedRotation", [](const Rigidbody2D& b) { return b.FixedRotation(); },
            [](Rigidbody2D& b, const bool& v) { b.SetFixedRotation(v); })
        .Property<float>(
            "mass", [](const Rigidbody2D& b) { return b.Mass(); },
            [](Rigidbody2D& b, const float& v) { b.SetMass(v); });
    registry.Register<Collider2D>("Collider2D")
        .Field("isTrigger", &Collider2D::IsTrigger)
        .Field("offset", &Collider2D::Offset)
        .Field("friction", &Collider2D::Friction)
        .Field("bounciness", &Collider2D::Bounciness);
    registry.Register<BoxCollider2D>("BoxCollider2D")
        .Field("isTrigger", &BoxCollider2D::IsTrigger)
        .Field("offset", &BoxCollider2D::Offset)
        .Field("friction", &BoxCollider2D::Friction)
        .Field("bounciness", &BoxCollider2D::Bounciness)
        .Field("size", &BoxCollider2D::Size);
    registry.Register<CircleCollider2D>("CircleCollider2D")
        .Field("isTrigger", &CircleCollider2D::IsTrigger)
        .Field("offset", &CircleCollider2D::Offset)
        .Field("friction", &CircleCollider2D::Friction)
        .Field("bounciness", &CircleCollider2D::Bounciness)
        .Field("radius", &CircleCollider2D::Radius);
}

}  // namespace engine
