/*
 * Builds the ready-made tweens for numbers, colours, punches and jumps. Each is a ValueTweenCore
 * made of a getter, a setter and often a shape function, registered with the current manager and
 * returned as a handle. Punch and Jump add an offset that is zero at both ends of the progress, so
 * they land exactly on their end value. The callables are stored in the tween, so what they
 * capture must stay valid while it can run.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {

namespace {

// A number from from to to, each step handed to onValue (when there is one).
template <class T>
Tween NumberTween(T from, T to, float duration, std::function<void(T)> onValue) {
    // Uses the captured from instead of the core's start value, which stays at its default because
    // no getter is passed below.
    auto shape = [from, to](const T&, const T&, float p) { return LerpValue(from, to, p); };
    auto set = [cb = std::move(onValue)](const T& v) {
        // Without a callback the tween still runs its time and completes.
        if (cb) cb(v);
    };
    return Tween(Register(std::make_shared<ValueTweenCore<T>>(
        nullptr, std::move(set), [to](const T&) { return to; }, duration, shape)));
}

}  // namespace

Tween Value(float from, float to, float duration, std::function<void(float)> onValue) {
    return NumberTween(from, to, duration, std::move(onValue));
}

Tween ValueInt(int from, int to, float duration, std::function<void(int)> onValue) {
    return NumberTween(from, to, duration, std::move(onValue));
}

Tween ColorTo(Getter<Color> get, Setter<Color> set, Color end, float duration) {
    return To<Color>(std::move(get), std::move(set), end, duration);
}

Tween FadeTo(Getter<Color> get, Setter<Color> set, float alpha, float duration) {
    Getter<float> getAlpha = [get] { return get ? get().a : 0.0f; };
    Setter<float> setAlpha = [get, set](const float& a) {
        // The setter needs the getter as well, since it writes back a whole colour with only the
        // alpha replaced.
        if (!get || !set) return;
        Color c = get();
        c.a = a;
        set(c);
    };
    return To<float>(std::move(getAlpha), std::move(setAlpha), alpha, duration);
}

Vector3 PunchOffset(Vector3 punch, float progress, int vibrato, float elasticity) {
    // Written as a negation so that NaN also gives no offset. Eases that overshoot past 0 or 1 add
    // none either.
    if (!(progress > 0.0f) || progress >= 1.0f) return {};
    const int swings = std::max(1, vibrato);
    const float phase = progress * static_cast<float>(swings);
    const int swing = static_cast<int>(phase);
    const float wave = std::sin((phase - static_cast<float>(swing)) * Mathf::PI);  // one half wave
    // Odd swings go backwards, scaled by elasticity. With vibrato 4, elasticity 0.5 and progress
    // 0.375, phase is 1.5, so swing is 1, wave 1, side -0.5 and decay 0.625: the offset is -0.3125
    // times punch.
    const float side = (swing % 2 == 0) ? 1.0f : -Mathf::Clamp01(elasticity);
    const float decay = 1.0f - progress;
    return punch * (wave * side * decay);
}

Tween Punch(Getter<Vector3> get, Setter<Vector3> set, Vector3 punch, float duration, int vibrato,
            float elasticity) {
    auto shape = [punch, vibrato, elasticity](const Vector3& start, const Vector3&, float p) {
        return start + PunchOffset(punch, p, vibrato, elasticity);
    };
    // The end resolves to the start value, because a punch finishes where it began.
    return Tween(Register(std::make_shared<ValueTweenCore<Vector3>>(
        std::move(get), std::move(set), [](const Vector3& start) { return start; }, duration, shape)));
}

Vector3 JumpOffset(float power, int numJumps, float progress) {
    if (!(progress > 0.0f) || progress >= 1.0f) return {};
    // Zero or negative numJumps counts as one hop.
    const float hops = progress * static_cast<float>(std::max(1, numJumps));
    const float f = hops - std::floor(hops);
    // A parabola that is 0 at both ends of a hop and peaks at power when f is 0.5. With power 2,
    // three jumps and progress 0.25, f is 0.75 and the height 1.5.
    return {0.0f, power * 4.0f * f * (1.0f - f), 0.0f};
}

Tween Jump(Getter<Vector3> get, Setter<Vector3> set, Vector3 end, float power, int numJumps, float duration) {
    auto shape = [power, numJumps](const Vector3& start, const Vector3& target, float p) {
        // The path is not clamped, so an overshooting ease runs past the target while the hop
        // offset stays zero there.
        return Vector3::LerpUnclamped(start, target, p) + JumpOffset(power, numJumps, p);
    };
    return Tween(Register(std::make_shared<ValueTweenCore<Vector3>>(
        std::move(get), std::move(set), [end](const Vector3&) { return end; }, duration, shape)));
}

Sequence NewSequence() {
    // Fill it before the next update: an empty sequence without a delay has length 0 and completes
    // as soon as it is driven.
    return Sequence(Register(std::make_shared<SequenceCore>()));
}

int Kill(TargetKey key, bool complete) {
    // Reaches only tweens registered with the manager that is current at the time of this call.
    return TweenManager::Current().Kill(key, complete);
}
int Rewind(TargetKey key) {
    return TweenManager::Current().Rewind(key);
}

}  // namespace engine::tween
