#pragma once
// Starting tweens. Everything here goes to TweenManager::Current() and starts playing on the next
// update; the start value is read when the tween first runs (after its delay).
//
// Tweening a property of your own (how the interface team adds image colour, fill amount or
// anchored moves): pass a getter and a setter that reach the property through a weak reference,
// and bind the tween to the owning object so that it stops when the object is gone and is
// killed or rewound together with the object's other tweens (scene_tweens.h):
//
//   tween::Tween FillTo(Image& image, float fill, float seconds) {
//       Ref<Image> ref(&image);
//       return tween::To<float>([ref] { return ref ? ref->FillAmount : 0.0f; },
//                               [ref](const float& v) { if (ref) ref->FillAmount = v; }, fill, seconds)
//           .SetTarget(tween::KeyOf(image.GetGameObject()))   // tween::Rewind(obj) finds it
//           .SetLink(tween::LinkTo(image.GetGameObject()));   // stops once the object is gone
//   }
//
// Colour and alpha fades go through ColorTo and FadeTo with the element's colour getter and
// setter; a text reveal or a scroll position through Value or To<float>.
//
// Scene-object tweens (moves, scale, rotation, punches, jumps) are in scene_tweens.h and are
// written exactly this way.
#include <functional>

#include "engine/core/math.h"
#include "engine/tween/handles.h"
#include "engine/tween/tween_manager.h"

namespace engine::tween {

template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(const T&)>;

// Registers a tween core with the current manager and hands back its handle.
template <class Core>
std::shared_ptr<Core> Register(std::shared_ptr<Core> core) {
    TweenManager::Current().Add(core);
    return core;
}

// From the current value to end.
template <class T>
Tween To(Getter<T> get, Setter<T> set, T end, float duration) {
    return Tween(Register(std::make_shared<ValueTweenCore<T>>(
        std::move(get), std::move(set), [end](const T&) { return end; }, duration)));
}

// From the current value to the current value + by.
template <class T>
Tween By(Getter<T> get, Setter<T> set, T by, float duration) {
    return Tween(Register(std::make_shared<ValueTweenCore<T>>(
        std::move(get), std::move(set), [by](const T& start) { return start + by; }, duration)));
}

// A number from from to to; onValue receives every value, the last one being to.
Tween Value(float from, float to, float duration, std::function<void(float)> onValue);
// Whole numbers (rounded); the last value is to.
Tween ValueInt(int from, int to, float duration, std::function<void(int)> onValue);

// Colour of anything with a colour property.
Tween ColorTo(Getter<Color> get, Setter<Color> set, Color end, float duration);
// Only the alpha channel; the other channels are read fresh every step, so colour changes made
// meanwhile are kept.
Tween FadeTo(Getter<Color> get, Setter<Color> set, float alpha, float duration);

// Punch: a damped oscillation around the start value that ends exactly on it. The value first
// swings to start + punch, then back past the start, and so on with shrinking swings.
// vibrato: the number of swings (at least 1). elasticity (0..1): how far each backward swing goes
// past the start relative to the forward one (0 never crosses the start).
Vector3 PunchOffset(Vector3 punch, float progress, int vibrato, float elasticity);
Tween Punch(Getter<Vector3> get, Setter<Vector3> set, Vector3 punch, float duration, int vibrato = 10,
            float elasticity = 1.0f);

// Jump: moves to end while hopping numJumps times, each hop power high above the straight path
// (along y). The ease shapes the whole jump.
Vector3 JumpOffset(float power, int numJumps, float progress);
Tween Jump(Getter<Vector3> get, Setter<Vector3> set, Vector3 end, float power, int numJumps, float duration);

// An empty sequence, to be filled with Append, Join, Insert, intervals and callbacks.
Sequence NewSequence();

// Kill or rewind every top-level tween of a target (see TweenManager).
int Kill(TargetKey key, bool complete = false);
int Rewind(TargetKey key);

}  // namespace engine::tween
