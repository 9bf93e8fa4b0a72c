#pragma once
// A filter: the entities that carry every included type and none of the excluded ones, kept in
// the order they came to match. A loop visits the entities that matched when it began; changes
// made during the loop are applied when the last running loop over the filter ends.
//
// Systems loop with Each, which hands the callback each entity's components (any of the included
// types, in any order; the entity first if wanted):
//
//     FilterRef<Inc<Position, Velocity>, Exc<Frozen>> _moving{this};
//     void Run() override {
//         _moving.Each([](Entity e, Position& p, const Velocity& v) { p.X += v.X; });
//     }
//
// Each fetches the pools once per loop and reads them without per-entity checks; an entity
// destroyed during the loop, or one that lost a component the callback takes, is passed over.
// `for (Entity e : filter)` with World::Get<T>(e) does the same walk with every check per access:
// keep it for loops that need no component, and Get for single accesses.
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/ecs/entity.h"
#include "engine/ecs/type_name.h"

namespace engine::ecs {

template <class... T>
struct Inc {};
template <class... T>
struct Exc {};

class World;

namespace detail {
template <class... T>
struct TypeList {};

// The parameter types of a callable (a lambda, a function object or a function).
template <class F>
struct CallArgs : CallArgs<decltype(&std::remove_cvref_t<F>::operator())> {};
template <class R, class... A>
struct CallArgs<R (*)(A...)> {
    using Types = TypeList<A...>;
};
template <class R, class... A>
struct CallArgs<R(A...)> : CallArgs<R (*)(A...)> {};
template <class R, class... A>
struct CallArgs<R (&)(A...)> : CallArgs<R (*)(A...)> {};
template <class C, class R, class... A>
struct CallArgs<R (C::*)(A...)> : CallArgs<R (*)(A...)> {};
template <class C, class R, class... A>
struct CallArgs<R (C::*)(A...) const> : CallArgs<R (*)(A...)> {};

// The components a loop callback takes: its parameters without a leading Entity.
template <class List>
struct LoopComponents;
template <>
struct LoopComponents<TypeList<>> {
    static constexpr bool WithEntity = false;
    using Types = TypeList<>;
};
template <class First, class... Rest>
struct LoopComponents<TypeList<First, Rest...>> {
    static constexpr bool WithEntity = std::is_same_v<std::remove_cvref_t<First>, Entity>;
    using Types = std::conditional_t<WithEntity, TypeList<std::remove_cvref_t<Rest>...>,
                                     TypeList<std::remove_cvref_t<First>, std::remove_cvref_t<Rest>...>>;
};
template <class F>
using LoopOf = LoopComponents<typename CallArgs<F>::Types>;

template <class T, class... U>
inline constexpr bool OneOf = (std::is_same_v<T, U> || ...);
template <class... T>
inline constexpr bool Distinct = true;
template <class T, class... Rest>
inline constexpr bool Distinct<T, Rest...> = !OneOf<T, Rest...> && Distinct<Rest...>;
template <class Taken, class IncT>
inline constexpr bool TakesOnlyIncluded = false;
template <class... T, class... I>
inline constexpr bool TakesOnlyIncluded<TypeList<T...>, Inc<I...>> = (OneOf<T, I...> && ...);
}  // namespace detail

class Filter {
public:
    class Iterator;
    struct Sentinel {};

    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    inline Iterator begin();  // defined in world.h
    Sentinel end() { return {}; }

    // Current number of matching entities (changes made during a loop count at once here).
    int Count() const { return _count; }
    bool Empty() const { return _count == 0; }
    // The earliest matching entity, or an empty handle when none matches.
    Entity First() const;
    bool Contains(Entity e) const;
    // Every matching entity, in order.
    std::vector<Entity> Entities() const;

    const std::vector<TypeId>& Included() const { return _include; }
    const std::vector<TypeId>& Excluded() const { return _exclude; }
    World& GetWorld() const { return *_world; }

    // Calls f(e, a, b...) or f(a, b...) for every entity that matched when the loop began, with
    // the components its parameters name (each an included type, at most once).
    template <class F>
    void Each(F&& f);  // defined in world.h

    class Iterator {
    public:
        using value_type = Entity;
        using difference_type = std::ptrdiff_t;

        inline Iterator(Filter* filter, std::size_t end);  // defined in world.h
        Iterator(const Iterator& other)
            : _filter(other._filter), _at(other._at), _end(other._end), _frees(other._frees) {
            if (_end != 0) _filter->Lock();
        }
        Iterator& operator=(const Iterator& other) = delete;
        ~Iterator() {
            if (_end != 0) _filter->Unlock();
        }

        Entity operator*() const { return _filter->_dense[_at]; }
        Iterator& operator++() {
            ++_at;
            SkipGone();
            return *this;
        }
        friend bool operator==(const Iterator& it, Sentinel) { return it._at >= it._end; }

    private:
        inline void SkipGone();  // defined in world.h
        Filter* _filter;
        std::size_t _at = 0;
        std::size_t _end;
        std::uint64_t _frees;  // the world's count of destroyed entities when the loop began
    };

private:
    friend class World;
    Filter(World* world, std::vector<TypeId> include, std::vector<TypeId> exclude);

    // Holds the filter's changes back while a loop runs, also when the loop throws.
    struct LoopLock {
        explicit LoopLock(Filter& f) : Held(f) { Held.Lock(); }
        ~LoopLock() { Held.Unlock(); }
        LoopLock(const LoopLock&) = delete;
        LoopLock& operator=(const LoopLock&) = delete;
        Filter& Held;
    };
    template <bool WithEntity, class F, class... C>
    void EachOf(F& f, detail::TypeList<C...>);
    // Throws when a loop asks for a type the filter does not include.
    void RequireIncluded(TypeId type, const std::string& (*name)()) const;

    bool IsMember(std::uint32_t index) const { return index < _member.size() && _member[index] != 0; }
    // Called by the world when an entity starts or stops matching.
    void Enter(Entity e);
    void Leave(Entity e);
    void ApplyEnter(Entity e);
    void ApplyLeave(Entity e);
    void Lock() { ++_locks; }
    void Unlock() {
        if (--_locks == 0 && !_pending.empty()) ApplyPending();
    }
    void ApplyPending();
    void CompactIfSparse();

    World* _world;
    std::vector<TypeId> _include;
    std::vector<TypeId> _exclude;
    std::vector<Entity> _dense;                     // in order of coming to match; empty handles are holes
    std::vector<std::uint32_t> _pos;                // entity slot -> position in _dense + 1
    std::vector<std::uint8_t> _member;              // entity slot -> matches now
    std::vector<std::pair<Entity, bool>> _pending;  // changes made during loops (true = enter)
    int _count = 0;
    std::size_t _holes = 0;
    int _locks = 0;
};

}  // namespace engine::ecs
