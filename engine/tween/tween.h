#pragma once
// Tween core. A tween drives one value from its value at the moment the tween first runs (after
// its delay) to an end value over a duration, shaped by an ease, optionally looped. It reaches
// its target only through a getter and a setter, so anything with a readable and writable
// property can be tweened; a target key groups the tweens of one object for kill and rewind, and
// liveness checks stop a tween silently once its object is gone.
//
// Tweens are owned by a TweenManager (or by the sequence they were put into). Callers hold
// handles (tween::Tween, tween::Sequence, see handles.h) that turn into no-ops once the tween
// has finished or was killed.
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace engine::tween {

enum class LoopType {
    Restart,  // every loop starts again from the start value
    Yoyo,     // every second loop plays backwards
};

// Identifies the object a tween belongs to (for Kill and Rewind by target). Any stable address
// of the object will do; scene tweens use the scene object.
using TargetKey = const void*;
using Callback = std::function<void()>;
// Answers whether the tweened object still exists.
using AliveCheck = std::function<bool()>;

// Frame times summed in float drift; an end this close counts as reached, so a 0.3 s tween
// stepped in 1/60 s frames ends on its 18th frame.
inline constexpr float kTimeEpsilon = 1e-5f;

class TweenCore {
public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // Settings; change them before the tween first runs.
    void SetDelay(float seconds) { _delay = seconds > 0.0f ? seconds : 0.0f; }
    // loops < 0 loops forever; 0 counts as 1.
    void SetLoops(int loops, LoopType type) {
        _loops = loops == 0 ? 1 : loops;
        _loopType = type;
    }
    void SetEase(Ease ease) { _ease = ease == Ease::Unset ? DefaultEase() : ease; }
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
    void SetTarget(TargetKey key) { _target = key; }
    // Adds a liveness check: the tween stops once any of its checks fails.
    void AddLink(AliveCheck alive) {
        if (alive) _links.push_back(std::move(alive));
    }
    // When the target is lost, run the completion callback anyway (once) instead of dropping it.
    void SetCompleteOnTargetLost(bool on) { _completeOnTargetLost = on; }
    void SetOnComplete(Callback cb) { _onComplete = std::move(cb); }

    float Delay() const { return _delay; }
    float Duration() const { return _duration; }
    int Loops() const { return _loops; }
    LoopType GetLoopType() const { return _loopType; }
    Ease GetEase() const { return _ease; }
    bool Unscaled() const { return _unscaled; }
    TargetKey Target() const { return _target; }
    // Delay plus all loops; infinite for endless loops.
    virtual float FullDuration() const;
    // Local time since the tween was created (delay included).
    float Elapsed() const { return _elapsed; }

    bool IsStarted() const { return _started; }
    bool IsComplete() const { return _complete; }
    bool IsKilled() const { return _killed; }
    // Still to be driven: neither complete nor killed.
    bool IsActive() const { return !_complete && !_killed; }
    bool InSequence() const { return _inSequence; }
    bool TargetAlive() const;

    // Stops the tween; with complete, first jumps it to its end (callbacks included).
    void Kill(bool complete = false);
    // Puts the value back to where the tween started (if it has started and the target lives)
    // and stops the tween.
    void Rewind();

    // Driving: advance the local clock (top-level tweens) or jump to a local time (sequences).
    void Advance(float dt);
    virtual void Goto(float localTime);

    // Used by sequences.
    void MarkInSequence() { _inSequence = true; }
    // Writes the start values back without stopping the tween.
    virtual void RewindValues();

protected:
    // Reads the start value; called once, when the delay has passed.
    virtual void OnStartup() {}
    // Writes the value for an eased progress (0 = start, 1 = end; may overshoot).
    virtual void Apply(float progress) { (void)progress; }
    // Writes the start value back.
    virtual void RestoreStart() {}
    void FireComplete();
    void LoseTarget();

    float _delay = 0.0f;
    float _duration = 0.0f;
    float _elapsed = 0.0f;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = DefaultEase();
    bool _unscaled = false;
    bool _started = false;
    bool _complete = false;
    bool _killed = false;
    bool _inSequence = false;
    bool _completeOnTargetLost = false;
    TargetKey _target = nullptr;
    std::vector<AliveCheck> _links;
    Callback _onComplete;

    friend class SequenceCore;
};

// Linear interpolation without clamping, for every tweenable value type.
float LerpValue(float a, float b, float t);
int LerpValue(int a, int b, float t);  // rounded to the nearest whole number
double LerpValue(double a, double b, float t);
inline Vector2 LerpValue(Vector2 a, Vector2 b, float t) {
    return {LerpValue(a.x, b.x, t), LerpValue(a.y, b.y, t)};
}
inline Vector3 LerpValue(Vector3 a, Vector3 b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
inline Quaternion LerpValue(Quaternion a, Quaternion b, float t) {
    return Quaternion::Slerp(a, b, t);
}
inline Color LerpValue(Color a, Color b, float t) {
    return {LerpValue(a.r, b.r, t), LerpValue(a.g, b.g, t), LerpValue(a.b, b.b, t), LerpValue(a.a, b.a, t)};
}

// A tween of one value of type T through a getter and a setter. The shape turns the start
// value, the resolved end value and the eased progress into the value to write.
template <class T>
class ValueTweenCore : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;
    using EndResolver = std::function<T(const T& start)>;
    using Shape = std::function<T(const T& start, const T& end, float progress)>;

    ValueTweenCore(Getter get, Setter set, EndResolver end, float duration, Shape shape = nullptr)
        : _get(std::move(get)), _set(std::move(set)), _resolveEnd(std::move(end)), _shape(std::move(shape)) {
        _duration = duration > 0.0f ? duration : 0.0f;
    }

    const T& StartValue() const { return _start; }
    const T& EndValue() const { return _end; }

protected:
    void OnStartup() override {
        if (_get) _start = _get();
        _end = _resolveEnd ? _resolveEnd(_start) : _start;
    }
    void Apply(float progress) override {
        if (!_set) return;
        if (_shape)
            _set(_shape(_start, _end, progress));
        else
            _set(LerpValue(_start, _end, progress));
    }
    void RestoreStart() override {
        if (_set) _set(_start);
    }

private:
    Getter _get;
    Setter _set;
    EndResolver _resolveEnd;
    Shape _shape;
    T _start{};
    T _end{};
};

}  // namespace engine::tween
