/*
 * Covers punch and jump motions at two levels: whole tweens that drive a vector through a getter
 * and setter as the fixture steps time, and the bare offset functions sampled at chosen fractions.
 * The tweens must land exactly on their end value, while the offsets show the shape in between.
 */
#include <gtest/gtest.h>

#include "tests/engine/tween/tween_fixture.h"

namespace engine::tween::testing {
namespace {

using PunchJumpTest = TweenTest;

TEST_F(PunchJumpTest, PunchSwingsAroundTheStartAndEndsExactlyOnIt) {
    struct Case {
        Vector3 Start, Punch;
        float Duration;
        int Vibrato;
        float Elasticity;
        Ease E;
    };
    const Case cases[] = {
        {{1, 1, 1}, {0.15f, 0.15f, 0.15f}, 0.05f, 2, 1.0f, Ease::InBounce},
        {{1, 1, 1}, {0.5f, 0.5f, 0.5f}, 0.15f, 2, 0.5f, Ease::Unset},
        {{3, -2, 0}, {-50, -50, 0}, 0.2f, 10, 1.0f, Ease::Unset},
        {{0, 0, 30}, {0, 0, -10}, 0.2f, 10, 1.0f, Ease::InCubic},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Vibrato);
        Vector3 v = c.Start;
        auto t = Punch(GetV(v), SetV(v), c.Punch, c.Duration, c.Vibrato, c.Elasticity);
        // Unset here means that the tween keeps the ease it was created with.
        if (c.E != Ease::Unset) t.SetEase(c.E);
        bool moved = false;
        for (int i = 0; i < 40; ++i) {
            // Forty steps of 1/37 of the duration run past the end, so the tween finishes inside
            // the loop despite rounding.
            Step(c.Duration / 37.0f);
            if (!(v == c.Start)) moved = true;
        }
        EXPECT_TRUE(moved);
        EXPECT_EQ(v, c.Start);  // exactly, not approximately
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(PunchJumpTest, PunchOffsetShapeFollowsVibratoAndElasticity) {
    const Vector3 p{1, 0, 0};
    // First swing goes towards the punch, at most the punch itself.
    EXPECT_GT(PunchOffset(p, 0.1f, 2, 1.0f).x, 0.0f);
    float maxOut = 0, maxBack = 0;
    for (int i = 1; i < 1000; ++i) {
        float x = PunchOffset(p, i / 1000.0f, 4, 0.5f).x;
        maxOut = std::max(maxOut, x);
        maxBack = std::min(maxBack, x);
    }
    EXPECT_LE(maxOut, 1.0f);
    EXPECT_LT(maxBack, 0.0f);
    // The limit is the punch length times the elasticity: 1 * 0.5.
    EXPECT_GT(maxBack, -0.5f);  // back swings are damped by the elasticity
    // Elasticity 0 never crosses the start.
    for (int i = 1; i < 1000; ++i) EXPECT_GE(PunchOffset(p, i / 1000.0f, 6, 0.0f).x, 0.0f);
    EXPECT_EQ(PunchOffset(p, 1.0f, 6, 1.0f), Vector3{});
}

TEST_F(PunchJumpTest, JumpHopsAboveTheLineAndLandsOnTheEnd) {
    Vector3 v{1, 5, 0};
    const Vector3 end{1.4f, 3.25f, 0};
    // The linear ease makes 0.2 s of 0.4 s exactly half way, where the single hop peaks: y is
    // 4.125 + 0.35 = 4.475.
    Jump(GetV(v), SetV(v), end, 0.35f, 1, 0.4f).SetEase(Ease::Linear);
    Step(0.2f);
    // halfway: on the straight line plus the full hop height
    EXPECT_NEAR(v.x, 1.2f, 1e-5f);
    EXPECT_NEAR(v.y, (5 + 3.25f) / 2 + 0.35f, 1e-5f);
    Step(0.2f);
    EXPECT_EQ(v, end);
}

TEST_F(PunchJumpTest, SeveralJumpsTouchTheLineBetweenHops) {
    // Two hops split the time in half, so 0.5 is the landing between them and 0.25 the top of the
    // first, at the full height of 1.
    EXPECT_NEAR(JumpOffset(1.0f, 2, 0.5f).y, 0.0f, 1e-6f);
    EXPECT_NEAR(JumpOffset(1.0f, 2, 0.25f).y, 1.0f, 1e-6f);
}

}  // namespace
}  // namespace engine::tween::testing
