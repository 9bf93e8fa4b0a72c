/*
 * Checks the shared random stream: the same seed repeats the same draws, whole-number ranges leave
 * out their upper bound and float ranges may reach it. ScriptedRandom replaces the draws with
 * chosen values, so the limits can be tested without waiting for luck.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using engine::Random;

TEST(Random, SameSeedGivesSameSequence) {
    Random::Seed(77);
    std::vector<float> a;
    // Whole and float draws alternate, so the replay must match for a mix of both; the second loop
    // has to draw in the same order.
    for (int i = 0; i < 50; ++i) a.push_back(i % 2 ? Random::Range(0.0f, 5.0f) : static_cast<float>(Random::Range(0, 100)));
    Random::Seed(77);
    for (int i = 0; i < 50; ++i) {
        float v = i % 2 ? Random::Range(0.0f, 5.0f) : static_cast<float>(Random::Range(0, 100));
        EXPECT_EQ(a[i], v) << "draw " << i;
    }
}

TEST(Random, IntUpperBoundIsExcluded) {
    Random::Seed(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::Range(0, 3));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, FloatBoundsAreIncluded) {
    // The scripted draws stand in for the stream's extreme outputs.
    engine::ScriptedRandom script{0.0, 1.0, 7.0, -3.0};
    EXPECT_EQ(Random::Range(0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Random::Range(0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Random::Range(2.0f, 7.0f), 7.0f);
    EXPECT_EQ(Random::Range(-3.0f, 2.0f), -3.0f);
    Random::Seed(9);
    for (int i = 0; i < 1000; ++i) {
        float v = Random::Range(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
    }
}

TEST(Random, ScriptedIntDrawsAreClampedIntoRange) {
    engine::ScriptedRandom script{2.0, 10.0, -1.0};
    EXPECT_EQ(Random::Range(0, 5), 2);
    // The upper bound is excluded, so 10 is clamped to 4 and not 5; -1 below becomes 0.
    EXPECT_EQ(Random::Range(0, 5), 4);
    EXPECT_EQ(Random::Range(0, 5), 0);
    EXPECT_EQ(Random::ScriptLeft(), 0u);
}

TEST(Random, InsideUnitCircleStaysInside) {
    Random::Seed(1);
    // The small excess over 1 leaves room for float rounding in the length.
    for (int i = 0; i < 1000; ++i) ASSERT_LE(Random::InsideUnitCircle().Magnitude(), 1.0001f);
}

}  // namespace
