/*
 * Checks the easing curves as plain functions from time to progress, along with the global default
 * ease and the conversion between eases and names. One table of eases drives the tests that must
 * hold for every curve, while chosen points and scans pin down the shape of particular ones.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::tween {
namespace {

// An ease missing from this table escapes both the end-value test and the name round trip, so a
// new one has to be added here. Unset is left out because it stands for the default, not a curve.
const Ease kAll[] = {
    Ease::Linear,     Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,  Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce};

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndIsContinuousNearTheEnds) {
    for (Ease e : kAll) {
        SCOPED_TRACE(std::string(EaseName(e)));
        // Exact equality is intended: the ends are not approximations, and times outside 0 to 1
        // give the nearer end value.
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 2.0f), 1.0f);
        // No jump at the ends: the curve itself is close to its end values.
        EXPECT_NEAR(Evaluate(e, 1e-6f), 0.0f, 0.01f);
        EXPECT_NEAR(Evaluate(e, 1.0f - 1e-6f), 1.0f, 0.01f);
        EXPECT_TRUE(std::isfinite(Evaluate(e, 0.5f)));
    }
}

TEST(EaseTest, MidpointsHaveTheirCharacter) {
    struct Case {
        Ease E;
        float T, Expected;
    };
    // Worked by hand: InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and OutQuint at 0.5 is 1 - 0.5^5 =
    // 0.96875.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutQuint, 0.5f, 0.96875f}, {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.E)));
        EXPECT_NEAR(Evaluate(c.E, c.T), c.Expected, 1e-5f);
    }
}

TEST(EaseTest, BackAndElasticOvershootBounceStaysInside) {
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);
    float maxElastic = 0;
    // Scans the curve for its peak, so the test does not depend on where the overshoot falls.
    for (int i = 1; i < 100; ++i) maxElastic = std::max(maxElastic, Evaluate(Ease::OutElastic, i / 100.0f));
    EXPECT_GT(maxElastic, 1.0f);
    for (int i = 0; i <= 100; ++i) {
        EXPECT_GE(Evaluate(Ease::InBounce, i / 100.0f), 0.0f);
        EXPECT_LE(Evaluate(Ease::InOutBounce, i / 100.0f), 1.0f);
    }
}

TEST(EaseTest, DefaultEaseIsGlobalAndUnsetFallsBackToIt) {
    EXPECT_EQ(DefaultEase(), Ease::OutQuad);
    // The default is shared by the whole process. The later call with Unset also puts OutQuad back
    // for tests that run afterwards.
    SetDefaultEase(Ease::Linear);
    EXPECT_FLOAT_EQ(Evaluate(Ease::Unset, 0.3f), 0.3f);
    SetDefaultEase(Ease::Unset);  // refused: back to the built-in default
    EXPECT_EQ(DefaultEase(), Ease::OutQuad);
}

TEST(EaseTest, NamesRoundTrip) {
    for (Ease e : kAll) {
        // Unset is not in the table, so a parse that reported success without writing its result
        // would fail the comparison.
        Ease parsed = Ease::Unset;
        ASSERT_TRUE(ParseEase(EaseName(e), parsed));
        EXPECT_EQ(parsed, e);
    }
    Ease untouched = Ease::Linear;
    EXPECT_FALSE(ParseEase("OutWobble", untouched));
    EXPECT_EQ(untouched, Ease::Linear);
}

}  // namespace
}  // namespace engine::tween
