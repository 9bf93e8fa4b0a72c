/*
 * Gives each object an id made of a slot index and a generation, and turns ids back into pointers.
 * Construction takes a freed slot or appends one, and destruction clears the slot and returns it
 * for reuse. Find compares generations, so an old id does not reach the slot's next occupant.
 */
#include "engine/scene/object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* Ptr = nullptr;
    uint32_t Generation = 1;
};

struct SlotTable {
    std::vector<Slot> Slots{1};  // slot 0 is the null id
    std::vector<uint32_t> Free;
    int Live = 0;
};

// Never freed, so that objects owned by other statics can still be destroyed at exit.
SlotTable& Table() {
    static SlotTable* table = new SlotTable;
    return *table;
}

ObjectId Acquire(Object* object) {
    SlotTable& t = Table();
    uint32_t index;
    if (!t.Free.empty()) {
        index = t.Free.back();
        t.Free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.Slots.size());
        t.Slots.push_back({});
    }
    t.Slots[index].Ptr = object;
    ++t.Live;
    return {index, t.Slots[index].Generation};
}

}  // namespace

Object::Object() : _id(Acquire(this)) {}
Object::Object(const Object&) : _id(Acquire(this)) {}

Object::~Object() {
    SlotTable& t = Table();
    Slot& s = t.Slots[_id.Index];
    s.Ptr = nullptr;
    // If slot 5 was in use with generation 1, it is now at 2, so a kept id of 5 and 1 no longer
    // matches.
    ++s.Generation;
    t.Free.push_back(_id.Index);
    --t.Live;
}

Object* Object::Find(ObjectId id) {
    SlotTable& t = Table();
    if (id.Index == 0 || id.Index >= t.Slots.size()) return nullptr;
    const Slot& s = t.Slots[id.Index];
    return s.Generation == id.Generation ? s.Ptr : nullptr;
}

int Object::LiveCount() {
    return Table().Live;
}

}  // namespace engine
