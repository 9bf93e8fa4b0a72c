// Experience and world completion: the dead's experience goes to the world's account; the level-up
// loop raises one level per full step of the curve and ends at a step of 0 (the cap) instead of
// hanging; the boss battle's wave completes the world in order (report, indices, banked
// experience and coins, levels, end scene), a world past the table's end is drawn at random, and
// any other wave's completion leaves everything as it was.
#include <gtest/gtest.h>

#include <climits>

#include "battle/experience/experience_systems.h"
#include "battle/story/story_requests.h"
#include "core/currency/currency.h"
#include "engine/core/random.h"
#include "engine/services/analytics.h"
#include "tests/battle/battle_fixture.h"

namespace battle_test {
namespace {

using namespace Client;

struct LevelUpCase {
    const char* name;
    float multiCoef;
    int level;
    float experience;
    int levelAfter;
    float experienceAfter;
    bool gotLevelUp;
    bool capLine;
};

// With base 100 and coefficient 1.5 the curve is 150, 225, 337, 506 at levels 1 to 4: steps of
// 75, 112 and 169 from level 1.
TEST(LevelUpTest, OneLevelPerFullStepAndTheCapEndsTheLoop) {
    const LevelUpCase cases[] = {
        {"exactly the need", 1.5f, 1, 75, 2, 0, true, false},
        {"three levels and a remainder", 1.5f, 1, 75 + 112 + 169 + 10, 4, 10, true, false},
        {"below the need", 1.5f, 1, 74, 1, 74, false, false},
        {"a step of 0 is the cap, not a loop for ever", 1.0f, 3, 500, 3, 500, false, true},
        {"a level so high that the curve tops out", 1.5f, 1000, 500, 1000, 500, false, true},
        {"the top level", 1.5f, INT_MAX, 500, INT_MAX, 500, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        entry_test::GameFixture game;
        game.Balance.LevelBaseCoef = 100.0f;
        game.Balance.LevelMultiCoef = c.multiCoef;
        game.Player.HeroLevel = c.level;
        game.Player.Experience = c.experience;
        engine::LogCapture log;
        const int levels = LevelUp(game.Player, game.Runtime());
        EXPECT_EQ(game.Player.HeroLevel, c.levelAfter);
        EXPECT_EQ(levels, c.levelAfter - c.level);
        EXPECT_FLOAT_EQ(game.Player.Experience, c.experienceAfter);
        EXPECT_EQ(game.Runtime().IsGotLevelUp, c.gotLevelUp);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.capLine ? 1 : 0);
    }
}

TEST(GetExperienceTest, TheDeadsExperienceGoesToTheWorldsAccount) {
    CaseGame<GetExperienceSystem> run;
    run.Game.Player.EarnedInCurrentWorldXp = 5;
    run.Game.Raise(GetExperienceRequest{3});
    run.Game.Raise(GetExperienceRequest{4});
    run.Group.Run();
    EXPECT_EQ(run.Game.Player.EarnedInCurrentWorldXp, 12);
    EXPECT_EQ(run.Game.Player.Experience, 0.0f) << "banked only when the world completes";
    EXPECT_EQ(run.Game.World.EntityCount(), 0) << "each request's entity goes";
}

class WorldCompleteTest : public ::testing::Test {
protected:
    WorldCompleteTest() {
        auto& p = run.Game.Player;
        p.WorldIdx = 2;
        p.EventWorldIdx = 2;  // five waves; the boss battle is battle 2 of wave 4
        p.WaveIdx = run.Game.Runtime().WavesAmount() - 1;
        p.BattleIdx = 3;  // already past the boss battle, as the battle's completion leaves it
        p.ShootingLevelIdx = 4;
        p.Projectiles = 9;
        p.HeroLevel = 1;
        p.Experience = 10;
        p.EarnedInCurrentWorldXp = 80;
        p.EarnedInCurrentWorldCurrency = 450;
        run.Game.Balance.LevelBaseCoef = 100.0f;
        run.Game.Balance.LevelMultiCoef = 1.5f;
    }
    void CompleteWave() {
        engine::ecs::NewEntityWith<BattleWaveCompleteEvent>(run.Game.World);
        run.Group.Run();
    }

    engine::services::ScopedAnalyticsRecorder analytics;
    CaseGame<CheckWorldCompleteSystem> run;
};

TEST_F(WorldCompleteTest, TheBossBattleCompletesTheWorldAndBanksItsAccount) {
    CompleteWave();
    const auto& p = run.Game.Player;
    EXPECT_EQ(
        analytics.Reports(),
        (std::vector<engine::services::LevelReportEntry>{{2, engine::services::LevelReport::Completed}}))
        << "the world just completed";
    EXPECT_EQ(p.WorldIdx, 3);
    EXPECT_EQ(p.EventWorldIdx, 3);
    EXPECT_EQ(p.WaveIdx + p.BattleIdx + p.ShootingLevelIdx + p.Projectiles, 0);
    EXPECT_TRUE(p.IsLastWorldCompleted);
    // 10 + 80 experience: one step of 75 to level 2, 15 left.
    EXPECT_EQ(p.HeroLevel, 2);
    EXPECT_FLOAT_EQ(p.Experience, 15.0f);
    EXPECT_TRUE(run.Game.Runtime().IsGotLevelUp);
    EXPECT_EQ(p.EarnedInCurrentWorldXp, 80) << "kept as designed: the next world start clears it";
    EXPECT_EQ(p.EarnedInCurrentWorldCurrency, 450);

    auto& world = run.Game.World;
    auto& coins = world.Filter<engine::ecs::Inc<AddCoinsRequest>>();
    ASSERT_EQ(coins.Count(), 1);
    EXPECT_EQ(world.Get<AddCoinsRequest>(coins.First()).Value, 450);
    auto& scenes = world.Filter<engine::ecs::Inc<CompleteRepeatGameStoryRequest>>();
    ASSERT_EQ(scenes.Count(), 1);
    EXPECT_FALSE(world.Has<FromThisWorldMarker>(scenes.First())) << "the completion survives a teardown";
    EXPECT_FALSE(world.Has<FromThisWorldMarker>(coins.First()));
}

TEST_F(WorldCompleteTest, AWaveThatIsNotTheWorldsLastChangesNothing) {
    run.Game.Player.WaveIdx = 1;
    run.Game.Player.BattleIdx = 2;
    CompleteWave();
    EXPECT_EQ(run.Game.Player.WorldIdx, 2);
    EXPECT_EQ(run.Game.Player.WaveIdx, 1);
    EXPECT_FLOAT_EQ(run.Game.Player.Experience, 10.0f);
    EXPECT_EQ(run.Count<AddCoinsRequest>() + run.Count<CompleteRepeatGameStoryRequest>(), 0);
    EXPECT_TRUE(analytics.Reports().empty());
}

TEST_F(WorldCompleteTest, PastTheTablesEndAWorldIsDrawnTheCompletedOneIncluded) {
    const int last = static_cast<int>(run.Game.Static.Worlds.size()) - 1;
    for (int drawn : {last, 0}) {
        SCOPED_TRACE(drawn);
        run.Game.Player.WorldIdx = last;
        run.Game.Player.EventWorldIdx = 7;
        run.Game.Player.WaveIdx = run.Game.Runtime().WavesAmount() - 1;
        run.Game.Player.BattleIdx = 3;
        engine::ScriptedRandom random({static_cast<double>(drawn)});
        CompleteWave();
        EXPECT_EQ(engine::Random::ScriptLeft(), 0u) << "one draw over every world";
        EXPECT_EQ(run.Game.Player.WorldIdx, drawn);
        EXPECT_EQ(run.Game.Player.EventWorldIdx, 8) << "the world's length still grows";
    }
}

}  // namespace
}  // namespace battle_test
