#pragma once
// Systems and system groups. A system declares its dependencies and filters as members that
// register with it:
//
//     class TimerSystem : public engine::ecs::System {
//         engine::ecs::Inject<SharedData> _data{this};
//         engine::ecs::FilterRef<engine::ecs::Inc<Timer>, engine::ecs::Exc<Paused>> _timers{this};
//         void Run() override { _timers.Each([](Timer& t) { ... }); }
//     };
//
// A group runs its members in order, nested groups at their position, then deletes its one-run
// types. Initialising a group injects every member (nested groups included) and then initialises
// the members in order.
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/ecs/filter.h"
#include "engine/ecs/type_name.h"
#include "engine/ecs/world.h"

namespace engine::ecs {

class System;
class SystemGroup;

// An object handed to a group for injection, kept with enough to cast it to any of its bases.
struct InjectedObject {
    void* Object = nullptr;
    const std::type_info* Type = nullptr;
    void (*Throw)(void*) = nullptr;  // throws the object as a pointer of its own type
    std::string Name;

    template <class T>
    static InjectedObject Of(T& object) {
        return InjectedObject{static_cast<void*>(&object), &typeid(T),
                              [](void* p) { throw static_cast<T*>(p); }, TypeName<T>()};
    }
    // The object as a T*, when T is its type or one of its public bases; else nullptr.
    template <class T>
    T* As() const {
        if (Type == &typeid(T)) return static_cast<T*>(Object);
        // Each try throws, and a type that is no T never becomes one: refusals are remembered by
        // the address of the type's record (injection runs on the main thread only). Comparing
        // records by name, as the library does, reads both names.
        static std::unordered_set<const std::type_info*> refused;
        if (refused.count(Type)) return nullptr;
        if (*Type == typeid(T)) return static_cast<T*>(Object);
        try {
            Throw(Object);
        } catch (T* match) {
            return match;
        } catch (...) {
        }
        refused.insert(Type);
        return nullptr;
    }
};

// A member that receives an injected object.
class InjectSlot {
public:
    explicit InjectSlot(System* owner);
    InjectSlot(const InjectSlot&) = delete;
    InjectSlot& operator=(const InjectSlot&) = delete;
    virtual ~InjectSlot() = default;
    virtual bool TryFill(const InjectedObject& object) = 0;
    virtual void Clear() = 0;
    virtual const std::string& DeclaredName() const = 0;
};

template <class T>
class Inject final : public InjectSlot {
public:
    explicit Inject(System* owner) : InjectSlot(owner) {}
    bool TryFill(const InjectedObject& object) override {
        T* p = object.As<T>();
        if (p) _value = p;
        return p != nullptr;
    }
    void Clear() override { _value = nullptr; }
    const std::string& DeclaredName() const override { return TypeName<T>(); }

    T* Get() const { return _value; }
    T* operator->() const { return _value; }
    T& operator*() const { return *_value; }
    explicit operator bool() const { return _value != nullptr; }

private:
    T* _value = nullptr;
};

// A member filter, bound to the system's world as soon as the system gets one.
class FilterSlot {
public:
    explicit FilterSlot(System* owner);
    FilterSlot(const FilterSlot&) = delete;
    FilterSlot& operator=(const FilterSlot&) = delete;
    virtual ~FilterSlot() = default;
    virtual void Bind(World& world) = 0;

protected:
    friend class System;
    [[noreturn]] static void ThrowUnbound();
    Filter* _filter = nullptr;
};

template <class IncT, class ExcT = Exc<>>
class FilterRef final : public FilterSlot {
public:
    explicit FilterRef(System* owner) : FilterSlot(owner) {}
    void Bind(World& world) override { _filter = &world.Filter<IncT, ExcT>(); }

    Filter& Get() const {
        if (!_filter) [[unlikely]]
            ThrowUnbound();
        return *_filter;
    }
    Filter& operator*() const { return Get(); }
    Filter* operator->() const { return &Get(); }
    Filter::Iterator begin() const { return Get().begin(); }
    Filter::Sentinel end() const { return {}; }
    // Filter::Each, with the callback's component types checked against IncT as it compiles.
    template <class F>
    void Each(F&& f) const {
        static_assert(detail::TakesOnlyIncluded<typename detail::LoopOf<F>::Types, IncT>,
                      "a loop callback can take only the filter's included components");
        Get().Each(std::forward<F>(f));
    }
};

class System {
public:
    System() = default;
    System(const System&) = delete;
    System& operator=(const System&) = delete;
    virtual ~System() = default;

    virtual void Init() {}
    virtual void Run() {}
    virtual void Destroy() {}
    // Full name of the system's own type, for example "Client::TimerSystem<Client::DelayTimer>".
    virtual std::string FullName() const { return TypeName(typeid(*this)); }

    // The world given by the group the system was added to.
    World& GetWorld() const {
        if (!_world) [[unlikely]]
            ThrowNoWorld();
        return *_world;
    }
    bool HasWorld() const { return _world != nullptr; }
    // True for a ReactiveSystem while all its filters are empty: running it would do nothing.
    bool Idle() const { return _reactive && NoEntities(); }

    // Fills every dependency from the objects: the first object, in order, that is the declared
    // type or implements it. Dependencies that nothing matches are left empty.
    void InjectFrom(const std::vector<InjectedObject>& objects);
    // Gives the system its world and binds its filters.
    virtual void AttachWorld(World& world);

private:
    friend class InjectSlot;
    friend class FilterSlot;
    friend class ReactiveSystem;
    [[noreturn]] void ThrowNoWorld() const;
    bool NoEntities() const {
        for (const FilterSlot* f : _filters)
            if (!f->_filter || !f->_filter->Empty()) return false;
        return true;
    }
    bool _reactive = false;
    World* _world = nullptr;
    std::vector<InjectSlot*> _injects;
    std::vector<FilterSlot*> _filters;
};

// A system whose Run does nothing but loop over its own filters (range-for or Each), so that
// with every filter empty it has nothing to do: its group passes over it then. A system that
// does anything else in Run (reads a clock, polls input, touches the interface) is a System.
class ReactiveSystem : public System {
protected:
    ReactiveSystem() { _reactive = true; }
};

class SystemGroup : public System {
public:
    SystemGroup(World& world, std::string name);

    const std::string& Name() const { return _name; }

    // Appends a member; nested groups are members too and run at their position.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Add(std::unique_ptr<System>(std::move(owned)));
        return ref;
    }
    System& Add(std::unique_ptr<System> member);

    // Registers a one-run type: deleted from every entity after the last member of each run, in
    // registration order.
    template <class T>
    SystemGroup& OneFrame() {
        for (const auto& one : _oneFrames) {
            if (one.Type == TypeIdOf<T>()) return *this;
        }
        _oneFrames.push_back(OneFrameType{TypeIdOf<T>(), TypeName<T>()});
        return *this;
    }

    // Adds an object for injection (the same object type again replaces the earlier one).
    template <class T>
    SystemGroup& Inject(T& object) {
        AddInjected(InjectedObject::Of(object));
        return *this;
    }

    void Init() override;
    void Run() override;
    void Destroy() override;

    const std::vector<std::unique_ptr<System>>& Members() const { return _members; }
    const std::vector<InjectedObject>& Injected() const { return _injected; }
    std::vector<std::string> OneFrameNames() const;
    // Full names of every member's Run, in run order, nested groups expanded.
    std::vector<std::string> RunOrder() const;

    void AttachWorld(World& world) override;

private:
    struct OneFrameType {
        TypeId Type;
        std::string Name;
    };
    void AddInjected(InjectedObject object);
    void InjectAll(const std::vector<InjectedObject>& fromHolder);
    void InitMembers();

    World* _groupWorld;
    std::string _name;
    std::vector<std::unique_ptr<System>> _members;
    std::vector<OneFrameType> _oneFrames;
    // The world's count of changes when the group last deleted its one-frame components: while it
    // stands, none can have been added since.
    std::uint64_t _clearedAt = ~std::uint64_t{0};
    // The members a run found not idle, kept with the world's count of changes it ran at when
    // nothing changed through the run: while that count stands, no filter gained or lost an
    // entity, so the next run need not ask the idle members again.
    void RunEach(std::size_t from, std::uint64_t start);
    struct Busy {
        System* Member;
        std::uint32_t Index;
    };
    std::vector<Busy> _busy;
    std::uint64_t _busyAt = ~std::uint64_t{0};
    std::size_t _busyMembers = 0;  // the member count _busy was found for
    std::size_t _idleBefore = 0;   // one past the last member found idle
    std::vector<InjectedObject> _injected;
};

}  // namespace engine::ecs
