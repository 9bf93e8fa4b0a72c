/*
 * Turns a tween's local time into eased progress, hands that to Apply, and ends the tween by
 * completion, kill or loss of its target. Advance adds frame time and calls the virtual Goto,
 * while a sequence calls Goto directly with a time of its own. Once _complete or _killed is set,
 * further driving returns early.
 */
#include "engine/tween/tween.h"

#include <cmath>

namespace engine::tween {

float LerpValue(float a, float b, float t) {
    return a + (b - a) * t;
}
int LerpValue(int a, int b, float t) {
    // Computed in double, so the difference of two far-apart ints cannot overflow and large ones
    // stay exact. Halves round away from zero: 0 to 5 at 0.5 gives 3.
    return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * t));
}
double LerpValue(double a, double b, float t) {
    return a + (b - a) * static_cast<double>(t);
}

float TweenCore::FullDuration() const {
    if (_loops < 0) return std::numeric_limits<float>::infinity();
    // The delay counts once, not per loop: delay 1, duration 2 and 3 loops give 7.
    return _delay + _duration * static_cast<float>(_loops);
}

bool TweenCore::TargetAlive() const {
    // One failed check is enough to lose the target; a tween without links counts as alive.
    for (const auto& alive : _links)
        if (!alive()) return false;
    return true;
}

void TweenCore::FireComplete() {
    // Set before the callback, so a Kill from inside it finds the tween inactive and does nothing.
    _complete = true;
    if (_onComplete) {
        // Keep the callback alive while it runs even if it replaces itself.
        Callback cb = _onComplete;
        cb();
    }
}

void TweenCore::LoseTarget() {
    if (!IsActive()) return;
    if (_completeOnTargetLost) {
        FireComplete();
        return;
    }
    _killed = true;
}

void TweenCore::Kill(bool complete) {
    if (!IsActive()) return;
    // An endless tween has no end to jump to, so it is stopped where it is.
    if (complete && _loops >= 0) {
        Goto(FullDuration());
        if (!IsActive()) return;
    }
    _killed = true;
}

void TweenCore::RewindValues() {
    // Before startup no start value has been read, so there is nothing to restore. Activity is not
    // asked for, which lets a sequence restore items that have already completed.
    if (_started && TargetAlive()) RestoreStart();
}

void TweenCore::Rewind() {
    RewindValues();
    if (IsActive()) _killed = true;
}

void TweenCore::Advance(float dt) {
    if (!IsActive()) return;
    if (dt > 0.0f) _elapsed += dt;  // also drops NaN
    Goto(_elapsed);
}

void TweenCore::Goto(float t) {
    if (!IsActive() || t < _delay - kTimeEpsilon) return;
    if (!TargetAlive()) {
        LoseTarget();
        return;
    }
    if (!_started) {
        _started = true;
        OnStartup();
    }
    const float u = t > _delay ? t - _delay : 0.0f;
    const bool endless = _loops < 0;
    const float full = endless ? 0.0f : _duration * static_cast<float>(_loops);
    const bool finished = !endless && u >= full - kTimeEpsilon;
    float p;
    if (_duration <= 0.0f) {
        // A zero-length tween jumps to where its last loop ends.
        const bool backwards = _loopType == LoopType::Yoyo && !endless && _loops % 2 == 0;
        p = backwards ? 0.0f : 1.0f;
        Apply(Evaluate(_ease, p));
        if (!endless) FireComplete();
        return;
    }
    long loop;
    float pos;
    // The end is pinned to a full last loop; dividing instead would land on the start of the loop
    // after it.
    if (finished) {
        loop = _loops - 1;
        pos = _duration;
    } else {
        // With duration 2 and u 2.5, loop is 1 and pos 0.5, so p is 0.25, which Yoyo turns into
        // 0.75.
        loop = static_cast<long>(std::floor(u / _duration));
        pos = u - static_cast<float>(loop) * _duration;
        // Rounding in the division can push loop one too high, leaving pos slightly negative.
        if (pos < 0.0f) pos = 0.0f;
    }
    p = pos / _duration;
    if (p > 1.0f) p = 1.0f;
    // Flipped before easing, so the way back retraces the same curve.
    if (_loopType == LoopType::Yoyo && (loop % 2) == 1) p = 1.0f - p;
    Apply(Evaluate(_ease, p));
    // Comes after Apply, so the completion callback already sees the final value.
    if (finished) FireComplete();
}

}  // namespace engine::tween
