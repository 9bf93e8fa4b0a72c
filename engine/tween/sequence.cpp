/*
 * Keeps tweens and callbacks as items with a start time on one timeline, and plays them by handing
 * each reached tween its own local time. Tweens come in through Adopt, which claims them, and
 * Place, which records them; callbacks need neither. Goto sorts the items and walks them up to the
 * first one not yet reached. A tween's length is read when it is placed, so its delay, duration
 * and loops must be set before it is added.
 */
#include "engine/tween/sequence.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::tween {

bool SequenceCore::Adopt(const std::shared_ptr<TweenCore>& tween) {
    if (!tween) return false;
    if (tween.get() == this || tween->InSequence()) {
        Log::Error("Tween sequence: a tween can be placed in one sequence only, once");
        return false;
    }
    if (_started) Log::Warning("Tween sequence: an item was added after the sequence started");
    // From here on the manager skips the tween and drops it at its next compaction, which leaves
    // the sequence as its only driver.
    tween->MarkInSequence();
    return true;
}

void SequenceCore::Place(float at, std::shared_ptr<TweenCore> tween) {
    // An endless tween makes end infinite, and with it _length, so ordinary advancing no longer
    // completes the sequence.
    const float end = at + tween->FullDuration();
    _items.push_back({at, std::move(tween), nullptr, false});
    _lastInsertAt = at;
    _length = std::max(_length, end);
    _sorted = false;
}

void SequenceCore::Append(std::shared_ptr<TweenCore> tween) {
    if (Adopt(tween)) Place(_length, std::move(tween));
}

void SequenceCore::Join(std::shared_ptr<TweenCore> tween) {
    if (Adopt(tween)) Place(_lastInsertAt, std::move(tween));
}

void SequenceCore::Insert(float at, std::shared_ptr<TweenCore> tween) {
    if (Adopt(tween)) Place(std::max(0.0f, at), std::move(tween));
}

void SequenceCore::AppendInterval(float seconds) {
    if (seconds > 0.0f) _length += seconds;
}

void SequenceCore::PrependInterval(float seconds) {
    if (!(seconds > 0.0f)) return;
    for (auto& item : _items) item.At += seconds;
    // Shifted along with the items so that a later Join still lines up: a last tween at 1.0 s
    // moved by 0.5 s is joined at 1.5 s.
    _lastInsertAt += seconds;
    _length += seconds;
}

void SequenceCore::AppendCallback(Callback cb) {
    InsertCallback(_length, std::move(cb));
}

void SequenceCore::InsertCallback(float at, Callback cb) {
    if (!cb) return;
    // _lastInsertAt stays as it is, so a Join after a callback starts with the last placed tween.
    _items.push_back({std::max(0.0f, at), nullptr, std::move(cb), false});
    _length = std::max(_length, at);
    _sorted = false;
}

void SequenceCore::SortItems() {
    if (_sorted) return;
    // Stable, so items with equal times run in the order they were added.
    std::stable_sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) { return a.At < b.At; });
    _sorted = true;
}

void SequenceCore::Goto(float t) {
    if (!IsActive() || t < _delay - kTimeEpsilon) return;
    if (!TargetAlive()) {
        LoseTarget();
        return;
    }
    _started = true;
    SortItems();
    const float local = t > _delay ? t - _delay : 0.0f;
    // Snapping to _length lets items at the very end be reached despite float drift: with length
    // 2, a local time of 1.999995 becomes 2.
    const float u = local >= _length - kTimeEpsilon ? _length : local;
    // Items run in timeline order; a callback may add to or kill the sequence, so walk by index.
    for (size_t i = 0; i < _items.size() && IsActive(); ++i) {
        if (u < _items[i].At - kTimeEpsilon) break;
        if (_items[i].Tween) {
            std::shared_ptr<TweenCore> tween = _items[i].Tween;
            tween->Goto(std::max(0.0f, u - _items[i].At));
        } else if (!_items[i].Fired) {
            // Set before the call, so a callback that drives the sequence again does not run
            // twice.
            _items[i].Fired = true;
            // A copy, because the callback may add items and so move the storage _items[i] lives
            // in.
            Callback cb = _items[i].Cb;
            cb();
        }
    }
    if (IsActive() && u >= _length) FireComplete();
}

void SequenceCore::RewindValues() {
    SortItems();
    // Last item first, so when several items drive one value, the earliest start value is written
    // last and stays.
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
        if (it->Tween) it->Tween->RewindValues();
}

}  // namespace engine::tween
