#pragma once
// The active and enabled components of one kind in a scene, kept up to date by the lifecycle
// (a component joins at OnEnable and leaves at OnDisable, which destruction also calls), so that
// a frame touches only what exists of that kind instead of walking the scene.
//
// A visit goes in scene order (depth first, an object's components in order, before its
// children's). It covers the members present when it began: one that leaves during the visit is
// passed over, one that joins waits for the next visit.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;

class ComponentList {
public:
    ComponentList() = default;
    ComponentList(const ComponentList&) = delete;
    ComponentList& operator=(const ComponentList&) = delete;

    void Add(Component& c);
    void Remove(Component& c);
    bool Contains(const Component& c) const { return _at.count(&c) != 0; }
    int Count() const { return static_cast<int>(_at.size()); }
    // Moves whenever a member joins or leaves.
    std::uint64_t Changes() const { return _changes; }

    // Calls f(Component&) on every member; `order` is the scene's hierarchy-order version, so a
    // move of objects in the hierarchy sorts the list again before the visit.
    template <class F>
    void ForEach(std::uint64_t order, F&& f) {
        Begin(order);
        Visit guard(*this);
        const std::size_t end = _items.size();
        for (std::size_t i = 0; i < end; ++i)
            if (Component* c = _items[i]) f(*c);
    }

private:
    struct Visit {
        explicit Visit(ComponentList& l) : List(l) {}
        ~Visit() { --List._visits; }
        ComponentList& List;
    };
    // Outside any other visit: closes the holes and puts the members in scene order if needed.
    void Begin(std::uint64_t order);
    void Sort();

    std::vector<Component*> _items;  // null: a member that left
    std::unordered_map<const Component*, std::size_t> _at;
    std::size_t _holes = 0;
    bool _unsorted = false;
    std::uint64_t _order = 0;
    std::uint64_t _changes = 0;
    int _visits = 0;
};

namespace detail {
std::uint32_t NextComponentListSlot();
// The number of the scene's list of T, given at first use (from 1; 0 is not numbered yet).
template <class T>
std::uint32_t ComponentListSlot() {
    static const std::uint32_t slot = NextComponentListSlot();
    return slot;
}
}  // namespace detail

}  // namespace engine
