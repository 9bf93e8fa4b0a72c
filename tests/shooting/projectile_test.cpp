// A projectile's contacts, as the scene bridge hands them to the fixed group, and the field box
// that counts it out: the flat-bounce correction, hits on what was touched, bonus triggers,
// contacts whose object is gone by the fixed run, and the four tests of leaving the field.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/damage/damage_components.h"
#include "core/timers/despawn_at_timer_system.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "shooting/projectiles/projectile_systems.h"
#include "tests/shooting/shooting_fixture.h"

namespace {

using Client::FlatBounceCorrection;
using Client::HitRequest;
using engine::Vector2;
using engine::Vector3;
using engine::ecs::Entity;

// Raises contact events by hand and checks what the fixed group makes of them: the velocity, the
// picture, hit requests, sounds and flashes. A test places a projectile and a solid, queues a
// contact with Collide or Trigger, and then calls FixedRun; whatever it changes between those two
// calls is what the systems find when they handle the contact. The derived fixture adds a started
// level and runs the update group instead, to test leaving the field. Sound plays and flashes add
// up over a test, so later checks must allow for earlier contacts.
class ProjectileTest : public shooting_test::ShootingFixture {
protected:
    void SetUp() override {
        ShootingFixture::SetUp();
        game.Static.PrefabData.ProjectileHitVfxPrefab = "ProjectileHitVfx";
    }

    // Spawned with a velocity but neither marked as inited nor counted in flight, which the
    // contact tests do not need; Flying adds both for the field tests.
    Entity Projectile(Vector3 at, Vector2 velocity) {
        Entity e = game.Factory->Spawn("Projectile", at, engine::Quaternion::Identity());
        Body(e).SetVelocity(velocity);
        return e;
    }
    engine::Rigidbody2D& Body(Entity projectile) {
        return *game.World.Get<::RigidbodyProvider>(projectile).Value;
    }
    engine::GameObject& ObjectOf(Entity e) { return *game.World.Get<GameObjectProvider>(e).Value; }

    // A solid object with a box collider; with an entity of its own unless it is a wall.
    engine::GameObject& Solid(const char* name, Vector3 at, bool withEntity) {
        auto& o = game.Scene.CreateObject(name, worldObject);
        o.GetTransform().SetPosition(at);
        o.AddComponent<engine::BoxCollider2D>();
        // The link from object to entity decides how a contact is answered: with it the entity
        // gets a HitRequest, without it the contact sounds as a wall hit.
        if (withEntity) {
            auto& mono = o.AddComponent<MonoEntity>();
            Entity e = game.World.NewEntity();
            mono.Provide(e);
            game.World.Add<::BlockProvider>(e);
        }
        return o;
    }
    // Only for objects made with an entity; a wall has no MonoEntity to read.
    Entity EntityOf(const engine::GameObject& o) { return o.GetComponent<MonoEntity>()->Entity; }

    void Collide(Entity projectile, engine::GameObject& other, Vector2 point) {
        engine::Collision2D collision{&other, other.GetComponent<engine::Collider2D>(), point};
        game.Raise(::OnCollisionEnterEvent{projectile, collision, "Projectile"});
    }
    // Unlike a collision, a trigger event carries no contact point, so its flash is expected at
    // the other object's position.
    void Trigger(Entity projectile, engine::GameObject& other) {
        game.Raise(::OnTriggerEnterEvent{projectile, other.GetComponent<engine::Collider2D>(), "Projectile"});
    }

    // The hit effects placed so far, newest last.
    std::vector<engine::GameObject*> Flashes() {
        std::vector<engine::GameObject*> found;
        for (int i = 0; i < worldObject->ChildCount(); ++i)
            if (worldObject->Child(i).Name() == "ProjectileHitVfx") found.push_back(&worldObject->Child(i));
        return found;
    }
    // A running total since set-up, not the plays of the last run; a test with several contacts
    // compares it with an earlier reading.
    int WallHits() { return Plays(Client::Data::Sounds::WallHitSound); }
};

// When the vertical speed is under 1 either way, the result points 30 degrees below the horizontal
// at the same speed, on the side the projectile was heading. For (-3, 0.5) the speed is about
// 3.04, which gives about (-2.63, -1.52).
TEST_F(ProjectileTest, TheFlatBounceCorrectionKeepsTheSpeedAndTheSide) {
    struct Case {
        Vector2 in, out;
    };
    // The cosine of 30 degrees, about 0.866; the matching sine is the half seen in each corrected
    // y.
    const float r = std::sqrt(0.75f);
    const Case cases[] = {
        {{9.95f, 0.99f}, {10.0f * r, -5.0f}},  // off a wall at speed 10
        {{0.0f, -0.8f}, {0.8f * r, -0.4f}},    // straight down: to the right
        {{-0.0f, 0.5f}, {0.5f * r, -0.25f}},   // a negative zero is zero
        {{-3.0f, 0.5f}, {-std::hypot(3.0f, 0.5f) * r, -std::hypot(3.0f, 0.5f) / 2}},
        {{5.0f, 0.999f}, {std::hypot(5.0f, 0.999f) * r, -std::hypot(5.0f, 0.999f) / 2}},
        {{5.0f, 1.0f}, {5.0f, 1.0f}},  // the bound is strict
        {{5.0f, -1.0f}, {5.0f, -1.0f}},
        {{-2.0f, 7.0f}, {-2.0f, 7.0f}},
    };
    for (const Case& c : cases) {
        const Vector2 out = FlatBounceCorrection(c.in);
        EXPECT_NEAR(out.x, c.out.x, 1e-3f) << c.in.x << ", " << c.in.y;
        EXPECT_NEAR(out.y, c.out.y, 1e-3f) << c.in.x << ", " << c.in.y;
        // Checked against the input and not the table, so a slip in an expected value cannot hide
        // a change of speed. The first row needs the tolerance: its speed is 9.9991, not quite 10.
        EXPECT_NEAR(out.Magnitude(), c.in.Magnitude(), 1e-3f);
    }
}

TEST_F(ProjectileTest, AWallContactBouncesTurnsThePictureSoundsAndFlashesAtThePoint) {
    Entity p = Projectile({2.0f, -4.0f, 0.0f}, {9.95f, 0.99f});
    // A spin given beforehand, so that the zero expected below shows the contact stopped it.
    Body(p).SetAngularVelocity(90.0f);
    auto& wall = Solid("Wall", {2.6f, -4.0f, 0.0f}, false);
    Collide(p, wall, {2.45f, -4.0f});
    FixedRun();

    EXPECT_NEAR(Body(p).Velocity().x, 8.66f, 0.01f);
    EXPECT_NEAR(Body(p).Velocity().y, -5.0f, 0.01f);
    EXPECT_FLOAT_EQ(Body(p).AngularVelocity(), 0.0f);
    // The new velocity (8.66, -5) points to -30 degrees; less 90 that is -120, which reads as 240.
    EXPECT_NEAR(ObjectOf(p).Child(0).GetTransform().EulerZ(), 240.0f, 0.05f) << "-30 degrees less 90";
    EXPECT_EQ(WallHits(), 1);
    ASSERT_EQ(Flashes().size(), 1u);
    EXPECT_EQ(Flashes()[0]->GetTransform().Position(), Vector3(2.45f, -4.0f, 0.0f));
    // The body is at (2, -4) and the point at (2.45, -4), so the direction is straight along x, an
    // angle of 0.
    EXPECT_NEAR(Flashes()[0]->GetTransform().EulerZ(), 0.0f, 0.05f)
        << "turned from the body toward the point";
    EXPECT_EQ(Count<::OnCollisionEnterEvent>(), 0) << "deleted at the end of the fixed run";
}

TEST_F(ProjectileTest, RepeatedContactsWithOneBlockBeforeTheNextUpdateAreOneHit) {
    Entity first = Projectile({0.0f, -3.0f, 0.0f}, {0.0f, 12.0f});
    Entity second = Projectile({0.5f, -3.0f, 0.0f}, {3.0f, 11.0f});
    auto& block = Solid("Block", {0.0f, -2.0f, 0.0f}, true);
    // A default request has damage 0. The collision must raise it to 1 in place, neither adding a
    // second request nor leaving the 0.
    game.World.Add<HitRequest>(EntityOf(block));  // a trigger's default hit, left from before
    Collide(first, block, {0.0f, -2.35f});
    Collide(second, block, {0.3f, -2.35f});
    FixedRun();
    // The update group has not run, so the first request is still there. Three contacts in two
    // fixed runs must still leave damage 1, not 3, though each one places its own flash.
    Collide(first, block, {0.0f, -2.35f});
    FixedRun();

    EXPECT_EQ(Count<HitRequest>(), 1);
    EXPECT_FLOAT_EQ(game.World.Get<HitRequest>(EntityOf(block)).Damage, 1.0f);
    EXPECT_EQ(WallHits(), 0);
    EXPECT_EQ(Flashes().size(), 3u);
}

TEST_F(ProjectileTest, ATriggerLeavesTheFlightAloneAndAddsADefaultHit) {
    // A vertical speed of 0.5 would be corrected in a collision, so an unchanged velocity shows
    // that triggers skip the correction.
    Entity p = Projectile({0.0f, -3.0f, 0.0f}, {6.0f, 0.5f});
    auto& bonus = Solid("Bonus", {1.0f, -3.0f, 0.0f}, true);
    auto& hit = Solid("HitBlock", {-1.0f, -3.0f, 0.0f}, true);
    // Already holds damage 1, which a default request written over it would reset to 0.
    game.World.Add<HitRequest>(EntityOf(hit), HitRequest{{}, 1.0f});
    auto& wall = Solid("Wall", {2.0f, -3.0f, 0.0f}, false);
    Trigger(p, bonus);
    Trigger(p, hit);
    Trigger(p, wall);
    FixedRun();

    EXPECT_EQ(Body(p).Velocity(), Vector2(6.0f, 0.5f)) << "even a flat one";
    ASSERT_TRUE(game.World.Has<HitRequest>(EntityOf(bonus)));
    EXPECT_FLOAT_EQ(game.World.Get<HitRequest>(EntityOf(bonus)).Damage, 0.0f);
    EXPECT_FLOAT_EQ(game.World.Get<HitRequest>(EntityOf(hit)).Damage, 1.0f) << "added only when missing";
    EXPECT_EQ(WallHits(), 1);
    ASSERT_EQ(Flashes().size(), 3u);
    EXPECT_EQ(Flashes()[0]->GetTransform().Position(), Vector3(1.0f, -3.0f, 0.0f)) << "at the collider";
}

TEST_F(ProjectileTest, AContactWhoseObjectIsGoneByTheFixedRunIsSkippedButTheBounceStays) {
    struct Case {
        const char* name;
        std::function<void(engine::GameObject&)> remove;
    };
    const Case cases[] = {
        {"destroyed", [this](engine::GameObject& o) { game.Scene.DestroyImmediate(o); }},
        {"inactive", [](engine::GameObject& o) { o.SetActive(false); }},
        {"its entity ended and its slot reused",
         [this](engine::GameObject& o) {
             // The object stays active and its MonoEntity keeps the old handle. The new block
             // entity is there to take the freed slot, and must not receive the hit meant for the
             // old one.
             game.World.Destroy(EntityOf(o));
             game.World.Add<::BlockProvider>(game.World.NewEntity());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool solid : {true, false}) {
            Entity p = Projectile({0.0f, -3.0f, 0.0f}, {6.0f, 0.5f});
            auto& block = Solid("Block", {1.0f, -3.0f, 0.0f}, true);
            if (solid)
                Collide(p, block, {0.65f, -3.0f});
            else
                Trigger(p, block);
            c.remove(block);
            // Read before the run because earlier cases count too. An object whose entity has
            // ended must not pass for a wall and sound like one.
            const int walls = WallHits();
            FixedRun();
            EXPECT_EQ(Count<HitRequest>(), 0);
            EXPECT_EQ(WallHits(), walls);
            // A collision turns y from 0.5 to about -3.01 even though the other object is gone; a
            // trigger leaves it at 0.5.
            EXPECT_EQ(Body(p).Velocity().y < 0.0f, solid) << "the bounce happened";
            game.Factory->Despawn(p);
        }
    }

    // A projectile despawned since the step: its contact is dropped whole.
    Entity p = Projectile({0.0f, -3.0f, 0.0f}, {6.0f, 0.5f});
    // Taken while the projectile lives, since Body finds the component through the entity, which
    // the despawn ends.
    engine::Rigidbody2D& body = Body(p);
    auto& wall = Solid("Wall", {1.0f, -3.0f, 0.0f}, false);
    Collide(p, wall, {0.65f, -3.0f});
    game.Factory->Despawn(p);
    // Set again after the despawn, so the check below compares with a known flat velocity that a
    // bounce would have changed.
    body.SetVelocity({6.0f, 0.5f});
    FixedRun();
    EXPECT_EQ(body.Velocity(), Vector2(6.0f, 0.5f));
    EXPECT_EQ(WallHits(), 0);
}

// Adds a started level, whose exit sets the height of the field box, and projectiles that count as
// in flight.
class FieldBoxTest : public ProjectileTest {
protected:
    void SetUp() override {
        ProjectileTest::SetUp();
        StartLevel(20);  // the drum never runs dry here
        Frame();
        exit = game.World
                   .Get<GameObjectProvider>(
                       game.World.Filter<engine::ecs::Inc<::ShootingLevelExitProvider>>().First())
                   .Value->GetTransform()
                   .Position();
    }
    // Does by hand what a launch would: the marker and the count that leaving the field lowers.
    // With no velocity, it stays where the test puts it.
    Entity Flying(Vector3 at) {
        Entity p = Projectile(at, {});
        game.World.Add<Client::InitedMarker>(p);
        ++game.Runtime().ProjectilesOnLevel;
        return p;
    }
    Vector3 exit;
};

TEST_F(FieldBoxTest, EachOfTheFourTestsCountsOutWithATraceOrAWarning) {
    // The positions in the table are written for an exit at height -10; with another exit they
    // would test nothing near the bounds.
    ASSERT_EQ(exit, Vector3(0.0f, -10.0f, 0.0f));
    struct Case {
        Vector3 at;
        bool out;
        bool warned;
    };
    const Case cases[] = {
        {{0.0f, -10.01f, 0.0f}, true, false},  // fell below the exit
        {{0.0f, -10.0f, 0.0f}, false, false},  // on the exit's height: still in
        {{0.0f, 10.01f, 0.0f}, true, true},    // over the field's top, the exit's height mirrored
        {{0.0f, 10.0f, 0.0f}, false, false},  {{5.01f, -5.0f, 0.0f}, true, true},  // past either side
        {{-5.01f, -5.0f, 0.0f}, true, true},  {{4.99f, 9.99f, 0.0f}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x * 100 + c.at.y);
        Entity p = Flying(c.at);
        const int flying = game.Runtime().ProjectilesOnLevel;
        // Opened after the spawn and renewed for each case, so it holds only the lines of the one
        // frame that follows.
        engine::LogCapture log;
        Frame();
        EXPECT_EQ(game.World.Has<Client::OutMarker>(p), c.out);
        EXPECT_EQ(game.World.Has<::DespawnAtTimerRequest>(p), c.out);
        EXPECT_EQ(game.Runtime().ProjectilesOnLevel, flying - (c.out ? 1 : 0));
        if (c.out) {
            // Still the full 0.2 s: the frame that starts the timer takes nothing off it.
            EXPECT_FLOAT_EQ(game.World.Get<Client::Timer<Client::DespawnTimer>>(p).Value, 0.2f);
        }
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "ProjectileLeaveShootingLevelDistanceSystem - LEAVE"),
                  c.warned);
        EXPECT_EQ(log.Contains(engine::LogLevel::Info, "ProjectileLeaveShootingLevelDistanceSystem</b>"),
                  c.out && !c.warned)
            << "the trace of a fall below the exit";
        game.Factory->Despawn(p);
        // Cases that stay inside are never counted out, so the count is cleared by hand before the
        // next one.
        game.Runtime().ProjectilesOnLevel = 0;
    }
}

TEST_F(FieldBoxTest, AProjectileIsCountedOnceAndDespawnedAFifthOfASecondLaterEvenBackInside) {
    game.Player.Projectiles = 0;  // the drum is done: this is the last one in flight
    Entity p = Flying({0.0f, -10.5f, 0.0f});
    // Counts the projectile out and starts its timer; these 0.05 s do not shorten the wait.
    Frame(0.05f);
    ASSERT_TRUE(game.World.Has<Client::OutMarker>(p));
    EXPECT_EQ(game.Runtime().ProjectilesOnLevel, 0);
    EXPECT_EQ(game.Runtime().CurrentGameStateType, Client::Data::GameStateType::InBattle)
        << "its out event ended the level in the same run";

    ObjectOf(p).GetTransform().SetPosition({0.0f, -5.0f, 0.0f});  // bounced back up
    Frame(0.1f);
    // Below the exit a second time while already marked; counting it again would take the number
    // in flight to -1.
    ObjectOf(p).GetTransform().SetPosition({0.0f, -11.0f, 0.0f});
    Frame(0.05f);
    EXPECT_TRUE(game.World.IsAlive(p)) << "0.15 s so far";
    EXPECT_EQ(game.Runtime().ProjectilesOnLevel, 0) << "counted once";
    // 0.1, 0.05 and 0.06 make 0.21 s since the timer started, just past its 0.2.
    Frame(0.06f);
    EXPECT_FALSE(game.World.IsAlive(p));
}

}  // namespace
