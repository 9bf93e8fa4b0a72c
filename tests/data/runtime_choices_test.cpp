// What the temperatures choose: the enemy set of a battle, premade or generated block fields and
// which premade field is placed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime_test_fixture.h"

namespace {

using Data::EnemyType;
using engine::ScriptedRandom;

class RuntimeChoicesTest : public RuntimeFixture {
protected:
    RuntimeChoicesTest() {
        // The game temperature is 0.2 plus its draw.
        Weights().Randomize = 1.0f;
    }
    std::vector<EnemyType> Types(const std::vector<Data::EnemyData*>& enemies) {
        std::vector<EnemyType> types;
        for (const auto* e : enemies) types.push_back(e->EnemyType);
        return types;
    }
    void AddPremadeLevel(const std::string& id, float sumPrice, int difficulty) {
        tables.AllShootingLevels.push_back(id);
        Data::ShootingLevelPriceCalculate price;
        price._sumPrice = sumPrice;
        price._difficultyLevel = difficulty;
        tables.AllShootingLevelPrices.push_back(price);
    }
};

struct EnemySetCase {
    const char* name;
    std::vector<double> draws;  // in the order the enemy set makes them
    std::vector<EnemyType> expected;
};

TEST_F(RuntimeChoicesTest, TheEnemySetFollowsTheTemperature) {
    using enum EnemyType;
    const std::vector<EnemySetCase> cases = {
        // T1 = -0.8: three enemies, ranged with chance 0.2; no second temperature.
        {"cold", {-1.0, 0.2, 0.21, 0.0}, {Range, Melee, Range}},
        // T1 = 0.2, T2 = 0.3: one enemy, ranged with chance 0.75, a second when a draw is above 0.75.
        {"hot, one more", {0.0, 0.1, 0.75, 0.76, 0.9}, {Range, Melee}},
        {"hot, alone", {0.0, 0.1, 0.8, 0.75}, {Melee}},
        // T1 = T2 = 0.2: chance 0.5 each; a second above 0.75, a third above 0.5.
        {"neutral, three", {0.0, 0.0, 0.4, 0.9, 0.6, 0.6, 0.5}, {Range, Melee, Range}},
        {"neutral, second skipped", {0.0, 0.0, 0.6, 0.75, 0.51, 0.2}, {Melee, Range}},
        {"neutral, alone", {0.0, 0.0, 0.5, 0.1, 0.5}, {Range}},
        // T1 = -0.75 exactly is not cold; T2 = 0.25 exactly is not hot.
        {"at the cold edge", {-0.95, 0.05, 0.5, 0.0, 0.0}, {Range}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Random::ClearScript();
        for (double d : c.draws) engine::Random::PushScript(d);
        const auto& enemies = runtime.GenerateEnemiesForBattle();
        EXPECT_EQ(Types(enemies), c.expected);
        EXPECT_EQ(&enemies, &runtime.EnemiesForBattle);
        EXPECT_EQ(engine::Random::ScriptLeft(), 0u) << "every scripted draw is made, no more";
    }
}

TEST_F(RuntimeChoicesTest, TheEnemySetHoldsTheSharedRecords) {
    ScriptedRandom script{-1.0, 0.9, 0.9, 0.9};
    runtime.GenerateEnemiesForBattle();
    ASSERT_EQ(runtime.EnemiesForBattle.size(), 3u);
    for (auto* enemy : runtime.EnemiesForBattle) EXPECT_EQ(enemy, &Enemy(EnemyType::Melee));
}

TEST_F(RuntimeChoicesTest, TheBossBattleHasTheBossAloneWhateverTheTemperature) {
    player.WaveIdx = 2;  // the last of 3 waves
    player.BattleIdx = 2;
    const auto before = engine::Random::DrawCount();
    EXPECT_EQ(Types(runtime.GenerateEnemiesForBattle()), std::vector<EnemyType>{EnemyType::BossMelee});
    EXPECT_EQ(engine::Random::DrawCount(), before);
    // The list is replaced, not appended to.
    EXPECT_EQ(runtime.GenerateEnemiesForBattle().size(), 1u);
}

TEST_F(RuntimeChoicesTest, APremadeFieldNeedsADrawAboveTheThreshold) {
    struct Case {
        float threshold;
        double draw;
        bool premade;
    };
    for (const Case c : {Case{0.6f, 0.61, true}, Case{0.6f, 0.6, false}, Case{0.6f, 0.59, false},
                         Case{0.0f, 0.01, true}, Case{1.0f, 1.0, false}}) {
        balance.RandomSpawnOrGenerateShootingLevelValue = c.threshold;
        ScriptedRandom script{c.draw};
        EXPECT_EQ(runtime.SpawnOrGenerateShootingLevel(), c.premade) << c.threshold << " " << c.draw;
    }
}

TEST_F(RuntimeChoicesTest, ThePremadeFieldIsChosenWithinTheTemperatureBounds) {
    AddPremadeLevel("cheap_easy", 100, 1);
    AddPremadeLevel("mid_medium", 300, 2);
    AddPremadeLevel("rich_easy", 600, 1);
    AddPremadeLevel("rich_hard", 800, 3);
    struct Case {
        const char* name;
        double shootingDraw, gameDraw, pick;
        std::string expected;
    };
    // The shooting-level temperature is its draw, the game's 0.2 plus its draw; they are averaged.
    const std::vector<Case> cases = {
        {"cold: at least 200, any difficulty", -1.0, -1.0, 1, "rich_easy"},
        {"cold, first candidate", -1.0, -1.0, 0, "mid_medium"},
        {"hot: at least 500 and easy only", 1.0, 0.8, 0, "rich_easy"},
        {"neutral: any", 0.0, 0.0, 3, "rich_hard"},
        {"neutral at the hot edge", 0.6, 0.0, 0, "cheap_easy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRandom script{c.shootingDraw, c.gameDraw, c.pick};
        EXPECT_EQ(runtime.GetShootingLevel(), c.expected);
        EXPECT_EQ(engine::Random::ScriptLeft(), 0u);
    }
}

TEST_F(RuntimeChoicesTest, TheShootingLevelTemperatureIsEvaluatedFirst) {
    AddPremadeLevel("cheap_easy", 100, 1);
    AddPremadeLevel("rich_easy", 600, 1);
    // The shooting-level temperature starts at 0.9 and its draw takes it past 1, where it is
    // clamped: (1 + (0.2 - 0.5)) / 2 = 0.35 is neutral. Drawn the other way round the average
    // would be (0.4 + 0.7) / 2 = 0.55, hot.
    Weights().ShootingLevelRewardPercent = 0.9f;
    player.ShootingLevelRewardPercent = 0.2f;
    ScriptedRandom script{0.5, -0.5, 0};
    EXPECT_EQ(runtime.GetShootingLevel(), "cheap_easy");
}

TEST_F(RuntimeChoicesTest, WithoutAFittingPremadeFieldTheFirstIsPlacedWithAWarning) {
    AddPremadeLevel("first", 100, 3);
    AddPremadeLevel("second", 150, 2);
    engine::LogCapture log;
    ScriptedRandom script{1.0, 1.0};  // hot: at least 500 and easy only
    EXPECT_EQ(runtime.GetShootingLevel(), "first");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No levels found below the specified sum price."));
}

TEST_F(RuntimeChoicesTest, WithNoPremadeFieldAtAllTheChoiceIsAnError) {
    EXPECT_THROW(runtime.GetShootingLevel(), std::runtime_error);
}

}  // namespace
