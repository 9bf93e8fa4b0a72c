#pragma once
// A scene: the root objects, the per-frame lifecycle driver and deferred destruction.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component_list.h"
#include "engine/scene/game_object.h"

namespace engine {

class ComponentRegistry;
class RefRemap;

class Scene {
public:
    // A running scene calls the lifecycle; a storage scene (which holds loaded templates)
    // only keeps objects and never calls any component.
    enum class Kind { Running, Storage };
    explicit Scene(std::string name = "Scene", Kind kind = Kind::Running);
    // Destroys every object (OnDisable and OnDestroy as for DestroyImmediate).
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    bool RunsLifecycle() const { return _kind == Kind::Running; }

    // A new active object at the origin, at the end of the parent's children (or the roots).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A deep copy of an object tree (from this or any scene, a template for instance). The
    // clone keeps the original's local pose under the new parent. References inside the tree
    // that fields describe are remapped to the copy. The clone gets Awake and OnEnable (when
    // active) after the whole tree is built and remapped.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                            GameObject* parent = nullptr);
    // The same copy left inactive (ActiveSelf false), so that nothing in it gets a call until
    // SetActive(true); for loaders and pools.
    GameObject& InstantiateInactive(const GameObject& original, GameObject* parent = nullptr);

    // Destruction at the end of the frame (FlushDestroys); the object stays usable until then.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destruction now: OnDisable (if active and enabled), then OnDestroy (if awoken) on every
    // component of the subtree, parents first, then the objects are freed.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);
    // Performs the pending Destroy calls, in the order they were made.
    void FlushDestroys();

    // One frame of the lifecycle: pending Start calls, then Update on every active and enabled
    // component, both in scene order (depth first, components in order). Components whose type
    // has neither Start nor Update cost nothing here.
    void Update();

    int RootCount() const { return static_cast<int>(_roots.size()); }
    GameObject& Root(int index) const { return *_roots.at(index); }
    // The object at a path from a root ("World/Hero/View"), or null.
    GameObject* Find(std::string_view path) const;
    // Depth-first visit over the roots in order.
    void Visit(bool includeInactive, const std::function<void(const GameObject&)>& f) const;

    // Every T in the scene, in scene order (depth first over the roots).
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& root : _roots) {
            auto part = root->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), part.begin(), part.end());
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    // Calls f(T&) on every active and enabled T (subtypes too) in scene order, without walking
    // the scene: the lifecycle keeps a list of each type asked for, so per-frame services use
    // this. A T that stops being active and enabled during the visit is passed over; one that
    // starts waits for the next visit.
    template <class T, class F>
    void ForEachEnabled(F&& f) const {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentList& list = ListOf(detail::ComponentListSlot<T>(), &IsA<T>);
        list.ForEach(_hierarchyOrder, [&](Component& c) { f(static_cast<T&>(c)); });
    }
    template <class T>
    int EnabledCount() const {
        return ListOf(detail::ComponentListSlot<T>(), &IsA<T>).Count();
    }
    // Moves whenever a T becomes active and enabled or stops being so.
    template <class T>
    std::uint64_t EnabledChanges() const {
        return ListOf(detail::ComponentListSlot<T>(), &IsA<T>).Changes();
    }

private:
    friend class GameObject;
    friend class Component;

    // Lifecycle helpers.
    void Activate(Component& c);    // Awake if needed, then OnEnable if enabled
    void Deactivate(Component& c);  // OnDisable if OnEnable was the last call
    void PropagateActive(GameObject& o, bool active);
    void CollectSubtree(GameObject& o, std::vector<ObjectId>& objects);
    // The subtree without the branches switched off themselves.
    static void CollectActiveSelf(GameObject& o, std::vector<ObjectId>& objects);
    std::unique_ptr<GameObject> CloneTree(const GameObject& original, GameObject* parent,
                                          std::vector<std::pair<ObjectId, ObjectId>>& map);
    // Points the copied tree's references at the copies.
    static void RemapTree(GameObject& object, const RefRemap& remap, const ComponentRegistry& registry);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    // Builds and remaps the copy and links it in, inactive; returns it and its own active flag.
    GameObject& AddCopy(const GameObject& original, GameObject* parent, bool& active);

    // The lists of active and enabled components: a component joins them when OnEnable is due
    // and leaves when OnDisable is.
    template <class T>
    static bool IsA(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
    ComponentList& ListOf(std::uint32_t slot, bool (*accepts)(const Component&)) const;
    const std::vector<ComponentList*>& ListsFor(const Component& c) const;
    void Enlist(Component& c);
    void Delist(Component& c);
    // Objects changed places in the hierarchy: the lists sort again before their next visit.
    void HierarchyReordered() { ++_hierarchyOrder; }

    std::string _name;
    Kind _kind;
    ChildList<GameObject> _roots;
    std::vector<ObjectId> _pendingDestroy;

    struct TypedList {
        bool (*Accepts)(const Component&) = nullptr;
        ComponentList List;
    };
    mutable std::vector<std::unique_ptr<TypedList>> _lists;  // by list slot
    // Which lists a component's own type belongs to, found once per type.
    // By the address of the type's record: a type with a second record (a copy in a shared library)
    // only gets a second, equal entry.
    mutable std::unordered_map<const std::type_info*, std::vector<ComponentList*>> _listsByType;
    ComponentList _frameCalls;  // the ones whose type has Start or Update
    std::uint64_t _hierarchyOrder = 0;
};

// Deferred destruction through the object's own scene.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DestroyImmediate(GameObject* object);

}  // namespace engine
