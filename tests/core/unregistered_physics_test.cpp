// Launches, forces, explosions, landings and rays, over the 3D query stand-in and a recording
// 2D force service.
#include <gtest/gtest.h>

#include "core/unregistered/input_systems.h"
#include "core/unregistered/physics_systems.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/scene.h"

using Client::Physics3D::Rigidbody3D;
using Client::Physics3D::SphereCollider3D;
using engine::Vector2;
using engine::Vector3;

namespace {

// Stands in for the 2D force service by noting each call instead of moving anything, so tests can
// check the number, order and arguments of the pushes. AtPoint tells which of the two methods was
// called; Point stays zero for a plain force.
struct RecordingForces : Client::IForces2D {
    struct Push {
        engine::Rigidbody2D* Body;
        Vector2 Force;
        bool AtPoint;
        Vector2 Point;
    };
    std::vector<Push> Pushes;
    void AddForce(engine::Rigidbody2D& body, Vector2 force) override {
        Pushes.push_back({&body, force, false, {}});
    }
    void AddForceAtPosition(engine::Rigidbody2D& body, Vector2 force, Vector2 point) override {
        Pushes.push_back({&body, force, true, point});
    }
};

// Maps a screen point straight to the world, on the plane z = -10.
struct FlatCamera : engine::ScreenToWorld {
    Vector3 ScreenToWorldPoint(Vector3 s) const override { return {s.x, s.y, -10}; }
};

// Holds the scene, world, static tables and services that the physics systems need, and hands them
// over through Use. Members are public because the explosion test builds further fixtures by hand
// and calls their helpers from outside.
class UnregisteredPhysicsTest : public ::testing::Test {
public:
    UnregisteredPhysicsTest() {
        shared.StaticData = &tables;
        shared.BalanceData = &balance;
        engine::Input::Reset();
    }
    // Input state and scripted random draws are global, so they are cleared here to keep one
    // test's leftovers out of the next.
    ~UnregisteredPhysicsTest() override {
        engine::Input::Reset();
        engine::Random::ClearScript();
    }
    template <class S>
    S& Use() {
        // Injection comes before Init so that the services are in place when the systems start up.
        auto& s = group.Add<S>();
        group.Inject(shared).Inject(physics).Inject(forces).Inject(camera);
        group.Init();
        return s;
    }
    // A collider of radius 0.5 at the point, with a body (and an entity) when asked.
    SphereCollider3D& Ball(Vector3 at, bool withBody, engine::ecs::Entity* entity = nullptr) {
        engine::GameObject& o = scene.CreateObject("Ball");
        o.GetTransform().SetPosition(at);
        auto& c = o.AddComponent<SphereCollider3D>();
        if (withBody) o.AddComponent<Rigidbody3D>();
        if (entity) {
            *entity = world.NewEntity();
            // MonoEntity is the link from a scene object back to its entity; a ball made without
            // it can be found by a physics query but leads to no entity.
            o.AddComponent<MonoEntity>().Provide(*entity);
        }
        return c;
    }
    // Writes to out without checking it, so the pointer must not be null.
    engine::ecs::Entity BodyEntity(engine::Rigidbody2D** out) {
        engine::GameObject& o = scene.CreateObject("Body");
        auto& rb = o.AddComponent<engine::Rigidbody2D>();
        auto e = world.NewEntity();
        world.Add<RigidbodyProvider>(e, {engine::Ref<engine::Rigidbody2D>(&rb)});
        *out = &rb;
        return e;
    }

    // The group is built from the world and the physics scene from the scene, so those two have to
    // be declared first.
    engine::Scene scene{"Physics"};
    engine::ecs::World world;
    engine::ecs::SystemGroup group{world, "Test"};
    Client::Data::StaticData tables;
    Data::BalanceData balance;
    Client::Data::Core::SharedData shared;
    Client::Physics3D::PhysicsScene3D physics{scene};
    RecordingForces forces;
    FlatCamera camera;
};

TEST_F(UnregisteredPhysicsTest, ExplosionForceReachesAtMostFiveBodiesInRange) {
    struct Case {
        int inRange;
        int pushed;
    };
    for (Case c : {Case{3, 3}, Case{5, 5}, Case{7, 5}}) {
        SCOPED_TRACE(c.inRange);
        // A new fixture for each row keeps the balls of earlier rows out of range of the next
        // explosion. TestBody is pure virtual in the test base class, so it needs an empty
        // override before the type can be instantiated.
        struct Fresh : UnregisteredPhysicsTest {
            void TestBody() override {}
        } fresh;
        fresh.Use<Client::PhysicAddExplosionForceSystem>();
        std::vector<Rigidbody3D*> bodies;
        // The balls sit 0.1 apart from the centre on, so even the seventh, at 0.6, is well inside
        // the radius of 2.
        for (int i = 0; i < c.inRange; ++i)
            bodies.push_back(fresh.Ball({static_cast<float>(i) * 0.1f, 0, 0}, true).AttachedRigidbody());
        fresh.Ball({50, 0, 0}, true);  // out of range
        // This one is in range. In the row with 5 bodies it makes a sixth collider there, yet all
        // five bodies must still be pushed.
        fresh.Ball({0, 1, 0}, false);  // no body
        auto e = fresh.world.NewEntity();
        fresh.world.Add<Client::AddExplosionForce>(e, {Vector3{0, 0, 0}, 2.0f, 30.0f});
        fresh.group.Run();
        int pushed = 0;
        for (auto* b : bodies)
            for (const auto& x : b->Explosions) {
                ++pushed;
                EXPECT_EQ(x.Force, 30.0f);
                EXPECT_EQ(x.Radius, 2.0f);
                // The request carries just point, radius and power; the upwards modifier is
                // supplied by the system.
                EXPECT_EQ(x.UpwardsModifier, 50.0f);
            }
        // With 7 in range the test checks the total of 5, not which bodies were chosen.
        EXPECT_EQ(pushed, c.pushed);
        EXPECT_FALSE(fresh.world.IsAlive(e));  // the request was its only component
    }
}

TEST_F(UnregisteredPhysicsTest, ExplosionHandsForcesToTheEntitiesOfBodiesInItsRadius) {
    balance.ExplosionRadius = 3.0f;
    balance.ExplosionForce = 12.0f;
    Use<Client::ExplosionSystem>();
    engine::ecs::Entity near, far;
    // Measured from the source at (0, -1, 0), this ball is sqrt(2), about 1.41, away and inside
    // the radius of 3; the next is about 10.05 away. The third is 2 away, so it is left out for
    // lack of an entity and not for distance.
    Ball({1, 0, 0}, true, &near);
    Ball({10, 0, 0}, true, &far);
    Ball({0, 1, 0}, true);  // a body without an entity gets nothing

    engine::GameObject& bomb = scene.CreateObject("Bomb");
    // The source is a separate object from the bomb, so the point checked below shows that the
    // blast is centred on the source.
    engine::GameObject& source = scene.CreateObject("Source");
    source.GetTransform().SetPosition({0, -1, 0});
    auto& effect = bomb.AddComponent<engine::anim::ParticleEffect>();
    auto e = world.NewEntity();
    world.Add<GameObjectProvider>(e, {engine::Ref<engine::GameObject>(&bomb)});
    world.Add<ExplosionSourceProvider>(
        e, {engine::Ref<engine::GameObject>(&source), engine::Ref<engine::anim::ParticleEffect>(&effect)});
    world.Add<Client::ExplosionRequest>(e);
    group.Run();
    // The force request is still there to inspect because the system that would act on it is not
    // in this group.
    ASSERT_TRUE(world.Has<Client::AddExplosionForce>(near));
    const auto& force = world.Get<Client::AddExplosionForce>(near);
    EXPECT_EQ(force.Point, (Vector3{0, -1, 0}));
    EXPECT_EQ(force.Radius, 3.0f);
    EXPECT_EQ(force.Power, 12.0f);
    EXPECT_FALSE(world.Has<Client::AddExplosionForce>(far));
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_FALSE(world.Has<Client::ExplosionRequest>(e));
}

TEST_F(UnregisteredPhysicsTest, ForceRequestsActOnceAndAreGone) {
    Use<Client::PhysicForceAddSystem>();
    // Added after Use has already set up the group, hence the second Init. Its push is expected in
    // forces too, so the services injected earlier must reach it.
    group.Add<Client::PhysicForceAddToPointSystem>();
    group.Init();
    engine::Rigidbody2D* body = nullptr;
    auto e = BodyEntity(&body);
    world.Add<Client::AddForce>(e, {Vector3{1, 2, 3}, engine::ForceMode::Impulse});
    world.Add<Client::AddForceAtPoint>(e, {Vector3{4, 5, 6}, engine::ForceMode::Force, Vector3{7, 8, 9}});
    group.Run();
    // A request that survived the first run would push again here and raise the count above 2.
    group.Run();
    ASSERT_EQ(forces.Pushes.size(), 2u);
    // The 2D service takes x and y, so the z of 3 is dropped. The plain force comes first because
    // its system was added first.
    EXPECT_EQ(forces.Pushes[0].Force, (Vector2{1, 2}));
    EXPECT_FALSE(forces.Pushes[0].AtPoint);
    EXPECT_EQ(forces.Pushes[1].Force, (Vector2{4, 5}));
    EXPECT_EQ(forces.Pushes[1].Point, (Vector2{7, 8}));
    EXPECT_FALSE(world.Has<Client::AddForce>(e));
    EXPECT_FALSE(world.Has<Client::AddForceAtPoint>(e));
}

TEST_F(UnregisteredPhysicsTest, LaunchStopsTheBodyAndPushesUpWithADrawnStrength) {
    struct Case {
        bool random;
        Vector3 direction;
    };
    // Circle point (0.5, 0) (angle 0, squared radius 0.25), push drawn 7 of [5, 9]; the launch
    // point looks along +y.
    for (Case c : {Case{false, {0, 7, 0}}, Case{true, {1, 7, 0}}}) {
        SCOPED_TRACE(c.random);
        engine::Random::ClearScript();
        // Scripted draws are used up in order: angle, squared radius, push. The row that isn't
        // random expects 7 as well, so it too has to make the first two draws.
        engine::Random::PushScript(0.0);
        engine::Random::PushScript(0.25);
        engine::Random::PushScript(7.0);
        // A world and group of its own for each row, so the system is registered once and sees one
        // launch.
        engine::ecs::World w;
        engine::ecs::SystemGroup g{w, "Launch"};
        g.Add<Client::LaunchSystem>();
        g.Init();
        engine::GameObject& o = scene.CreateObject("Launched");
        auto& rb = o.AddComponent<engine::Rigidbody2D>();
        // The body is already moving, so a velocity of zero afterwards shows that the old motion
        // was stopped before the push.
        rb.SetVelocity({3, 3});
        auto e = w.NewEntity();
        w.Add<RigidbodyProvider>(e, {engine::Ref<engine::Rigidbody2D>(&rb)});
        engine::Transform& point = scene.CreateObject("LaunchPoint").GetTransform();
        w.Add<Client::LaunchRequest>(e, {engine::Ref<engine::Transform>(&point), Vector2{5, 9}, c.random});
        g.Run();
        EXPECT_EQ(rb.Velocity(), (Vector2{0, 0}));
        // The launch applies no force itself: it leaves an AddForce request, which stays visible
        // because no force system runs in this group.
        ASSERT_TRUE(w.Has<Client::AddForce>(e));
        EXPECT_NEAR(Vector3::Distance(w.Get<Client::AddForce>(e).Direction, c.direction), 0.0f, 1e-5f);
        EXPECT_EQ(w.Get<Client::AddForce>(e).ForceMode, engine::ForceMode::Impulse);
        EXPECT_TRUE(w.Has<Client::LandingCheckRequest>(e));
        EXPECT_FALSE(w.Has<Client::LaunchRequest>(e));
    }
}

TEST_F(UnregisteredPhysicsTest, LandingNeedsTheGroundTag) {
    tables.GroundTag = "Ground";
    Use<Client::LandingSystem>();
    engine::GameObject& ground = scene.CreateObject("Ground");
    ground.SetTag("Ground");
    engine::GameObject& wall = scene.CreateObject("Wall");
    wall.SetTag("Wall");
    // A trigger event refers to a collider, not to an object, so the ground needs one for its tag
    // to be reached that way.
    engine::Collider2D& groundCollider = ground.AddComponent<engine::BoxCollider2D>();

    auto onGround = world.NewEntity();
    world.Add<OnCollisionEnterEvent>(
        onGround, {{}, engine::Collision2D{engine::Ref<engine::GameObject>(&ground), {}, {}}, ""});
    auto onWall = world.NewEntity();
    world.Add<OnCollisionEnterEvent>(
        onWall, {{}, engine::Collision2D{engine::Ref<engine::GameObject>(&wall), {}, {}}, ""});
    auto throughGround = world.NewEntity();
    world.Add<OnTriggerEnterEvent>(throughGround, {{}, engine::Ref<engine::Collider2D>(&groundCollider), ""});
    auto gone = world.NewEntity();
    // The collider reference is empty, as there is no object left to ask for a tag. That must
    // count as no landing.
    world.Add<OnTriggerEnterEvent>(gone, {{}, {}, ""});
    for (auto e : {onGround, onWall, throughGround, gone}) world.Add<Client::LandingCheckRequest>(e);
    group.Run();
    EXPECT_TRUE(world.Has<Client::LandingEvent>(onGround));
    EXPECT_TRUE(world.Has<Client::LandingEvent>(throughGround));
    EXPECT_FALSE(world.Has<Client::LandingCheckRequest>(onGround));
    EXPECT_FALSE(world.Has<Client::LandingEvent>(onWall));
    // Touching a wall leaves the check pending, so a later contact with the ground can still count
    // as the landing.
    EXPECT_TRUE(world.Has<Client::LandingCheckRequest>(onWall));
    EXPECT_FALSE(world.Has<Client::LandingEvent>(gone));
}

TEST_F(UnregisteredPhysicsTest, RayFromAnObjectHitsTheNearestColliderWithinItsLength) {
    Use<Client::RaycastSystem>();
    // The eye is at the origin and unrotated, so it looks along +z. This ball's surface is at 5 -
    // 0.5 = 4.5: within the ray of 10, beyond the one of 4. The ball at 8 is also within 10 but
    // lies behind it.
    SphereCollider3D& nearBall = Ball({0, 0, 5}, false);
    Ball({0, 0, 8}, false);
    engine::Transform& start = scene.CreateObject("Eye").GetTransform();
    auto longRay = world.NewEntity();
    world.Add<RaycastProvider>(longRay, {engine::Ref<engine::Transform>(&start), 10.0f});
    auto shortRay = world.NewEntity();
    world.Add<RaycastProvider>(shortRay, {engine::Ref<engine::Transform>(&start), 4.0f});
    group.Run();
    ASSERT_TRUE(world.Has<Client::RaycastEvent>(longRay));
    EXPECT_EQ(world.Get<Client::RaycastEvent>(longRay).GameObject.Get(), &nearBall.GetGameObject());
    EXPECT_NEAR(world.Get<Client::RaycastEvent>(longRay).HitPoint.z, 4.5f, 1e-4f);
    EXPECT_FALSE(world.Has<Client::RaycastEvent>(shortRay));
}

TEST_F(UnregisteredPhysicsTest, TapRayHitsOnlyMaskedLayersAndOnlyOnTheTap) {
    Use<Client::TapScreenRaycastSystem>();
    // The tap at (3, 4) becomes the world point (3, 4, -10), and both balls lie on the line along
    // z from there. The nearer one is on layer 2, which the mask 1 << 1 leaves out, so the ray
    // must pass it and report the farther one on layer 1.
    SphereCollider3D& hidden = Ball({3, 4, 0}, false);
    hidden.GetGameObject().SetLayer(2);
    SphereCollider3D& seen = Ball({3, 4, 20}, false);
    seen.GetGameObject().SetLayer(1);
    tables.RaycastMask = 1 << 1;
    auto& input = engine::Input::State();
    // The frame has to begin before the press, so that the press counts as new in the frame that
    // the system sees.
    input.BeginFrame();
    input.PressPointer({3, 4});
    group.Run();
    auto& taps = world.Filter<engine::ecs::Inc<Client::RaycastEvent>>();
    ASSERT_EQ(taps.Count(), 1);
    EXPECT_EQ(world.Get<Client::RaycastEvent>(*taps.begin()).GameObject.Get(), &seen.GetGameObject());
    input.BeginFrame();  // held, not tapped
    group.Run();
    // The tap's event is still there; a count of 2 would mean that holding the pointer had cast
    // another ray.
    EXPECT_EQ(world.CountOf<Client::RaycastEvent>(), 1);
}

}  // namespace
