#pragma once
// Ordered handler lists for interface notifications (clicks, value changes, show and hide).
//
// Subscribing appends; unsubscribing removes the last entry equal to the given key; raising
// calls the entries present when the raise began, in list order, skipping any removed meanwhile,
// so a handler may unsubscribe itself or others (or subscribe new ones, which run next time).
//
// A handler is known by its key: an owner plus a member function, an owner plus a name, or a
// token handed out by Add. A key built again from the same owner and member removes the entry
// subscribed earlier.
//
//   button.OnClick.Add(this, &Screen::OnStart);      // removed by Remove(this, &Screen::OnStart)
//   button.OnClick.Add(this, "sound", [] { ... });   // removed by Remove(HandlerKey::Named(this, "sound"))
//   auto key = slider.OnValueChanged.Add([](float v) { ... });  // removed by Remove(key)
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class HandlerKey {
public:
    HandlerKey() = default;

    template <class T, class M>
    static HandlerKey Member(const T* owner, M method) {
        HandlerKey k;
        k._owner = owner;
        k._method = std::make_shared<M>(method);
        k._sameMethod = [](const void* a, const void* b) {
            return *static_cast<const M*>(a) == *static_cast<const M*>(b);
        };
        return k;
    }
    static HandlerKey Named(const void* owner, std::string name) {
        HandlerKey k;
        k._owner = owner;
        k._name = std::move(name);
        k._hasName = true;
        return k;
    }
    static HandlerKey Token() {
        static std::uint64_t next = 0;
        HandlerKey k;
        k._token = ++next;
        return k;
    }

    bool operator==(const HandlerKey& o) const {
        if (_owner != o._owner) return false;
        if (_token || o._token) return _token == o._token;
        if (_hasName || o._hasName) return _hasName == o._hasName && _name == o._name;
        return _sameMethod && _sameMethod == o._sameMethod && _sameMethod(_method.get(), o._method.get());
    }

private:
    const void* _owner = nullptr;
    std::uint64_t _token = 0;
    std::string _name;
    bool _hasName = false;
    std::shared_ptr<const void> _method;
    bool (*_sameMethod)(const void*, const void*) = nullptr;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Appends a handler under a key of the caller's choosing.
    void Add(HandlerKey key, Handler handler) {
        _entries.push_back(std::make_shared<Entry>(Entry{std::move(key), std::move(handler), true}));
    }
    // Appends a member function of an owner; the owner must outlive its subscription.
    template <class T>
    HandlerKey Add(T* owner, void (T::*method)(Args...)) {
        HandlerKey key = HandlerKey::Member(static_cast<const T*>(owner), method);
        Add(key, [owner, method](Args... args) { (owner->*method)(args...); });
        return key;
    }
    HandlerKey Add(const void* owner, std::string name, Handler handler) {
        HandlerKey key = HandlerKey::Named(owner, std::move(name));
        Add(key, std::move(handler));
        return key;
    }
    // Appends a handler known only by the returned token.
    HandlerKey Add(Handler handler) {
        HandlerKey key = HandlerKey::Token();
        Add(key, std::move(handler));
        return key;
    }

    // Removes the last entry with this key; false when there is none.
    bool Remove(const HandlerKey& key) {
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it)
            if ((*it)->Key == key) {
                (*it)->Alive = false;
                _entries.erase(std::next(it).base());
                return true;
            }
        return false;
    }
    template <class T>
    bool Remove(T* owner, void (T::*method)(Args...)) {
        return Remove(HandlerKey::Member(static_cast<const T*>(owner), method));
    }

    void Invoke(Args... args) const {
        auto snapshot = _entries;
        for (const auto& e : snapshot)
            if (e->Alive) e->Call(args...);
    }

    void Clear() {
        for (auto& e : _entries) e->Alive = false;
        _entries.clear();
    }
    int Count() const { return static_cast<int>(_entries.size()); }
    bool Empty() const { return _entries.empty(); }

    // A copy starts with no handlers: they were subscribed to the original (a copied element
    // must not call into the subscribers of the one it was copied from). A move keeps them.
    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

private:
    struct Entry {
        HandlerKey Key;
        Handler Call;
        bool Alive;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
};

}  // namespace engine
