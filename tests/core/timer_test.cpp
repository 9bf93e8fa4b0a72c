#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/timers/timer_system.h"
#include "engine/core/time.h"

namespace {

using namespace Client;
using engine::ecs::Entity;
using engine::ecs::World;

// A system that calls a hook every run, to act before or after the timer system.
class Hook final : public engine::ecs::System {
public:
    explicit Hook(std::function<void(World&)> fn) : _fn(std::move(fn)) {}
    void Run() override { _fn(GetWorld()); }

private:
    std::function<void(World&)> _fn;
};

// [before] -> TimerSystem<DelayTimer> -> [after], run one frame at a time.
class TimerGroup : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        group.Add<Hook>([this](World& w) { Seen(w, seenBefore); if (before) before(w); });
        group.Add<TimerSystem<DelayTimer>>();
        group.Add<Hook>([this](World& w) { Seen(w, seenAfter); if (after) after(w); });
        group.Init();
    }
    void Frame(float dt = 0.1f) {
        engine::Time::BeginFrame(dt);
        group.Run();
    }
    static void Seen(World& w, std::vector<int>& log) {
        log.push_back(w.CountOf<TimerDoneEvent<DelayTimer>>());
    }

    World world;
    engine::ecs::SystemGroup group{world, "test"};
    std::function<void(World&)> before, after;
    std::vector<int> seenBefore, seenAfter;
};

TEST_F(TimerGroup, DoneEventIsSeenOnceByEverySystemAndTimerOnlyEntityEndsAfterIt) {
    Entity e = world.NewEntity();
    world.Add<Timer<DelayTimer>>(e, {0.15f});
    Frame();  // 0.05 left
    Frame();  // runs out: the done event replaces the timer
    EXPECT_TRUE(world.IsAlive(e));
    EXPECT_TRUE(world.Has<TimerDoneEvent<DelayTimer>>(e));
    EXPECT_FALSE(world.Has<Timer<DelayTimer>>(e));
    Frame();  // the done event is deleted first; the entity had nothing else
    EXPECT_FALSE(world.IsAlive(e));
    EXPECT_EQ(seenBefore, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(seenAfter, (std::vector<int>{0, 1, 0}));
}

TEST_F(TimerGroup, ZeroSecondTimerDependsOnWhereItIsSet) {
    struct Case {
        const char* where;
        int doneAfterFrame;  // frame whose "after" system first sees the event
    } cases[] = {{"before", 1}, {"after", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        World w;
        engine::ecs::SystemGroup g{w, "case"};
        int frame = 0, seenAt = 0;
        auto setter = [&](World& wr) {
            if (frame == 1) wr.Add<Timer<DelayTimer>>(wr.NewEntity(), {0.0f});
        };
        g.Add<Hook>([&](World& wr) { if (std::string(c.where) == "before") setter(wr); });
        g.Add<TimerSystem<DelayTimer>>();
        g.Add<Hook>([&](World& wr) {
            if (!seenAt && wr.CountOf<TimerDoneEvent<DelayTimer>>() > 0) seenAt = frame;
            if (std::string(c.where) == "after") setter(wr);
        });
        g.Init();
        for (frame = 1; frame <= 3; ++frame) {
            engine::Time::BeginFrame(0.016f);
            g.Run();
        }
        EXPECT_EQ(seenAt, c.doneAfterFrame);
    }
}

TEST_F(TimerGroup, TimeScaleControlsTheCountdown) {
    struct Case {
        float scale;
        int framesToRunOut;  // at 0.125 s frames, a 0.75 s timer (exact in binary)
    } cases[] = {{1.0f, 6}, {2.0f, 3}, {3.0f, 2}, {0.0f, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        engine::Time::SetTimeScale(c.scale);
        Entity e = world.NewEntity();
        world.Add<Timer<DelayTimer>>(e, {0.75f});
        int ranOut = -1;
        for (int f = 1; f <= 10 && ranOut < 0; ++f) {
            Frame(0.125f);
            if (world.Has<TimerDoneEvent<DelayTimer>>(e)) ranOut = f;
        }
        EXPECT_EQ(ranOut, c.framesToRunOut);
        world.Destroy(e);
    }
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(TimerGroup, RepeatingTimerDeletesTheOldEventBeforeCountingTheNewTimer) {
    Entity e = world.NewEntity();
    world.Add<int>(e, 1);  // keeps the entity alive between rounds
    world.Add<Timer<DelayTimer>>(e, {0.1f});
    int rounds = 0;
    after = [&](World& w) {
        if (w.Has<TimerDoneEvent<DelayTimer>>(e)) {
            ++rounds;
            w.Add<Timer<DelayTimer>>(e, {0.1f});  // event and new timer side by side
        }
    };
    for (int f = 0; f < 4; ++f) Frame(0.1f);
    // Every frame ends one round: the new timer is counted only after the old event is gone.
    EXPECT_EQ(rounds, 4);
    EXPECT_TRUE(world.Has<TimerDoneEvent<DelayTimer>>(e));
    EXPECT_TRUE(world.Has<Timer<DelayTimer>>(e));
}

TEST_F(TimerGroup, SettingAgainWhileRunningOverwritesTheSecondsLeft) {
    Entity e = world.NewEntity();
    world.Add<Timer<DelayTimer>>(e, {0.15f});
    Frame(0.1f);
    world.Add<Timer<DelayTimer>>(e, {0.3f});
    Frame(0.1f);
    EXPECT_FLOAT_EQ(world.Get<Timer<DelayTimer>>(e).Value, 0.2f);
}

TEST(TimerTypes, EveryMarkerGivesItsOwnComponentAndName) {
    EXPECT_EQ(engine::ecs::TypeName<TimerSystem<DelayTimer>>(),
              "Client::TimerSystem<Client::ECS::CurrentGame::Mining::DelayTimer>");
    EXPECT_NE(engine::ecs::TypeIdOf<Timer<DelayTimer>>(), engine::ecs::TypeIdOf<Timer<DespawnTimer>>());
}

}  // namespace
