#pragma once
// Owns and drives the running top-level tweens. The Application advances the current manager
// once per frame with the scaled and the unscaled frame time; each tween uses one of the two.
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace engine::tween {

class TweenManager {
public:
    // The manager new tweens go to. Starts as a process-wide instance; tests may install their own.
    static TweenManager& Current();
    static void SetCurrent(TweenManager* manager);  // nullptr restores the process-wide one

    void Add(std::shared_ptr<TweenCore> tween);
    // Tweens created while this runs (by callbacks) are first advanced in the next update.
    void Update(float scaledDt, float unscaledDt);

    // Kill or rewind the top-level tweens whose target key is key (tweens inside a sequence go
    // with their sequence). Rewinding puts the values back to where the tweens started, latest
    // tween first so the oldest start wins, and stops them. Both return how many were affected.
    int Kill(TargetKey key, bool complete = false);
    int Rewind(TargetKey key);
    void KillAll();

    int ActiveCount() const;
    int CountFor(TargetKey key) const;

private:
    void Compact();

    std::vector<std::shared_ptr<TweenCore>> _tweens;
    bool _updating = false;
};

}  // namespace engine::tween
