// The slow-motion ramp of the time scale, frame by frame in unscaled time.
#include <gtest/gtest.h>

#include <vector>

#include "core/services/camera/slow_motion_service.h"
#include "engine/core/time.h"
#include "engine/routine/routine_runner.h"

namespace {

TEST(SlowMotion, RampsTheTimeScaleOncePerFrameInUnscaledTime) {
    struct Case {
        const char* Name;
        float Start, End, Time, FrameTime;
        std::vector<float> Scales;  // after the start, then after each resumed frame
    } cases[] = {
        // The first two frames hold the start; the last value is short of the end.
        {"slowing down ends a little above the end",
         1.0f,
         0.2f,
         1.0f,
         0.3f,
         {1.0f, 1.0f, 0.76f, 0.52f, 0.28f}},
        {"speeding up", 0.2f, 1.0f, 0.5f, 0.2f, {0.2f, 0.2f, 0.52f, 0.84f}},
        {"a progress of exactly 1 still gets its frame", 1.0f, 0.5f, 0.5f, 0.25f, {1.0f, 1.0f, 0.75f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        engine::Time::Reset();
        engine::RoutineRunner runner;
        Client::SlowMotionService service(runner);
        std::vector<float> scales;
        engine::RoutineHandle handle = service.StartSlowMotion(c.Start, c.End, c.Time);
        scales.push_back(engine::Time::TimeScale());
        for (int frame = 0; frame < 10 && runner.IsRunning(handle); ++frame) {
            engine::Time::BeginFrame(c.FrameTime);
            runner.ResumeAll();
            scales.push_back(engine::Time::TimeScale());
        }
        EXPECT_FALSE(runner.IsRunning(handle));
        ASSERT_EQ(scales.size(), c.Scales.size());
        for (size_t i = 0; i < scales.size(); ++i)
            EXPECT_NEAR(scales[i], c.Scales[i], 1e-5f) << "frame " << i;
        // The scale stays where the ramp left it.
        engine::Time::BeginFrame(c.FrameTime);
        runner.ResumeAll();
        EXPECT_NEAR(engine::Time::TimeScale(), c.Scales.back(), 1e-5f);
    }
    engine::Time::Reset();
}

}  // namespace
