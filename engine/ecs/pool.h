#pragma once
// Per-type component storage. Components live in stable slots (a reference stays valid until that
// component is deleted); a sparse index maps entity slots to component slots.
#include <cstdint>
#include <memory>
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
        return &Item(_sparse[entity] - 1);
    }
    T& At(std::uint32_t entity) { return Item(_sparse[entity] - 1); }

    // Unchecked access for loops that know the entity carries a T. Valid until the pool next
    // stores a new component (its arrays may move then).
    class View {
    public:
        T& At(std::uint32_t entity) const {
            std::uint32_t slot = _sparse[entity] - 1;
            return _pages[slot >> PageBits][slot & PageMask];
        }

    private:
        friend class Pool;
        View(const std::uint32_t* sparse, const std::unique_ptr<T[]>* pages)
            : _sparse(sparse), _pages(pages) {}
        const std::uint32_t* _sparse;
        const std::unique_ptr<T[]>* _pages;
    };
    View Items() const { return View(_sparse.data(), _pages.data()); }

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
            Item(slot) = std::forward<V>(value);
            _owner[slot] = entity;
        } else {
            slot = static_cast<std::uint32_t>(_owner.size());
            if ((slot & PageMask) == 0) _pages.push_back(std::make_unique<T[]>(PageSize));
            Item(slot) = std::forward<V>(value);
            _owner.push_back(entity);
        }
        _sparse[entity] = slot + 1;
        ++_count;
        return {&Item(slot), true};
    }

    void Remove(std::uint32_t entity) override {
        if (!Has(entity)) return;
        std::uint32_t slot = _sparse[entity] - 1;
        _sparse[entity] = None;
        _owner[slot] = Vacant;
        _free.push_back(slot);
        --_count;
        // Release whatever the component held right away.
        Item(slot) = T{};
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
        return &_pages[(_sparse[entity] - 1) >> PageBits][(_sparse[entity] - 1) & PageMask];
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
    static constexpr std::uint32_t PageBits = 8;
    static constexpr std::uint32_t PageSize = 1u << PageBits;
    static constexpr std::uint32_t PageMask = PageSize - 1;
    T& Item(std::uint32_t slot) { return _pages[slot >> PageBits][slot & PageMask]; }

    std::vector<std::uint32_t> _sparse;        // entity slot -> component slot + 1
    std::vector<std::unique_ptr<T[]>> _pages;  // fixed pages: growth never moves a component
    std::vector<std::uint32_t> _owner;         // component slot -> entity slot
    std::vector<std::uint32_t> _free;
    std::uint32_t _count = 0;
    T _scratch{};
};

}  // namespace engine::ecs
