#pragma once
// The base of everything attached to a scene object, with the lifecycle calls the scene makes.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/object.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

// Lifecycle, as the scene calls it on a component of an object in a running scene:
//  - Awake once, the first time the object is active in the hierarchy (even when the
//    component itself is disabled);
//  - OnEnable right after Awake and whenever the component becomes active and enabled again
//    (the object's active-in-hierarchy or the component's Enabled flag changes);
//  - Start once, at the next Scene::Update, before any Update of that frame, if it is active
//    and enabled then (otherwise at the first later frame where it is);
//  - Update each frame while active and enabled (after its Start);
//  - OnDisable when it stops being active and enabled (including just before destruction);
//  - OnDestroy when destroyed, if Awake was called.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *_owner; }
    Transform& GetTransform() const;
    Scene* GetScene() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and the object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    // A copy keeps the Enabled flag only; it belongs to no object and has had no calls yet.
    Component(const Component& other) : Object(other), _enabled(other._enabled) {}
    Component& operator=(const Component&) = delete;

private:
    friend class GameObject;
    friend class Scene;
    friend class ComponentRegistry;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    // Copies of a T are made through its copy constructor (when it has one).
    template <class T>
    static Cloner ClonerFor() {
        if constexpr (std::is_copy_constructible_v<T>)
            return [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        else
            return nullptr;
    }
    // Whether T (or a base below Component) has its own Start or Update. A member T hides from
    // us counts as its own.
    template <class T>
    static constexpr bool HasFrameCalls() {
        bool start = true, update = true;
        if constexpr (requires { &T::Start; })
            start = !std::is_same_v<decltype(&T::Start), void (Component::*)()>;
        if constexpr (requires { &T::Update; })
            update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        return start || update;
    }
    // What the scene needs to know of a component made as a T.
    template <class T>
    static void DescribeAs(Component& c) {
        c._cloner = ClonerFor<T>();
        c._frameCalls = HasFrameCalls<T>();
    }

    GameObject* _owner = nullptr;
    Cloner _cloner = nullptr;
    bool _frameCalls = true;  // the scene calls Start and Update (false: the type has neither)
    bool _enabled = true;
    bool _awoken = false;
    bool _enabledCalled = false;  // OnEnable was the last of OnEnable/OnDisable
    bool _started = false;
    bool _destroyRequested = false;
    bool _destroying = false;
};

namespace detail {

// Casts from components to T, remembered per type of component: a cast searches the type's bases
// every time, while the T part of one type of component always sits at the same offset. A slot
// packs the address of the type's record (48 bits) and the offset (16 bits, kNotA for "not a
// T"); slots are only ever filled, each in one step, so threads may share them.
template <class T>
struct CastMemo {
    static constexpr std::size_t kSlots = 256;
    static constexpr std::int64_t kNotA = -32768;
    static inline std::atomic<std::uint64_t> Slots[kSlots];

    template <class C>
    static T* Cast(C* c) {
        using Byte = std::conditional_t<std::is_const_v<C>, const char, char>;
        const auto type = reinterpret_cast<std::uintptr_t>(&typeid(*c));
        std::size_t i = (type >> 4) & (kSlots - 1);
        for (std::size_t probe = 0; probe < kSlots; ++probe, i = (i + 1) & (kSlots - 1)) {
            const std::uint64_t slot = Slots[i].load(std::memory_order_relaxed);
            if (slot == 0) break;
            if ((slot >> 16) != type) continue;
            const auto offset = static_cast<std::int16_t>(slot & 0xffff);
            return offset == kNotA ? nullptr : reinterpret_cast<T*>(reinterpret_cast<Byte*>(c) + offset);
        }
        T* result = dynamic_cast<T*>(c);
        const std::int64_t offset =
            result ? reinterpret_cast<const char*>(result) - reinterpret_cast<const char*>(c) : kNotA;
        if (type >> 48 == 0 && offset >= kNotA && offset < 32768 && (offset != kNotA || !result)) {
            std::uint64_t empty = 0;
            Slots[i].compare_exchange_strong(empty, type << 16 | static_cast<std::uint16_t>(offset),
                                             std::memory_order_relaxed);
        }
        return result;
    }
};

}  // namespace detail

// The component as a T, or null. A final T is told by the component's exact type, which costs
// far less than a cast that searches the type's bases. The type records are compared by address:
// the game links into one program, where each type has one record, and comparing the records
// themselves compares their names character by character whenever the types differ. Other types
// are cast once per type of component and remembered.
template <class T, class C>
T* ComponentAs(C* c) {
    if constexpr (std::is_final_v<std::remove_cv_t<T>>)
        return c && &typeid(*c) == &typeid(T) ? static_cast<T*>(c) : nullptr;
    else
        return c ? detail::CastMemo<T>::Cast(c) : nullptr;
}

}  // namespace engine
