#pragma once
// The ordered, owned children of an object (or a scene's roots). Objects mostly leave such a list
// near one of its ends: pooled copies come and go at the back, and effects that all live the same
// time leave from the front in the order they came. Taking one out finds it from both ends at once
// and closes the gap from the nearer side, so it costs the distance to the nearer end instead of
// the list's length.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

namespace engine {

template <class T>
class ChildList {
    using Storage = std::vector<std::unique_ptr<T>>;

public:
    using iterator = typename Storage::iterator;
    using const_iterator = typename Storage::const_iterator;

    iterator begin() { return _items.begin() + static_cast<std::ptrdiff_t>(_head); }
    iterator end() { return _items.end(); }
    const_iterator begin() const { return _items.begin() + static_cast<std::ptrdiff_t>(_head); }
    const_iterator end() const { return _items.end(); }
    std::size_t size() const { return _items.size() - _head; }
    bool empty() const { return size() == 0; }
    const std::unique_ptr<T>& back() const { return _items.back(); }
    const std::unique_ptr<T>& at(std::size_t index) const {
        if (index >= size()) throw std::out_of_range("ChildList::at");
        return _items[_head + index];
    }

    void push_back(std::unique_ptr<T> item) { _items.push_back(std::move(item)); }
    // Puts the item at an index (clamped to the end).
    void insert(std::size_t index, std::unique_ptr<T> item) {
        _items.insert(begin() + static_cast<std::ptrdiff_t>(std::min(index, size())), std::move(item));
    }
    void clear() {
        _items.clear();
        _head = 0;
    }

    // Takes the item out and keeps the others in order; null when it is not in the list.
    std::unique_ptr<T> Take(const T* item) {
        std::size_t front = _head, back = _items.size();
        std::size_t at = back;
        while (front < back) {
            if (_items[front].get() == item) {
                at = front;
                break;
            }
            if (_items[--back].get() == item) {
                at = back;
                break;
            }
            ++front;
        }
        if (at == _items.size()) return nullptr;
        std::unique_ptr<T> taken = std::move(_items[at]);
        if (at - _head < _items.size() - at) {
            // Nearer the front: shift the front part up one and leave an empty slot at the head.
            std::move_backward(begin(), _items.begin() + static_cast<std::ptrdiff_t>(at),
                               _items.begin() + static_cast<std::ptrdiff_t>(at) + 1);
            ++_head;
            // Empty slots are dropped once they outnumber the items, so they cost O(1) each.
            if (_head > size()) {
                _items.erase(_items.begin(), begin());
                _head = 0;
            }
        } else {
            _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(at));
        }
        return taken;
    }

private:
    Storage _items;
    std::size_t _head = 0;  // slots before it are empty, left by items taken from the front
};

}  // namespace engine
