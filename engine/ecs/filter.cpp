/*
 * Keeps an ordered list of matching entities that can change while loops walk it. Enter and Leave
 * update membership and the count at once, but touch the list only when no lock is held; otherwise
 * they queue the change, and ApplyPending replays the queue in order. A departing entity leaves a
 * hole, so the positions of the others hold until compaction closes the gaps.
 */
#include "engine/ecs/filter.h"

#include <algorithm>
#include <stdexcept>

#include "engine/ecs/world.h"

namespace engine::ecs {

Filter::Filter(World* world, std::vector<TypeId> include, std::vector<TypeId> exclude)
    : _world(world), _include(std::move(include)), _exclude(std::move(exclude)) {}

void Filter::Enter(Entity e) {
    if (e.Index >= _member.size()) {
        _member.resize(e.Index + 1, 0);
        _pos.resize(e.Index + 1, 0);
    }
    _member[e.Index] = 1;
    ++_count;
    if (_locks > 0) {
        _pending.emplace_back(e, true);
    } else {
        ApplyEnter(e);
    }
}

void Filter::Leave(Entity e) {
    _member[e.Index] = 0;
    --_count;
    if (_locks > 0) {
        _pending.emplace_back(e, false);
    } else {
        ApplyLeave(e);
    }
}

void Filter::ApplyEnter(Entity e) {
    std::uint32_t& pos = _pos[e.Index];
    // The entity slot still has a list entry. The same handle keeps its place; a handle of another
    // generation becomes a hole, so that a slot has one entry at most.
    if (pos != 0) {
        if (_dense[pos - 1] == e) return;
        _dense[pos - 1] = Entity{};
        ++_holes;
    }
    _dense.push_back(e);
    pos = static_cast<std::uint32_t>(_dense.size());
}

void Filter::ApplyLeave(Entity e) {
    std::uint32_t& pos = _pos[e.Index];
    // The full handle is compared, so a leave for an older generation cannot remove the slot's
    // present entry.
    if (pos == 0 || _dense[pos - 1] != e) return;
    _dense[pos - 1] = Entity{};
    pos = 0;
    ++_holes;
    CompactIfSparse();
}

void Filter::ApplyPending() {
    // Applying may not re-enter: no loop is running over this filter now.
    std::vector<std::pair<Entity, bool>> pending;
    pending.swap(_pending);
    for (auto& [e, enter] : pending) {
        if (enter) {
            ApplyEnter(e);
        } else {
            ApplyLeave(e);
        }
    }
    // Enters can make holes too, and ApplyEnter does not compact.
    CompactIfSparse();
}

void Filter::CompactIfSparse() {
    // Once at least half the list is holes: every loop walks them, and a small filter that
    // entities keep entering and leaving (a timer's) would otherwise carry dozens.
    if (_locks > 0 || _holes < 4 || _holes * 2 < _dense.size()) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < _dense.size(); ++i) {
        if (_dense[i].Generation == 0) continue;
        // Writing in place is fine because out never passes i, and the order is kept. Positions
        // are stored plus one, since 0 means no entry.
        _dense[out] = _dense[i];
        _pos[_dense[out].Index] = static_cast<std::uint32_t>(out + 1);
        ++out;
    }
    _dense.resize(out);
    _holes = 0;
}

std::vector<Entity> Filter::Entities() const {
    std::vector<Entity> out;
    out.reserve(_count);
    if (_pending.empty()) {
        for (const Entity& e : _dense) {
            if (e.Generation != 0) out.push_back(e);
        }
        return out;
    }
    // During a loop: the order once the loop's changes are applied.
    std::vector<Entity> current;
    for (const Entity& e : _dense) {
        if (e.Generation != 0) current.push_back(e);
    }
    // Replays the queue on a copy: with A, B listed and A leaving then entering again, the result
    // is B, A.
    for (const auto& [e, enter] : _pending) {
        auto it = std::find(current.begin(), current.end(), e);
        if (enter && it == current.end()) current.push_back(e);
        if (!enter && it != current.end()) current.erase(it);
    }
    return current;
}

Entity Filter::First() const {
    if (_count == 0) return Entity{};
    // Without queued changes the first entry that is not a hole is the answer, which spares
    // building the whole list.
    if (_pending.empty()) {
        for (const Entity& e : _dense) {
            if (e.Generation != 0) return e;
        }
        return Entity{};
    }
    std::vector<Entity> all = Entities();
    return all.empty() ? Entity{} : all.front();
}

void Filter::RequireIncluded(TypeId type, const std::string& (*name)()) const {
    if (std::find(_include.begin(), _include.end(), type) != _include.end()) return;
    throw std::logic_error("ECS: a loop asks for " + name() + ", which its filter does not include");
}

bool Filter::Contains(Entity e) const {
    // Membership is kept per slot without a generation, so the handle must be checked first: an
    // old handle would otherwise match through the slot's new owner.
    return _world->IsAlive(e) && IsMember(e.Index);
}

}  // namespace engine::ecs
