/*
 * Builds tweens that drive a transform's position, scale or rotation. The builders pair a getter
 * with a setter for one property, make a tween from them and pass it through Bind, which sets the
 * object's key and ties the tween to the object's life. Vector tweens use the general To, By, Jump
 * and Punch, while rotations build a quaternion core with their own shape function. The accessors
 * hold a Ref and look the transform up on each call.
 */
#include "engine/tween/scene_tweens.h"

namespace engine::tween {
namespace {

using TransformRef = Ref<Transform>;

// A pointer to member picks the property, so one helper serves position, local position and scale.
// A lost transform reads as zero.
Getter<Vector3> Get(TransformRef ref, Vector3 (Transform::*read)() const) {
    return [ref, read] {
        Transform* t = ref.Get();
        return t ? (t->*read)() : Vector3{};
    };
}

Setter<Vector3> Set(TransformRef ref, void (Transform::*write)(Vector3)) {
    return [ref, write](const Vector3& v) {
        if (Transform* t = ref.Get()) (t->*write)(v);
    };
}

Getter<Quaternion> GetRotation(TransformRef ref, bool local) {
    return [ref, local] {
        Transform* t = ref.Get();
        // A lost transform reads as no rotation.
        if (!t) return Quaternion::Identity();
        return local ? t->LocalRotation() : t->Rotation();
    };
}

Setter<Quaternion> SetRotation(TransformRef ref, bool local) {
    return [ref, local](const Quaternion& q) {
        Transform* t = ref.Get();
        if (!t) return;
        if (local)
            t->SetLocalRotation(q);
        else
            t->SetRotation(q);
    };
}

Quaternion EulerOf(Vector3 e) {
    return Quaternion::Euler(e.x, e.y, e.z);
}

// Picks the blend by the target angles, then registers a core whose end is the fixed target
// whatever the start was. The returned handle holds a weak pointer, so it does not keep the tween
// alive by itself.
Tween RotateToImpl(Transform& transform, Vector3 euler, float duration, bool local) {
    using Core = ValueTweenCore<Quaternion>;
    Core::Shape shape;
    // The comparison is exact: a tiny x or y takes the Slerp path.
    if (euler.x == 0.0f && euler.y == 0.0f) {
        // About z only: the shortest way round in degrees.
        const float targetZ = euler.z;
        shape = [targetZ](const Quaternion& start, const Quaternion&, float p) {
            // If z0 is 350 and the target 10, the difference is 20, so p = 0.5 gives 360, where
            // plain blending would pass through 180. An ease that overshoots, with p above 1,
            // turns past the target.
            const float z0 = start.ZDegrees();
            return Quaternion::EulerZ(z0 + Mathf::DeltaAngle(z0, targetZ) * p);
        };
    } else {
        shape = [](const Quaternion& start, const Quaternion& end, float p) {
            return Quaternion::Slerp(start, end, p);
        };
    }
    const Quaternion end = EulerOf(euler);
    auto core = Register(std::make_shared<Core>(
        GetRotation(&transform, local), SetRotation(&transform, local),
        [end](const Quaternion&) { return end; }, duration, shape));
    return Bind(Tween(core), transform);
}

Tween RotateByImpl(Transform& transform, Vector3 euler, float duration, bool local) {
    using Core = ValueTweenCore<Quaternion>;
    // The angles are scaled before they become a quaternion, because a quaternion cannot hold full
    // turns: -720 about z at p = 0.25 turns by -180, while blending from start to end would not
    // move, the two being the same rotation.
    auto shape = [euler](const Quaternion& start, const Quaternion&, float p) {
        return start * EulerOf(euler * p);
    };
    auto core = Register(std::make_shared<Core>(
        GetRotation(&transform, local), SetRotation(&transform, local),
        [euler](const Quaternion& s) { return s * EulerOf(euler); }, duration, shape));
    return Bind(Tween(core), transform);
}

}  // namespace

Tween Bind(Tween tween, const Transform& transform) {
    return tween.SetTarget(KeyOf(transform)).SetLink(LinkTo(transform.GetGameObject()));
}

// The const_cast just satisfies Ref; the check asks no more than whether the object is alive.
AliveCheck LinkTo(const GameObject& object) {
    Ref<GameObject> ref(const_cast<GameObject*>(&object));
    return [ref] { return ref.IsAlive(); };
}

Tween MoveTo(Transform& transform, Vector3 world, float duration) {
    // Getter and setter must name the same space; reading local and writing world would make a
    // child of a moved parent jump.
    return Bind(To<Vector3>(Get(&transform, &Transform::Position), Set(&transform, &Transform::SetPosition),
                            world, duration),
                transform);
}

Tween MoveBy(Transform& transform, Vector3 offset, float duration) {
    return Bind(By<Vector3>(Get(&transform, &Transform::Position), Set(&transform, &Transform::SetPosition),
                            offset, duration),
                transform);
}

Tween LocalMoveTo(Transform& transform, Vector3 local, float duration) {
    return Bind(To<Vector3>(Get(&transform, &Transform::LocalPosition),
                            Set(&transform, &Transform::SetLocalPosition), local, duration),
                transform);
}

Tween LocalMoveBy(Transform& transform, Vector3 offset, float duration) {
    return Bind(By<Vector3>(Get(&transform, &Transform::LocalPosition),
                            Set(&transform, &Transform::SetLocalPosition), offset, duration),
                transform);
}

Tween JumpTo(Transform& transform, Vector3 world, float power, int numJumps, float duration) {
    return Bind(Jump(Get(&transform, &Transform::Position), Set(&transform, &Transform::SetPosition), world,
                     power, numJumps, duration),
                transform);
}

Tween ScaleTo(Transform& transform, Vector3 scale, float duration) {
    return Bind(To<Vector3>(Get(&transform, &Transform::LocalScale),
                            Set(&transform, &Transform::SetLocalScale), scale, duration),
                transform);
}

Tween ScaleTo(Transform& transform, float uniform, float duration) {
    return ScaleTo(transform, Vector3{uniform, uniform, uniform}, duration);
}

Tween RotateTo(Transform& transform, Vector3 euler, float duration) {
    // The last argument picks the space: false for world, true for local.
    return RotateToImpl(transform, euler, duration, false);
}
Tween RotateBy(Transform& transform, Vector3 euler, float duration) {
    return RotateByImpl(transform, euler, duration, false);
}
Tween LocalRotateTo(Transform& transform, Vector3 euler, float duration) {
    return RotateToImpl(transform, euler, duration, true);
}
Tween LocalRotateBy(Transform& transform, Vector3 euler, float duration) {
    return RotateByImpl(transform, euler, duration, true);
}

Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Bind(Punch(Get(&transform, &Transform::LocalScale), Set(&transform, &Transform::SetLocalScale),
                      punch, duration, vibrato, elasticity),
                transform);
}

// Works on the local position, so the object can still follow a moving parent during the punch.
Tween PunchPosition(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Bind(Punch(Get(&transform, &Transform::LocalPosition),
                      Set(&transform, &Transform::SetLocalPosition), punch, duration, vibrato, elasticity),
                transform);
}

Tween PunchRotation(Transform& transform, Vector3 punch, float duration, int vibrato, float elasticity) {
    using Core = ValueTweenCore<Quaternion>;
    auto shape = [punch, vibrato, elasticity](const Quaternion& start, const Quaternion&, float p) {
        // Both ends return the start itself, so rounding in the offset leaves no trace after the
        // last step; NaN lands here too.
        if (p >= 1.0f || !(p > 0.0f)) return start;
        return start * EulerOf(PunchOffset(punch, p, vibrato, elasticity));
    };
    // The end function hands back the start, as a punch has no net movement.
    auto core = Register(std::make_shared<Core>(
        GetRotation(&transform, true), SetRotation(&transform, true), [](const Quaternion& s) { return s; },
        duration, shape));
    return Bind(Tween(core), transform);
}

}  // namespace engine::tween
