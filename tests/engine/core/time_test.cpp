#include "engine/core/time.h"

#include <gtest/gtest.h>

namespace {

using engine::Time;

TEST(Time, FrameAndFixedDeltasFollowTheTimeScale) {
    Time::Reset();
    struct Case {
        float Scale, Unscaled, Delta;
    } cases[] = {{1.0f, 0.02f, 0.02f}, {2.0f, 0.02f, 0.04f}, {0.0f, 0.5f, 0.0f}, {-3.0f, 0.1f, 0.0f}};
    for (const Case& c : cases) {
        Time::SetTimeScale(c.Scale);
        Time::BeginFrame(c.Unscaled);
        EXPECT_FLOAT_EQ(Time::DeltaTime(), c.Delta) << c.Scale;
        EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), c.Unscaled);
        // A fixed step is one fixed interval of game time; the scale changes how many there are.
        Time::SetInFixedStep(true);
        EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::FixedDeltaTime()) << c.Scale;
        Time::SetInFixedStep(false);
    }
    EXPECT_EQ(Time::TimeScale(), 0.0f);  // a negative scale is refused
    EXPECT_EQ(Time::FrameCount(), 4u);
    Time::Reset();
}

}  // namespace
