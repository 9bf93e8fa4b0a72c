#pragma once
// The 2D physics world of a scene, on Box2D. One fixed step (Simulate) pushes transforms moved
// by code to the bodies, steps the Box2D world, pulls the moved bodies back into their
// transforms and then delivers the contacts of that step to the ContactReceiver2D components of
// both parties. During the Box2D step contacts are only queued; nothing touches a body or a scene
// object from inside a Box2D callback.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contacts.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/scene.h"

class b2World;
class b2Contact;

namespace engine {

// World settings that designers author (content/physics.json):
//   { "Gravity": [0, -9.81],
//     "IgnoredLayerPairs": [["Projectiles", "Projectiles"], ["Default", 9]] }
// Every pair of layers collides unless listed; layers are named or numbered 0..31.
struct PhysicsSettings {
    Vector2 Gravity{0.0f, -9.81f};
    // Bit b of CollisionMasks[a] set: layer a meets layer b (kept symmetric).
    std::array<std::uint32_t, 32> CollisionMasks;
    int VelocityIterations = 8;
    int PositionIterations = 3;
    // Dynamic bodies are swept against static shapes, so that nothing fast passes through a thin
    // one between two steps. A game whose bodies cannot move that far in a step switches it off:
    // the sweeps are most of a busy step's time.
    bool ContinuousCollision = true;

    PhysicsSettings() { CollisionMasks.fill(0xFFFFFFFFu); }
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // Reads the settings; every problem (naming the file and the entry) goes to errors and
    // leaves the value it concerns as it was.
    static bool Load(const Json& json, const std::string& file, PhysicsSettings& out,
                     std::vector<std::string>& errors);
    static bool LoadFile(const std::string& path, PhysicsSettings& out, std::vector<std::string>& errors);
};

class PhysicsWorld2D {
public:
    // Serves the bodies and colliders of this scene, those already active included. A scene has
    // at most one physics world.
    explicit PhysicsWorld2D(Scene& scene, PhysicsSettings settings = {});
    ~PhysicsWorld2D();
    PhysicsWorld2D(const PhysicsWorld2D&) = delete;
    PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

    // The physics world of a scene, or null.
    static PhysicsWorld2D* Of(const Scene& scene);

    Scene& GetScene() const { return *_scene; }
    const PhysicsSettings& Settings() const { return _settings; }
    void Apply(const PhysicsSettings& settings);
    Vector2 Gravity() const { return _settings.Gravity; }
    void SetGravity(Vector2 gravity);
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return _settings.LayersCollide(a, b); }

    // One fixed step of dt seconds: Step, then DeliverContacts.
    void Simulate(float dt);
    // Push transforms, step the Box2D world, pull the bodies back; the step's contacts are queued.
    void Step(float dt);
    // Hands the queued contacts to the receivers on both parties' objects, in the order they
    // happened, then the contacts that lasted through the step. A contact whose collider (or
    // object) has been destroyed since is dropped.
    void DeliverContacts();

    std::uint64_t StepCount() const { return _stepCount; }
    std::size_t QueuedContactCount() const { return _queue.size(); }
    int BodyCount() const;

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    class Listener;
    class Filter;

    enum class ContactKind { CollisionEnter, CollisionStay, TriggerEnter, TriggerExit, TriggerStay };
    struct QueuedContact {
        ContactKind Kind;
        Ref<Collider2D> A, B;
        Vector2 Point;
    };
    struct PairKey {
        ObjectId A, B;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        std::size_t operator()(const PairKey& k) const noexcept;
    };
    static PairKey KeyOf(const Collider2D& a, const Collider2D& b);

    // Lifecycle of the components.
    void AddBody(Rigidbody2D& body);
    // reattach: the colliders it had look for another body (or become static shapes).
    void RemoveBody(Rigidbody2D& body, bool reattach = false);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);

    // Puts a collider's shape on its body (or on a static body of its own); takes it off.
    void Attach(Collider2D& collider);
    void Detach(Collider2D& collider);
    // Builds the shape again, keeping the contacts it had (no exit and enter for them).
    void Rebuild(Collider2D& collider);
    Rigidbody2D* BodyFor(const Collider2D& collider) const;
    Collider2D::BuiltKey KeyFor(const Collider2D& collider, const Rigidbody2D* body) const;
    void CreateShape(Collider2D& collider, b2Body& on, const Collider2D::BuiltKey& key);
    // Puts a body's authored mass back over the one Box2D computes from its shapes, which it does
    // again at every shape change.
    void ApplyMass(Rigidbody2D& body);

    static bool SameShape(const Collider2D::BuiltKey& a, const Collider2D::BuiltKey& b);
    template <class T>
    static void Enlist(std::vector<T*>& list, T& item);
    template <class T>
    static void Unlist(std::vector<T*>& list, T& item);

    void PushTransforms();
    void PullTransforms();
    void QueueStays();

    // Box2D callbacks: they only record.
    void OnBeginContact(b2Contact& contact);
    void OnEndContact(b2Contact& contact);
    bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;

    void Deliver(Collider2D& self, Collider2D& other, const QueuedContact& contact);

    Scene* _scene;
    PhysicsSettings _settings;
    std::unique_ptr<Listener> _listener;
    std::unique_ptr<Filter> _filter;
    std::unique_ptr<b2World> _world;
    std::vector<Rigidbody2D*> _bodies;
    std::vector<Collider2D*> _colliders;
    std::vector<QueuedContact> _queue;
    std::vector<ContactReceiverCache::Entry> _receiverScratch;  // the receivers being told
    std::unordered_set<PairKey, PairHash> _begunThisStep;
    // Contacts cut by a rebuild, waiting to see whether the rebuilt shape still touches
    // (value: whether it was a trigger contact).
    std::unordered_map<PairKey, bool, PairHash> _suspended;
    const Collider2D* _rebuilding = nullptr;
    bool _registered = false;
    std::uint64_t _stepCount = 0;
};

// Registers Rigidbody2D, Collider2D, BoxCollider2D and CircleCollider2D with their content
// fields ("bodyType", "gravityScale", "fixedRotation"; "isTrigger", "offset", "friction",
// "bounciness", "size", "radius").
void RegisterPhysicsComponents();

}  // namespace engine
