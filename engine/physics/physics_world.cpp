#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/layers.h"
#include "engine/scene/transform.h"

namespace engine {

namespace {

std::vector<std::pair<const Scene*, PhysicsWorld2D*>>& Registry() {
    static std::vector<std::pair<const Scene*, PhysicsWorld2D*>> worlds;
    return worlds;
}

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Degrees in (-180, 180].
float WrapDegrees(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

Vector2 Rotate(Vector2 v, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-4f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b)));
}
bool Near(Vector2 a, Vector2 b) {
    return Near(a.x, b.x) && Near(a.y, b.y);
}

}  // namespace

// The scale, position and angle are recomputed through the hierarchy every step; rounding must
// not count as a change (it would rebuild the shape every step).
bool PhysicsWorld2D::SameShape(const Collider2D::BuiltKey& a, const Collider2D::BuiltKey& b) {
    return a.Size == b.Size && a.Offset == b.Offset && a.Friction == b.Friction &&
           a.Bounciness == b.Bounciness && a.Trigger == b.Trigger && Near(a.Scale, b.Scale) &&
           Near(a.Center, b.Center) && Near(WrapDegrees((a.Angle - b.Angle) * Mathf::Rad2Deg), 0.0f);
}

template <class T>
void PhysicsWorld2D::Enlist(std::vector<T*>& list, T& item) {
    item._slot = static_cast<int>(list.size());
    list.push_back(&item);
}

template <class T>
void PhysicsWorld2D::Unlist(std::vector<T*>& list, T& item) {
    int i = item._slot;
    if (i < 0 || i >= static_cast<int>(list.size()) || list[i] != &item) return;
    list[i] = list.back();
    list[i]->_slot = i;
    list.pop_back();
    item._slot = -1;
}

namespace {

Vector2 FirstPoint(b2Contact& contact) {
    if (contact.GetManifold()->pointCount <= 0) return {};
    b2WorldManifold manifold;
    contact.GetWorldManifold(&manifold);
    return {manifold.points[0].x, manifold.points[0].y};
}

}  // namespace

// ---- settings -----------------------------------------------------------------------------

void PhysicsSettings::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Error(Str("Physics: no layer pair (", a, ", ", b, "); layers are 0..31"));
        return;
    }
    if (collide) {
        CollisionMasks[a] |= 1u << b;
        CollisionMasks[b] |= 1u << a;
    } else {
        CollisionMasks[a] &= ~(1u << b);
        CollisionMasks[b] &= ~(1u << a);
    }
}

bool PhysicsSettings::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (CollisionMasks[a] >> b) & 1u;
}

namespace {
int LayerFrom(const Json& j, const std::string& where, std::vector<std::string>& errors) {
    if (j.is_number_integer()) {
        int layer = j.get<int>();
        if (layer >= 0 && layer < 32) return layer;
        errors.push_back(Str(where, ": layer ", layer, " is outside 0..31"));
        return -1;
    }
    if (j.is_string()) {
        int layer = Layers::NameToLayer(j.get<std::string>());
        if (layer < 0) errors.push_back(Str(where, ": unknown layer '", j.get<std::string>(), "'"));
        return layer;
    }
    errors.push_back(Str(where, ": expected a layer name or number, got ", j.dump()));
    return -1;
}
}  // namespace

bool PhysicsSettings::Load(const Json& json, const std::string& file, PhysicsSettings& out,
                           std::vector<std::string>& errors) {
    std::size_t before = errors.size();
    if (!json.is_object()) {
        errors.push_back(Str(file, ": expected an object of physics settings"));
        return false;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string where = Str(file, ": field '", it.key(), "'");
        const Json& v = it.value();
        if (it.key() == "Gravity") {
            if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
                out.Gravity = {v[0].get<float>(), v[1].get<float>()};
            else
                errors.push_back(Str(where, ": expected [x, y], got ", v.dump()));
        } else if (it.key() == "IgnoredLayerPairs") {
            if (!v.is_array()) {
                errors.push_back(Str(where, ": expected a list of layer pairs, got ", v.dump()));
                continue;
            }
            for (std::size_t i = 0; i < v.size(); ++i) {
                const std::string at = Str(file, ": field 'IgnoredLayerPairs[", i, "]'");
                if (!v[i].is_array() || v[i].size() != 2) {
                    errors.push_back(Str(at, ": expected a pair of layers, got ", v[i].dump()));
                    continue;
                }
                int a = LayerFrom(v[i][0], at, errors), b = LayerFrom(v[i][1], at, errors);
                if (a >= 0 && b >= 0) out.SetLayerCollision(a, b, false);
            }
        } else if (it.key() == "ContinuousCollision") {
            if (v.is_boolean())
                out.ContinuousCollision = v.get<bool>();
            else
                errors.push_back(Str(where, ": expected true or false, got ", v.dump()));
        } else if (it.key() == "VelocityIterations" || it.key() == "PositionIterations") {
            if (!v.is_number_integer() || v.get<int>() < 1) {
                errors.push_back(Str(where, ": expected a whole number of at least 1, got ", v.dump()));
                continue;
            }
            (it.key() == "VelocityIterations" ? out.VelocityIterations : out.PositionIterations) =
                v.get<int>();
        } else {
            errors.push_back(Str(where, ": unknown field of the physics settings"));
        }
    }
    return errors.size() == before;
}

bool PhysicsSettings::LoadFile(const std::string& path, PhysicsSettings& out,
                               std::vector<std::string>& errors) {
    auto json = ReadJsonFile(path, errors);
    if (!json) return false;
    return Load(*json, path, out, errors);
}

// ---- Box2D callbacks ----------------------------------------------------------------------

class PhysicsWorld2D::Listener final : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld2D& world) : _world(world) {}
    void BeginContact(b2Contact* contact) override { _world.OnBeginContact(*contact); }
    void EndContact(b2Contact* contact) override { _world.OnEndContact(*contact); }

private:
    PhysicsWorld2D& _world;
};

class PhysicsWorld2D::Filter final : public b2ContactFilter {
public:
    explicit Filter(PhysicsWorld2D& world) : _world(world) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider2D* ca = ColliderOf(a);
        const Collider2D* cb = ColliderOf(b);
        return ca && cb && _world.ShouldCollide(*ca, *cb);
    }

private:
    PhysicsWorld2D& _world;
};

std::size_t PhysicsWorld2D::PairHash::operator()(const PairKey& k) const noexcept {
    std::uint64_t a = (std::uint64_t(k.A.Index) << 32) | k.A.Generation;
    std::uint64_t b = (std::uint64_t(k.B.Index) << 32) | k.B.Generation;
    return std::hash<std::uint64_t>{}(a * 0x9E3779B97F4A7C15ull ^ b);
}

PhysicsWorld2D::PairKey PhysicsWorld2D::KeyOf(const Collider2D& a, const Collider2D& b) {
    ObjectId x = a.Id(), y = b.Id();
    bool swap = x.Index > y.Index || (x.Index == y.Index && x.Generation > y.Generation);
    return swap ? PairKey{y, x} : PairKey{x, y};
}

bool PhysicsWorld2D::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
    return _settings.LayersCollide(a._layer, b._layer);
}

void PhysicsWorld2D::OnBeginContact(b2Contact& contact) {
    Collider2D* a = ColliderOf(contact.GetFixtureA());
    Collider2D* b = ColliderOf(contact.GetFixtureB());
    if (!a || !b) return;
    PairKey key = KeyOf(*a, *b);
    // A rebuilt shape that still touches: the contact goes on.
    if (_suspended.erase(key)) return;
    bool trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    _queue.push_back({trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter, a, b,
                      trigger ? Vector2{} : FirstPoint(contact)});
    _begunThisStep.insert(key);
}

void PhysicsWorld2D::OnEndContact(b2Contact& contact) {
    Collider2D* a = ColliderOf(contact.GetFixtureA());
    Collider2D* b = ColliderOf(contact.GetFixtureB());
    if (!a || !b) return;
    bool trigger = contact.GetFixtureA()->IsSensor() || contact.GetFixtureB()->IsSensor();
    if (_rebuilding && (a == _rebuilding || b == _rebuilding)) {
        _suspended[KeyOf(*a, *b)] = trigger;
        return;
    }
    if (trigger) _queue.push_back({ContactKind::TriggerExit, a, b, {}});
}

// ---- the world ----------------------------------------------------------------------------

PhysicsWorld2D::PhysicsWorld2D(Scene& scene, PhysicsSettings settings)
    : _scene(&scene),
      _settings(settings),
      _listener(std::make_unique<Listener>(*this)),
      _filter(std::make_unique<Filter>(*this)),
      _world(std::make_unique<b2World>(b2Vec2(settings.Gravity.x, settings.Gravity.y))) {
    _world->SetContactListener(_listener.get());
    _world->SetContactFilter(_filter.get());
    _world->SetContinuousPhysics(settings.ContinuousCollision);
    if (Of(scene)) {
        Log::Error(Str("Physics: the scene '", scene.Name(),
                       "' already has a physics world; this one serves nothing"));
        return;
    }
    Registry().emplace_back(&scene, this);
    _registered = true;
    if (!scene.RunsLifecycle()) return;
    // Bodies first, so that the colliders find them.
    for (Rigidbody2D* body : scene.FindObjectsOfType<Rigidbody2D>())
        if (body->Enabled()) AddBody(*body);
    for (Collider2D* collider : scene.FindObjectsOfType<Collider2D>())
        if (collider->Enabled()) AddCollider(*collider);
}

PhysicsWorld2D::~PhysicsWorld2D() {
    if (_registered) {
        auto& worlds = Registry();
        worlds.erase(
            std::remove_if(worlds.begin(), worlds.end(), [this](auto& w) { return w.second == this; }),
            worlds.end());
    }
    for (Rigidbody2D* body : _bodies) {
        body->_velocity = body->Velocity();
        body->_angularVelocity = body->AngularVelocity();
        body->_body = nullptr;
        body->_world = nullptr;
        body->_slot = -1;
        body->_colliders.clear();
    }
    for (Collider2D* collider : _colliders) {
        collider->_fixture = nullptr;
        collider->_ownBody = nullptr;
        collider->_attached = nullptr;
        collider->_world = nullptr;
        collider->_slot = -1;
    }
    // Box2D frees its bodies without calling the listener.
    _world.reset();
}

PhysicsWorld2D* PhysicsWorld2D::Of(const Scene& scene) {
    for (auto& [s, world] : Registry())
        if (s == &scene) return world;
    return nullptr;
}

void PhysicsWorld2D::Apply(const PhysicsSettings& settings) {
    _settings = settings;
    _world->SetGravity(b2Vec2(settings.Gravity.x, settings.Gravity.y));
    _world->SetContinuousPhysics(settings.ContinuousCollision);
    for (Collider2D* c : _colliders)
        if (c->_fixture) c->_fixture->Refilter();
}

void PhysicsWorld2D::SetGravity(Vector2 gravity) {
    _settings.Gravity = gravity;
    _world->SetGravity(b2Vec2(gravity.x, gravity.y));
}

void PhysicsWorld2D::SetLayerCollision(int a, int b, bool collide) {
    _settings.SetLayerCollision(a, b, collide);
    for (Collider2D* c : _colliders)
        if (c->_fixture && (c->_layer == a || c->_layer == b)) c->_fixture->Refilter();
}

int PhysicsWorld2D::BodyCount() const {
    return _world->GetBodyCount();
}

// ---- bodies and colliders -----------------------------------------------------------------

void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
    if (rb._world) return;
    Transform& t = rb.GetTransform();
    Vector3 p = t.Position();
    float degrees = t.EulerZ();
    b2BodyDef def;
    switch (rb._bodyType) {
        case RigidbodyType2D::Dynamic:
            def.type = b2_dynamicBody;
            break;
        case RigidbodyType2D::Kinematic:
            def.type = b2_kinematicBody;
            break;
        case RigidbodyType2D::Static:
            def.type = b2_staticBody;
            break;
    }
    def.position.Set(p.x, p.y);
    def.angle = degrees * Mathf::Deg2Rad;
    def.gravityScale = rb._gravityScale;
    def.fixedRotation = rb._fixedRotation;
    // A body (re)enters the world where its object is, at rest.
    rb._velocity = {};
    rb._angularVelocity = 0.0f;
    rb._body = _world->CreateBody(&def);
    rb._world = this;
    ApplyMass(rb);
    rb._syncedPosition = {p.x, p.y};
    rb._syncedAngle = degrees;
    Enlist(_bodies, rb);
    // Colliders of the subtree that now belong to this body move onto it.
    for (Collider2D* c : rb.GetGameObject().GetComponentsInChildren<Collider2D>())
        if (c->_world == this && c->_attached != &rb && BodyFor(*c) == &rb) {
            Detach(*c);
            Attach(*c);
        }
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb, bool reattach) {
    if (rb._world != this) return;
    std::vector<Collider2D*> attached;
    attached.swap(rb._colliders);
    if (rb._body) {
        rb._velocity = rb.Velocity();
        rb._angularVelocity = rb.AngularVelocity();
        // Ends the body's contacts (trigger exits are queued) and frees its shapes.
        _world->DestroyBody(rb._body);
        rb._body = nullptr;
    }
    for (Collider2D* c : attached) {
        c->_fixture = nullptr;
        c->_attached = nullptr;
    }
    Unlist(_bodies, rb);
    rb._world = nullptr;
    if (!reattach) return;
    for (Collider2D* c : attached)
        if (c->_world == this && c->IsActiveAndEnabled()) Attach(*c);
}

void PhysicsWorld2D::AddCollider(Collider2D& collider) {
    if (collider._world) return;
    collider._world = this;
    Enlist(_colliders, collider);
    Attach(collider);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& collider) {
    if (collider._world != this) return;
    Detach(collider);
    Unlist(_colliders, collider);
    collider._world = nullptr;
}

Rigidbody2D* PhysicsWorld2D::BodyFor(const Collider2D& collider) const {
    for (const GameObject* o = &collider.GetGameObject(); o; o = o->Parent())
        for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>())
            if (rb->_world == this && rb->_body) return rb;
    return nullptr;
}

Collider2D::BuiltKey PhysicsWorld2D::KeyFor(const Collider2D& c, const Rigidbody2D* body) const {
    Collider2D::BuiltKey key;
    const Transform& t = c.GetTransform();
    Vector3 scale = t.LossyScale();
    key.Size = c.SizeKey();
    key.Offset = c.Offset;
    key.Scale = {scale.x, scale.y};
    key.Friction = c.Friction;
    key.Bounciness = c.Bounciness;
    key.Trigger = c.IsTrigger;
    if (body && &body->GetGameObject() != &c.GetGameObject()) {
        // A shape on a child object sits where the child is, seen from the body's object.
        const Transform& bt = body->GetTransform();
        float bodyAngle = bt.EulerZ() * Mathf::Deg2Rad;
        Vector2 d = Vector2(t.Position()) - Vector2(bt.Position());
        key.Center = Rotate(d, -bodyAngle);
        key.Angle = WrapDegrees(t.EulerZ() - bt.EulerZ()) * Mathf::Deg2Rad;
    }
    return key;
}

void PhysicsWorld2D::CreateShape(Collider2D& c, b2Body& on, const Collider2D::BuiltKey& key) {
    b2FixtureDef def;
    def.friction = std::max(0.0f, c.Friction);
    def.restitution = std::max(0.0f, c.Bounciness);
    def.isSensor = c.IsTrigger;
    def.density = 1.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    Collider2D::Placement placement{key.Center, key.Angle, key.Scale};
    c._fixture = c.AddShape(on, def, placement);
    c._built = key;
}

void PhysicsWorld2D::ApplyMass(Rigidbody2D& rb) {
    if (!rb._body || rb._mass <= 0.0f || rb._body->GetType() != b2_dynamicBody) return;
    b2MassData data;
    rb._body->GetMassData(&data);
    // The rotational inertia keeps its shape, scaled to the new mass.
    const float scale = data.mass > 0.0f ? rb._mass / data.mass : 1.0f;
    data.I = (data.I - data.mass * b2Dot(data.center, data.center)) * scale +
             rb._mass * b2Dot(data.center, data.center);
    data.mass = rb._mass;
    rb._body->SetMassData(&data);
}

void PhysicsWorld2D::Attach(Collider2D& c) {
    c._layer = c.GetGameObject().Layer();
    Rigidbody2D* rb = BodyFor(c);
    Collider2D::BuiltKey key = KeyFor(c, rb);
    if (rb) {
        CreateShape(c, *rb->_body, key);
        c._attached = rb;
        rb->_colliders.push_back(&c);
        ApplyMass(*rb);
        return;
    }
    const Transform& t = c.GetTransform();
    Vector3 p = t.Position();
    float degrees = t.EulerZ();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(p.x, p.y);
    def.angle = degrees * Mathf::Deg2Rad;
    c._ownBody = _world->CreateBody(&def);
    c._syncedPosition = {p.x, p.y};
    c._syncedAngle = degrees;
    CreateShape(c, *c._ownBody, key);
}

void PhysicsWorld2D::Detach(Collider2D& c) {
    if (c._ownBody) {
        _world->DestroyBody(c._ownBody);
        c._ownBody = nullptr;
    } else if (c._fixture && c._attached && c._attached->_body) {
        c._attached->_body->DestroyFixture(c._fixture);
        ApplyMass(*c._attached);
    }
    if (Rigidbody2D* rb = c._attached) {
        auto& list = rb->_colliders;
        list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    }
    c._fixture = nullptr;
    c._attached = nullptr;
}

void PhysicsWorld2D::Rebuild(Collider2D& c) {
    // Bodies resting on the shape are woken, so that the step finds them touching the new one.
    if (c._fixture)
        for (b2ContactEdge* edge = c._fixture->GetBody()->GetContactList(); edge; edge = edge->next)
            if (edge->contact->GetFixtureA() == c._fixture || edge->contact->GetFixtureB() == c._fixture)
                edge->other->SetAwake(true);
    _rebuilding = &c;
    Detach(c);
    Attach(c);
    _rebuilding = nullptr;
}

// ---- the step -----------------------------------------------------------------------------

void PhysicsWorld2D::PushTransforms() {
    for (Rigidbody2D* rb : _bodies) {
        if (!rb->_body) continue;
        const Transform& t = rb->GetTransform();
        Vector3 p = t.Position();
        float degrees = t.EulerZ();
        if (p.x == rb->_syncedPosition.x && p.y == rb->_syncedPosition.y && degrees == rb->_syncedAngle)
            continue;
        rb->_body->SetTransform(b2Vec2(p.x, p.y), degrees * Mathf::Deg2Rad);
        rb->_body->SetAwake(true);
        rb->_syncedPosition = {p.x, p.y};
        rb->_syncedAngle = degrees;
    }
    // Rebuilding does not change the list (the collider stays registered).
    for (Collider2D* c : _colliders) {
        if (!c->_fixture) continue;
        int layer = c->GetGameObject().Layer();
        if (layer != c->_layer) {
            c->_layer = layer;
            c->_fixture->Refilter();
        }
        if (c->_ownBody) {
            const Transform& t = c->GetTransform();
            Vector3 p = t.Position();
            float degrees = t.EulerZ();
            if (p.x != c->_syncedPosition.x || p.y != c->_syncedPosition.y || degrees != c->_syncedAngle) {
                c->_ownBody->SetTransform(b2Vec2(p.x, p.y), degrees * Mathf::Deg2Rad);
                c->_syncedPosition = {p.x, p.y};
                c->_syncedAngle = degrees;
            }
        }
        if (!SameShape(KeyFor(*c, c->_attached), c->_built)) Rebuild(*c);
    }
}

void PhysicsWorld2D::PullTransforms() {
    for (Rigidbody2D* rb : _bodies) {
        b2Body* b = rb->_body;
        if (!b || b->GetType() == b2_staticBody || !b->IsAwake()) continue;
        Transform& t = rb->GetTransform();
        b2Vec2 p = b->GetPosition();
        t.SetPosition({p.x, p.y, t.Position().z});
        if (!rb->_fixedRotation) t.SetEulerZ(b->GetAngle() * Mathf::Rad2Deg);
        // Remember what the transform reads now, so that only moves made by code are pushed.
        Vector3 now = t.Position();
        rb->_syncedPosition = {now.x, now.y};
        rb->_syncedAngle = t.EulerZ();
    }
}

void PhysicsWorld2D::QueueStays() {
    for (b2Contact* contact = _world->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching() || !contact->IsEnabled()) continue;
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        // Sleeping bodies report nothing.
        if (!fa->GetBody()->IsAwake() && !fb->GetBody()->IsAwake()) continue;
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (!a || !b || _begunThisStep.count(KeyOf(*a, *b))) continue;
        bool trigger = fa->IsSensor() || fb->IsSensor();
        _queue.push_back({trigger ? ContactKind::TriggerStay : ContactKind::CollisionStay, a, b,
                          trigger ? Vector2{} : FirstPoint(*contact)});
    }
}

void PhysicsWorld2D::Step(float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        Log::Warning(Str("Physics: a step of ", dt, " s is not run"));
        return;
    }
    PushTransforms();
    _begunThisStep.clear();
    // A world without bodies (the menus) has nothing to step.
    if (_world->GetBodyCount() > 0) _world->Step(dt, _settings.VelocityIterations, _settings.PositionIterations);
    // Shapes rebuilt before the step that no longer touch their old partners.
    for (auto& [key, trigger] : _suspended)
        if (trigger)
            _queue.push_back({ContactKind::TriggerExit,
                              Ref<Collider2D>::FromId(key.A),
                              Ref<Collider2D>::FromId(key.B),
                              {}});
    _suspended.clear();
    PullTransforms();
    QueueStays();
    ++_stepCount;
}

void PhysicsWorld2D::Simulate(float dt) {
    Step(dt);
    DeliverContacts();
}

void PhysicsWorld2D::DeliverContacts() {
    std::vector<QueuedContact> queue;
    queue.swap(_queue);
    for (const QueuedContact& q : queue) {
        Collider2D* a = q.A.Get();
        Collider2D* b = q.B.Get();
        if (!a || !b) continue;
        Deliver(*a, *b, q);
        // A receiver may have destroyed either party.
        a = q.A.Get();
        b = q.B.Get();
        if (!a || !b) continue;
        Deliver(*b, *a, q);
    }
}

void PhysicsWorld2D::Deliver(Collider2D& self, Collider2D& other, const QueuedContact& q) {
    Ref<Rigidbody2D> body;
    if (Rigidbody2D* rb = self._attached)
        if (&rb->GetGameObject() != &self.GetGameObject()) body = rb;
    Ref<Collider2D> otherRef = &other;
    Collision2D collision{&other.GetGameObject(), otherRef, q.Point};

    // The receivers are copied before any is called: a receiver may add or remove components,
    // or destroy either party.
    const auto tell = [&](GameObject& o, ContactReceiverCache& cache) {
        if (!o.ActiveInHierarchy()) return true;
        _receiverScratch = cache.For(o);
        for (const ContactReceiverCache::Entry& r : _receiverScratch) {
            Collider2D* otherNow = otherRef.Get();
            if (!otherNow) return false;
            if (!r.Handle.IsAlive()) continue;
            ContactReceiver2D* receiver = r.Receiver;
            switch (q.Kind) {
                case ContactKind::CollisionEnter:
                    receiver->OnCollisionEnter2D(collision);
                    break;
                case ContactKind::CollisionStay:
                    receiver->OnCollisionStay2D(collision);
                    break;
                case ContactKind::TriggerEnter:
                    receiver->OnTriggerEnter2D(*otherNow);
                    break;
                case ContactKind::TriggerExit:
                    receiver->OnTriggerExit2D(*otherNow);
                    break;
                case ContactKind::TriggerStay:
                    receiver->OnTriggerStay2D(*otherNow);
                    break;
            }
        }
        return true;
    };
    if (!tell(self.GetGameObject(), self._receivers)) return;
    if (Rigidbody2D* rb = body.Get()) tell(rb->GetGameObject(), rb->_receivers);
}

}  // namespace engine
