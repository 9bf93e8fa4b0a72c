// Multiplying gates with the whole family registered, as a developer build would have it: the
// set-up, movement and copy systems in a nested group at the end of the update group, the
// trigger system at its place in the fixed group, and each crossing delivered on the gate's own
// entity. Copies at the gate's height one reload apart with the donor's velocity, counted in
// flight and never copied again; downward crossings and single gates copy nothing; the moving
// gate ping-pongs and stops for good at its first copy.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/bridge/contact_providers.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/ui/text.h"
#include "shooting/gates/gate_systems.h"
#include "tests/shooting/shooting_fixture.h"

namespace {

using Client::AlreadyMultiplied;
using Client::CreateMultiProjectileRequest;
using engine::Vector2;
using engine::Vector3;
using engine::ecs::Entity;

// The step of these tests: the reload of 0.05 s runs out in the third frame after it starts.
constexpr float Step = 0.02f;

class MultiGateTest : public shooting_test::ShootingFixture {
protected:
    void SetUp() override {
        ShootingFixture::SetUp();
        game.Static.PrefabData.SpawnBulletVfxPrefab = "SpawnBulletVfx";
        game.Balance.MultiGateReloadTime = 0.05f;
        game.Balance.DespawnVfxTime = 10.0f;  // the effects stay for counting
        auto gates = std::make_unique<engine::ecs::SystemGroup>(game.World, "DeveloperGates");
        gates->Add<Client::InitMultiGateSystem>();
        gates->Add<Client::MoveMultiGateSystem>();
        gates->Add<Client::MultiGateSpawnProjectilesSystem>();
        gates->Inject(game.Shared).Inject(*game.Factory).Inject(*game.Vfx);
        gates->Init();
        groups.Update->Add(std::move(gates));
    }

    // The gate template at `at`, with its multiplier (and movement) changed before its set-up.
    Entity Gate(Vector3 at, int multiplier, bool moving = false, float speed = 0.5f) {
        game.Factory->Spawn("MultiGate", at, engine::Quaternion::Identity());
        Entity gate = game.World.Filter<engine::ecs::Inc<::MultiGateProvider>>().Entities().back();
        auto& provider = Provider(gate);
        provider.Multiplier = multiplier;
        provider.IsMoving = moving;
        provider.Speed = speed;
        return gate;
    }
    ::MultiGateProvider& Provider(Entity gate) { return game.World.Get<::MultiGateProvider>(gate); }
    // A launched projectile: flying and counted in flight.
    Entity Projectile(Vector3 at, Vector2 velocity) {
        Entity e = game.Factory->Spawn("Projectile", at, engine::Quaternion::Identity());
        Body(e).SetVelocity(velocity);
        game.World.Add<Client::InitedMarker>(e);
        game.Runtime().ProjectilesOnLevel += 1;
        return e;
    }
    engine::Rigidbody2D& Body(Entity e) { return *game.World.Get<::RigidbodyProvider>(e).Value; }
    engine::GameObject& ObjectOf(Entity e) { return *game.World.Get<GameObjectProvider>(e).Value; }
    Vector3 PositionOf(Entity e) { return ObjectOf(e).GetTransform().Position(); }

    // The projectile enters the gate's trigger, the contact on the gate's own entity, and the
    // fixed group runs.
    void Cross(Entity gate, Entity projectile) {
        game.World.Add<::OnTriggerEnterEvent>(
            gate, {gate, ObjectOf(projectile).GetComponent<engine::Collider2D>(), "Gate"});
        FixedRun();
    }
    std::vector<Entity> Copies(Entity donor) {
        std::vector<Entity> copies;
        for (Entity e : game.World.Filter<engine::ecs::Inc<::ProjectileProvider>>().Entities())
            if (e != donor) copies.push_back(e);
        return copies;
    }
    int Effects() {
        int found = 0;
        for (int i = 0; i < worldObject->ChildCount(); ++i)
            if (worldObject->Child(i).Name() == "SpawnBulletVfx") ++found;
        return found;
    }
    bool Copied(Entity gate, Entity projectile) {
        const auto& list = game.World.Get<AlreadyMultiplied>(gate).Value;
        return std::find(list.begin(), list.end(), projectile) != list.end();
    }
};

TEST_F(MultiGateTest, AnUpwardCrossingMakesTheCopiesOneReloadApartAtTheGatesHeight) {
    Entity gate = Gate({0.5f, -4.0f, 0.0f}, 3);
    Frame(Step);  // the set-up
    EXPECT_EQ(Provider(gate).MultiText->GetText(), "x3");
    const Vector2 velocity{3.0f, 9.0f};
    Entity donor = Projectile({1.2f, -4.1f, 0.0f}, velocity);
    engine::LogCapture log;
    Cross(gate, donor);
    EXPECT_EQ(Count<CreateMultiProjectileRequest>(), 2);
    EXPECT_TRUE(Copied(gate, donor));

    std::vector<int> copyFrames;
    for (int f = 1; f <= 8; ++f) {
        const auto before = Copies(donor).size();
        Frame(Step);
        if (Copies(donor).size() > before) copyFrames.push_back(f);
    }
    EXPECT_EQ(copyFrames, (std::vector<int>{3, 6})) << "one copy per reload of 0.05 s";
    const auto copies = Copies(donor);
    ASSERT_EQ(copies.size(), 2u);
    for (Entity copy : copies) {
        SCOPED_TRACE(copy.Index);
        EXPECT_EQ(PositionOf(copy), Vector3(1.2f, -4.0f, 0.0f)) << "the donor's x at the gate's height";
        EXPECT_EQ(Body(copy).Velocity(), velocity);
        EXPECT_TRUE(Body(copy).FixedRotation());
        EXPECT_EQ(game.World.Get<Client::Direction>(copy).CurrentDirection, Vector3(3.0f, 9.0f, 0.0f));
        const float angle = std::atan2(9.0f, 3.0f) * 180.0f / 3.14159265f;
        EXPECT_NEAR(std::fmod(ObjectOf(copy).Child(0).GetTransform().EulerZ() + 360.0f, 360.0f),
                    angle + 270.0f, 0.05f)
            << "the picture along the flight";
        EXPECT_TRUE(game.World.Has<Client::InitedMarker>(copy)) << "it flies like any projectile";
        EXPECT_TRUE(Copied(gate, copy));
    }
    EXPECT_NEAR(ObjectOf(copies.back()).GetTransform().LocalScale().x, 0.1f, 1e-4f)
        << "it grows from a tenth";
    EXPECT_EQ(game.Runtime().ProjectilesOnLevel, 3) << "both copies are counted in flight";
    EXPECT_EQ(Effects(), 2);
    EXPECT_EQ(Count<CreateMultiProjectileRequest>(), 0);
    int multiplied = 0;
    for (const auto& line : log.Lines()) multiplied += line.Text == "Multiplied";
    EXPECT_EQ(multiplied, 2);

    // Neither the donor again nor a copy is copied by this gate.
    Cross(gate, donor);
    Cross(gate, copies.front());
    Frames(8, Step);
    EXPECT_EQ(Count<CreateMultiProjectileRequest>(), 0);
    EXPECT_EQ(Copies(donor).size(), 2u);
}

TEST_F(MultiGateTest, DownwardCrossingsSingleGatesAndOtherObjectsMakeNoCopy) {
    struct Case {
        const char* name;
        int multiplier;
        Vector2 velocity;
        bool noted;  // the gate notes the projectile and starts its reload
    };
    for (const Case& c :
         {Case{"downward", 3, {2.0f, -0.01f}, false}, Case{"a single gate, flat", 1, {6.0f, 0.0f}, true},
          Case{"a gate of 0", 0, {0.0f, 8.0f}, true}}) {
        SCOPED_TRACE(c.name);
        Entity gate = Gate({0.0f, -4.0f, 0.0f}, c.multiplier);
        Frame(Step);
        Entity projectile = Projectile({0.0f, -4.1f, 0.0f}, c.velocity);
        Cross(gate, projectile);
        Frames(8, Step);
        EXPECT_EQ(Count<::ProjectileProvider>(), 1);
        EXPECT_EQ(Count<CreateMultiProjectileRequest>(), 0);
        EXPECT_EQ(Copied(gate, projectile), c.noted);
        game.Factory->Despawn(projectile);
        game.Factory->Despawn(gate);
    }
    // A solid object or a bonus crossing the gate is no projectile.
    Entity gate = Gate({0.0f, -4.0f, 0.0f}, 3);
    Frame(Step);
    auto& bonus = game.Scene.CreateObject("Bonus", worldObject);
    auto& collider = bonus.AddComponent<engine::BoxCollider2D>();
    Entity bonusEntity = game.World.NewEntity();
    bonus.AddComponent<MonoEntity>().Provide(bonusEntity);
    game.World.Add<::OnTriggerEnterEvent>(gate, {gate, &collider, "Gate"});
    FixedRun();
    EXPECT_EQ(Count<CreateMultiProjectileRequest>(), 0);
    EXPECT_TRUE(game.World.Get<AlreadyMultiplied>(gate).Value.empty());
}

TEST_F(MultiGateTest, AMovingGatePingPongsBetweenItsPointsAndStopsForGoodAtItsFirstCopy) {
    // The points stand 1.4 to each side of the holder; the gate moves 0.5 a frame from the frame
    // after its set-up.
    Entity gate = Gate({0.0f, -4.0f, 0.0f}, 2, true);
    std::vector<float> xs;
    for (int f = 0; f < 14; ++f) {
        Frame(Step);
        xs.push_back(PositionOf(gate).x);
    }
    const std::vector<float> expected = {0.0f,  0.5f,  1.0f,  1.4f,  0.9f,  0.4f, -0.1f,
                                         -0.6f, -1.1f, -1.4f, -0.9f, -0.4f, 0.1f, 0.6f};
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-4f) << "frame " << i + 1;
    EXPECT_NEAR(PositionOf(gate).y, -4.0f, 1e-6f);

    Entity projectile = Projectile({1.0f, -4.1f, 0.0f}, {0.0f, 10.0f});
    Cross(gate, projectile);
    EXPECT_FALSE(Provider(gate).IsMoving);
    EXPECT_FALSE(game.World.Has<Client::TransformMoving>(gate));
    const Vector3 stopped = PositionOf(gate);
    Frames(20, Step);
    EXPECT_EQ(PositionOf(gate), stopped);
    ASSERT_EQ(Copies(projectile).size(), 1u);
    EXPECT_NEAR(PositionOf(Copies(projectile).front()).y, -4.0f, 1e-5f);
}

TEST_F(MultiGateTest, AMovingGateWithoutBothPointsLogsAnErrorAndStaysStill) {
    Entity gate = Gate({0.0f, -4.0f, 0.0f}, 2, true);
    Provider(gate).SecondPoint = {};
    engine::LogCapture log;
    Frames(3, Step);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "lacks FirstPoint or SecondPoint"));
    EXPECT_EQ(PositionOf(gate), Vector3(0.0f, -4.0f, 0.0f));
    EXPECT_TRUE(game.World.Has<Client::InitedMarker>(gate));
}

TEST_F(MultiGateTest, CopiesWaitingForAGateThatIsGoneAreDropped) {
    Entity gate = Gate({0.0f, -4.0f, 0.0f}, 4);
    Frame(Step);
    Entity projectile = Projectile({0.0f, -4.1f, 0.0f}, {0.0f, 10.0f});
    Cross(gate, projectile);
    ASSERT_EQ(Count<CreateMultiProjectileRequest>(), 3);
    game.Factory->Despawn(gate);
    Frame(Step);
    EXPECT_EQ(Count<CreateMultiProjectileRequest>(), 0);
    EXPECT_EQ(Count<::ProjectileProvider>(), 1);
}

}  // namespace
