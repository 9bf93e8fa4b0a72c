#include "engine/ecs/system.h"

namespace engine::ecs {

InjectSlot::InjectSlot(System* owner) {
    owner->_injects.push_back(this);
}

void FilterSlot::ThrowUnbound() {
    throw std::logic_error("ECS: filter used before its system was given a world");
}

void System::ThrowNoWorld() const {
    throw std::logic_error("ECS: system " + FullName() + " has no world yet");
}

FilterSlot::FilterSlot(System* owner) {
    owner->_filters.push_back(this);
}

void System::InjectFrom(const std::vector<InjectedObject>& objects) {
    for (InjectSlot* slot : _injects) {
        slot->Clear();
        for (const InjectedObject& object : objects) {
            if (slot->TryFill(object)) break;
        }
    }
}

void System::AttachWorld(World& world) {
    _world = &world;
    for (FilterSlot* f : _filters) f->Bind(world);
}

SystemGroup::SystemGroup(World& world, std::string name) : _groupWorld(&world), _name(std::move(name)) {
    System::AttachWorld(world);
}

void SystemGroup::AttachWorld(World& world) {
    // A group keeps the world it was made on.
    (void)world;
}

System& SystemGroup::Add(std::unique_ptr<System> member) {
    System& ref = *member;
    if (!ref.HasWorld()) ref.AttachWorld(*_groupWorld);
    _members.push_back(std::move(member));
    return ref;
}

void SystemGroup::AddInjected(InjectedObject object) {
    for (InjectedObject& existing : _injected) {
        if (*existing.Type == *object.Type) {
            existing = std::move(object);
            return;
        }
    }
    _injected.push_back(std::move(object));
}

void SystemGroup::InjectAll(const std::vector<InjectedObject>& fromHolder) {
    for (const InjectedObject& object : fromHolder) AddInjected(object);
    // Dependencies of the world type receive the group's world.
    std::vector<InjectedObject> withWorld = _injected;
    withWorld.push_back(InjectedObject::Of(*_groupWorld));
    InjectFrom(withWorld);
    for (auto& member : _members) {
        if (auto* nested = dynamic_cast<SystemGroup*>(member.get())) {
            nested->InjectAll(_injected);
        } else {
            member->InjectFrom(withWorld);
        }
    }
}

void SystemGroup::InitMembers() {
    for (auto& member : _members) {
        if (auto* nested = dynamic_cast<SystemGroup*>(member.get())) {
            nested->InitMembers();
        } else {
            member->Init();
        }
    }
}

void SystemGroup::Init() {
    InjectAll({});
    InitMembers();
}

void SystemGroup::Run() {
    World& world = *_groupWorld;
    const std::uint64_t start = world.Changes();
    if (start == _busyAt && _busyMembers == _members.size()) {
        // Only the members found busy at this count; once one changes the world, the rest are
        // asked one by one again. Past the last idle member there is nothing left to wake. (Only
        // a run from the first member rewrites the list, so it holds through this loop.)
        const Busy* at = _busy.data();
        const Busy* const end = at + _busy.size();
        for (const std::size_t idleBefore = _idleBefore; at != end && at->Index < idleBefore; ++at) {
            at->Member->Run();
            if (world.Changes() != start) {
                RunEach(at->Index + 1, start);
                at = end;
                break;
            }
        }
        for (; at != end; ++at) at->Member->Run();
    } else {
        RunEach(0, start);
    }
    if (world.Changes() == _clearedAt) return;
    for (const OneFrameType& one : _oneFrames) world.DelAllById(one.Type);
    _clearedAt = world.Changes();
}

void SystemGroup::RunEach(std::size_t from, std::uint64_t start) {
    // A run from the first member that changes nothing leaves the busy list of that count.
    const bool listing = from == 0;
    if (listing) {
        _busy.clear();
        _idleBefore = 0;
    }
    for (std::size_t i = from; i < _members.size(); ++i) {
        System& member = *_members[i];
        if (member.Idle()) {
            if (listing) _idleBefore = i + 1;
            continue;
        }
        if (listing) _busy.push_back({&member, static_cast<std::uint32_t>(i)});
        member.Run();
    }
    if (listing && _groupWorld->Changes() == start) {
        _busyAt = start;
        _busyMembers = _members.size();
    } else {
        _busyAt = ~std::uint64_t{0};
    }
}

void SystemGroup::Destroy() {
    // Torn down in reverse, so a member outlives those added after it.
    for (auto it = _members.rbegin(); it != _members.rend(); ++it) (*it)->Destroy();
}

std::vector<std::string> SystemGroup::OneFrameNames() const {
    std::vector<std::string> names;
    for (const auto& one : _oneFrames) names.push_back(one.Name);
    return names;
}

std::vector<std::string> SystemGroup::RunOrder() const {
    std::vector<std::string> names;
    for (const auto& member : _members) {
        if (auto* nested = dynamic_cast<const SystemGroup*>(member.get())) {
            auto inner = nested->RunOrder();
            names.insert(names.end(), inner.begin(), inner.end());
        } else {
            names.push_back(member->FullName());
        }
    }
    return names;
}

}  // namespace engine::ecs
