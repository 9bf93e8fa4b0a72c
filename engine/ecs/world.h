#pragma once
// The ECS world: entities, per-type component pools and cached filters.
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/ecs/entity.h"
#include "engine/ecs/filter.h"
#include "engine/ecs/pool.h"
#include "engine/ecs/type_name.h"

namespace engine::ecs {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    std::uint32_t Id() const { return _id; }
    // The live world with this id, or nullptr.
    static World* Find(std::uint32_t id);

    // A new entity without components; it lives until destroyed or until it has had components and
    // lost the last one.
    Entity NewEntity();
    bool IsAlive(Entity e) const {
        return e.WorldId == _id && e.Index < _generations.size() && _generations[e.Index] == e.Generation;
    }
    // Deletes every component and frees the slot; nothing happens for an entity that is not alive.
    void Destroy(Entity e);
    int EntityCount() const { return _aliveCount; }
    // Moves whenever a component is added to or deleted from an entity.
    std::uint64_t Changes() const { return _changes; }

    // Adds T (or overwrites the one already there) and returns it. Refused with an error for an
    // entity that is not alive; the returned value then belongs to nobody.
    template <class T>
    T& Add(Entity e, T value = T{}) {
        Pool<T>& pool = PoolOf<T>();
        if (!IsAlive(e)) [[unlikely]] {
            ReportDeadAdd(TypeName<T>(), e);
            return pool.Scratch();
        }
        auto [stored, isNew] = pool.Set(e.Index, std::move(value));
        if (isNew) Added(e, TypeIdOf<T>());
        return *stored;
    }

    // The entity's T; an error and a throwaway value when it has none.
    template <class T>
    T& Get(Entity e) {
        if (T* found = TryGet<T>(e)) [[likely]]
            return *found;
        ReportMissing(TypeName<T>(), e);
        return PoolOf<T>().Scratch();
    }
    template <class T>
    T* TryGet(Entity e) {
        if (!IsAlive(e)) return nullptr;
        TypeId id = TypeIdOf<T>();
        if (id >= _pools.size() || !_pools[id]) return nullptr;
        return static_cast<Pool<T>*>(_pools[id].get())->Find(e.Index);
    }
    template <class T>
    bool Has(Entity e) const {
        TypeId id = TypeIdOf<T>();
        return IsAlive(e) && id < _pools.size() && _pools[id] && _pools[id]->Has(e.Index);
    }
    // Deletes T; nothing happens when it is absent. Deleting the last component destroys the entity.
    template <class T>
    void Del(Entity e) {
        DelById(e, TypeIdOf<T>());
    }
    // Deletes T from every entity that carries it.
    template <class T>
    void DelAll() {
        DelAllById(TypeIdOf<T>());
    }
    // Number of entities carrying T.
    template <class T>
    int CountOf() const {
        TypeId id = TypeIdOf<T>();
        return id < _pools.size() && _pools[id] ? static_cast<int>(_pools[id]->Count()) : 0;
    }

    // The filter of these included and excluded types; the same object for the same type sets.
    template <class IncT, class ExcT = Exc<>>
    ecs::Filter& Filter() {
        return GetFilter(IdsOf(static_cast<IncT*>(nullptr)), IdsOf(static_cast<ExcT*>(nullptr)));
    }

    // Type-erased access, in the order the components were added to the entity.
    std::vector<TypeId> ComponentTypes(Entity e) const;
    std::vector<std::string> ComponentNames(Entity e) const;
    const void* RawComponent(Entity e, TypeId type) const;
    void DelById(Entity e, TypeId type);
    void DelAllById(TypeId type);
    // Copies every component of `from` onto `to` (overwriting the ones `to` already has).
    void CopyComponents(Entity from, Entity to);
    // Moves every component of `from` onto `to`; `from` is destroyed by losing its last component.
    void MoveComponents(Entity from, Entity to);

private:
    struct Record {
        bool Alive = false;
        std::vector<TypeId> Components;  // in the order they were added
    };

    template <class... T>
    static std::vector<TypeId> IdsOf(Inc<T...>*) {
        static_assert(sizeof...(T) > 0, "a filter needs at least one included type");
        return {TypeIdOf<T>()...};
    }
    template <class... T>
    static std::vector<TypeId> IdsOf(Exc<T...>*) {
        return {TypeIdOf<T>()...};
    }

    template <class T>
    Pool<T>& PoolOf() {
        TypeId id = TypeIdOf<T>();
        if (id >= _pools.size()) Grow(id);
        if (!_pools[id]) _pools[id] = std::make_unique<Pool<T>>();
        return *static_cast<Pool<T>*>(_pools[id].get());
    }

    [[gnu::cold]] static void ReportDeadAdd(const std::string& type, Entity e);
    [[gnu::cold]] static void ReportMissing(const std::string& type, Entity e);
    void Grow(TypeId id);
    void Added(Entity e, TypeId type);
    void Removed(Entity e, TypeId type);
    bool Matches(const ecs::Filter& f, std::uint32_t index) const;
    bool HasId(std::uint32_t index, TypeId type) const {
        return type < _pools.size() && _pools[type] && _pools[type]->Has(index);
    }
    ecs::Filter& GetFilter(std::vector<TypeId> include, std::vector<TypeId> exclude);
    void Free(Entity e);
    void Transfer(Entity from, Entity to, bool move);

    friend class ecs::Filter;
    friend class ecs::Filter::Iterator;

    std::uint32_t _id;
    std::vector<Record> _records;
    // Slot -> generation of the entity living there; bumped when it dies, so no handle matches a
    // free slot.
    std::vector<std::uint32_t> _generations;
    std::vector<std::uint32_t> _freeSlots;
    int _aliveCount = 0;
    std::uint64_t _frees = 0;    // entities destroyed so far
    std::uint64_t _changes = 0;  // components added to or deleted from entities so far
    std::vector<std::unique_ptr<IPool>> _pools;
    std::vector<std::unique_ptr<ecs::Filter>> _filters;
    std::vector<std::vector<ecs::Filter*>> _includedBy;  // type -> filters that include it
    std::vector<std::vector<ecs::Filter*>> _excludedBy;  // type -> filters that exclude it
};

inline Filter::Iterator Filter::begin() {
    return Iterator(this, _dense.size());
}

inline Filter::Iterator::Iterator(Filter* filter, std::size_t end)
    : _filter(filter), _end(end), _frees(filter->_world->_frees) {
    // An empty snapshot visits nothing, so there is nothing to hold back.
    if (end == 0) return;
    _filter->Lock();
    SkipGone();
}

inline void Filter::Iterator::SkipGone() {
    // Entities destroyed during the loop are passed over; the rest of the snapshot is visited.
    while (_at < _end) {
        const Entity& e = _filter->_dense[_at];
        if (e.Generation != 0 && (_filter->_world->_frees == _frees || _filter->_world->IsAlive(e))) break;
        ++_at;
    }
}

template <class F>
void Filter::Each(F&& f) {
    using Loop = detail::LoopOf<F>;
    EachOf<Loop::WithEntity>(f, typename Loop::Types{});
}

template <bool WithEntity, class F, class... C>
void Filter::EachOf(F& f, detail::TypeList<C...>) {
    static_assert(WithEntity || sizeof...(C) > 0, "a loop callback takes an Entity or components");
    static_assert(detail::Distinct<C...>, "a loop callback takes each component type once");
    if (_dense.empty()) return;
    (RequireIncluded(TypeIdOf<C>(), &TypeName<C>), ...);
    World& world = *_world;
    std::tuple<Pool<C>*...> pools{&world.PoolOf<C>()...};
    LoopLock lock(*this);
    // The snapshot: entities entering or leaving are queued while the loop runs, so the dense
    // list stays where it is.
    const Entity* const dense = _dense.data();
    const std::size_t end = _dense.size();
    const std::uint64_t changes = world._changes;
    auto views = std::apply([](auto*... p) { return std::tuple{p->Items()...}; }, pools);
    for (std::size_t i = 0; i < end; ++i) {
        const Entity e = dense[i];
        if (e.Generation == 0) continue;  // a hole left by an entity that stopped matching
        if (world._changes != changes) [[unlikely]] {
            // Components came or went during the loop: a pool may have moved its arrays, and this
            // entity may be gone or lack a component it would be handed.
            if (!world.IsAlive(e) || !(std::get<Pool<C>*>(pools)->Has(e.Index) && ...)) continue;
            views = std::apply([](auto*... p) { return std::tuple{p->Items()...}; }, pools);
        }
        // The checks the filter makes unnecessary, kept in debug and sanitizer builds.
        assert(world.IsAlive(e) && "a loop reached an entity that is not alive");
        assert((std::get<Pool<C>*>(pools)->Has(e.Index) && ...) &&
               "a loop reached an entity without its components");
        if constexpr (WithEntity) {
            f(e, std::get<typename Pool<C>::View>(views).At(e.Index)...);
        } else {
            f(std::get<typename Pool<C>::View>(views).At(e.Index)...);
        }
    }
}

// A new entity carrying a default T.
template <class T>
Entity NewEntityWith(World& world) {
    Entity e = world.NewEntity();
    world.Add<T>(e);
    return e;
}

}  // namespace engine::ecs
