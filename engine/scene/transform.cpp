/*
 * Composes world poses by walking up the parents on each call. Nothing is cached, so the cost
 * grows with depth, and the setters store just the local value that gives the requested world one.
 * Positions go through a 2D affine matrix that keeps the skew of rotated, unevenly scaled parents,
 * while rotation and scale are combined separately. Hierarchy calls are passed on to the owning
 * object.
 */
#include "engine/scene/transform.h"

#include "engine/scene/game_object.h"

namespace engine {
namespace {

// The 2D affine part of a pose (rotation about z and scale in x, y) plus the z axis.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + c y + tx, y' = b x + d y + ty
    float zs = 1, tz = 0;

    // Scales first, then rotates, then moves. With 90 degrees and scale (2, 1), a = 0, b = 2, c =
    // -1 and d = 0, so (1, 0) lands on (0, 2) plus the position.
    static Affine Of(const Vector3& p, const Quaternion& q, const Vector3& s) {
        float rad = q.ZDegrees() * Mathf::Deg2Rad;
        float cs = std::cos(rad), sn = std::sin(rad);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y, s.z, p.z};
    }
    // The right-hand side is applied first, so the parent stands on the left: (P * L).Apply(v)
    // equals P.Apply(L.Apply(v)).
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b,        b * o.a + d * o.b,        a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty, zs * o.zs,         zs * o.tz + tz};
    }
    Vector3 Apply(Vector3 v) const { return {a * v.x + c * v.y + tx, b * v.x + d * v.y + ty, zs * v.z + tz}; }
    Vector3 InverseApply(Vector3 v) const {
        float det = a * d - b * c;
        float x = v.x - tx, y = v.y - ty;
        // A zero x or y scale flattens the plane and cannot be undone, so x and y become 0 instead
        // of being divided by zero. The z axis is handled on its own.
        if (det == 0.0f) return {0, 0, zs != 0.0f ? (v.z - tz) / zs : 0.0f};
        return {(d * x - c * y) / det, (-b * x + a * y) / det, zs != 0.0f ? (v.z - tz) / zs : 0.0f};
    }
};

Affine WorldMatrix(const GameObject& o) {
    const Transform& t = o.GetTransform();
    Affine local = Affine::Of(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    return o.Parent() ? WorldMatrix(*o.Parent()) * local : local;
}

}  // namespace

Vector3 Transform::Position() const {
    const GameObject* parent = GetGameObject().Parent();
    // The local position is already in the parent's space, so this object's own rotation and scale
    // play no part.
    return parent ? WorldMatrix(*parent).Apply(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const GameObject* parent = GetGameObject().Parent();
    // With a parent at (10, 0) and scale 2, world (14, 0) is stored as local (2, 0).
    _localPosition = parent ? WorldMatrix(*parent).InverseApply(world) : world;
}

Quaternion Transform::Rotation() const {
    const GameObject* parent = GetGameObject().Parent();
    return parent ? parent->GetTransform().Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion world) {
    const GameObject* parent = GetGameObject().Parent();
    // Takes the parent's turn back out: under a parent at 30 degrees, a world rotation of 90 is
    // stored as 60.
    _localRotation = parent ? parent->GetTransform().Rotation().Inverse() * world : world;
}

Vector3 Transform::LossyScale() const {
    const GameObject* parent = GetGameObject().Parent();
    return parent ? Vector3::Scale(parent->GetTransform().LossyScale(), _localScale) : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return WorldMatrix(GetGameObject()).Apply(local);
}
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return WorldMatrix(GetGameObject()).InverseApply(world);
}

Transform* Transform::Parent() const {
    GameObject* p = GetGameObject().Parent();
    return p ? &p->GetTransform() : nullptr;
}
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GetGameObject().SetParent(parent ? &parent->GetGameObject() : nullptr, worldPositionStays);
}
int Transform::ChildCount() const {
    return GetGameObject().ChildCount();
}
Transform* Transform::GetChild(int index) const {
    return &GetGameObject().Child(index).GetTransform();
}
Transform* Transform::Find(std::string_view path) const {
    GameObject* o = GetGameObject().Find(path);
    return o ? &o->GetTransform() : nullptr;
}
int Transform::GetSiblingIndex() const {
    return GetGameObject().SiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    GetGameObject().SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    // An index far above a realistic child count, which still fits in an int, stands for the last
    // place.
    GetGameObject().SetSiblingIndex(1 << 30);
}

}  // namespace engine
