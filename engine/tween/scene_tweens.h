#pragma once
// Tweens of scene objects: moves, jumps, scale, rotation and punches of a transform. Every one
// of them has the transform's object as its target key (tween::Rewind(obj), tween::Kill(obj))
// and stops silently when the object is destroyed. Interface tweens over the toolkit's own
// properties should use the element's GameObject as key as well, so that "rewind the tweens of
// X" covers them all.
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace engine::tween {

// The key that groups an object's tweens.
inline TargetKey KeyOf(const GameObject& object) {
    return &object;
}
inline TargetKey KeyOf(const Transform& transform) {
    return &transform.GetGameObject();
}

// Binds a tween to an object: its key becomes the object's and it stops when the object dies.
Tween Bind(Tween tween, const Transform& transform);
// Only the life of the tween (and of a sequence) follows the object; the key is left alone.
AliveCheck LinkTo(const GameObject& object);

// Moves: world position or local position, to a point or by an offset.
Tween MoveTo(Transform& transform, Vector3 world, float duration);
Tween MoveBy(Transform& transform, Vector3 offset, float duration);
Tween LocalMoveTo(Transform& transform, Vector3 local, float duration);
Tween LocalMoveBy(Transform& transform, Vector3 offset, float duration);
// A world-space jump to a point: power is the height of each hop above the straight path.
Tween JumpTo(Transform& transform, Vector3 world, float power, int numJumps, float duration);

// Local scale.
Tween ScaleTo(Transform& transform, Vector3 scale, float duration);
Tween ScaleTo(Transform& transform, float uniform, float duration);

// Rotation by Euler angles in degrees. RotateTo turns the shortest way to the given world
// rotation; RotateBy turns by the given angles relative to the start, beyond full turns if
// asked (-720 spins twice). The Local variants work on the local rotation.
Tween RotateTo(Transform& transform, Vector3 euler, float duration);
Tween RotateBy(Transform& transform, Vector3 euler, float duration);
Tween LocalRotateTo(Transform& transform, Vector3 euler, float duration);
Tween LocalRotateBy(Transform& transform, Vector3 euler, float duration);

// Punches (see tween::Punch): local scale, local position and local rotation (Euler angles).
// Each ends exactly on the value it started from.
Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);
Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
Tween PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);

// The tweens of an object.
inline int Kill(const GameObject& object, bool complete = false) {
    return Kill(KeyOf(object), complete);
}
inline int Rewind(const GameObject& object) {
    return Rewind(KeyOf(object));
}
inline int Kill(const Transform& transform, bool complete = false) {
    return Kill(KeyOf(transform), complete);
}
inline int Rewind(const Transform& transform) {
    return Rewind(KeyOf(transform));
}

}  // namespace engine::tween
