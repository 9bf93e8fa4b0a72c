// The physics world on scene objects: bodies following objects, contacts reported after the
// step, triggers, switched-off shapes, spawning, scale changes and the collision matrix.
#include <cmath>

#include "engine/core/log.h"
#include "tests/engine/physics/physics_test_scene.h"

using namespace physics_test;

namespace {

// A ball that starts 1.25 units above a wide box touches it after about half a second.
struct DropTest : PhysicsScene {
    GameObject* ground = nullptr;
    GameObject* ball = nullptr;
    void SetUp() override {
        ground = &Box("Ground", {0, 0}, {4, 1});
        ball = &Ball("Ball", {0, 2});
    }
};

}  // namespace

TEST_F(DropTest, TheStepThatMakesTheContactReportsOneEnterToBothParties) {
    float yBefore = Y(*ball);
    std::uint64_t step = 0;
    for (int i = 0; i < 100 && !step; ++i) {
        yBefore = Y(*ball);
        physics->Simulate(Dt);
        if (!heard.empty()) step = physics->StepCount();
    }
    ASSERT_GT(step, 0u);
    // Before that step the ball was clear of the box top (0.5) and after it, it touches.
    EXPECT_GT(yBefore - 0.25f, 0.5f);
    EXPECT_NEAR(Y(*ball), 0.75f, 0.03f);
    ASSERT_EQ(heard.size(), 2u);
    for (auto& h : heard) {
        EXPECT_EQ(h.What, "CollisionEnter");
        EXPECT_EQ(h.Step, step);
        EXPECT_NEAR(h.Point.y, 0.5f, 0.03f);
        EXPECT_NEAR(h.Point.x, 0.0f, 0.03f);
    }
    EXPECT_EQ(heard[0].Other == "Ground" ? heard[1].Other : heard[0].Other, "Ball");

    Steps(100);
    EXPECT_EQ(Count("Ball", "CollisionEnter"), 1);
    EXPECT_EQ(Count("Ground", "CollisionEnter"), 1);
    // Resting contact is reported as lasting from the next step on, until the ball sleeps.
    int stays = Count("Ball", "CollisionStay");
    EXPECT_GT(stays, 0);
    for (auto& h : heard) {
        if (h.What == "CollisionStay") {
            EXPECT_GT(h.Step, step);
        }
    }
    EXPECT_FALSE(Body(*ball).IsAwake());
    Steps(10);
    EXPECT_EQ(Count("Ball", "CollisionStay"), stays);
}

TEST_F(DropTest, ContactsAreHeldUntilDeliveredAndADestroyedPartyIsSkipped) {
    for (int i = 0; i < 100 && physics->QueuedContactCount() == 0; ++i) physics->Step(Dt);
    ASSERT_GT(physics->QueuedContactCount(), 0u);
    EXPECT_TRUE(heard.empty());
    scene.DestroyImmediate(*ground);
    physics->DeliverContacts();
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(physics->QueuedContactCount(), 0u);
    // The ball falls on through where the box was.
    Steps(30);
    EXPECT_LT(Y(*ball), 0.0f);
}

TEST_F(DropTest, AReceiverThatDestroysTheOtherPartyEndsThatContact) {
    // The trap destroys what lands on it. Box2D puts the box first in a box-and-circle contact,
    // so the trap hears of each landing before the ball would.
    struct Breaker final : Component, ContactReceiver2D {
        void OnCollisionEnter2D(const Collision2D& c) override {
            if (GameObject* o = c.GameObject.Get()) o->GetScene().DestroyImmediate(*o);
        }
    };
    GameObject& trap = Box("Trap", {0, -5}, {4, 1});
    trap.AddComponent<Breaker>();
    scene.DestroyImmediate(*ground);
    Ball("Second", {1, -3});
    Steps(120);
    EXPECT_EQ(Count("Trap", "CollisionEnter"), 2);
    EXPECT_EQ(Count("Ball", "CollisionEnter"), 0);
    EXPECT_EQ(Count("Second", "CollisionEnter"), 0);
    EXPECT_EQ(scene.Find("Ball"), nullptr);
    EXPECT_EQ(scene.Find("Second"), nullptr);
}

TEST_F(PhysicsScene, ATriggerReportsEnterStayAndExitAndLeavesTheBallsFlightAlone) {
    GameObject& ball = Ball("Ball", {0, 2});
    GameObject& free = Ball("Free", {10, 2});
    Box("Bonus", {0, 0}, {1, 1}, true);
    for (int i = 0; i < 60; ++i) {
        physics->Simulate(Dt);
        ASSERT_NEAR(Y(ball), Y(free), 1e-5f) << "step " << i;
        ASSERT_NEAR(Body(ball).Velocity().y, Body(free).Velocity().y, 1e-5f);
    }
    for (const char* who : {"Ball", "Bonus"}) {
        EXPECT_EQ(Count(who, "TriggerEnter"), 1) << who;
        EXPECT_EQ(Count(who, "TriggerExit"), 1) << who;
        EXPECT_GT(Count(who, "TriggerStay"), 0) << who;
        EXPECT_EQ(Count(who, "CollisionEnter"), 0) << who;
    }
    // Enter, then the stays, then the exit.
    std::vector<std::string> ballSaw;
    for (auto& h : heard)
        if (h.Who == "Ball" && (ballSaw.empty() || ballSaw.back() != h.What)) ballSaw.push_back(h.What);
    EXPECT_EQ(ballSaw, (std::vector<std::string>{"TriggerEnter", "TriggerStay", "TriggerExit"}));
}

// Receivers that come or go while a contact lasts: a new one hears the rest of it, a destroyed
// one hears nothing more.
TEST_F(PhysicsScene, ReceiversAddedOrDestroyedDuringAContactTakeEffectAtTheNextDelivery) {
    Ball("Ball", {0, 2});
    GameObject& bonus = Box("Bonus", {0, 0}, {1, 1}, true);
    ASSERT_GT(StepUntil("TriggerEnter"), 0u);
    Steps(2);
    std::vector<Heard> later;
    bonus.AddComponent<ContactLog>(&later, physics.get());
    scene.DestroyImmediate(*bonus.GetComponent<ContactLog>());  // the first one
    const int staysBefore = Count("Bonus", "TriggerStay");
    Steps(60);
    EXPECT_EQ(Count("Bonus", "TriggerStay"), staysBefore);
    EXPECT_EQ(Count("Bonus", "TriggerExit"), 0);
    std::vector<std::string> laterSaw;
    for (auto& h : later)
        if (laterSaw.empty() || laterSaw.back() != h.What) laterSaw.push_back(h.What);
    EXPECT_EQ(laterSaw, (std::vector<std::string>{"TriggerStay", "TriggerExit"}));
    EXPECT_EQ(Count("Ball", "TriggerExit"), 1);
}

// Each way of switching a box off (or leaving it out of the ball's layers) lets the ball through.
TEST_F(PhysicsScene, ABoxThatIsSwitchedOffIsPassedThrough) {
    struct Case {
        const char* name;
        void (*switchOff)(GameObject& box, PhysicsWorld2D& world);
    };
    const Case cases[] = {
        {"inactive object", [](GameObject& b, PhysicsWorld2D&) { b.SetActive(false); }},
        {"inactive parent", [](GameObject& b, PhysicsWorld2D&) { b.Parent()->SetActive(false); }},
        {"disabled collider",
         [](GameObject& b, PhysicsWorld2D&) { b.GetComponent<Collider2D>()->SetEnabled(false); }},
        {"layers ignore each other",
         [](GameObject& b, PhysicsWorld2D& w) {
             b.SetLayer(8);
             w.SetLayerCollision(0, 8, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        GameObject& holder = scene.CreateObject(std::string("Holder ") + c.name);
        GameObject& box = Box("Box", {0, 0}, {4, 1});
        box.SetParent(&holder);
        c.switchOff(box, *physics);
        GameObject& ball = Ball("Ball", {0, 2});
        Steps(60);
        EXPECT_LT(Y(ball), -1.0f);
        EXPECT_TRUE(heard.empty());
        scene.DestroyImmediate(ball);
        scene.DestroyImmediate(holder);
        physics->SetLayerCollision(0, 8, true);
    }
}

TEST_F(DropTest, ASwitchedOffBoxComesBackWhereItsObjectIs) {
    ground->SetActive(false);
    ground->GetTransform().SetPosition({0, -3});
    ground->SetActive(true);
    Steps(100);
    EXPECT_NEAR(Y(*ball), -2.25f, 0.03f);
    EXPECT_EQ(Count("Ball", "CollisionEnter"), 1);
}

TEST_F(DropTest, SpawningAgainTeleportsTheBodyAndStartsItAtRest) {
    Body(*ball).SetVelocity({3, 4});
    Body(*ball).SetAngularVelocity(90);
    Steps(5);
    ball->SetActive(false);
    EXPECT_FALSE(Body(*ball).IsSimulated());
    ball->GetTransform().SetPosition({1, 5});
    ball->SetActive(true);
    EXPECT_EQ(Body(*ball).Position(), Vector2(1, 5));
    EXPECT_EQ(Body(*ball).Velocity(), Vector2(0, 0));
    EXPECT_EQ(Body(*ball).AngularVelocity(), 0.0f);
    physics->Simulate(Dt);
    EXPECT_NEAR(ball->GetTransform().Position().x, 1.0f, 1e-5f);
    EXPECT_LT(Y(*ball), 5.0f);
}

TEST_F(DropTest, VelocitiesReadBackAsSetAndMoveTheObject) {
    Rigidbody2D& body = Body(*ball);
    body.SetGravityScale(0);
    body.SetVelocity({2, 0});
    body.SetAngularVelocity(90);
    EXPECT_EQ(body.Velocity(), Vector2(2, 0));
    EXPECT_NEAR(body.AngularVelocity(), 90.0f, 1e-4f);
    Steps(50);  // one second
    EXPECT_NEAR(ball->GetTransform().Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(Y(*ball), 2.0f, 1e-5f);
    EXPECT_NEAR(ball->GetTransform().EulerZ(), 90.0f, 0.05f);

    body.SetFixedRotation(true);
    body.SetAngularVelocity(90);
    Steps(10);
    EXPECT_NEAR(ball->GetTransform().EulerZ(), 90.0f, 0.05f);
}

TEST_F(PhysicsScene, AKinematicBodyMovesByItsVelocityAndPushesBalls) {
    GameObject& paddle = Inactive("Paddle", {-3, 0});
    paddle.AddComponent<BoxCollider2D>().Size = {1, 1};
    Rigidbody2D& body = paddle.AddComponent<Rigidbody2D>();
    body.SetBodyType(RigidbodyType2D::Kinematic);
    paddle.SetActive(true);
    GameObject& ball = Ball("Ball", {0, 0});
    Body(ball).SetGravityScale(0);
    body.SetVelocity({5, 0});
    Steps(50);
    EXPECT_NEAR(paddle.GetTransform().Position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(paddle.GetTransform().Position().y, 0.0f, 1e-5f);
    EXPECT_GT(ball.GetTransform().Position().x, 2.5f);
    EXPECT_EQ(Count("Ball", "CollisionEnter"), 1);
}

TEST_F(DropTest, MovingAStaticBoxByCodeMovesItsShape) {
    ground->GetTransform().SetPosition({0, -2});
    Steps(100);
    EXPECT_NEAR(Y(*ball), -1.25f, 0.03f);
}

TEST_F(DropTest, AScaledBoxGetsABiggerShape) {
    // The ball falls beside the box until the box is stretched under it.
    ball->GetTransform().SetPosition({3, 2});
    ground->GetTransform().SetLocalScale({2, 1, 1});
    Steps(100);
    EXPECT_NEAR(Y(*ball), 0.75f, 0.03f);
}

TEST_F(DropTest, RescalingAShapeKeepsItsContacts) {
    GameObject& zone = Box("Zone", {0, 1}, {1, 1.5f}, true);
    Steps(100);
    ASSERT_EQ(Count("Ball", "CollisionEnter"), 1);
    ASSERT_EQ(Count("Ball", "TriggerEnter"), 1);
    ASSERT_FALSE(Body(*ball).IsAwake());
    // Even a sleeping ball keeps resting on the ground and staying in the zone while they grow.
    for (float s : {1.5f, 2.0f, 2.5f}) {
        zone.GetTransform().SetLocalScale({s, 1, 1});
        Steps(2);
    }
    for (float s : {1.5f, 2.0f, 2.5f}) {
        ground->GetTransform().SetLocalScale({s, 1, 1});
        Steps(2);
    }
    EXPECT_EQ(Count("Ball", "CollisionEnter"), 1);
    EXPECT_EQ(Count("Ground", "CollisionEnter"), 1);
    EXPECT_EQ(Count("Ball", "TriggerEnter"), 1);
    EXPECT_EQ(Count("Zone", "TriggerEnter"), 1);
    EXPECT_EQ(Count("Ball", "TriggerExit"), 0);
    EXPECT_NEAR(Y(*ball), 0.75f, 0.03f);

    // A zone that shrinks away from the ball does report the exit.
    zone.GetTransform().SetLocalScale({0.1f, 0.1f, 1});
    zone.GetTransform().SetPosition({0, 3});
    Steps(1);
    EXPECT_EQ(Count("Ball", "TriggerExit"), 1);
    EXPECT_EQ(Count("Zone", "TriggerExit"), 1);
}

TEST_F(PhysicsScene, ACollidersOnAChildObjectIsAShapeOfItsParentsBody) {
    GameObject& cart = Inactive("Cart", {0, 2});
    cart.AddComponent<Rigidbody2D>();
    GameObject& wheel = Inactive("Wheel", {0, 0}, &cart);
    wheel.GetTransform().SetLocalPosition({1, -0.5f});
    wheel.AddComponent<CircleCollider2D>().Radius = 0.25f;
    wheel.AddComponent<ContactLog>(&heard, physics.get());
    wheel.SetActive(true);
    cart.SetActive(true);
    ASSERT_EQ(wheel.GetComponent<Collider2D>()->AttachedRigidbody(), &Body(cart));
    GameObject& ground = Box("Ground", {1, 0}, {1, 1});
    Steps(100);
    // The wheel (0.25 below its centre) rests on the box top (0.5): the cart is 0.5 above it.
    EXPECT_NEAR(cart.GetTransform().Position().y, 1.25f, 0.05f);
    EXPECT_EQ(Count("Wheel", "CollisionEnter"), 1);
    EXPECT_EQ(Count("Ground", "CollisionEnter"), 1);
    (void)ground;
}

TEST_F(PhysicsScene, ABodyAddedAfterItsColliderTakesTheColliderOver) {
    GameObject& o = Box("Crate", {0, 2}, {1, 1});
    Collider2D& shape = *o.GetComponent<Collider2D>();
    EXPECT_EQ(shape.AttachedRigidbody(), nullptr);
    Rigidbody2D& body = o.AddComponent<Rigidbody2D>();
    EXPECT_EQ(shape.AttachedRigidbody(), &body);
    Steps(10);
    EXPECT_LT(Y(o), 2.0f);
    // Without the body it stays where it is, a static shape again.
    body.SetEnabled(false);
    EXPECT_EQ(shape.AttachedRigidbody(), nullptr);
    EXPECT_TRUE(shape.IsSimulated());
    float y = Y(o);
    Steps(10);
    EXPECT_EQ(Y(o), y);
}

TEST(PhysicsWorldLife, AWorldServesTheSceneItIsMadeForIncludingWhatIsAlreadyThere) {
    Scene scene("Late");
    GameObject& ball = scene.CreateObject("Ball");
    ball.GetTransform().SetPosition({0, 1});
    ball.AddComponent<CircleCollider2D>();
    Rigidbody2D& body = ball.AddComponent<Rigidbody2D>();
    EXPECT_FALSE(body.IsSimulated());
    body.SetVelocity({1, 0});
    EXPECT_EQ(body.Velocity(), Vector2(1, 0));
    {
        PhysicsWorld2D world(scene);
        EXPECT_EQ(PhysicsWorld2D::Of(scene), &world);
        EXPECT_TRUE(body.IsSimulated());
        EXPECT_EQ(ball.GetComponent<Collider2D>()->AttachedRigidbody(), &body);
        EXPECT_EQ(world.BodyCount(), 1);
        world.Simulate(0.02f);
        EXPECT_LT(ball.GetTransform().Position().y, 1.0f);
        // A second world for the same scene serves nothing.
        engine::LogCapture capture;
        PhysicsWorld2D second(scene);
        EXPECT_EQ(PhysicsWorld2D::Of(scene), &world);
    }
    // The world went first; the objects outlive it and can still be destroyed.
    EXPECT_EQ(PhysicsWorld2D::Of(scene), nullptr);
    EXPECT_FALSE(body.IsSimulated());
    scene.DestroyImmediate(ball);
}

TEST(PhysicsWorldLife, AStepOfNoTimeIsNotRun) {
    Scene scene("Zero");
    PhysicsWorld2D world(scene);
    engine::LogCapture capture;
    world.Step(0.0f);
    world.Step(std::nanf(""));
    EXPECT_EQ(world.StepCount(), 0u);
}

// A pickup's push: an authored mass holds over the shapes' area (and over a shape added later),
// and an impulse changes the velocity by impulse / mass at once.
TEST_F(PhysicsScene, AnImpulseMovesABodyOfAuthoredMassByImpulseOverMass) {
    struct Case {
        float mass;      // authored; 0 leaves the shapes' mass
        float expected;  // the simulated mass
    };
    const float area = Mathf::PI * 0.2f * 0.2f;
    for (const Case& c : {Case{0.0f, area}, Case{1.0f, 1.0f}, Case{2.5f, 2.5f}}) {
        SCOPED_TRACE(c.mass);
        GameObject& o = Inactive("Pickup", {0.0f, 0.0f});
        auto& body = o.AddComponent<Rigidbody2D>();
        body.SetMass(c.mass);
        body.SetGravityScale(0.0f);
        o.AddComponent<CircleCollider2D>().Radius = 0.2f;
        o.SetActive(true);
        EXPECT_NEAR(body.SimulatedMass(), c.expected, 1e-4f);
        body.AddImpulse({2.0f, -1.0f});
        EXPECT_NEAR(body.Velocity().x, 2.0f / c.expected, 1e-3f);
        EXPECT_NEAR(body.Velocity().y, -1.0f / c.expected, 1e-3f);
        // A second shape keeps the authored mass.
        GameObject& child = scene.CreateObject("Rim", &o);
        child.AddComponent<CircleCollider2D>().Radius = 0.3f;
        Steps(1);
        if (c.mass > 0.0f) {
            EXPECT_NEAR(body.SimulatedMass(), c.mass, 1e-4f);
        }
        scene.DestroyImmediate(o);
    }
}

// A ball fast enough to cross a thin wall within one step is stopped by it only while dynamic
// bodies are swept; a ball that moves less than its radius plus half the wall per step is stopped
// either way.
TEST_F(PhysicsScene, SweptCollisionStopsAFastBallThatDiscreteStepsLetThrough) {
    struct Case {
        bool continuous;
        float speed;  // units per second; a step is 0.02 s
        bool stopped;
    };
    const Case cases[] = {
        {true, 60.0f, true},
        {false, 60.0f, false},
        {false, 12.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "continuous " << c.continuous << ", speed " << c.speed);
        Scene field("Field");
        PhysicsSettings settings;
        settings.Gravity = {0, 0};
        settings.ContinuousCollision = c.continuous;
        PhysicsWorld2D world(field, settings);
        GameObject& wall = field.CreateObject("Wall");
        wall.GetTransform().SetPosition({2, 0});
        wall.AddComponent<BoxCollider2D>().Size = {0.3f, 4.0f};
        GameObject& ball = field.CreateObject("Ball");
        ball.AddComponent<Rigidbody2D>().SetVelocity({c.speed, 0});
        ball.AddComponent<CircleCollider2D>().Radius = 0.175f;
        for (int i = 0; i < 50; ++i) world.Simulate(Dt);
        EXPECT_EQ(ball.GetTransform().Position().x < 2.0f, c.stopped) << ball.GetTransform().Position().x;
    }
}
