/*
 * Keeps the object tree consistent while objects are built, moved, switched on or off and freed. A
 * child is owned by its parent's child list and a root by the scene's list, and Reattach changes
 * that ownership together with the raw parent pointer. SetActive and SetParent compare the
 * active-in-hierarchy state before and after the change and hand only a real difference to the
 * scene. Adding a component renews the object's version before the scene may activate it.
 */
#include "engine/scene/game_object.h"

#include <algorithm>
#include <iterator>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace engine {

// The transform goes in directly instead of through Attach, so it takes first place and the scene
// is not asked to activate it during construction.
GameObject::GameObject(Scene& scene, std::string name) : _scene(&scene), _name(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    Component::DescribeAs<Transform>(*transform);
    transform->_owner = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
    ComponentsChanged();
}

GameObject::~GameObject() {
    // Children first, then the components in reverse order; no lifecycle calls here (the
    // scene makes them before freeing, which also takes them off the scene's lists).
    _children.clear();
    while (!_components.empty()) {
        // A component still marked enabled must leave the scene's lists before pop_back frees it.
        if (_components.back()->_enabledCalled) _scene->Delist(*_components.back());
        _components.pop_back();
    }
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error(Str("Layer ", layer, " is out of 0..31 on '", Path(), "'; kept ", _layer));
        return;
    }
    _layer = layer;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (!o->_activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Under an inactive parent both readings are false, so flipping the object's own flag sends
    // nothing to the scene.
    bool before = ActiveInHierarchy();
    _activeSelf = active;
    bool after = ActiveInHierarchy();
    if (before != after && !_destroying) _scene->PropagateActive(*this, after);
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // "View/Icon" yields "View" and leaves "Icon"; the next pass leaves an empty path, which
        // ends the loop. Empty parts are skipped, so "View//Icon" finds the same object.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        // The first sibling with the name wins; a later one with the same name is not tried if the
        // rest of the path fails.
        for (auto& child : current->_children)
            if (child->_name == part) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
    std::string path = _name;
    for (const GameObject* o = _parent; o; o = o->_parent) path = o->_name + "/" + path;
    return path;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // The walk starts at the new parent itself, so it also refuses an object as its own parent. A
    // cycle would make the upward loops in Path and ActiveInHierarchy endless.
    for (GameObject* p = parent; p; p = p->_parent)
        if (p == this) {
            Log::Error(Str("Cannot put '", Path(), "' under its own descendant '", parent->Path(), "'"));
            return;
        }
    if (parent && parent->_scene != _scene) {
        Log::Error(Str("Cannot put '", Path(), "' under '", parent->Path(), "' of another scene"));
        return;
    }
    // The world pose depends on the parent chain, so it is read before Reattach changes that
    // chain.
    Vector3 position = _transform->Position();
    Quaternion rotation = _transform->Rotation();
    Vector3 scale = _transform->LossyScale();
    bool before = ActiveInHierarchy();
    Reattach(parent);
    if (worldPositionStays) {
        _transform->SetPosition(position);
        _transform->SetRotation(rotation);
        // A world scale of 6 under a parent scale of 2 becomes a local 3; on an axis where the
        // parent scale is 0, the 6 is kept.
        Vector3 ps = parent ? parent->_transform->LossyScale() : Vector3::One();
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        _transform->SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    }
    bool after = ActiveInHierarchy();
    if (before != after && !_destroying) _scene->PropagateActive(*this, after);
}

void GameObject::Reattach(GameObject* parent) {
    // The old list is chosen by _parent, so Take must come before _parent changes. Until the push
    // below, self is the sole owner.
    std::unique_ptr<GameObject> self = (_parent ? _parent->_children : _scene->_roots).Take(this);
    _parent = parent;
    s_parentChanges.fetch_add(1, std::memory_order_relaxed);
    (parent ? parent->_children : _scene->_roots).push_back(std::move(self));
    _scene->HierarchyReordered();
}

int GameObject::SiblingIndex() const {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::SetSiblingIndex(int index) {
    auto& list = _parent ? _parent->_children : _scene->_roots;
    int current = SiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (current == index) return;
    // Take runs before insert, so the index is the final place: moving A to 2 in A, B, C gives B,
    // C, A.
    list.insert(static_cast<size_t>(index), list.Take(this));
    _scene->HierarchyReordered();
}

void GameObject::Visit(bool includeInactive, const std::function<void(const GameObject&)>& f) const {
    // An object under an inactive parent is inactive too.
    if (!includeInactive && !ActiveInHierarchy()) return;
    VisitBelow(includeInactive, f);
}

void GameObject::VisitBelow(bool includeInactive, const std::function<void(const GameObject&)>& f) const {
    // Only the object's own flag needs testing, as the ancestors were checked on the way down.
    if (!includeInactive && !_activeSelf) return;
    f(*this);
    for (auto& child : _children) child->VisitBelow(includeInactive, f);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    ref._owner = this;
    _components.push_back(std::move(component));
    ComponentsChanged();
    // Activation comes last, so the component already has its owner and its place in the list.
    if (_scene->RunsLifecycle() && ActiveInHierarchy() && !_destroying) _scene->Activate(ref);
    return ref;
}

}  // namespace engine
