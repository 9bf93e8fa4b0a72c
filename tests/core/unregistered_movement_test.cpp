// Moving by body velocity, turning toward a point, switching off on arrival and handing paths
// to path walkers.
#include <gtest/gtest.h>

#include <cmath>

#include "core/unregistered/movement_systems.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/scene/scene.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Each test gets its own scene, world and system group. It registers a system with Use, builds
// entities, gives them a request component and calls group.Run(); the outcome is read from the
// components left in the world and from the scene objects they refer to.
class UnregisteredMovementTest : public ::testing::Test {
protected:
    template <class S>
    S& Use() {
        auto& s = group.Add<S>();
        group.Init();
        return s;
    }
    // Both providers refer to the same scene object, so what a system writes through the body or
    // the transform is what the test reads back. The body is handed out only when asked for.
    engine::ecs::Entity Thing(Vector3 at, engine::Rigidbody2D** body = nullptr) {
        engine::GameObject& o = scene.CreateObject("Thing");
        o.GetTransform().SetPosition(at);
        auto e = world.NewEntity();
        world.Add<GameObjectProvider>(e, {engine::Ref<engine::GameObject>(&o)});
        auto& rb = o.AddComponent<engine::Rigidbody2D>();
        world.Add<RigidbodyProvider>(e, {engine::Ref<engine::Rigidbody2D>(&rb)});
        if (body) *body = &rb;
        return e;
    }
    engine::Transform& Point(Vector3 at) {
        engine::GameObject& o = scene.CreateObject("Point");
        o.GetTransform().SetPosition(at);
        return o.GetTransform();
    }

    // Order matters: group is built from world, and destruction runs backwards, so the components
    // go before the scene objects they refer to.
    engine::Scene scene{"Movement"};
    engine::ecs::World world;
    engine::ecs::SystemGroup group{world, "Test"};
};

TEST_F(UnregisteredMovementTest, VelocityMovingHeadsForTheTargetUntilWithinAccuracy) {
    // A speed or accuracy of 0 asks for the default, and the written values are what the component
    // must hold after the run. The checks use velocity.x as the expected speed along the heading.
    struct Case {
        const char* name;
        Vector3 start;
        float speed, accuracy;
        Vector2 velocity;
        bool arrives;
        float writtenSpeed, writtenAccuracy;
    };
    // The aim point is the target (10, 0, 0) plus the offset (0, 1, 0). The third row starts right
    // on it; the fourth is sqrt(0.2 * 0.2 + 0.05 * 0.05), about 0.21, away, inside its accuracy of
    // 0.3.
    const Case cases[] = {
        {"defaults written, heading right", {0, 0, 0}, 0, 0, {2, 0}, false, 2.0f, 0.1f},
        {"own speed", {0, 0, 0}, 3, 0.5f, {3, 0}, false, 3.0f, 0.5f},
        {"offset target reached at once", {10, 1, 0}, 2, 0.5f, {0, 0}, true, 2.0f, 0.5f},
        {"already within accuracy", {9.8f, 1.05f, 0}, 0, 0.3f, {0, 0}, true, 2.0f, 0.3f},
    };
    Use<Client::VelocityMovingSystem>();
    engine::Transform& target = Point({10, 0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Rigidbody2D* body = nullptr;
        auto e = Thing(c.start, &body);
        // A leftover velocity proves that the heading and the full stop are both written by the
        // system.
        body->SetVelocity({9, 9});
        world.Add<Client::VelocityMoving>(
            e, {engine::Ref<engine::Transform>(&target), c.speed, c.accuracy, Vector3{0, 1, 0}});
        group.Run();
        if (!c.arrives) {
            // Toward (10, 1) from the origin.
            float len = std::sqrt(101.0f);
            // The direction is (10, 1) / sqrt(101), so speed 2 gives about (1.99, 0.199).
            EXPECT_NEAR(body->Velocity().x, c.velocity.x * 10 / len, 1e-4f);
            EXPECT_NEAR(body->Velocity().y, c.velocity.x * 1 / len, 1e-4f);
            EXPECT_EQ(world.Get<Client::VelocityMoving>(e).Speed, c.writtenSpeed);
            EXPECT_EQ(world.Get<Client::VelocityMoving>(e).Accuracy, c.writtenAccuracy);
            EXPECT_FALSE(world.Has<Client::MovingCompleteEvent>(e));
        } else {
            EXPECT_EQ(body->Velocity().x, 0.0f);
            EXPECT_EQ(body->Velocity().y, 0.0f);
            EXPECT_FALSE(world.Has<Client::VelocityMoving>(e));
            EXPECT_TRUE(world.Has<Client::MovingCompleteEvent>(e));
        }
    }
}

TEST_F(UnregisteredMovementTest, VelocityMovingWithoutATargetIsDroppedWithoutArrival) {
    Use<Client::VelocityMovingSystem>();
    auto e = Thing({0, 0, 0});
    world.Add<Client::VelocityMoving>(e, {});
    group.Run();
    EXPECT_FALSE(world.Has<Client::VelocityMoving>(e));
    EXPECT_FALSE(world.Has<Client::MovingCompleteEvent>(e));
}

// Angle between two rotations in degrees, from 0 to 180. The absolute value is needed because q
// and -q are the same rotation, and the cap at 1 because rounding could push the dot product past
// it and make acos return NaN. A dot of 0.7071 gives 2 * 45 = 90 degrees.
float Angle(engine::Quaternion a, engine::Quaternion b) {
    float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::fmin(1.0f, dot)) * engine::Mathf::Rad2Deg;
}

TEST_F(UnregisteredMovementTest, LookRotationPointsForwardAlongTheDirection) {
    for (Vector3 dir : {Vector3{1, 0, 0}, Vector3{0, 0, -1}, Vector3{0, 1, 0}, Vector3{1, 2, 3}}) {
        engine::Quaternion q = Client::LookRotation(dir.Normalized());
        Vector3 forward = q * Vector3::Forward();
        EXPECT_NEAR(Vector3::Distance(forward, dir.Normalized()), 0.0f, 1e-4f);
    }
}

TEST_F(UnregisteredMovementTest, LookingAtTurnsByTheFractionAndEndsWhenFacingTheTarget) {
    Use<Client::LookingAtSystem>();
    auto full = Thing({0, 0, 0});
    auto half = Thing({0, 0, 0});
    // The last value is the share of the turn made in one run: 0 stands for the whole turn, while
    // 0.5 leaves 45 of the 90 degrees.
    world.Add<Client::LookingAtRequest>(full, {Vector3{5, 0, 0}, 0, 0});
    world.Add<Client::LookingAtRequest>(half, {Vector3{5, 0, 0}, 0, 0.5f});
    group.Run();
    auto rotationOf = [&](engine::ecs::Entity e) {
        return world.Get<GameObjectProvider>(e).Value->GetTransform().Rotation();
    };
    engine::Quaternion facing = Client::LookRotation({1, 0, 0});
    // The tolerance is wide because acos is steep near 1: a float dot product just 6e-8 short of 1
    // already reads as about 0.04 degrees.
    EXPECT_NEAR(Angle(rotationOf(full), facing), 0.0f, 0.1f);
    EXPECT_FALSE(world.Has<Client::LookingAtRequest>(full));
    EXPECT_NEAR(Angle(rotationOf(half), facing), 45.0f, 0.1f);
    ASSERT_TRUE(world.Has<Client::LookingAtRequest>(half));
    EXPECT_FLOAT_EQ(world.Get<Client::LookingAtRequest>(half).Accuracy, 0.05f);
    for (int i = 0; i < 20 && world.Has<Client::LookingAtRequest>(half); ++i) group.Run();
    EXPECT_FALSE(world.Has<Client::LookingAtRequest>(half));
}

TEST_F(UnregisteredMovementTest, LookingAtItsOwnPositionTurnsToTheIdentity) {
    Use<Client::LookingAtSystem>();
    auto e = Thing({2, 2, 0});
    // The object starts turned away, so an identity result can't be the untouched starting
    // rotation. A point at the object's own position gives no direction to face.
    world.Get<GameObjectProvider>(e).Value->GetTransform().SetRotation(engine::Quaternion::EulerZ(90));
    world.Add<Client::LookingAtRequest>(e, {Vector3{2, 2, 0}, 0, 0});
    group.Run();
    EXPECT_NEAR(Angle(world.Get<GameObjectProvider>(e).Value->GetTransform().Rotation(),
                      engine::Quaternion::Identity()),
                0.0f, 0.1f);
}

TEST_F(UnregisteredMovementTest, TurnOffAtMovingCompleteSwitchesOffOnlyArrivals) {
    Use<Client::TurnOffAtMovingCompleteSystem>();
    auto arrived = Thing({0, 0, 0});
    auto moving = Thing({0, 0, 0});
    for (auto e : {arrived, moving}) world.Add<TurnOffAtMovingCompleteRequest>(e);
    world.Add<Client::MovingCompleteEvent>(arrived);
    group.Run();
    EXPECT_FALSE(world.Get<GameObjectProvider>(arrived).Value->ActiveSelf());
    EXPECT_TRUE(world.Get<GameObjectProvider>(moving).Value->ActiveSelf());
}

TEST_F(UnregisteredMovementTest, PathWalkerTakesTheFirstFreePathOfItsId) {
    Use<Client::InitPathMovementSystem>();
    auto path = [&](int id) {
        auto e = world.NewEntity();
        world.Add<PathProvider>(e, PathProvider{id, {}, false, false});
        return e;
    };
    // Two decoys surround the right answer: one path has another id, the other has the right id
    // but is already in use. That leaves free as the sole match for the walker's id 1.
    auto otherId = path(2);
    auto taken = path(1);
    world.Add<Client::InUseMarker>(taken);
    auto free = path(1);
    auto walker = world.NewEntity();
    world.Add<PathMovementProvider>(walker);
    world.Add<Client::SpawnData>(walker, Client::SpawnData{1, {}, {}});
    // No path has id 7, so this walker must not be told to start moving.
    auto lost = world.NewEntity();
    world.Add<PathMovementProvider>(lost);
    world.Add<Client::SpawnData>(lost, Client::SpawnData{7, {}, {}});
    group.Run();
    EXPECT_TRUE(world.Has<Client::InUseMarker>(free));
    EXPECT_FALSE(world.Has<Client::InUseMarker>(otherId));
    EXPECT_TRUE(world.Has<Client::StartMovingRequest>(walker));
    EXPECT_TRUE(world.Has<Client::SetCharacterStateRequest<Client::IdleState>>(walker));
    EXPECT_FALSE(world.Has<Client::StartMovingRequest>(lost));
}

}  // namespace
