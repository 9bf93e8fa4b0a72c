#pragma once
// A filter: the entities that carry every included type and none of the excluded ones, kept in
// the order they came to match. A loop visits the entities that matched when it began; changes
// made during the loop are applied when the last running loop over the filter ends.
#include <cstddef>
#include <cstdint>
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

    class Iterator {
    public:
        using value_type = Entity;
        using difference_type = std::ptrdiff_t;

        inline Iterator(Filter* filter, std::size_t end);  // defined in world.h
        Iterator(const Iterator& other)
            : _filter(other._filter), _at(other._at), _end(other._end), _frees(other._frees) {
            _filter->Lock();
        }
        Iterator& operator=(const Iterator& other) = delete;
        ~Iterator() { _filter->Unlock(); }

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
