/*
 * Drives coroutine routines through a RoutineRunner one frame at a time and checks when each step
 * runs, when a handle stops counting as running and when a routine's locals are released. The test
 * routines write to a string log or count destructions, and the tests compare that with what
 * should have happened so far. Time is global state that waits in seconds are measured against, so
 * each frame moves Time first and resumes the runner second. Later tests let routines stop, start
 * or destroy things while the runner is in the middle of resuming them.
 */
#include "engine/routine/routine_runner.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace {

using engine::Routine;
using engine::RoutineHandle;
using engine::RoutineRunner;
using engine::Time;
using engine::Wait;

class RoutineTest : public ::testing::Test {
protected:
    // Time is shared by the whole process, so seconds or a time scale left over from one test
    // would shift the waits of the next.
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
    // One frame of `delta` real seconds, then the routines' turn.
    void Frame(float delta = 0.25f) {
        // Time has to move before the resume, or the waits would be judged by the previous frame.
        // The default 0.25 is exact in binary, so four frames add up to exactly one second.
        Time::BeginFrame(delta);
        runner.ResumeAll();
    }
    RoutineRunner runner;
    std::vector<std::string> log;
};

// The coroutine keeps a reference to the log, so the vector must outlive every step. There is one
// wait after each step: with steps = 2, "end" is written at the second resume, and with steps = 0
// it is written without any wait.
Routine Steps(std::vector<std::string>& log, Wait wait, int steps) {
    for (int i = 0; i < steps; ++i) {
        log.push_back("step " + std::to_string(i));
        co_await wait;
    }
    log.push_back("end");
}

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
    RoutineHandle h = runner.Start(Steps(log, Wait::Frame(), 2));
    EXPECT_EQ(log, std::vector<std::string>{"step 0"});
    EXPECT_TRUE(runner.IsRunning(h));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"step 0", "step 1"}));
    Frame();
    // The second resume leaves the loop and finishes the body, so the handle is dead in the same
    // frame and needs no further one to be cleared.
    EXPECT_EQ(log.back(), "end");
    EXPECT_FALSE(runner.IsRunning(h));
    EXPECT_EQ(runner.Count(), 0);
}

TEST_F(RoutineTest, RoutineWithoutWaitsEndsInsideStart) {
    RoutineHandle h = runner.Start(Steps(log, Wait::Frame(), 0));
    EXPECT_EQ(log, std::vector<std::string>{"end"});
    EXPECT_FALSE(runner.IsRunning(h));
    // Stopping a handle whose routine has already ended must be accepted.
    runner.Stop(h);
    // An empty Routine has nothing to run, so Start answers with an invalid handle.
    EXPECT_FALSE(runner.Start(Routine{}).Valid());
}

// Frames (of 0.25 real seconds) until a wait of one step is over, at a given time scale.
TEST_F(RoutineTest, WaitsCountFramesScaledOrUnscaledTime) {
    struct Case {
        const char* name;
        Wait wait;
        float timeScale;
        int framesUntilResumed;  // -1: never within 100 frames
    };
    // At 0.25 s per frame, 1.1 s is not reached after four frames (1.0) but is after five (1.25).
    // At half speed a frame adds 0.125 s, so one second takes eight; at double speed it adds 0.5 s
    // and takes two.
    const Case cases[] = {
        {"one frame", Wait::Frame(), 1.0f, 1},
        {"one frame at time scale 0", Wait::Frame(), 0.0f, 1},
        {"co_yield nullptr style: zero seconds is the next frame", Wait::Seconds(0.0f), 1.0f, 1},
        {"one scaled second", Wait::Seconds(1.0f), 1.0f, 4},
        {"one scaled second, a bit more", Wait::Seconds(1.1f), 1.0f, 5},
        {"one scaled second at half speed", Wait::Seconds(1.0f), 0.5f, 8},
        {"one scaled second at double speed", Wait::Seconds(1.0f), 2.0f, 2},
        {"scaled seconds at time scale 0 never end", Wait::Seconds(0.5f), 0.0f, -1},
        {"unscaled seconds ignore the time scale", Wait::UnscaledSeconds(1.0f), 0.0f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Time::Reset();
        Time::SetTimeScale(c.timeScale);
        log.clear();
        RoutineHandle h = runner.Start(Steps(log, c.wait, 1));
        int resumedAt = -1;
        for (int frame = 1; frame <= 100 && resumedAt < 0; ++frame) {
            Frame();
            // Start has already written "step 0", so a second entry can only be "end", written
            // once the single wait is over.
            if (log.size() > 1) resumedAt = frame;
        }
        EXPECT_EQ(resumedAt, c.framesUntilResumed);
        // The case that never resumes leaves its routine waiting in the shared runner, where it
        // could still write to the log of a later case.
        runner.Stop(h);
    }
}

TEST_F(RoutineTest, WaitStartsWhenItIsYieldedNotWhenTheRoutineStarted) {
    // Two consecutive one-second waits take eight frames of 0.25 s, not four.
    runner.Start(Steps(log, Wait::Seconds(1.0f), 2));
    int frames = 0;
    // The limit of 100 frames turns a wait that never ends into a failed check instead of a hang.
    while (log.back() != "end" && frames < 100) {
        Frame();
        ++frames;
    }
    // The first wait ends in frame 4 and the second one starts there, so it ends in frame 8.
    EXPECT_EQ(frames, 8);
}

TEST_F(RoutineTest, StopByHandleAndStoppingAgainIsHarmless) {
    RoutineHandle a = runner.Start(Steps(log, Wait::Frame(), 10));
    std::vector<std::string> other;
    RoutineHandle b = runner.Start(Steps(other, Wait::Frame(), 10));
    runner.Stop(a);
    runner.Stop(a);
    EXPECT_FALSE(runner.IsRunning(a));
    EXPECT_TRUE(runner.IsRunning(b));
    Frame();
    // The stopped routine keeps only the step that ran inside Start, while the other gained one
    // from the frame.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(other.size(), 2u);
    // An empty handle and a made-up number must both leave b running.
    runner.Stop(RoutineHandle{});
    runner.Stop(RoutineHandle{999999});
    RoutineRunner elsewhere;
    elsewhere.Stop(b);  // a handle of another runner names nothing there
    EXPECT_TRUE(runner.IsRunning(b));
}

// Counts its own destruction. It is built in place from braces, so each routine that reaches it
// adds exactly one to the counter, which must outlive the routine.
struct Guard {
    int* destroyed;
    ~Guard() { ++*destroyed; }
};

// The loop has no way out, so the guard goes only when the suspended coroutine itself is
// destroyed.
Routine Guarded(int* destroyed) {
    Guard g{destroyed};
    while (true) co_await Wait::Frame();
}

TEST_F(RoutineTest, StoppingOrDestroyingTheRunnerReleasesTheRoutinesLocals) {
    int destroyed = 0;
    RoutineHandle h = runner.Start(Guarded(&destroyed));
    Frame();
    EXPECT_EQ(destroyed, 0);
    runner.Stop(h);
    // Stopping from outside releases the locals during the call, not at the next frame.
    EXPECT_EQ(destroyed, 1);
    {
        RoutineRunner local;
        local.Start(Guarded(&destroyed));
    }
    EXPECT_EQ(destroyed, 2);
    { Routine neverStarted = Guarded(&destroyed); }
    EXPECT_EQ(destroyed, 2) << "an unstarted routine has not reached its locals";
}

// Routines that start and stop routines (themselves included) while they run.
struct Nested {
    // The member coroutines below reach their data through this object, so it must live until they
    // have ended. The tests using it check that none is left running.
    Nested(RoutineRunner& r, std::vector<std::string>& l) : runner(&r), log(&l) {}
    RoutineRunner* runner;
    std::vector<std::string>* log;
    RoutineHandle self, victim;
    int restarts = 0;

    Routine StopsItself() {
        // Waiting first gives the test time to store the handle that Start returns; self would
        // still be empty in the first step.
        co_await Wait::Frame();
        log->push_back("before stop");
        // A running coroutine cannot be destroyed under its own feet, so the step goes on to its
        // next wait and ends there.
        runner->Stop(self);
        log->push_back("after stop, same step");
        co_await Wait::Frame();
        log->push_back("never");
    }
    Routine StopsAnother() {
        co_await Wait::Frame();
        runner->Stop(victim);
        log->push_back("stopped victim");
    }
    Routine Victim() {
        while (true) {
            co_await Wait::Frame();
            log->push_back("victim step");
        }
    }
    // Starts a fresh copy of itself and ends, a few times.
    Routine Restarts() {
        co_await Wait::Frame();
        log->push_back("tick " + std::to_string(restarts));
        // The new copy runs to its first wait inside this call, while the old one is still in its
        // last step. The count goes 1, 2, 3, so tick 2 starts no further copy.
        if (++restarts < 3) runner->Start(Restarts());
    }
};

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
    Nested n(runner, log);
    n.self = runner.Start(n.StopsItself());
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"before stop", "after stop, same step"}));
    EXPECT_FALSE(runner.IsRunning(n.self));
    EXPECT_EQ(runner.Count(), 0);
}

TEST_F(RoutineTest, RoutineStoppingALaterRoutineInTheSameFrame) {
    Nested n(runner, log);
    runner.Start(n.StopsAnother());
    // Started second, so it is resumed second: the stop arrives before its step of the same frame,
    // and "victim step" is never logged.
    n.victim = runner.Start(n.Victim());
    Frame();
    EXPECT_EQ(log, std::vector<std::string>{"stopped victim"});
    Frame();
    EXPECT_EQ(runner.Count(), 0);
}

TEST_F(RoutineTest, RoutineStartingAnotherWhileResumed) {
    Nested n(runner, log);
    runner.Start(n.Restarts());
    for (int i = 0; i < 5; ++i) Frame();
    // Each new copy runs its first step at once and waits for the next frame: one tick per frame.
    EXPECT_EQ(log, (std::vector<std::string>{"tick 0", "tick 1", "tick 2"}));
    EXPECT_EQ(runner.Count(), 0);
}

TEST_F(RoutineTest, StepThatDestroysItsOwnRunner) {
    auto owned = std::make_unique<RoutineRunner>();
    int destroyed = 0;
    // The lambda captures nothing, because captures would live in the lambda object and not in the
    // coroutine. Parameters are kept in the coroutine itself.
    auto endsTheScene = [](std::unique_ptr<RoutineRunner>& owner, int* counter) -> Routine {
        Guard g{counter};
        co_await Wait::Frame();
        // This destroys the runner while its ResumeAll is still on the call stack. The running
        // routine cannot be released yet, so its guard has to go once it reaches the next wait.
        owner.reset();
        co_await Wait::Frame();
    };
    owned->Start(Guarded(&destroyed));
    owned->Start(endsTheScene(owned, &destroyed));
    owned->Start(Guarded(&destroyed));
    // The fixture's Frame resumes the fixture's own runner, so this runner is driven by hand.
    Time::BeginFrame(0.25f);
    owned->ResumeAll();
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(destroyed, 3) << "every routine's locals are released";
}

Routine Throws(std::vector<std::string>& log) {
    log.push_back("step 0");
    co_await Wait::Frame();
    throw std::runtime_error("broken table");
}

TEST_F(RoutineTest, ErrorInAStepEndsTheRoutineWithALogLine) {
    // The capture must exist before the frame in which the routine throws, or the log line would
    // be missed.
    engine::LogCapture capture;
    RoutineHandle h = runner.Start(Throws(log));
    Frame();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "broken table"));
    EXPECT_FALSE(runner.IsRunning(h));
    // One more frame shows that the runner still works after the error.
    Frame();
}

TEST_F(RoutineTest, UsableThroughTheRunnerInterface) {
    engine::IRoutineRunner& iface = runner;
    RoutineHandle h = iface.StartRoutine(Steps(log, Wait::Frame(), 3));
    iface.StopRoutine(h);
    Frame();
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
