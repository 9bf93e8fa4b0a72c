// Straight-line movement by a fixed step per frame, and the arrival event.
#include <gtest/gtest.h>

#include "core/bridge/mono_entity.h"
#include "core/movement/transform_moving.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tests/core/probe_system.h"

namespace {

using Client::MovingCompleteEvent;
using Client::TransformMoving;
using core_test::Probe;
using engine::GameObject;
using engine::Vector3;
using engine::ecs::Entity;

class MovementTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        group.Add<Client::TransformMovingSystem>();
        group.Add<Probe>([this] { completeSeen.push_back(world.Has<MovingCompleteEvent>(mover)); });
        group.OneFrame<MovingCompleteEvent>();
        group.Init();
    }
    Entity Mover(Vector3 from, TransformMoving moving) {
        GameObject& o = scene.CreateObject("Mover");
        o.GetTransform().SetPosition(from);
        object = &o;
        mover = world.NewEntity();
        world.Add<GameObjectProvider>(mover, {&o});
        world.Add<TransformMoving>(mover, moving);
        return mover;
    }
    Vector3 Position() const { return object->GetTransform().Position(); }

    engine::Scene scene;
    engine::ecs::World world;
    engine::ecs::SystemGroup group{world, "update"};
    GameObject* object = nullptr;
    Entity mover;
    std::vector<bool> completeSeen;
};

TEST_F(MovementTest, StepsAndArrival) {
    struct Case {
        const char* name;
        Vector3 target;
        float speed, accuracy;
        std::vector<float> xAfterFrame;  // the object's x after each frame (it moves along x)
        int completeFrame;               // 1-based frame whose run carries the event
    };
    const Case cases[] = {
        // Defaults: 2 units per frame, complete within 0.1.
        {"defaults", {5, 0, 0}, 0, 0, {2, 4, 5}, 3},
        // Within one step: put exactly on the target and complete in the same run.
        {"reached in one frame", {1.5f, 0, 0}, 2, 0, {1.5f}, 1},
        // A wide arrival distance ends the movement short of the target.
        {"large accuracy stops short", {5, 0, 0}, 2, 1.5f, {2, 4}, 2},
        // Exactly the arrival distance away is not yet arrived.
        {"strict arrival test", {3, 0, 0}, 1, 1, {1, 2, 3}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        completeSeen.clear();
        Entity e = Mover({0, 0, 0}, {c.target, c.speed, c.accuracy});
        for (size_t f = 0; f < c.xAfterFrame.size(); ++f) {
            engine::Time::BeginFrame(0.016f);
            group.Run();
            EXPECT_FLOAT_EQ(Position().x, c.xAfterFrame[f]) << "frame " << f + 1;
            EXPECT_EQ(world.Has<TransformMoving>(e), int(f + 1) < c.completeFrame) << "frame " << f + 1;
        }
        std::vector<bool> expected(c.xAfterFrame.size(), false);
        expected[c.completeFrame - 1] = true;
        EXPECT_EQ(completeSeen, expected);
        // The event is a one-run event: gone after the run.
        EXPECT_FALSE(world.Has<MovingCompleteEvent>(e));
    }
}

TEST_F(MovementTest, AMoveWhoseObjectIsGoneIsDroppedWithOneWarning) {
    Entity e = Mover({0, 0, 0}, {{5, 0, 0}, 1, 0.1f});
    scene.DestroyImmediate(*object);
    engine::LogCapture log;
    for (int frame = 0; frame < 3; ++frame) {
        engine::Time::BeginFrame(0.016f);
        group.Run();
    }
    EXPECT_FALSE(world.Has<TransformMoving>(e));
    EXPECT_FALSE(world.Has<MovingCompleteEvent>(e)) << "nothing arrived";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(MovementTest, DefaultsAreWrittenBackAndTheStepIgnoresFrameTimeAndTimeScale) {
    Entity e = Mover({0, 0, 0}, {{0, 100, 0}, 0, 0});
    const float frames[][2] = {{0.016f, 1.0f}, {0.5f, 1.0f}, {0.016f, 0.0f}, {0.1f, 3.0f}};  // dt, scale
    float y = 0;
    for (auto [dt, scale] : frames) {
        engine::Time::SetTimeScale(scale);
        engine::Time::BeginFrame(dt);
        group.Run();
        y += 2;
        EXPECT_FLOAT_EQ(Position().y, y);
    }
    EXPECT_EQ(world.Get<TransformMoving>(e).Speed, 2.0f);
    EXPECT_FLOAT_EQ(world.Get<TransformMoving>(e).Accuracy, 0.1f);
}

TEST_F(MovementTest, MovesInWorldSpaceUnderAMovedParent) {
    GameObject& parent = scene.CreateObject("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    Mover({10, 0, 0}, {{10, -3, 0}, 2, 0});
    object->SetParent(&parent, true);
    engine::Time::BeginFrame(0.016f);
    group.Run();
    EXPECT_NEAR(Position().x, 10, 1e-5f);
    EXPECT_NEAR(Position().y, -2, 1e-5f);
}

}  // namespace
