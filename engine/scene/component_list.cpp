/*
 * Keeps component pointers in scene order while members join and leave, even during a visit. Add
 * appends and Remove leaves a null in place, so positions stay fixed under a running visit; Begin
 * closes the gaps or sorts before the outermost visit. _at maps each member to its position in
 * _items, and the two must change together.
 */
#include "engine/scene/component_list.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace engine {

namespace {

// Sibling positions from the root down (each plus one), then 0 and the component's position:
// comparing two keys gives the depth-first scene order.
std::vector<int> SceneOrderKey(const Component& c) {
    // Filled from the component up to the root, then reversed. Component 1 of the second child of
    // the first root gets 1, 2, 0, 1. The 0 puts an object's own components before its children's,
    // whose numbers start at 1.
    std::vector<int> key;
    const GameObject& owner = c.GetGameObject();
    int position = 0;
    while (position < owner.ComponentCount() && &owner.ComponentAt(position) != &c) ++position;
    key.push_back(position);
    key.push_back(0);
    for (const GameObject* o = &owner; o; o = o->Parent()) key.push_back(o->SiblingIndex() + 1);
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

void ComponentList::Add(Component& c) {
    if (!_at.emplace(&c, _items.size()).second) return;
    _items.push_back(&c);
    _unsorted = true;
    ++_changes;
}

void ComponentList::Remove(Component& c) {
    auto it = _at.find(&c);
    if (it == _at.end()) return;
    _items[it->second] = nullptr;
    _at.erase(it);
    ++_holes;
    ++_changes;
}

void ComponentList::Begin(std::uint64_t order) {
    if (_visits++ > 0) return;  // a visit inside a visit keeps the positions as they are
    if (order != _order) {
        _order = order;
        _unsorted = true;
    }
    if (_unsorted) {
        // Sorting rebuilds the list without the nulls too.
        Sort();
    } else if (_holes > 0) {
        _items.erase(std::remove(_items.begin(), _items.end(), nullptr), _items.end());
        for (std::size_t i = 0; i < _items.size(); ++i) _at[_items[i]] = i;
    }
    _holes = 0;
    _unsorted = false;
}

void ComponentList::Sort() {
    std::vector<std::pair<std::vector<int>, Component*>> keyed;
    keyed.reserve(_at.size());
    for (Component* c : _items)
        if (c) keyed.emplace_back(SceneOrderKey(*c), c);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    _items.clear();
    for (auto& [key, c] : keyed) {
        _at[c] = _items.size();
        _items.push_back(c);
    }
}

namespace detail {
std::uint32_t NextComponentListSlot() {
    static std::uint32_t next = 1;
    return next++;
}
}  // namespace detail

}  // namespace engine
