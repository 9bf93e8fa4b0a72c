#pragma once
// A sequence plays tweens and callbacks on one timeline. Append puts an item after everything so
// far, Join starts it together with the item added last, Insert places it at a given time;
// intervals add empty time. The items are driven by the sequence (not by the manager), each
// taking its start value when the timeline first reaches it; the sequence completes when its
// timeline has run out.
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace engine::tween {

class SequenceCore : public TweenCore {
public:
    void Append(std::shared_ptr<TweenCore> tween);
    void Join(std::shared_ptr<TweenCore> tween);
    void Insert(float at, std::shared_ptr<TweenCore> tween);
    void AppendInterval(float seconds);
    // Moves everything placed so far later by seconds.
    void PrependInterval(float seconds);
    void AppendCallback(Callback cb);
    void InsertCallback(float at, Callback cb);
    void PrependCallback(Callback cb) { InsertCallback(0.0f, std::move(cb)); }

    // Length of the timeline (without the sequence's own delay).
    float TimelineLength() const { return _length; }
    float FullDuration() const override { return _delay + _length; }
    void Goto(float localTime) override;
    void RewindValues() override;

private:
    struct Item {
        float At = 0.0f;
        std::shared_ptr<TweenCore> Tween;
        Callback Cb;
        bool Fired = false;
    };
    bool Adopt(const std::shared_ptr<TweenCore>& tween);
    void Place(float at, std::shared_ptr<TweenCore> tween);
    void SortItems();

    std::vector<Item> _items;
    float _length = 0.0f;
    float _lastInsertAt = 0.0f;
    bool _sorted = true;
};

}  // namespace engine::tween
