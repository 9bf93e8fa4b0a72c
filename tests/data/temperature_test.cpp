// The game temperature and the shooting-level temperature: every term, the clamp, the world
// curve position and the step counter.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime_test_fixture.h"

namespace {

using Data::GameTemperatureData;
using Data::PlayerData;
using engine::AnimationCurve;
using engine::ScriptedRandom;

struct TermCase {
    // Shown by SCOPED_TRACE, so a failure inside the loop tells which term it belongs to.
    std::string name;
    // Changes the weights and the player after the reset to a new player; cases that need a hero
    // or an upgrade capture the fixture as well.
    std::function<void(GameTemperatureData&, PlayerData&)> setUp;
    float expected;
};

class TemperatureTest : public RuntimeFixture {
protected:
    // The temperatures with their one draw scripted.
    float GameTemperature(double draw = 0.0) {
        // The scripted value is the random term itself, not a fraction to be scaled. The script
        // lasts for this one evaluation.
        ScriptedRandom script{draw};
        return runtime.GetGameTemperature();
    }
    float ShootingTemperature(double draw = 0.0) {
        ScriptedRandom script{draw};
        return runtime.GetShootingLevelTemperature();
    }
    void AddUpgradeBoughtOnce(double basePrice, float coef) {
        Data::UpgradeData upgrade;
        upgrade.UpgradeType = Data::UpgradeType::Attack;
        upgrade.BasePrice = basePrice;
        upgrade.PriceProgressionCoef = coef;
        tables.AllUpgrades.push_back(upgrade);
        // At level 1 a base price of 100 with a coefficient of 2 counts as 200 spent, so a weight
        // of 0.001 cools by 0.2.
        player.UpgradesLevel.Set(Data::UpgradeType::Attack, 1);
    }
};

TEST_F(TemperatureTest, WithNothingSetTheGameIsMildAndTheShootingLevelNeutral) {
    // The game temperature starts from 0.2, which is why the expected values below are written as
    // 0.2 plus or minus a term. The shooting-level temperature starts from 0.
    EXPECT_FLOAT_EQ(runtime.GetGameTemperature(), 0.2f);
    EXPECT_FLOAT_EQ(runtime.GetShootingLevelTemperature(), 0.0f);
    // Without a random term every call gives the same value.
    EXPECT_FLOAT_EQ(runtime.GetGameTemperature(), 0.2f);
}

// The hero term is the weight times the distance from three quarters of health: 50 of 100 gives
// 0.4 * (0.75 - 0.5) = +0.1, full health gives -0.1. The curve is read at step / waves, here 1 /
// 3, and its value is subtracted.
TEST_F(TemperatureTest, EachGameTermAlone) {
    // A new player: 3 waves, the step counter at 1.
    const std::vector<TermCase> cases = {
        {"hero below three quarters of health warms",
         [&](auto& w, auto&) { w.HeroHp = 0.4f, SetHero(50, 100); }, 0.2f + 0.25f * 0.4f},
        {"hero at full health cools", [&](auto& w, auto&) { w.HeroHp = 0.4f, SetHero(100, 100); },
         0.2f - 0.25f * 0.4f},
        {"hero weight without a hero is not read", [&](auto& w, auto&) { w.HeroHp = 0.4f; }, 0.2f},
        {"money spent on in-run upgrades cools",
         [&](auto& w, auto&) { w.BoughtUpgrades = 0.001f, AddUpgradeBoughtOnce(100, 2); }, 0.2f - 0.2f},
        {"wins cool", [](auto& w, auto& p) { w.WinsAmount = 0.05f, p.WinsAmount = 3; }, 0.05f},
        {"losses warm", [](auto& w, auto& p) { w.LoosesAmount = 0.1f, p.LoosesAmount = 2; }, 0.4f},
        {"a failed last battle warms",
         [](auto& w, auto& p) { w.IsLastBattleWasFailed = 0.3f, p.IsLastBattleWasFailed = true; }, 0.5f},
        {"the failure weight alone adds nothing", [](auto& w, auto&) { w.IsLastBattleWasFailed = 0.3f; },
         0.2f},
        {"permanent upgrades behind the worlds reached warm",
         [](auto& w, auto& p) { w.HeroLevel = 0.25f, p.BoughtHeroUpgradeLevel = 1, p.EventWorldIdx = 2; },
         0.45f},
        {"permanent upgrades level with the worlds add nothing",
         [](auto& w, auto& p) { w.HeroLevel = 0.25f, p.BoughtHeroUpgradeLevel = 2, p.EventWorldIdx = 2; },
         0.2f},
        {"the world curve is read at the share of the waves reached",
         [](auto& w, auto&) { w.CureInWorld = AnimationCurve::Linear(0, 0, 1, 0.6f); }, 0.2f - 0.6f / 3},
    };
    // The cases share one runtime and player, so each must start from a clean state. Without the
    // player reset, the world index 2 of an earlier case would give the curve case 5 waves instead
    // of 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tables.GameTemperatureData = GameTemperatureData();
        // Cleared before the player is reset, because the reset sets up the player's upgrade
        // levels from this list.
        tables.AllUpgrades.clear();
        player.InjectData(shared);
        // An empty handle means no hero; otherwise the hero of an earlier case would still be
        // there for the next.
        runtime.HeroEntity = {};
        c.setUp(Weights(), player);
        EXPECT_NEAR(GameTemperature(), c.expected, 1e-6f);
    }
}

TEST_F(TemperatureTest, TheRandomTermSpansTheRandomizeWeight) {
    // The weight is the half-width of the range: 0.5 allows draws from -0.5 to 0.5, so 0.9 is cut
    // to 0.5 and gives 0.2 + 0.5 = 0.7.
    Weights().Randomize = 0.5f;
    EXPECT_FLOAT_EQ(GameTemperature(0.3), 0.5f);
    EXPECT_FLOAT_EQ(GameTemperature(-0.5), -0.3f);
    EXPECT_FLOAT_EQ(GameTemperature(0.9), 0.7f);  // the draw cannot leave [-0.5, 0.5]
    EXPECT_FLOAT_EQ(ShootingTemperature(-0.2), -0.2f);
}

TEST_F(TemperatureTest, AllGameTermsTogether) {
    auto& w = Weights();
    w.HeroHp = 0.4f;
    w.BoughtUpgrades = 0.001f;
    w.WinsAmount = 0.05f;
    w.LoosesAmount = 0.1f;
    w.IsLastBattleWasFailed = 0.3f;
    w.HeroLevel = 0.25f;
    w.Randomize = 0.2f;
    w.CureInWorld = AnimationCurve::Linear(0, 0, 1, 0.5f);
    SetHero(25, 100);
    AddUpgradeBoughtOnce(100, 2);
    player.WinsAmount = 4;
    player.LoosesAmount = 1;
    player.IsLastBattleWasFailed = true;
    player.EventWorldIdx = 2;  // 5 waves
    // The second step of 5 waves reads the curve at 2 / 5, where it stands at 0.2.
    runtime.GameTemperatureFrameNum = 2;

    // 0.2 + 0.5*0.4 - 0.2 - 0.2 + 0.1 + 0.3 + 0.25 - 0.1 (draw) - 0.5*2/5
    EXPECT_NEAR(GameTemperature(-0.1), 0.35f, 1e-6f);
}

TEST_F(TemperatureTest, BothTemperaturesAreClampedAtBothEnds) {
    auto& w = Weights();
    w.LoosesAmount = 0.1f;
    player.LoosesAmount = 100;
    // Far outside the range before the clamp, 0.2 + 0.1 * 100 = 10.2. The limit itself is
    // returned, so an exact comparison works.
    EXPECT_EQ(GameTemperature(), 1.0f);
    // Taken back first, or the 100 losses would cancel the 100 wins and leave 0.2.
    player.LoosesAmount = 0;
    w.WinsAmount = 0.1f;
    player.WinsAmount = 100;
    EXPECT_EQ(GameTemperature(), -1.0f);

    w.Projectiles = 0.1f;
    player.Projectiles = 50;
    EXPECT_EQ(ShootingTemperature(), -1.0f);
    // Turning the sign of the weight makes the term +5 and reaches the upper end. The 100 wins
    // still set would pull it to -1 if this temperature read them.
    w.Projectiles = -0.1f;
    EXPECT_EQ(ShootingTemperature(), 1.0f);
}

// The reward share only picks the sign of the weight: 0.8 gives -0.3, while 0.5 and 0.1 both give
// +0.3. Exactly half falls on the warming side.
TEST_F(TemperatureTest, EachShootingLevelTermAlone) {
    const std::vector<TermCase> cases = {
        {"most of the last reward collected cools",
         [](auto& w, auto& p) { w.ShootingLevelRewardPercent = 0.3f, p.ShootingLevelRewardPercent = 0.8f; },
         -0.3f},
        {"exactly half collected warms",
         [](auto& w, auto& p) { w.ShootingLevelRewardPercent = 0.3f, p.ShootingLevelRewardPercent = 0.5f; },
         0.3f},
        {"little collected warms",
         [](auto& w, auto& p) { w.ShootingLevelRewardPercent = 0.3f, p.ShootingLevelRewardPercent = 0.1f; },
         0.3f},
        {"projectiles in hand cool", [](auto& w, auto& p) { w.Projectiles = 0.02f, p.Projectiles = 10; },
         -0.2f},
        {"the world curve at the same position as the game's",
         [](auto& w, auto&) { w.CureInWorld = AnimationCurve::Linear(0, 0, 1, 0.6f); }, -0.2f},
        {"the hero and the game's weights are not read",
         [&](auto& w, auto& p) { w.HeroHp = 1, w.LoosesAmount = 1, p.LoosesAmount = 3, SetHero(10, 100); },
         0.0f},
    };
    // The hero and the upgrade list need no reset here: only the last case sets a hero, and no
    // case adds an upgrade.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tables.GameTemperatureData = GameTemperatureData();
        player.InjectData(shared);
        c.setUp(Weights(), player);
        EXPECT_NEAR(ShootingTemperature(), c.expected, 1e-6f);
    }
}

TEST_F(TemperatureTest, TheCurveFollowsTheStepCounterThroughTheWorld) {
    Weights().CureInWorld = AnimationCurve::Linear(0, 0, 1, 0.9f);
    player.EventWorldIdx = 0;  // 3 waves
    // Steps count from 1, so the curve is read at 1/3, 2/3 and 1, and the last wave of the world
    // gets the curve's end value.
    const std::vector<float> expected = {0.2f - 0.3f, 0.2f - 0.6f, 0.2f - 0.9f};
    for (int frame = 1; frame <= 3; ++frame) {
        runtime.GameTemperatureFrameNum = frame;
        EXPECT_NEAR(GameTemperature(), expected[frame - 1], 1e-6f) << "frame " << frame;
    }
}

TEST_F(TemperatureTest, TheStepCounterRunsOverTheWavesOfTheWorldAndWraps) {
    EXPECT_EQ(runtime.GameTemperatureFrameNum, 1);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        runtime.GameTemperatureNextFrame();
        seen.push_back(runtime.GameTemperatureFrameNum);
    }
    // The counter runs from 1 to the number of waves and never shows 0: after 3 comes 1.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 1, 2, 3}));

    // A later world with more waves lets the counter run on; a world with fewer wraps it.
    player.EventWorldIdx = 2;
    runtime.GameTemperatureNextFrame();
    runtime.GameTemperatureNextFrame();
    EXPECT_EQ(runtime.GameTemperatureFrameNum, 5);
    player.EventWorldIdx = 0;
    runtime.GameTemperatureNextFrame();
    EXPECT_EQ(runtime.GameTemperatureFrameNum, 1);
}

TEST_F(TemperatureTest, EachEvaluationDrawsItsOwnRandomTerm) {
    Weights().Randomize = 1.0f;
    ScriptedRandom script{0.5, -0.5, 0.25};
    // Only the difference is compared, as the count may already include earlier draws.
    const auto before = engine::Random::DrawCount();
    EXPECT_FLOAT_EQ(runtime.GetGameTemperature(), 0.7f);
    EXPECT_FLOAT_EQ(runtime.GetGameTemperature(), -0.3f);
    EXPECT_FLOAT_EQ(runtime.GetShootingLevelTemperature(), 0.25f);
    EXPECT_EQ(engine::Random::DrawCount() - before, 3u);
}

TEST_F(TemperatureTest, AHeroHandleThatIsSetButGoneIsReported) {
    SetHero(50, 100);
    // The runtime's handle stays set after the entity is gone. That is an error even though no
    // HeroHp weight is set here, unlike an empty handle, which just leaves the hero term out.
    world.Destroy(hero);
    EXPECT_THROW(runtime.GetGameTemperature(), std::logic_error);
}

}  // namespace
