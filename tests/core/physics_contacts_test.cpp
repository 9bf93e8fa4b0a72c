// Contacts in the frame loop: the physics step after each fixed-group run turns contacts into
// events through the contact providers, and the next fixed run sees them and deletes them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/bridge/contact_providers.h"
#include "engine/core/time.h"
#include "engine/ecs/system.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/fixed_step.h"

using namespace engine;
using engine::ecs::Entity;

namespace {

// A flat copy of one event, taken while the event still exists, since the events are deleted at
// the end of the run. Point is filled for collision enters only, and Sender stays empty for
// trigger exits, whose sender is an object and not an entity.
struct Seen {
    std::string What;
    Entity Holder;
    Entity Sender;
    std::string Name;  // CollisionName, or the sending object's name
    std::string Other;
    Vector2 Point;
};

// A fixed-group member that writes down every contact event present when it runs.
class ContactWatch final : public ecs::System {
public:
    std::vector<std::vector<Seen>> Runs;  // one list per fixed run
    // The number of physics steps finished when each run began, which is what proves the order of
    // group and physics.
    std::vector<std::uint64_t> StepsBeforeRun;
    // Has to be set before the first run, because Run dereferences it without a check.
    const PhysicsWorld2D* Physics = nullptr;

    // Goes through the four filters and copies what it finds into one list. The list is stored
    // even when it is empty, so the size of Runs is also the number of fixed runs so far.
    void Run() override {
        StepsBeforeRun.push_back(Physics->StepCount());
        auto& w = GetWorld();
        std::vector<Seen> seen;
        for (Entity e : *_enters) {
            auto& ev = w.Get<OnCollisionEnterEvent>(e);
            seen.push_back({"CollisionEnter", e, ev.Sender, ev.CollisionName, ev.Collision.GameObject->Name(),
                            ev.Collision.Point});
        }
        for (Entity e : *_stays) {
            auto& ev = w.Get<OnCollisionStayEvent>(e);
            seen.push_back(
                {"CollisionStay", e, ev.Sender, ev.CollisionName, ev.Collision.GameObject->Name(), {}});
        }
        for (Entity e : *_triggers) {
            auto& ev = w.Get<OnTriggerEnterEvent>(e);
            seen.push_back(
                {"TriggerEnter", e, ev.Sender, ev.CollisionName, ev.Collider->GetGameObject().Name(), {}});
        }
        for (Entity e : *_exits) {
            auto& ev = w.Get<OnTriggerExitEvent>(e);
            // Exit events carry no sending entity, so the sender's object name goes into Name and
            // a test identifies the party by Holder.
            seen.push_back(
                {"TriggerExit", e, {}, ev.Sender->Name(), ev.Collider->GetGameObject().Name(), {}});
        }
        Runs.push_back(std::move(seen));
    }

private:
    ecs::FilterRef<ecs::Inc<OnCollisionEnterEvent>> _enters{this};
    ecs::FilterRef<ecs::Inc<OnCollisionStayEvent>> _stays{this};
    ecs::FilterRef<ecs::Inc<OnTriggerEnterEvent>> _triggers{this};
    ecs::FilterRef<ecs::Inc<OnTriggerExitEvent>> _exits{this};
};

// Puts a scene, its physics and an entity world into a real application loop. The group and the
// physics refer to the members declared above them, so the declaration order matters for both
// construction and destruction.
struct ContactFrame : ::testing::Test {
    Scene scene{"Game"};
    PhysicsWorld2D physics{scene};
    ecs::World world;
    ecs::SystemGroup fixed{world, " - FIXED UPDATE"};
    std::unique_ptr<Application> app;
    ContactWatch* watch = nullptr;

    void SetUp() override {
        // The watcher is added before the one-frame deletions, so it reads the events of a run
        // before that same run removes them.
        watch = &fixed.Add<ContactWatch>();
        watch->Physics = &physics;
        fixed.OneFrame<OnCollisionEnterEvent>()
            .OneFrame<OnCollisionStayEvent>()
            .OneFrame<OnTriggerEnterEvent>()
            .OneFrame<OnTriggerExitEvent>();
        fixed.Init();
        AppConfig config;
        config.Headless = true;
        app = std::make_unique<Application>(config);
        // The group runs first in a fixed step and physics follows, so an event made by physics
        // step i is first seen by the group's next run. Tests therefore need one more fixed step
        // after a contact before the watcher has it.
        app->Hooks(Phase::FixedUpdate).Add("fixed group", [this] { fixed.Run(); });
        AddPhysicsStep(*app, physics);
    }
    // The time scale is global, so a test that changed it would otherwise slow down or stop the
    // tests after it.
    void TearDown() override { Time::SetTimeScale(1.0f); }

    // An object with a MonoEntity and its object link; `build` adds the rest while it is inactive.
    template <class Build>
    GameObject& Thing(const std::string& name, Vector2 at, Build build) {
        GameObject& o = scene.CreateObject(name);
        o.SetActive(false);
        o.GetTransform().SetPosition(at);
        o.AddComponent<MonoEntity>();
        o.AddComponent<GameObjectMonoProvider>();
        build(o);
        o.SetActive(true);
        return o;
    }
    // Links the object to a new entity. Until this is called the object's contact providers have
    // no entity and raise nothing.
    Entity Provide(GameObject& o) {
        Entity e = world.NewEntity();
        o.GetComponent<MonoEntity>()->Provide(e);
        return e;
    }
    // A falling body that reports collision enters and both trigger events. It has no stay
    // providers, so tests of stay events build their own ball.
    GameObject& Ball(const std::string& name, Vector2 at) {
        return Thing(name, at, [](GameObject& o) {
            o.AddComponent<Rigidbody2D>();
            o.AddComponent<CircleCollider2D>().Radius = 0.25f;
            o.AddComponent<OnCollisionEnterMonoProvider>();
            o.AddComponent<OnTriggerEnterMonoProvider>();
            o.AddComponent<OnTriggerExitMonoProvider>();
        });
    }
    // A box with no rigidbody, so it stays where it is put. It has trigger providers but no
    // collision provider, so a solid block sends no collision event of its own and a ball landing
    // on it gives one enter, sent by the ball.
    GameObject& Block(const std::string& name, Vector2 at, Vector2 size, bool trigger) {
        return Thing(name, at, [&](GameObject& o) {
            auto& box = o.AddComponent<BoxCollider2D>();
            box.Size = size;
            box.IsTrigger = trigger;
            o.AddComponent<OnTriggerEnterMonoProvider>();
            o.AddComponent<OnTriggerExitMonoProvider>();
        });
    }
    // Counts the four event types the fixed group deletes. Trigger stays are left out, as that
    // group does not remove them.
    int EventsPresent() {
        return world.CountOf<OnCollisionEnterEvent>() + world.CountOf<OnTriggerEnterEvent>() +
               world.CountOf<OnTriggerExitEvent>() + world.CountOf<OnCollisionStayEvent>();
    }
    std::vector<Seen> AllSeen() const {
        std::vector<Seen> all;
        for (auto& run : watch->Runs) all.insert(all.end(), run.begin(), run.end());
        return all;
    }
};

}  // namespace

// The top of the ground is at 0.5 and the ball's radius is 0.25, so the ball falls from 2 to about
// 0.75 before they touch, with the contact point near y = 0.5.
TEST_F(ContactFrame, ABallOnABoxGivesOneEnterThatTheNextFixedRunSeesAndDeletes) {
    GameObject& ground = Thing("Ground", {0, 0}, [](GameObject& o) {
        o.AddComponent<BoxCollider2D>().Size = {4, 1};
    });
    GameObject& ball = Ball("Ball", {0, 2});
    Provide(ground);
    Entity ballEntity = Provide(ball);
    // Taken after both objects have their entities, so a later equal count shows that the event's
    // entity was removed and nothing else was left behind.
    const int entities = world.EntityCount();

    // Frames of one fixed step each, until a step makes the contact.
    int frames = 0;
    // The limit of 100 frames, 2 seconds of simulated time, keeps a missing contact from looping
    // forever. Nothing may be seen inside the loop, because the step that makes the contact comes
    // after that frame's fixed run.
    while (world.CountOf<OnCollisionEnterEvent>() == 0 && frames < 100) {
        app->RunFrame(0.02f);
        ++frames;
        ASSERT_TRUE(AllSeen().empty());
    }
    ASSERT_EQ(world.CountOf<OnCollisionEnterEvent>(), 1);
    const std::size_t runsBefore = watch->Runs.size();
    // Frames without a fixed step leave the event waiting.
    for (int i = 0; i < 3; ++i) app->RunFrame(0.005f);
    // Three frames of 0.005 add up to 0.015 s, less than the 0.02 s step. The next frame of 0.02
    // brings the total to 0.035 s, which is exactly one step.
    EXPECT_EQ(watch->Runs.size(), runsBefore);
    EXPECT_EQ(world.CountOf<OnCollisionEnterEvent>(), 1);

    app->RunFrame(0.02f);
    ASSERT_EQ(watch->Runs.size(), runsBefore + 1);
    const std::vector<Seen>& run = watch->Runs.back();
    ASSERT_EQ(run.size(), 1u);
    EXPECT_EQ(run[0].What, "CollisionEnter");
    EXPECT_EQ(run[0].Sender, ballEntity);
    // The enter event lives on an entity made for it, while Sender points back to the ball's
    // entity.
    EXPECT_NE(run[0].Holder, ballEntity);
    EXPECT_EQ(run[0].Name, "Ball");
    EXPECT_EQ(run[0].Other, "Ground");
    EXPECT_NEAR(run[0].Point.y, 0.5f, 0.03f);
    // Deleted at the end of that run: the event's own entity is gone with it.
    EXPECT_EQ(world.CountOf<OnCollisionEnterEvent>(), 0);
    EXPECT_FALSE(world.IsAlive(run[0].Holder));
    EXPECT_EQ(world.EntityCount(), entities);

    // The ball rests on the box: no second enter.
    for (int i = 0; i < 60; ++i) app->RunFrame(0.02f);
    int enters = 0;
    for (auto& s : AllSeen()) enters += s.What == "CollisionEnter";
    EXPECT_EQ(enters, 1);
}

// The second ball starts at the same height but far to the side, so it falls without touching
// anything. Equal velocities in every frame show that the trigger neither slows nor deflects the
// first ball.
TEST_F(ContactFrame, ATriggerGivesEnterToBothPartiesAndLeavesTheBallsVelocityAlone) {
    GameObject& bonus = Block("Bonus", {0, 0}, {1, 1}, true);
    GameObject& ball = Ball("Ball", {0, 2});
    GameObject& free = Ball("Free", {5, 2});
    Entity bonusEntity = Provide(bonus);
    Entity ballEntity = Provide(ball);
    Provide(free);
    for (int i = 0; i < 60; ++i) {
        app->RunFrame(0.02f);
        ASSERT_EQ(ball.GetComponent<Rigidbody2D>()->Velocity(), free.GetComponent<Rigidbody2D>()->Velocity());
    }
    // The trigger ends at y = -0.5, so a ball of radius 0.25 whose centre is below -1 has left it
    // completely and the exits must have happened.
    ASSERT_LT(ball.GetTransform().Position().y, -1.0f);

    std::vector<Seen> enters, exits;
    std::size_t enterRun = 0, exitRun = 0;
    for (std::size_t r = 0; r < watch->Runs.size(); ++r)
        for (auto& s : watch->Runs[r]) {
            // Both run indexes keep the run of the last matching event, which is enough to compare
            // the enters with the exits.
            if (s.What == "TriggerEnter") enters.push_back(s), enterRun = r;
            if (s.What == "TriggerExit") exits.push_back(s), exitRun = r;
        }
    ASSERT_EQ(enters.size(), 2u);
    ASSERT_EQ(exits.size(), 2u);
    // Both enters in one run, each on an entity of its own.
    EXPECT_NE(enters[0].Holder, enters[1].Holder);
    for (auto& s : enters) {
        // The order in which the two parties report is not fixed, so the expected names follow
        // from the sender.
        bool fromBall = s.Sender == ballEntity;
        EXPECT_TRUE(fromBall || s.Sender == bonusEntity);
        EXPECT_EQ(s.Name, fromBall ? "Ball" : "Bonus");
        EXPECT_EQ(s.Other, fromBall ? "Bonus" : "Ball");
        EXPECT_NE(s.Holder, ballEntity);
        EXPECT_NE(s.Holder, bonusEntity);
    }
    // The exits sit on the providers' own entities and go at the end of the run; the entities stay.
    EXPECT_GT(exitRun, enterRun);
    for (auto& s : exits) {
        // With no sending entity in an exit, the holder tells which party it belongs to.
        bool onBall = s.Holder == ballEntity;
        EXPECT_TRUE(onBall || s.Holder == bonusEntity);
        EXPECT_EQ(s.Name, onBall ? "Ball" : "Bonus");
        EXPECT_EQ(s.Other, onBall ? "Bonus" : "Ball");
    }
    EXPECT_EQ(EventsPresent(), 0);
    EXPECT_TRUE(world.IsAlive(ballEntity));
    EXPECT_TRUE(world.IsAlive(bonusEntity));
}

// The balls start at equal heights on both sides of the zone's centre, so they enter and leave
// together. Enters get an entity each and both survive, but exits go onto the zone's own entity,
// where the later one replaces the earlier.
TEST_F(ContactFrame, TwoBallsInATriggerGiveTwoEntersAndOneExitHoldingTheLastCollider) {
    GameObject& zone = Block("Zone", {0, 0}, {4, 1}, true);
    GameObject& left = Ball("Left", {-1, 1});
    GameObject& right = Ball("Right", {1, 1});
    Entity zoneEntity = Provide(zone);
    Provide(left);
    Provide(right);
    for (int i = 0; i < 60; ++i) {
        app->RunFrame(0.02f);
        // Stops right after the physics step that raised the exit, while it is still there to
        // inspect. One more fixed run would delete it.
        if (world.Has<OnTriggerExitEvent>(zoneEntity)) break;
    }
    ASSERT_TRUE(world.Has<OnTriggerExitEvent>(zoneEntity));
    std::string last = world.Get<OnTriggerExitEvent>(zoneEntity).Collider->GetGameObject().Name();
    // Either ball may be handled last, so the name is remembered and compared with what the
    // watcher sees in the next run.
    EXPECT_TRUE(last == "Left" || last == "Right") << last;
    EXPECT_EQ(world.Get<OnTriggerExitEvent>(zoneEntity).Sender.Get(), &zone);
    int zoneEnters = 0;
    for (auto& s : AllSeen()) zoneEnters += s.What == "TriggerEnter" && s.Sender == zoneEntity;
    EXPECT_EQ(zoneEnters, 2);
    app->RunFrame(0.02f);
    int exitsSeen = 0;
    for (auto& s : watch->Runs.back())
        if (s.What == "TriggerExit" && s.Holder == zoneEntity) {
            ++exitsSeen;
            EXPECT_EQ(s.Other, last);
        }
    EXPECT_EQ(exitsSeen, 1);
    EXPECT_FALSE(world.Has<OnTriggerExitEvent>(zoneEntity));
}

// Missing entities silence the events but not the physics. The ball still comes to rest at 0.5 +
// 0.25 = 0.75, which proves that a contact took place and was ignored.
TEST_F(ContactFrame, AProviderWithoutALiveEntityIgnoresTheContact) {
    struct Case {
        const char* name;
        bool provide, destroy;
    };
    for (const Case& c : {Case{"never provided", false, false}, Case{"entity destroyed", true, true}}) {
        SCOPED_TRACE(c.name);
        GameObject& ground = Block("Ground", {0, 0}, {4, 1}, false);
        GameObject& ball = Ball("Ball", {0, 1});
        if (c.provide) {
            Entity e = Provide(ball);
            Provide(ground);
            // Only the ball's entity goes; the ground keeps its own, but it has no collision
            // provider to report with.
            if (c.destroy) world.Destroy(e);
        }
        for (int i = 0; i < 40; ++i) app->RunFrame(0.02f);
        EXPECT_NEAR(ball.GetTransform().Position().y, 0.75f, 0.03f);
        EXPECT_TRUE(AllSeen().empty());
        EXPECT_EQ(EventsPresent(), 0);
        // Both cases share one scene and the same positions, so the bodies have to be gone before
        // the next case builds its own.
        scene.DestroyImmediate(ball);
        scene.DestroyImmediate(ground);
    }
}

TEST_F(ContactFrame, EachFixedStepRunsTheFixedGroupThenThePhysicsStep) {
    GameObject& ball = Ball("Ball", {0, 0});
    Provide(ball);
    struct Case {
        float delta, timeScale;
        int steps;
    };
    const int cap = app->Config().MaxFixedStepsPerFrame;
    // The cases depend on their order, because unused time carries over: 0.01 gives no step, and
    // the next 0.01 completes 0.02 and gives one. At scale 0.5 a frame of 0.02 adds only 0.01, so
    // it takes two. The last frame holds 12 full steps of 0.02 and is cut to the configured limit.
    const Case cases[] = {{0.01f, 1, 0}, {0.01f, 1, 1},    {0.02f, 1, 1},    {0.04f, 1, 2},
                          {0.04f, 0, 0}, {0.02f, 0.5f, 0}, {0.02f, 0.5f, 1}, {0.25f, 1, cap}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delta << " s at time scale " << c.timeScale);
        Time::SetTimeScale(c.timeScale);
        std::uint64_t stepsBefore = physics.StepCount();
        std::size_t runsBefore = watch->Runs.size();
        float y = ball.GetTransform().Position().y;
        app->RunFrame(c.delta);
        EXPECT_EQ(app->FixedStepsLastFrame(), c.steps);
        EXPECT_EQ(physics.StepCount() - stepsBefore, std::uint64_t(c.steps));
        EXPECT_EQ(watch->Runs.size() - runsBefore, std::size_t(c.steps));
        // The ball falls freely, so a step must lower it, and a frame without a step must leave
        // its position exactly as it was.
        if (c.steps > 0)
            EXPECT_LT(ball.GetTransform().Position().y, y);
        else
            EXPECT_EQ(ball.GetTransform().Position().y, y);
    }
    // Run i of the fixed group came right before physics step i.
    for (std::size_t i = 0; i < watch->StepsBeforeRun.size(); ++i) EXPECT_EQ(watch->StepsBeforeRun[i], i);
}

// The ball starts with its lowest point at 0.55, just above the ground's top at 0.5, and already
// overlaps the zone, which spans 0.5 to 1.5. Resting at 0.75 keeps it in both contacts for the
// remaining frames.
TEST_F(ContactFrame, StayEventsGoOnNewEntitiesForCollisionsAndOnTheProvidersEntityForTriggers) {
    GameObject& ground = Block("Ground", {0, 0}, {4, 1}, false);
    Block("Zone", {0, 1}, {1, 1}, true);
    GameObject& ball = Thing("Ball", {0, 0.8f}, [](GameObject& o) {
        o.AddComponent<Rigidbody2D>();
        o.AddComponent<CircleCollider2D>().Radius = 0.25f;
        o.AddComponent<OnCollisionStayMonoProvider>();
        o.AddComponent<OnTriggerStayMonoProvider>();
    });
    Provide(ground);
    Entity ballEntity = Provide(ball);
    for (int i = 0; i < 10; ++i) app->RunFrame(0.02f);

    int stays = 0;
    for (auto& run : watch->Runs) {
        int inRun = 0;
        for (auto& s : run) {
            if (s.What != "CollisionStay") continue;
            ++inRun;
            EXPECT_EQ(s.Sender, ballEntity);
            EXPECT_NE(s.Holder, ballEntity);
            EXPECT_EQ(s.Name, "Ball");
            EXPECT_EQ(s.Other, "Ground");
        }
        // Only the ball has a stay provider, so one pair in contact gives at most one event per
        // run. More would mean that events of an earlier run were not deleted.
        EXPECT_LE(inRun, 1);
        stays += inRun;
    }
    // A loose lower bound for ten frames, leaving room for the short fall and for the delay of one
    // run before an event is seen.
    EXPECT_GE(stays, 3);
    // The fixed group does not delete the trigger stay; it stays on the ball's entity.
    ASSERT_TRUE(world.Has<OnTriggerStayEvent>(ballEntity));
    EXPECT_EQ(world.Get<OnTriggerStayEvent>(ballEntity).Sender.Get(), &ball);
    EXPECT_EQ(world.Get<OnTriggerStayEvent>(ballEntity).Collider->GetGameObject().Name(), "Zone");
}
