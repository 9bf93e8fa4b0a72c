#pragma once
// What the physics step tells scene objects about their contacts, after the step.
#include "engine/core/math.h"
#include "engine/scene/game_object.h"

namespace engine {

class Collider2D;

// One collision as seen from one party: the other party and where they first touched.
struct Collision2D {
    Ref<engine::GameObject> GameObject;  // the other collider's object
    Ref<Collider2D> Collider;            // the other collider
    Vector2 Point;                       // the first contact point, in world units

    // The other object's transform, or null once it is gone.
    Transform* GetTransform() const {
        engine::GameObject* o = GameObject.Get();
        return o ? &o->GetTransform() : nullptr;
    }
};

// Implemented by components that want to hear about contacts of the colliders on their object
// (or, for a body's object, of the colliders attached to that body). The physics world calls
// these after its step, never inside it, and only on objects active in the hierarchy.
class ContactReceiver2D {
public:
    virtual ~ContactReceiver2D() = default;
    // Two solid colliders began to touch in the last step.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    // Two solid colliders that were already touching still touch after the step.
    virtual void OnCollisionStay2D(const Collision2D&) {}
    // A collider began to overlap a trigger (either party may be the trigger).
    virtual void OnTriggerEnter2D(Collider2D&) {}
    // A collider stopped overlapping a trigger.
    virtual void OnTriggerExit2D(Collider2D&) {}
    // A collider that already overlapped a trigger still overlaps it after the step.
    virtual void OnTriggerStay2D(Collider2D&) {}
};

// The contact receivers among one object's components, in component order. Contacts are
// delivered every step, so the list is kept and found again only when the object's components
// change.
class ContactReceiverCache {
public:
    struct Entry {
        Ref<Component> Handle;        // gone once the component is destroyed
        ContactReceiver2D* Receiver;  // valid while Handle is alive
    };
    const std::vector<Entry>& For(const engine::GameObject& object) {
        if (_built && _version == object.ComponentsVersion()) return _entries;
        _entries.clear();
        for (int i = 0; i < object.ComponentCount(); ++i)
            if (auto* r = dynamic_cast<ContactReceiver2D*>(&object.ComponentAt(i)))
                _entries.push_back({&object.ComponentAt(i), r});
        _version = object.ComponentsVersion();
        _built = true;
        return _entries;
    }

private:
    std::vector<Entry> _entries;
    std::uint64_t _version = 0;
    bool _built = false;
};

}  // namespace engine
