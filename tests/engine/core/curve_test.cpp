/*
 * Checks how an AnimationCurve is built and sampled: from a straight line, explicit keys, a
 * constant or JSON. Sampling outside the keys holds the nearest end value, and a curve without
 * keys gives zero. Loading reports failure through its return value and an error string.
 */
#include "engine/core/curve.h"

#include <gtest/gtest.h>

namespace {

using engine::AnimationCurve;

TEST(AnimationCurve, EvaluatesAtBetweenAndBeyondKeys) {
    // The line climbs from 1 at time 0 to 5 at time 2, a slope of 2, so time 0.5 gives 1 + 0.5 * 2
    // = 2.
    AnimationCurve c = AnimationCurve::Linear(0.0f, 1.0f, 2.0f, 5.0f);
    struct Case {
        float t, expected;
    } cases[] = {{-1.0f, 1.0f}, {0.0f, 1.0f}, {0.5f, 2.0f}, {1.0f, 3.0f}, {2.0f, 5.0f}, {10.0f, 5.0f}};
    for (auto& k : cases) EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-5f) << "t=" << k.t;
}

TEST(AnimationCurve, FlatTangentsEaseBetweenKeys) {
    AnimationCurve c({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_LT(c.Evaluate(0.1f), 0.1f);  // eased, not linear
    EXPECT_GT(c.Evaluate(0.9f), 0.9f);
}

TEST(AnimationCurve, EmptyAndSingleKey) {
    EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);
    EXPECT_EQ(AnimationCurve::Constant(4.0f).Evaluate(-2.0f), 4.0f);
    EXPECT_EQ(AnimationCurve::Constant(4.0f).Evaluate(2.0f), 4.0f);
}

TEST(AnimationCurve, LoadsFromJsonPairsAndObjects) {
    std::string err;
    AnimationCurve c;
    ASSERT_TRUE(AnimationCurve::FromJson(engine::Json::parse("[[0,0],[1,2],[2,2]]"), c, err)) << err;
    EXPECT_NEAR(c.Evaluate(0.5f), 1.0f, 1e-5f);
    // Both neighbouring keys hold 2, so the rise before them must not make this stretch overshoot.
    EXPECT_NEAR(c.Evaluate(1.5f), 2.0f, 1e-5f);
    ASSERT_TRUE(AnimationCurve::FromJson(engine::Json::parse(R"([{"time":0,"value":3}])"), c, err));
    EXPECT_EQ(c.Evaluate(1), 3.0f);
    EXPECT_FALSE(AnimationCurve::FromJson(engine::Json::parse(R"([{"time":0}])"), c, err));
    EXPECT_NE(err.find("key 0"), std::string::npos);
    EXPECT_FALSE(AnimationCurve::FromJson(engine::Json::parse("{}"), c, err));
}

}  // namespace
