/*
 * Keeps entity slots, component pools and cached filters in step as components come and go. An
 * entity is a slot index with a generation and a world id, and a handle counts as alive only while
 * its generation matches the slot's. Additions store the value in its pool and then go through
 * Added; deletions go through DelById, which empties the pool entry, calls Removed and frees an
 * entity left bare. That order matters because filter matching reads the pools.
 */
#include "engine/ecs/world.h"

#include <unordered_map>

namespace engine::ecs {

namespace {

std::unordered_map<std::uint32_t, World*>& LiveWorlds() {
    static std::unordered_map<std::uint32_t, World*> worlds;
    return worlds;
}

std::uint32_t NextWorldId() {
    // Ids start at 1 because Find treats 0 as no world.
    static std::uint32_t next = 1;
    return next++;
}

}  // namespace

bool Entity::IsAlive() const {
    World* world = GetWorld();
    return world != nullptr && world->IsAlive(*this);
}

World* Entity::GetWorld() const {
    return World::Find(WorldId);
}

World::World() : _id(NextWorldId()) {
    LiveWorlds()[_id] = this;
}

World::~World() {
    // Unregistered first, so handles looked up while the pools are torn down find no world.
    LiveWorlds().erase(_id);
    _filters.clear();
    _pools.clear();
}

World* World::Find(std::uint32_t id) {
    if (id == 0) return nullptr;
    auto& worlds = LiveWorlds();
    auto it = worlds.find(id);
    return it == worlds.end() ? nullptr : it->second;
}

Entity World::NewEntity() {
    std::uint32_t index;
    if (!_freeSlots.empty()) {
        // The slot freed last is reused first. Free has already raised its generation, so if 3:1
        // died, the new entity is 3:2 and old handles stay dead.
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_records.size());
        _records.emplace_back();
        _generations.push_back(1);
    }
    _records[index].Alive = true;
    ++_aliveCount;
    return Entity{index, _generations[index], _id};
}

void World::Destroy(Entity e) {
    if (!IsAlive(e)) return;
    // A copy, because each DelById shrinks the entity's own list and the last one clears it.
    std::vector<TypeId> types = _records[e.Index].Components;
    for (auto it = types.rbegin(); it != types.rend(); ++it) DelById(e, *it);
    // An entity that never had components is freed here; otherwise the last delete freed it.
    if (IsAlive(e)) Free(e);
}

void World::Free(Entity e) {
    Record& r = _records[e.Index];
    r.Alive = false;
    r.Components.clear();
    // Generation 0 marks a hole in a filter's list, so a counter that wraps past its maximum
    // restarts at 1.
    if (++_generations[e.Index] == 0) _generations[e.Index] = 1;
    _freeSlots.push_back(e.Index);
    --_aliveCount;
    // Filter iterators compare this count with their starting value and check liveness only once
    // it has moved.
    ++_frees;
}

void World::ReportDeadAdd(const std::string& type, Entity e) {
    Log::Error(
        Str("ECS: cannot add ", type, " to an entity that is not alive (", e.Index, ":", e.Generation, ")"));
}

void World::ReportMissing(const std::string& type, Entity e) {
    Log::Error(Str("ECS: entity ", e.Index, ":", e.Generation, " has no ", type));
}

// Callers must pass an id beyond the current size, since a smaller one would cut off existing
// pools and filter lists.
void World::Grow(TypeId id) {
    _pools.resize(id + 1);
    _includedBy.resize(id + 1);
    _excludedBy.resize(id + 1);
}

void World::Added(Entity e, TypeId type) {
    ++_changes;
    _records[e.Index].Components.push_back(type);
    if (type < _excludedBy.size()) {
        for (ecs::Filter* f : _excludedBy[type]) {
            if (f->IsMember(e.Index)) f->Leave(e);
        }
    }
    if (type < _includedBy.size()) {
        for (ecs::Filter* f : _includedBy[type]) {
            if (!f->IsMember(e.Index) && Matches(*f, e.Index)) f->Enter(e);
        }
    }
}

void World::Removed(Entity e, TypeId type) {
    ++_changes;
    auto& list = _records[e.Index].Components;
    // The type must be in the list, as erasing the end iterator is undefined; DelById ensures this
    // by checking the pool first.
    list.erase(std::find(list.begin(), list.end(), type));
    if (type < _includedBy.size()) {
        for (ecs::Filter* f : _includedBy[type]) {
            if (f->IsMember(e.Index)) f->Leave(e);
        }
    }
    if (type < _excludedBy.size()) {
        for (ecs::Filter* f : _excludedBy[type]) {
            if (!f->IsMember(e.Index) && Matches(*f, e.Index)) f->Enter(e);
        }
    }
}

bool World::Matches(const ecs::Filter& f, std::uint32_t index) const {
    for (TypeId t : f._include) {
        if (!HasId(index, t)) return false;
    }
    for (TypeId t : f._exclude) {
        if (HasId(index, t)) return false;
    }
    return true;
}

void World::DelById(Entity e, TypeId type) {
    if (!IsAlive(e) || !HasId(e.Index, type)) return;
    _pools[type]->Remove(e.Index);
    Removed(e, type);
    // Filters need at least one included type, so a bare entity belongs to none and can be freed
    // directly.
    if (_records[e.Index].Components.empty()) Free(e);
}

void World::DelAllById(TypeId type) {
    if (type >= _pools.size() || !_pools[type] || _pools[type]->Count() == 0) return;
    // Owners are gathered beforehand because each deletion alters the pool being listed.
    std::vector<std::uint32_t> owners;
    _pools[type]->CollectEntities(owners);
    for (std::uint32_t index : owners) {
        DelById(Entity{index, _generations[index], _id}, type);
    }
}

std::vector<TypeId> World::ComponentTypes(Entity e) const {
    if (!IsAlive(e)) return {};
    return _records[e.Index].Components;
}

std::vector<std::string> World::ComponentNames(Entity e) const {
    std::vector<std::string> names;
    if (!IsAlive(e)) return names;
    for (TypeId t : _records[e.Index].Components) names.push_back(_pools[t]->Name());
    return names;
}

const void* World::RawComponent(Entity e, TypeId type) const {
    if (!IsAlive(e) || !HasId(e.Index, type)) return nullptr;
    return _pools[type]->Raw(e.Index);
}

void World::CopyComponents(Entity from, Entity to) {
    Transfer(from, to, false);
}

void World::MoveComponents(Entity from, Entity to) {
    Transfer(from, to, true);
}

void World::Transfer(Entity from, Entity to, bool move) {
    if (!IsAlive(from) || !IsAlive(to)) {
        Log::Error(Str("ECS: cannot ", move ? "move" : "copy", " components between entities ", from.Index,
                       ":", from.Generation, " and ", to.Index, ":", to.Generation,
                       " unless both are alive"));
        return;
    }
    // Without this, a move onto itself would delete every component it had just kept.
    if (from == to) return;
    std::vector<TypeId> types = _records[from.Index].Components;
    for (TypeId t : types) {
        bool isNew = move ? _pools[t]->MoveTo(from.Index, to.Index) : _pools[t]->CopyTo(from.Index, to.Index);
        // Overwritten components change no filter membership. Moving A and B onto an entity that
        // has B reports only A.
        if (isNew) Added(to, t);
    }
    if (move) {
        // A source that had no components loses none here, so it stays alive after a move.
        for (auto it = types.rbegin(); it != types.rend(); ++it) DelById(from, *it);
    }
}

ecs::Filter& World::GetFilter(std::vector<TypeId> include, std::vector<TypeId> exclude) {
    // Sorted, duplicate-free ids make equal sets compare equal: {5, 2, 5} and {2, 5} share one
    // filter.
    auto normalise = [](std::vector<TypeId>& v) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    };
    normalise(include);
    normalise(exclude);
    for (auto& f : _filters) {
        if (f->_include == include && f->_exclude == exclude) return *f;
    }
    _filters.push_back(std::unique_ptr<ecs::Filter>(new ecs::Filter(this, include, exclude)));
    ecs::Filter& f = *_filters.back();
    for (TypeId t : include) {
        if (t >= _includedBy.size()) Grow(t);
        _includedBy[t].push_back(&f);
    }
    for (TypeId t : exclude) {
        if (t >= _excludedBy.size()) Grow(t);
        _excludedBy[t].push_back(&f);
    }
    // Entities that already match are entered once here; afterwards Added and Removed keep the
    // filter current.
    for (std::uint32_t i = 0; i < _records.size(); ++i) {
        if (_records[i].Alive && Matches(f, i)) f.Enter(Entity{i, _generations[i], _id});
    }
    return f;
}

}  // namespace engine::ecs
