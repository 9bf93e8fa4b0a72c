#pragma once
// Position, z rotation and scale of a scene object, local to its parent, and the world pose
// composed through the parents. Rotations are about z (the game is 2D); z positions add up.
#include <string_view>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform&) = default;

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p) { _localPosition = p; }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q) { _localRotation = q; }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 s) { _localScale = s; }
    // Local rotation about z in degrees, in [0, 360).
    float LocalEulerZ() const { return _localRotation.ZDegrees(); }
    void SetLocalEulerZ(float degrees) { _localRotation = Quaternion::EulerZ(degrees); }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    float EulerZ() const { return Rotation().ZDegrees(); }
    void SetEulerZ(float degrees) { SetRotation(Quaternion::EulerZ(degrees)); }
    // The world scale as the product of the scales up the hierarchy (exact without skew).
    Vector3 LossyScale() const;

    // The object's x and y axes in the world.
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void Translate(Vector3 worldDelta) { SetPosition(Position() + worldDelta); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 localDir) const { return Rotation() * localDir; }

    // Hierarchy, forwarded to the object.
    Transform* Parent() const;
    // worldPositionStays keeps the world position, rotation and (as far as possible) scale.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const;
    Transform* GetChild(int index) const;
    // The descendant at a path of child names ("View/Icon"), or null.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    // Copies the local pose of another transform.
    void CopyLocalPose(const Transform& other) {
        _localPosition = other._localPosition;
        _localRotation = other._localRotation;
        _localScale = other._localScale;
    }

private:
    Vector3 _localPosition;
    Quaternion _localRotation = Quaternion::Identity();
    Vector3 _localScale = Vector3::One();
};

}  // namespace engine
