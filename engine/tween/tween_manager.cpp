/*
 * Holds the registered tweens, advances the top-level ones, and drops those that have ended or
 * moved into a sequence. Callbacks can call back into the manager while a list is being walked, so
 * Update runs over a fixed count and Kill and Rewind over a collected list. Erasing is held off
 * while _updating is set.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

namespace engine::tween {
namespace {
TweenManager* g_current = nullptr;
}

TweenManager& TweenManager::Current() {
    static TweenManager shared;
    return g_current ? *g_current : shared;
}

void TweenManager::SetCurrent(TweenManager* manager) {
    // Only the pointer is kept, so an installed manager must outlive its use here or be replaced
    // first.
    g_current = manager;
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    if (tween) _tweens.push_back(std::move(tween));
}

void TweenManager::Update(float scaledDt, float unscaledDt) {
    _updating = true;
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        // A copy rather than a reference, which would dangle if a callback added a tween and the
        // vector grew.
        std::shared_ptr<TweenCore> tween = _tweens[i];
        // Asked at each tween's turn, so one killed by an earlier callback in this pass is not
        // advanced.
        if (tween->InSequence() || !tween->IsActive()) continue;
        tween->Advance(tween->Unscaled() ? unscaledDt : scaledDt);
    }
    // Must be cleared first, or Compact would return without erasing anything.
    _updating = false;
    Compact();
}

void TweenManager::Compact() {
    if (_updating) return;
    std::erase_if(_tweens,
                  [](const std::shared_ptr<TweenCore>& t) { return t->InSequence() || !t->IsActive(); });
}

int TweenManager::Kill(TargetKey key, bool complete) {
    if (!key) return 0;
    // Gathered before any is stopped: completing a tween can run a callback that adds to or
    // compacts _tweens, which would invalidate the loop's iterators.
    std::vector<std::shared_ptr<TweenCore>> hit;
    for (const auto& t : _tweens)
        if (t->Target() == key && !t->InSequence() && t->IsActive()) hit.push_back(t);
    for (const auto& t : hit) t->Kill(complete);
    Compact();
    return static_cast<int>(hit.size());
}

int TweenManager::Rewind(TargetKey key) {
    if (!key) return 0;
    std::vector<std::shared_ptr<TweenCore>> hit;
    for (const auto& t : _tweens)
        if (t->Target() == key && !t->InSequence() && t->IsActive()) hit.push_back(t);
    // If one tween started at 0 and a later one took over at 5, this writes 5 and then 0.
    for (auto it = hit.rbegin(); it != hit.rend(); ++it) (*it)->Rewind();
    Compact();
    return static_cast<int>(hit.size());
}

void TweenManager::KillAll() {
    auto all = _tweens;
    // No completion callbacks run here. During an update the stopped tweens stay listed until
    // Update compacts.
    for (const auto& t : all) t->Kill(false);
    Compact();
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(),
                                          [](const auto& t) { return !t->InSequence() && t->IsActive(); }));
}

int TweenManager::CountFor(TargetKey key) const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [key](const auto& t) {
        return t->Target() == key && !t->InSequence() && t->IsActive();
    }));
}

}  // namespace engine::tween
