// Growth curves, upgrade prices and the experience curve.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "data/curves/balance_curve.h"
#include "data/curves/experience.h"
#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "data/static/records.h"

namespace {

using namespace Client::Data;

using Client::Data::Equip::BalanceCurve;

// Pins the arithmetic of balance curves, upgrade prices and the experience curve with worked
// numbers. Curve tests build a BalanceCurve from a table row or by hand and compare its value at a
// level with the expected one. Upgrade tests share a fixture that links a player record to a
// SharedData object, so a test changes the player's money or levels directly and the injected
// upgrade reads them on its next call. Injection therefore comes before any price, value or
// affordability query. The experience tests need only two coefficients and cover truncation and
// both ends of the int range.
struct CurveCase {
    const char* name;
    GrowthType type;
    float minValue, maxValue;
    int maxLevel;
    bool rounding;
    int multiple;
    std::vector<float> custom;
    int level;
    float expected;
};

BalanceCurve MakeCurve(const CurveCase& c) {
    BalanceCurve curve;
    curve.growthType = c.type;
    curve.minValue = c.minValue;
    curve.maxValue = c.maxValue;
    curve.maxLevel = c.maxLevel;
    curve.isRounding = c.rounding;
    curve.roundingMultiple = c.multiple;
    curve.customValues = c.custom;
    return curve;
}

TEST(BalanceCurve, ValueByLevelIsReadOneLevelAhead) {
    // Each row passes level L and expects the curve's value at L + 1. With a floor of 10, a top of
    // 110 and 10 levels, level 4 gives 10 + 100 * 5/10 = 60. The exponential row squares the same
    // fraction: 0.5 * 0.5 * 100 = 25. Custom lists use L + 1 as a zero-based index and stay on the
    // last entry once past it.
    const std::vector<CurveCase> cases = {
        // A new curve: a line from 0 to 100 over 20 levels, rounded to whole numbers.
        {"default first", GrowthType::Linear, 0, 100, 20, true, 1, {}, 0, 5},
        {"default last", GrowthType::Linear, 0, 100, 20, true, 1, {}, 19, 100},
        {"default past the end", GrowthType::Linear, 0, 100, 20, true, 1, {}, 25, 100},
        // Rounding to tens: halves go to the even ten.
        {"tens, 5 goes to 0", GrowthType::Linear, 0, 100, 20, true, 10, {}, 0, 0},
        {"tens, 10", GrowthType::Linear, 0, 100, 20, true, 10, {}, 1, 10},
        {"tens, 25 goes to 20", GrowthType::Linear, 0, 100, 20, true, 10, {}, 4, 20},
        {"tens, 35 goes to 40", GrowthType::Linear, 0, 100, 20, true, 10, {}, 6, 40},
        {"linear with a floor", GrowthType::Linear, 10, 110, 10, false, 1, {}, 4, 60},
        {"exponential", GrowthType::Exponential, 0, 100, 10, false, 1, {}, 4, 25},
        {"exponential capped", GrowthType::Exponential, 0, 100, 10, false, 1, {}, 30, 100},
        {"logarithmic top", GrowthType::Logarithmic, 0, 100, 9, false, 1, {}, 8, 100},
        {"logarithmic start", GrowthType::Logarithmic, 0, 100, 9, false, 1, {}, 0, 100 * std::log10(2.0f)},
        {"custom next value", GrowthType::Custom, 0, 100, 20, false, 1, {1, 2, 3}, 0, 2},
        {"custom last value", GrowthType::Custom, 0, 100, 20, false, 1, {1, 2, 3}, 1, 3},
        {"custom past the list", GrowthType::Custom, 0, 100, 20, false, 1, {1, 2, 3}, 5, 3},
        {"custom empty gives the minimum", GrowthType::Custom, 7, 100, 20, false, 1, {}, 3, 7},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(MakeCurve(c).GetValueByLevel(c.level), c.expected, 1e-4) << c.name;
}

TEST(BalanceCurve, OtherGrowthTypesFollowTheAuthoredCurve) {
    BalanceCurve curve;
    // The value 7 matches none of the growth types with a formula of their own, so the result has
    // to come from the animation curve. Its output is a fraction of the value range: 0.25 of 0 to
    // 100 is 25, while 3 would be 300 and is cut to 100.
    curve.growthType = static_cast<GrowthType>(7);
    curve.isRounding = false;
    curve.curve = engine::AnimationCurve::Constant(0.25f);
    EXPECT_FLOAT_EQ(curve.GetValueByLevel(3), 25.0f);
    curve.curve = engine::AnimationCurve::Constant(3.0f);  // limited to the top
    EXPECT_FLOAT_EQ(curve.GetValueByLevel(3), 100.0f);
}

TEST(BalanceCurve, RoundToMultipleGoesToTheEvenNeighbourOnHalves) {
    // The value is divided by the multiple, rounded with halves to even, then multiplied back.
    // 25/10 = 2.5 goes to 2 and gives 20, 15/10 = 1.5 also goes to 2, and 8/5 = 1.6 gives 10. The
    // even rule holds below zero too, so -2.5 becomes -2.
    const struct {
        float value;
        int multiple;
        float expected;
    } cases[] = {{5, 10, 0},   {15, 10, 20},   {25, 10, 20}, {26, 10, 30}, {2.5f, 1, 2},
                 {3.5f, 1, 4}, {-2.5f, 1, -2}, {7, 5, 5},    {8, 5, 10}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(BalanceCurve::RoundToMultiple(c.value, c.multiple), c.expected)
            << c.value << "/" << c.multiple;
}

TEST(BalanceCurve, CopyToCustomValuesKeepsTheSameValues) {
    BalanceCurve curve;
    curve.growthType = GrowthType::Exponential;
    curve.maxLevel = 5;
    const auto before = curve.GetValuesForLevels();
    curve.CopyCurveToCustomValues();
    // The type switches only after the copy, so the copied list describes the exponential curve
    // and the reads below go through that list.
    curve.growthType = GrowthType::Custom;
    // One entry more than maxLevel, because a custom curve is read at level + 1 and the list has
    // to reach that far.
    ASSERT_EQ(curve.customValues.size(), 6u);
    for (int level = 0; level + 1 < 5; ++level)
        EXPECT_FLOAT_EQ(curve.GetValueByLevel(level), before[level + 1]);
}

// A shared data object over a player record, for the operations that read the record.
struct PlayerFixture : ::testing::Test {
    Data::PlayerData player;
    Client::Data::Core::SharedData shared;
    // Shared holds a pointer to the fixture's own player, so later edits to the player are visible
    // without injecting again.
    void SetUp() override { shared.PlayerData = &player; }
};

using MetaUpgradePrices = PlayerFixture;

TEST_F(MetaUpgradePrices, PriceAndValueGrowByLevel) {
    Data::MetaUpgradeData upgrade;
    upgrade.StatType = StatType::Attack;
    upgrade.BasePrice = 10;
    upgrade.PriceProgressionCoef = 2;
    upgrade.BaseValue = 4;
    upgrade.ValueProgressionCoef = 1.5f;
    upgrade.Inject(&shared);

    // Both series are base * coefficient^level. At level 3 the price is 10 * 2^3 = 80 and the
    // value 4 * 1.5^3 = 13.5.
    const double prices[] = {10, 20, 40, 80};
    const float values[] = {4, 6, 9, 13.5f};
    for (int level = 0; level < 4; ++level) {
        EXPECT_DOUBLE_EQ(upgrade.GetPriceByLevel(level), prices[level]) << level;
        EXPECT_FLOAT_EQ(upgrade.GetValueByLevel(level), values[level]) << level;
    }
    EXPECT_FLOAT_EQ(upgrade.GetValueByLevelOne(), 6);

    // Having exactly the price is enough: level 2 costs 40, so 40 crystals buy it and 39.99 do
    // not.
    player.Crystals = 40;
    EXPECT_TRUE(upgrade.CanBuyItByLevel(2));
    EXPECT_FALSE(upgrade.CanBuyItByLevel(3));
    player.Crystals = 39.99;
    EXPECT_FALSE(upgrade.CanBuyItByLevel(2));

    // A hero level of 0 means not bought and gives 0, not the base value of 4 that
    // GetValueByLevel(0) returns.
    player.HeroMetaUpgradeLevel[StatType::Attack] = 0;
    EXPECT_FLOAT_EQ(upgrade.GetValue(), 0);
    player.HeroMetaUpgradeLevel[StatType::Attack] = 2;
    EXPECT_FLOAT_EQ(upgrade.GetValue(), 9);
}

using InRunUpgradePrices = PlayerFixture;

TEST_F(InRunUpgradePrices, PriceIsThatOfTheNextLevelAndTheTopLevelCannotBeBought) {
    Data::UpgradeData upgrade;
    upgrade.UpgradeType = UpgradeType::CritChance;
    upgrade.BasePrice = 50;
    upgrade.PriceProgressionCoef = 1.5f;
    upgrade.MaxLevel = 3;
    upgrade.Inject(&shared);

    // The number already bought is the exponent, so two bought gives 50 * 1.5^2 = 112.5. At
    // MaxLevel the price is still calculated, 168.75, and CanBuyIt refuses by the level alone.
    const struct {
        int bought;
        double coins;
        double price;
        bool canBuy;
    } cases[] = {
        {0, 50, 50, true},        // exactly the price
        {0, 49.5, 50, false},     // short of it
        {1, 100, 75, true},       // second level
        {2, 112.5, 112.5, true},  // third and last level
        {3, 1e9, 168.75, false},  // at the maximum: never, whatever the coins
    };
    for (const auto& c : cases) {
        player.UpgradesLevel[UpgradeType::CritChance] = c.bought;
        player.EarnedInCurrentWorldCurrency = c.coins;
        EXPECT_DOUBLE_EQ(upgrade.GetPrice(), c.price) << c.bought;
        EXPECT_EQ(upgrade.CanBuyIt(), c.canBuy) << c.bought << " bought, " << c.coins << " coins";
    }
    EXPECT_FLOAT_EQ(upgrade.GetValue(), 0);
}

TEST_F(InRunUpgradePrices, ATypeMissingFromTheLevelsIsAnError) {
    Data::UpgradeData upgrade;
    upgrade.UpgradeType = UpgradeType::Fury;
    upgrade.Inject(&shared);
    // A missing entry is not treated as level 0; the lookup throws.
    EXPECT_ANY_THROW(upgrade.GetPrice());
}

TEST(ExperienceCurve, LevelsGrowGeometricallyAndTruncate) {
    Data::BalanceData balance;
    balance.LevelBaseCoef = 100;
    balance.LevelMultiCoef = 1.5f;
    // Level 3 is 100 * 1.5^3 = 337.5 and level 4 is 506.25; the fraction is dropped, not rounded.
    const int expected[] = {100, 150, 225, 337, 506};
    for (int level = 0; level < 5; ++level)
        EXPECT_EQ(Data::ExperienceToLevel(balance, level), expected[level]);
    // The need for the next level is the difference of two consecutive values.
    EXPECT_EQ(Data::ExperienceToLevel(balance, 3) - Data::ExperienceToLevel(balance, 2), 112);
    // Computed in float: 1.3 squared is a hair below 1.69, so 100 * 1.3^2 truncates to 168.
    balance.LevelMultiCoef = 1.3f;
    EXPECT_EQ(Data::ExperienceToLevel(balance, 2), 168);
}

TEST(ExperienceCurve, ValuesPastTheIntRangeSaturate) {
    Data::BalanceData balance;
    balance.LevelBaseCoef = 100;
    balance.LevelMultiCoef = 1.5f;
    // 100 * 1.5^60 is about 3.7e12, past any int: the curve tops out instead of an undefined cast.
    EXPECT_EQ(Data::ExperienceToLevel(balance, 60), INT_MAX);
    // 1.5^1000 is far beyond the largest float, so infinity must be caught as well as large finite
    // values.
    EXPECT_EQ(Data::ExperienceToLevel(balance, 1000), INT_MAX) << "infinite in float";
    balance.LevelBaseCoef = -100;
    // A negative base runs off the other end, so the result has to stop at the lower limit.
    EXPECT_EQ(Data::ExperienceToLevel(balance, 60), INT_MIN);
}

}  // namespace
