/*
 * Builds, copies, switches on and off, and tears down trees of game objects, and calls the
 * component callbacks on the way. A new or copied tree is linked into its parent or the roots, and
 * Activate and Deactivate then pair OnEnable with OnDisable through the _enabledCalled flag. The
 * same two methods keep the lists of enabled components in step, and Update runs from one of these
 * lists. Callbacks may destroy what is being worked on, so loops around them hold ids and look the
 * object up again. Deferred destruction queues ids until FlushDestroys hands them to
 * DestroyImmediate.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/type_registry.h"

namespace engine {

Scene::Scene(std::string name, Kind kind) : _name(std::move(name)), _kind(kind) {}

Scene::~Scene() {
    while (!_roots.empty()) DestroyImmediate(*_roots.back());
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    // The parent's child list will own the new object, so a parent from another scene would leave
    // the object owned by one scene and registered with another.
    if (parent && &parent->GetScene() != this) {
        Log::Error(Str("CreateObject: parent '", parent->Path(), "' is in another scene; made a root"));
        parent = nullptr;
    }
    std::unique_ptr<GameObject> object(new GameObject(*this, std::move(name)));
    // Taken before the move: the pointer changes hands below, but the object stays where it is on
    // the heap.
    GameObject& ref = *object;
    ref._parent = parent;
    (parent ? parent->_children : _roots).push_back(std::move(object));
    return ref;
}

// Awake runs even on a disabled component; OnEnable also needs the enabled flag and an active
// hierarchy.
void Scene::Activate(Component& c) {
    if (c._destroying) return;
    // Read before Awake, which may free c; after that the id is the one thing left to check with.
    ObjectId id = c.Id();
    if (!c._awoken) {
        // Set before the call, so that a nested Activate from inside Awake does not call it twice.
        c._awoken = true;
        c.Awake();
        if (Object::Find(id) != &c) return;
    }
    // Tested after Awake, since Awake may have disabled the component, switched its object off or
    // already caused the OnEnable.
    if (c._enabled && !c._enabledCalled && c._owner->ActiveInHierarchy()) {
        // The flag and the lists change before the callback, so an OnEnable that disables its own
        // component gets a matching Deactivate.
        c._enabledCalled = true;
        Enlist(c);
        c.OnEnable();
    }
}

void Scene::Deactivate(Component& c) {
    // Without an earlier OnEnable there is nothing to undo, which also makes a repeated call
    // harmless.
    if (!c._enabledCalled) return;
    c._enabledCalled = false;
    Delist(c);
    // Comes last and c is not touched afterwards, so the callback may destroy it.
    c.OnDisable();
}

ComponentList& Scene::ListOf(std::uint32_t slot, bool (*accepts)(const Component&)) const {
    if (slot >= _lists.size()) _lists.resize(slot + 1);
    if (!_lists[slot]) [[unlikely]] {
        // Held by pointer, so that growing _lists does not move a list whose address is kept in
        // _listsByType or in use by a visit.
        _lists[slot] = std::make_unique<TypedList>();
        _lists[slot]->Accepts = accepts;
        _listsByType.clear();  // every type is asked again, this list included
        // The first request gathers what is active and enabled already.
        Visit(false, [&](const GameObject& o) {
            // Tests _enabledCalled and not _enabled: a component still waiting for its OnEnable
            // joins through Enlist later.
            for (auto& c : o._components)
                if (c->_enabledCalled && accepts(*c)) _lists[slot]->List.Add(*c);
        });
    }
    return _lists[slot]->List;
}

// With lists requested for a base type and for its subtype, a component of the subtype gets both
// and one of the base type gets the first alone. An empty result is cached as well.
const std::vector<ComponentList*>& Scene::ListsFor(const Component& c) const {
    auto [it, isNew] = _listsByType.try_emplace(&typeid(c));
    if (isNew)
        for (auto& typed : _lists)
            if (typed && typed->Accepts(c)) it->second.push_back(&typed->List);
    return it->second;
}

void Scene::Enlist(Component& c) {
    if (c._frameCalls) _frameCalls.Add(c);
    for (ComponentList* list : ListsFor(c)) list->Add(c);
}

void Scene::Delist(Component& c) {
    if (c._frameCalls) _frameCalls.Remove(c);
    for (ComponentList* list : ListsFor(c)) list->Remove(c);
}

// Parents come before their children, which gives DestroyImmediate its callback order. The first
// entry is the start object itself.
void Scene::CollectSubtree(GameObject& o, std::vector<ObjectId>& objects) {
    objects.push_back(o.Id());
    for (auto& child : o._children) CollectSubtree(*child, objects);
}

// The start object is taken whatever its own flag says; the flag is tested from its children down.
// A branch switched off by itself is inactive before and after the change, so it needs no
// callback.
void Scene::CollectActiveSelf(GameObject& o, std::vector<ObjectId>& objects) {
    objects.push_back(o.Id());
    for (auto& child : o._children)
        if (child->_activeSelf) CollectActiveSelf(*child, objects);
}

void Scene::PropagateActive(GameObject& root, bool active) {
    if (!RunsLifecycle()) return;
    // The objects whose state changes, and then the components of each as it comes (a callback
    // may add or destroy some).
    std::vector<ObjectId> objects, components;
    CollectActiveSelf(root, objects);
    for (ObjectId oid : objects) {
        auto* o = static_cast<GameObject*>(Object::Find(oid));
        if (!o || o->ActiveInHierarchy() != active) continue;  // changed again by a callback
        components.clear();
        // Ids are copied first because a callback may change _components while it is being walked.
        for (auto& c : o->_components) components.push_back(c->Id());
        for (ObjectId cid : components) {
            auto* c = static_cast<Component*>(Object::Find(cid));
            if (!c) continue;
            if (active)
                Activate(*c);
            else
                Deactivate(*c);
        }
    }
}

// Copies depth first and appends one pair of original id and copy id for each object and copied
// component. The copies' fields may still point into the original tree until RemapTree runs, so no
// callback may happen before that.
std::unique_ptr<GameObject> Scene::CloneTree(const GameObject& original, GameObject* parent,
                                             std::vector<std::pair<ObjectId, ObjectId>>& map) {
    std::unique_ptr<GameObject> copy(new GameObject(*this, original._name));
    copy->_tag = original._tag;
    copy->_layer = original._layer;
    copy->_activeSelf = original._activeSelf;
    copy->_parent = parent;
    copy->_transform->CopyLocalPose(*original._transform);
    map.emplace_back(original.Id(), copy->Id());
    map.emplace_back(original._transform->Id(), copy->_transform->Id());
    copy->_components.reserve(original._components.size());
    // Starts at 1 because the transform sits at index 0: the new object already has its own, and
    // its pose was copied above.
    for (size_t i = 1; i < original._components.size(); ++i) {
        const Component& c = *original._components[i];
        if (!c._cloner) {
            Log::Error(Str("Instantiate: a component on '", original.Path(), "' cannot be copied; left out"));
            continue;
        }
        std::unique_ptr<Component> clone = c._cloner(c);
        // The clone belongs to the new object; its cloner is carried over so that the copy can
        // itself be copied later.
        clone->_owner = copy.get();
        clone->_cloner = c._cloner;
        clone->_frameCalls = c._frameCalls;
        map.emplace_back(c.Id(), clone->Id());
        copy->_components.push_back(std::move(clone));
        copy->ComponentsChanged();
    }
    for (auto& child : original._children) copy->_children.push_back(CloneTree(*child, copy.get(), map));
    return copy;
}

// Needs the finished pair list, since a component may refer to an object that is cloned after it.
void Scene::RemapTree(GameObject& object, const RefRemap& remap, const ComponentRegistry& registry) {
    for (auto& c : object._components) registry.Remap(*c, remap);
    for (auto& child : object._children) RemapTree(*child, remap, registry);
}

GameObject& Scene::AddCopy(const GameObject& original, GameObject* parent, bool& active) {
    if (parent && &parent->GetScene() != this) {
        Log::Error(Str("Instantiate: parent '", parent->Path(), "' is in another scene; made a root"));
        parent = nullptr;
    }
    std::vector<std::pair<ObjectId, ObjectId>> pairs;
    // The copy is linked in after cloning ends, so placing a copy under the original itself does
    // not make the walk meet its own result.
    std::unique_ptr<GameObject> copy = CloneTree(original, parent, pairs);
    // If A refers to its child B and to an outside C, the copy of A ends up with the copy of B and
    // the same C.
    RemapTree(*copy, RefRemap(pairs), ComponentRegistry::Instance());
    GameObject& ref = *copy;
    // Linked in inactive at the top so that no call happens before the tree is complete.
    active = ref._activeSelf;
    ref._activeSelf = false;
    (parent ? parent->_children : _roots).push_back(std::move(copy));
    return ref;
}

GameObject& Scene::Instantiate(const GameObject& original, GameObject* parent) {
    bool active;
    GameObject& copy = AddCopy(original, parent, active);
    copy.SetActive(active);
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                               GameObject* parent) {
    bool active;
    GameObject& copy = AddCopy(original, parent, active);
    // Both are world values, converted through the new parent, and are set before SetActive so
    // that Awake and OnEnable already see the final pose.
    copy._transform->SetPosition(position);
    copy._transform->SetRotation(rotation);
    copy.SetActive(active);
    return copy;
}

GameObject& Scene::InstantiateInactive(const GameObject& original, GameObject* parent) {
    bool active;
    return AddCopy(original, parent, active);
}

void Scene::Destroy(GameObject& object) {
    // The flag keeps a second request out of the queue.
    if (object._destroyRequested || object._destroying) return;
    object._destroyRequested = true;
    _pendingDestroy.push_back(object.Id());
}

void Scene::Destroy(Component& component) {
    if (component._destroyRequested || component._destroying) return;
    // Other code uses an object's _transform without a null check, so it has to live as long as
    // the object.
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error(Str("A transform cannot be destroyed ('", component.GetGameObject().Path(), "')"));
        return;
    }
    component._destroyRequested = true;
    _pendingDestroy.push_back(component.Id());
}

// Hands ownership to the caller; dropping the result frees the object with its subtree.
std::unique_ptr<GameObject> Scene::Detach(GameObject& object) {
    return (object._parent ? object._parent->_children : _roots).Take(&object);
}

void Scene::DestroyImmediate(GameObject& object) {
    if (object._destroying) return;
    std::vector<ObjectId> objects;
    CollectSubtree(object, objects);
    // The whole subtree is marked before the first callback, so a nested DestroyImmediate on one
    // of these objects returns at once.
    for (ObjectId id : objects)
        if (auto* o = static_cast<GameObject*>(Object::Find(id))) o->_destroying = true;
    if (RunsLifecycle()) {
        // OnDisable goes through the entire subtree before the first OnDestroy, so no component
        // there is still enabled when OnDestroy calls begin.
        for (ObjectId id : objects) {
            auto* o = static_cast<GameObject*>(Object::Find(id));
            if (!o) continue;
            for (auto& c : o->_components) {
                c->_destroying = true;
                Deactivate(*c);
            }
        }
        for (ObjectId id : objects) {
            auto* o = static_cast<GameObject*>(Object::Find(id));
            if (!o) continue;
            std::vector<ObjectId> components;
            for (auto& c : o->_components) components.push_back(c->Id());
            for (ObjectId cid : components)
                if (auto* c = static_cast<Component*>(Object::Find(cid)); c && c->_awoken) {
                    c->_awoken = false;  // at most one OnDestroy, even when a callback nests
                    c->OnDestroy();
                }
        }
    }
    // A callback may have destroyed a parent of this object and freed the object with it; then
    // nothing is left to detach.
    if (Object::Find(objects.front()) != &object) return;
    std::unique_ptr<GameObject> owned = Detach(object);
    owned.reset();
}

void Scene::DestroyImmediate(Component& component) {
    if (component._destroying) return;
    if (dynamic_cast<Transform*>(&component)) {
        Log::Error(Str("A transform cannot be destroyed ('", component.GetGameObject().Path(), "')"));
        return;
    }
    ObjectId id = component.Id();
    component._destroying = true;
    if (RunsLifecycle()) {
        Deactivate(component);
        if (component._awoken) {
            component._awoken = false;
            component.OnDestroy();
        }
    }
    // OnDisable or OnDestroy may have led to the owner being freed, so the reference must be
    // checked by id before it is used again.
    if (Object::Find(id) != &component) return;
    GameObject& owner = *component._owner;
    auto& list = owner._components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &component; });
    if (it == list.end()) return;
    // The lists do not own their components, so one that is still listed has to leave before it is
    // freed.
    if (component._enabledCalled) Delist(component);
    list.erase(it);  // frees the component
    owner.ComponentsChanged();
}

void Scene::FlushDestroys() {
    // Destroys requested during this flush (from OnDestroy) run in the same flush.
    for (size_t i = 0; i < _pendingDestroy.size(); ++i) {
        // With a parent and then its child queued, the parent's turn frees both; the child's id
        // then finds null, both casts fail and the entry is skipped.
        Object* o = Object::Find(_pendingDestroy[i]);
        if (auto* go = dynamic_cast<GameObject*>(o))
            DestroyImmediate(*go);
        else if (auto* c = dynamic_cast<Component*>(o))
            DestroyImmediate(*c);
    }
    _pendingDestroy.clear();
}

void Scene::Update() {
    if (!RunsLifecycle()) return;
    // Two visits: what a Start enables is in the second one (and waits for its own Start).
    _frameCalls.ForEach(_hierarchyOrder, [](Component& c) {
        if (!c._started && !c._destroying) {
            // Set before the call, so an Update started from inside Start does not start the
            // component again.
            c._started = true;
            c.Start();
        }
    });
    _frameCalls.ForEach(_hierarchyOrder, [](Component& c) {
        if (c._started && !c._destroying) c.Update();
    });
}

GameObject* Scene::Find(std::string_view path) const {
    // "World/Hero/View" splits into "World" and "Hero/View"; "World" alone leaves an empty rest.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto& root : _roots)
        if (root->_name == first)
            if (GameObject* found = root->Find(rest)) return found;
    return nullptr;
}

void Scene::Visit(bool includeInactive, const std::function<void(const GameObject&)>& f) const {
    for (auto& root : _roots) root->Visit(includeInactive, f);
}

void Destroy(GameObject* object) {
    if (object) object->GetScene().Destroy(*object);
}
void Destroy(Component* component) {
    if (component && component->GetScene()) component->GetScene()->Destroy(*component);
}
void DestroyImmediate(GameObject* object) {
    if (object) object->GetScene().DestroyImmediate(*object);
}

}  // namespace engine
