/*
 * Builds Box2D fixtures for box and circle colliders and ties each collider's enabled state to its
 * scene's physics world. Enabling hands the collider to the world, while disabling or destroying
 * it asks the world in _world to remove it. The AddShape overrides turn size, offset and placement
 * into a shape in body units.
 */
#include "engine/physics/collider_2d.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"

namespace engine {

namespace {
// Shapes smaller than this would break Box2D's mass and contact maths.
constexpr float kMinExtent = 0.005f;

float Extent(float value, const Component& owner, const char* what) {
    // NaN fails the first comparison and infinity the second test, so both end up at the minimum.
    if (value >= kMinExtent && std::isfinite(value)) return value;
    Log::Warning(Str("Collider on '", owner.GetGameObject().Path(), "': ", what, " ", value,
                     " is too small or not a number; using ", kMinExtent));
    return kMinExtent;
}

Vector2 Rotate(Vector2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The shape's centre on its body: the placement plus the scaled, rotated offset.
b2Vec2 CenterOf(const Vector2& offset, const Collider2D::Placement& p) {
    // Scales before rotating: offset (1, 0) with scale (2, 1) and a quarter turn ends up (0, 2)
    // from the placement's centre.
    Vector2 c = p.Center + Rotate({offset.x * p.Scale.x, offset.y * p.Scale.y}, p.Angle);
    return {c.x, c.y};
}
}  // namespace

// Copies only the settings; the world, fixture and body pointers start null, so a copy never
// removes the original's shape.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      IsTrigger(other.IsTrigger),
      Offset(other.Offset),
      Friction(other.Friction),
      Bounciness(other.Bounciness) {}

Collider2D::~Collider2D() {
    if (_world) _world->RemoveCollider(*this);
}

void Collider2D::OnEnable() {
    if (Scene* scene = GetScene())
        if (PhysicsWorld2D* world = PhysicsWorld2D::Of(*scene)) world->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (_world) _world->RemoveCollider(*this);
}

b2Fixture* BoxCollider2D::AddShape(b2Body& body, b2FixtureDef& def, const Placement& placement) const {
    // SetAsBox takes half sizes, and fabs allows mirrored objects: width 2 at scale -3 gives 3.
    float hx = Extent(std::fabs(Size.x * placement.Scale.x) * 0.5f, *this, "half width");
    float hy = Extent(std::fabs(Size.y * placement.Scale.y) * 0.5f, *this, "half height");
    b2PolygonShape shape;
    shape.SetAsBox(hx, hy, CenterOf(Offset, placement), placement.Angle);
    // CreateFixture clones the shape, so a local is enough, but def.shape dangles once this
    // returns.
    def.shape = &shape;
    return body.CreateFixture(&def);
}

b2Fixture* CircleCollider2D::AddShape(b2Body& body, b2FixtureDef& def, const Placement& placement) const {
    // A circle cannot stretch into an ellipse, so the larger scale wins: radius 0.5 at scale (2,
    // -3) gives 1.5.
    float scale = std::max(std::fabs(placement.Scale.x), std::fabs(placement.Scale.y));
    b2CircleShape shape;
    shape.m_radius = Extent(std::fabs(Radius) * scale, *this, "radius");
    shape.m_p = CenterOf(Offset, placement);
    def.shape = &shape;
    return body.CreateFixture(&def);
}

}  // namespace engine
