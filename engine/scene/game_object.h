#pragma once
// A scene object: name, tag, layer, active flag, parent and ordered children, a transform and
// an ordered list of components. Objects are created and destroyed through their Scene.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/child_list.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    // 0..31; see Layers for the names.
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    // Fires OnEnable/OnDisable (and a first Awake) on the subtree whose active-in-hierarchy
    // changes.
    void SetActive(bool active);

    Scene& GetScene() const { return *_scene; }
    Transform& GetTransform() const { return *_transform; }
    GameObject* Parent() const { return _parent; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    GameObject& Child(int index) const { return *_children.at(index); }
    // The descendant at a path of child names ("View/Icon"); "" is this object.
    GameObject* Find(std::string_view path) const;
    // Names from the root down, "Root/View/Icon"; for messages.
    std::string Path() const;
    // worldPositionStays keeps the world pose; otherwise the local pose is kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Marks the object and its subtree as being torn down.
    bool IsDestroyRequested() const { return _destroyRequested; }

    // Components in order; the transform is always the first.
    int ComponentCount() const { return static_cast<int>(_components.size()); }
    Component& ComponentAt(int index) const { return *_components.at(index); }
    // Changes whenever a component is added or removed, so that what was found among the
    // components can be kept until then. No two objects ever share a version, so an object and
    // its version name one set of components even after the object is freed and another takes
    // its address.
    std::uint64_t ComponentsVersion() const { return _componentsVersion; }
    // Counts every component added or removed and every object moved to another parent, in any
    // scene: while both stay the same, what was found by walking objects and components holds.
    static std::uint64_t ComponentChanges() { return s_componentChanges.load(std::memory_order_relaxed); }
    static std::uint64_t ParentChanges() { return s_parentChanges.load(std::memory_order_relaxed); }

    // Adds a component at the end. On an object active in a running scene it gets Awake and
    // OnEnable at once.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Component::DescribeAs<T>(*component);
        Attach(std::move(component));
        return ref;
    }
    // Adds an already built component (used by the content loader and by cloning).
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    // The first component that is a T (subtypes match), or null.
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    // Every component that is a T, in component order.
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        return out;
    }
    // Every T on this object and below, depth first (an object's components before its
    // children's). Objects inactive in the hierarchy are skipped unless includeInactive.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        Visit(includeInactive, [&](const GameObject& o) {
            for (auto& c : o._components)
                if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        });
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    // The first T on this object or up its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // Calls f on this object and its descendants depth first; objects inactive in the
    // hierarchy are skipped unless includeInactive.
    void Visit(bool includeInactive, const std::function<void(const GameObject&)>& f) const;

private:
    friend class Scene;
    friend class Transform;
    GameObject(Scene& scene, std::string name);

    Component& Attach(std::unique_ptr<Component> component);
    void VisitBelow(bool includeInactive, const std::function<void(const GameObject&)>& f) const;
    // Moves the object under a new parent (null: a scene root) at the end.
    void Reattach(GameObject* parent);

    Scene* _scene;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _destroyRequested = false;
    bool _destroying = false;
    GameObject* _parent = nullptr;
    Transform* _transform = nullptr;
    ChildList<GameObject> _children;
    std::vector<std::unique_ptr<Component>> _components;
    // Gives the object a version no object had before.
    void ComponentsChanged() {
        _componentsVersion = s_componentChanges.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    static inline std::atomic<std::uint64_t> s_componentChanges{0};
    static inline std::atomic<std::uint64_t> s_parentChanges{0};
    std::uint64_t _componentsVersion = 0;
};

// A weak reference to a scene object.
using ObjectRef = Ref<GameObject>;

template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}

}  // namespace engine
