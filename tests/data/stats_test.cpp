/*
 * Checks how a Stat turns its base value and its modifiers into the current value, and what
 * becomes of Value, MaxValue and the stored modifiers as modifiers come and go. Each test builds
 * its own Stat, so nothing carries over between tests. Value can also be written directly, as
 * damage would do, but the next add or remove recomputes it from BaseValue and the modifiers.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "data/stats/stat.h"

namespace {

using Client::Data::StatModifierType;
using Client::ECS::CurrentGame::Player::IStatModifierSource;
using Client::ECS::CurrentGame::Player::Stat;
using Client::ECS::CurrentGame::Player::StatModifier;

constexpr auto Flat = StatModifierType::Flat;
constexpr auto Mul = StatModifierType::PercentMultiplication;
constexpr auto Add = StatModifierType::PercentAddition;

struct OrderCase {
    const char* name;
    float base;
    std::vector<StatModifier> added;  // in the order they are added
    float expected;
};

// Flat and multiplying modifiers act on the running value in turn, while adding percentages are
// summed and applied once at the end: 0.2 and 0.3 around a flat 5 give (10 + 5) * 1.5 = 22.5, not
// 10 * 1.2 + 5 and so on.
TEST(StatTest, ModifiersApplyInOrderWithAddingPercentagesSummedAtTheEnd) {
    const std::vector<OrderCase> cases = {
        {"flat then multiply", 10, {{5, Flat, 0}, {0.5f, Mul, 1}}, 22.5f},
        {"multiply then flat", 10, {{5, Flat, 1}, {0.5f, Mul, 0}}, 20.0f},
        {"sorted by order, not by addition", 10, {{0.5f, Mul, 1}, {5, Flat, 0}}, 22.5f},
        {"adding percentages cover later flats", 10, {{0.2f, Add, 0}, {5, Flat, 1}, {0.3f, Add, 2}}, 22.5f},
        {"multiplications compound", 10, {{1.0f, Mul, 0}, {0.5f, Mul, 1}}, 30.0f},
        {"equal order keeps the order of addition (flat first)", 10, {{5, Flat, 0}, {0.5f, Mul, 0}}, 22.5f},
        {"equal order keeps the order of addition (multiply first)",
         10,
         {{0.5f, Mul, 0}, {5, Flat, 0}},
         20.0f},
        {"negative flat", 10, {{-4, Flat, 0}, {0.5f, Add, 3}}, 9.0f},
        {"no modifiers", 7, {}, 7.0f},
    };
    for (const auto& c : cases) {
        Stat stat(c.base);
        for (const auto& m : c.added) stat.AddModifier(m);
        EXPECT_FLOAT_EQ(stat.Value, c.expected) << c.name;
        EXPECT_FLOAT_EQ(stat.CalculateFinalValue(), c.expected) << c.name;
        EXPECT_FLOAT_EQ(stat.BaseValue, c.base) << c.name;
    }
}

TEST(StatTest, AddingRaisesTheMaximumAndRemovingKeepsIt) {
    Stat health(100);
    health.Value = 40;  // damaged
    const StatModifier plusTen{10, Flat, 0};
    // The sum starts from the base, not from the damaged 40, so the result is 100 + 10 = 110 and
    // the damage is gone.
    health.AddModifier(plusTen);
    EXPECT_FLOAT_EQ(health.Value, 110);
    EXPECT_FLOAT_EQ(health.MaxValue, 110);

    EXPECT_TRUE(health.RemoveModifier(plusTen));
    EXPECT_FLOAT_EQ(health.Value, 100);
    EXPECT_FLOAT_EQ(health.MaxValue, 110);

    // A lowering modifier never lowers the maximum.
    health.AddModifier({-30, Flat, 0});
    EXPECT_FLOAT_EQ(health.Value, 70);
    EXPECT_FLOAT_EQ(health.MaxValue, 110);
}

TEST(StatTest, TheSameModifierTwiceCountsTwiceAndIsRemovedOnce) {
    Stat stat(10);
    const StatModifier m{2, Flat, 0};
    stat.AddModifier(m);
    stat.AddModifier(m);
    EXPECT_FLOAT_EQ(stat.Value, 14);
    EXPECT_TRUE(stat.RemoveModifier(m));
    EXPECT_FLOAT_EQ(stat.Value, 12);
    EXPECT_EQ(stat.Modifiers().size(), 1u);
}

TEST(StatTest, RemovingAnAbsentModifierStillRecomputesTheValue) {
    Stat stat(50);
    stat.AddModifier({10, Flat, 0});
    stat.Value = 5;
    // The false result does not mean nothing happened: the written 5 is replaced by 50 + 10 = 60.
    EXPECT_FALSE(stat.RemoveModifier({99, Flat, 0}));
    EXPECT_FLOAT_EQ(stat.Value, 60);
    EXPECT_EQ(stat.Modifiers().size(), 1u);
}

TEST(StatTest, ModifiersFromDifferentSourcesAreDifferent) {
    struct Gear : IStatModifierSource {};
    Gear ring, hat;
    Stat stat(10);
    stat.AddModifier({1, Flat, 0, &ring});
    stat.AddModifier({2, Flat, 0, &hat});
    stat.AddModifier({4, Flat, 0, &ring});
    // The source is part of a modifier's identity: the value 1 was added by ring, so the same
    // numbers under hat match nothing.
    EXPECT_FALSE(stat.RemoveModifier({1, Flat, 0, &hat}));
    EXPECT_FLOAT_EQ(stat.Value, 17);

    // Only the last modifier of that source goes.
    stat.RemoveAllModifiersFromSource(&ring);
    EXPECT_FLOAT_EQ(stat.Value, 13);
    ASSERT_EQ(stat.Modifiers().size(), 2u);
    EXPECT_EQ(stat.Modifiers()[0].Source, &ring);
    EXPECT_EQ(stat.Modifiers()[1].Source, &hat);
}

TEST(StatTest, AnUnknownModifierKindIsAnError) {
    Stat stat(10);
    // The kind is checked as the modifier is added, so a bad one fails at the call that brought it
    // in.
    EXPECT_THROW(stat.AddModifier({1, static_cast<StatModifierType>(7), 0}), std::out_of_range);
}

TEST(StatTest, ValueOperations) {
    Stat stat(10);
    stat.AddModifier({0.5f, Mul, 0});
    stat.SaveThisMetaModifier();
    EXPECT_FLOAT_EQ(stat.ValueAfterMetaUpgrades, 15);

    // SetAllValues writes the three values as given and keeps the modifiers for the next change.
    stat.SetAllValues(40);
    EXPECT_FLOAT_EQ(stat.Value, 40);
    EXPECT_FLOAT_EQ(stat.BaseValue, 40);
    EXPECT_FLOAT_EQ(stat.MaxValue, 40);
    EXPECT_FLOAT_EQ(stat.ValueAfterMetaUpgrades, 15);
    // The kept multiplier now works on the new base, 40 * 1.5 = 60.
    EXPECT_FLOAT_EQ(stat.CalculateFinalValue(), 60);

    stat.Value = 10;
    // The share is taken of 40, not of the current 10, which would give 2.5; GetInPercent is the
    // way back, 10 / 40.
    EXPECT_FLOAT_EQ(stat.GetPercent(0.25f), 10);
    EXPECT_FLOAT_EQ(stat.GetInPercent(), 0.25f);
    stat.ResetToBase();
    EXPECT_FLOAT_EQ(stat.Value, 40);

    EXPECT_EQ(Stat::CompareModifiersOrder({0, Flat, 1}, {0, Flat, 2}), -1);
    EXPECT_EQ(Stat::CompareModifiersOrder({0, Flat, 2}, {0, Flat, 1}), 1);
    // Only the order number is compared, so a different value and kind still tie.
    EXPECT_EQ(Stat::CompareModifiersOrder({5, Mul, 2}, {0, Flat, 2}), 0);
}

}  // namespace
