#pragma once
// Handles to running tweens. A handle keeps no tween alive: once the tween has completed or was
// killed, every call on its handle does nothing. Setters chain:
//   tween::MoveTo(obj, p, 0.2f).SetEase(Ease::Linear).OnComplete([] { ... });
#include <memory>
#include <utility>

#include "engine/tween/sequence.h"

namespace engine::tween {

template <class Self, class Core>
class HandleBase {
public:
    HandleBase() = default;
    explicit HandleBase(std::shared_ptr<Core> core) : _core(core) {}

    Self& SetDelay(float seconds) {
        return Do([&](Core& c) { c.SetDelay(seconds); });
    }
    Self& SetEase(Ease ease) {
        return Do([&](Core& c) { c.SetEase(ease); });
    }
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Do([&](Core& c) { c.SetLoops(loops, type); });
    }
    // true: driven by unscaled (real) time, so it runs while the game is paused.
    Self& SetUpdate(bool unscaled) {
        return Do([&](Core& c) { c.SetUnscaled(unscaled); });
    }
    Self& SetTarget(TargetKey key) {
        return Do([&](Core& c) { c.SetTarget(key); });
    }
    // Binds the tween's life to something else as well: it stops once alive() turns false.
    Self& SetLink(AliveCheck alive) {
        return Do([&](Core& c) { c.AddLink(std::move(alive)); });
    }
    Self& SetCompleteOnTargetLost(bool on = true) {
        return Do([&](Core& c) { c.SetCompleteOnTargetLost(on); });
    }
    Self& OnComplete(Callback cb) {
        return Do([&](Core& c) { c.SetOnComplete(std::move(cb)); });
    }

    void Kill(bool complete = false) {
        if (auto c = _core.lock()) c->Kill(complete);
    }
    void Rewind() {
        if (auto c = _core.lock()) c->Rewind();
    }
    bool IsActive() const {
        auto c = _core.lock();
        return c && c->IsActive();
    }
    bool IsComplete() const {
        auto c = _core.lock();
        return c && c->IsComplete();
    }
    float FullDuration() const {
        auto c = _core.lock();
        return c ? c->FullDuration() : 0.0f;
    }
    std::shared_ptr<Core> Core_() const { return _core.lock(); }

protected:
    template <class F>
    Self& Do(F&& f) {
        if (auto c = _core.lock()) f(*c);
        return static_cast<Self&>(*this);
    }
    std::weak_ptr<Core> _core;
};

class Tween : public HandleBase<Tween, TweenCore> {
public:
    using HandleBase::HandleBase;
};

// A sequence plays once and evenly; ease and loops belong to the tweens inside it.
class Sequence : public HandleBase<Sequence, SequenceCore> {
public:
    using HandleBase::HandleBase;
    Sequence& SetEase(Ease) = delete;
    Sequence& SetLoops(int, LoopType) = delete;

    template <class H>
    Sequence& Append(const H& item) {
        return Do([&](SequenceCore& s) { s.Append(item.Core_()); });
    }
    template <class H>
    Sequence& Join(const H& item) {
        return Do([&](SequenceCore& s) { s.Join(item.Core_()); });
    }
    template <class H>
    Sequence& Insert(float at, const H& item) {
        return Do([&](SequenceCore& s) { s.Insert(at, item.Core_()); });
    }
    Sequence& AppendInterval(float seconds) {
        return Do([&](SequenceCore& s) { s.AppendInterval(seconds); });
    }
    Sequence& PrependInterval(float seconds) {
        return Do([&](SequenceCore& s) { s.PrependInterval(seconds); });
    }
    Sequence& AppendCallback(Callback cb) {
        return Do([&](SequenceCore& s) { s.AppendCallback(std::move(cb)); });
    }
    Sequence& InsertCallback(float at, Callback cb) {
        return Do([&](SequenceCore& s) { s.InsertCallback(at, std::move(cb)); });
    }
    Sequence& PrependCallback(Callback cb) {
        return Do([&](SequenceCore& s) { s.PrependCallback(std::move(cb)); });
    }
};

}  // namespace engine::tween
