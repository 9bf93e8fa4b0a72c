#pragma once
// Per-type component storage. Components live in stable slots (a reference stays valid until that
// component is deleted); a sparse index maps entity slots to component slots.
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/ecs/type_name.h"

namespace engine::ecs {

class IPool {
public:
    virtual ~IPool() = default;
    virtual bool Has(std::uint32_t entity) const = 0;
    virtual void Remove(std::uint32_t entity) = 0;
    // Copies (or moves) the component of `from` onto `to`; true when `to` had none before.
    virtual bool CopyTo(std::uint32_t from, std::uint32_t to) = 0;
    virtual bool MoveTo(std::uint32_t from, std::uint32_t to) = 0;
    virtual const void* Raw(std::uint32_t entity) const = 0;
    virtual const std::string& Name() const = 0;
    virtual std::uint32_t Count() const = 0;
    // Entity slots carrying the component, in slot order.
    virtual void CollectEntities(std::vector<std::uint32_t>& out) const = 0;
};

template <class T>
class Pool final : public IPool {
public:
    static constexpr std::uint32_t None = 0;

    bool Has(std::uint32_t entity) const override {
        return entity < _sparse.size() && _sparse[entity] != None;
    }
    T* Find(std::uint32_t entity) {
        if (entity >= _sparse.size() || _sparse[entity] == None) return nullptr;
        return &_items[_sparse[entity] - 1];
    }
    T& At(std::uint32_t entity) { return _items[_sparse[entity] - 1]; }

    // Stores the value; returns the stored component and whether it is new for this entity.
    template <class V>
    std::pair<T*, bool> Set(std::uint32_t entity, V&& value) {
        if (T* existing = Find(entity)) {
            *existing = std::forward<V>(value);
            return {existing, false};
        }
        if (entity >= _sparse.size()) _sparse.resize(entity + 1, None);
        std::uint32_t slot;
        if (!_free.empty()) {
            slot = _free.back();
            _free.pop_back();
            _items[slot] = std::forward<V>(value);
            _owner[slot] = entity;
        } else {
            slot = static_cast<std::uint32_t>(_items.size());
            _items.push_back(std::forward<V>(value));
            _owner.push_back(entity);
        }
        _sparse[entity] = slot + 1;
        ++_count;
        return {&_items[slot], true};
    }

    void Remove(std::uint32_t entity) override {
        if (!Has(entity)) return;
        std::uint32_t slot = _sparse[entity] - 1;
        _sparse[entity] = None;
        _owner[slot] = Vacant;
        _free.push_back(slot);
        --_count;
        // Release whatever the component held right away.
        _items[slot] = T{};
    }

    bool CopyTo(std::uint32_t from, std::uint32_t to) override {
        if (from == to || !Has(from)) return false;
        T copy = At(from);
        return Set(to, std::move(copy)).second;
    }
    bool MoveTo(std::uint32_t from, std::uint32_t to) override {
        if (from == to || !Has(from)) return false;
        T moved = std::move(At(from));
        return Set(to, std::move(moved)).second;
    }
    const void* Raw(std::uint32_t entity) const override {
        if (!Has(entity)) return nullptr;
        return &_items[_sparse[entity] - 1];
    }
    const std::string& Name() const override { return TypeName<T>(); }
    std::uint32_t Count() const override { return _count; }
    void CollectEntities(std::vector<std::uint32_t>& out) const override {
        for (std::uint32_t owner : _owner) {
            if (owner != Vacant) out.push_back(owner);
        }
    }

    // A value handed out when a caller asks for a component that is not there.
    T& Scratch() {
        _scratch = T{};
        return _scratch;
    }

private:
    static constexpr std::uint32_t Vacant = 0xFFFFFFFFu;
    std::vector<std::uint32_t> _sparse;  // entity slot -> component slot + 1
    std::deque<T> _items;                // deque: growth never moves existing components
    std::vector<std::uint32_t> _owner;   // component slot -> entity slot
    std::vector<std::uint32_t> _free;
    std::uint32_t _count = 0;
    T _scratch{};
};

}  // namespace engine::ecs
