// The world life cycle: fresh start or resume, the waits for an old battle view and for a built
// world, the start's requests, pending requests at a teardown, and bad world indices and broken
// templates.
#include <gtest/gtest.h>

#include "battle/story/story_requests.h"
#include "battle/waves/wave_components.h"
#include "battle/waves/wave_systems.h"
#include "battle/world/pending_request.h"
#include "battle/world/world_systems.h"
#include "core/currency/currency.h"
#include "tests/battle/battle_fixture.h"

namespace battle_test {
namespace {

using namespace Client;

// Adds nothing to the fixture; it gives the world tests a suite name of their own.
class WorldTest : public BattleTest {};

struct ProgressCase {
    const char* name;
    // Sets at most one flag on the player, so each flag is shown to be enough by itself for a
    // fresh start.
    void (*flag)(::Data::PlayerData&);
    bool fresh;
};

TEST_F(WorldTest, AFlaggedStartBeginsAfreshAndAnyOtherResumes) {
    const ProgressCase cases[] = {
        {"no flag", [](::Data::PlayerData&) {}, false},
        {"last world completed", [](::Data::PlayerData& p) { p.IsLastWorldCompleted = true; }, true},
        {"last world restarted", [](::Data::PlayerData& p) { p.IsLastWorldWasRestarted = true; }, true},
        {"another world selected", [](::Data::PlayerData& p) { p.IsAnotherWorldSelected = true; }, true},
    };
    for (const auto& c : cases) {
        for (bool testUpgrades : {false, true}) {
            SCOPED_TRACE(engine::Str(c.name, testUpgrades ? ", test upgrades" : ""));
            CaseGame<SpawnWorldSystem, InitWorldSystem> run;
            auto& game = run.Game;
            ::Data::PlayerData& p = game.Player;
            // Every value differs from what a fresh start gives, so a reset and a resume cannot
            // look alike.
            p.WaveIdx = 2;
            p.BattleIdx = 1;
            p.ShootingLevelIdx = 2;
            p.EarnedInCurrentWorldXp = 40;
            p.EarnedInCurrentWorldCurrency = 500;
            p.Projectiles = 7;
            p.HealAmount = 2;
            game.Balance.IsTestUpgrades = testUpgrades;
            c.flag(p);
            game.Raise(SpawnWorldRequest{});
            // One run both spawns the world and initialises it, since no old battle view is in the
            // way.
            run.Group.Run();

            // The test bonus is added after the choice between fresh and resumed: a fresh start
            // ends with 0 + 1000 and a resumed one with 500 + 1000 = 1500.
            const double bonus = testUpgrades ? 1000.0 : 0.0;
            EXPECT_EQ(p.WaveIdx, c.fresh ? 0 : 2);
            EXPECT_EQ(p.ShootingLevelIdx, c.fresh ? 0 : 2);
            EXPECT_EQ(p.EarnedInCurrentWorldXp, c.fresh ? 0 : 40);
            EXPECT_EQ(p.EarnedInCurrentWorldCurrency, (c.fresh ? 0.0 : 500.0) + bonus);
            EXPECT_EQ(run.Count<AddCoinsRequest>(), c.fresh ? 1 : 0);
            // The start uses the flags up; one left set would make the next start begin afresh
            // too.
            EXPECT_FALSE(p.IsLastWorldCompleted || p.IsLastWorldWasRestarted || p.IsAnotherWorldSelected);
            // Projectiles and heals are cleared even when the rest of the progress is resumed.
            EXPECT_EQ(p.Projectiles, 0);
            EXPECT_EQ(p.HealAmount, 0);
            EXPECT_EQ(game.Trace.back(), "GameScreen.UpdateHealButtonState false 0");
        }
    }
}

// Two separate waits are checked. The world entity is created at once but gets no InitedMarker and
// no hero while a battle view exists, and a start request stays in place until a world with
// InitedMarker is there.
TEST_F(WorldTest, ASpawnedWorldWaitsForAnOldBattleViewAndAStartForTheBuiltWorld) {
    Use<SpawnWorldSystem, InitWorldSystem, StartWorldSystem>();
    const Entity oldView = World().NewEntity();
    World().Add<BattleViewProvider>(oldView);
    Raise<SpawnWorldRequest>();
    Frame();
    ASSERT_EQ(Count<WorldProvider>(), 1);
    EXPECT_EQ(Count<InitedMarker>(), 0) << "the old battle view is still there";
    EXPECT_EQ(Count<HeroTagProvider>(), 0);
    // With the old view gone one frame is enough to build the world, create the hero and raise the
    // requests for the wave and the battle.
    World().Destroy(oldView);
    Frame();
    EXPECT_EQ((Count<WorldProvider, InitedMarker>()), 1);
    EXPECT_EQ(Count<HeroTagProvider>(), 1);
    EXPECT_EQ(Count<StartWorldRequest>(), 0) << "raised at 15 and taken at 16 in the same run";
    EXPECT_EQ((Count<InitBattleWaveRequest, FromThisWorldMarker>()), 1);
    EXPECT_EQ((Count<InitBattleRequest, FromThisWorldMarker>()), 1);

    // A start that finds no built world waits for one.
    RaiseWorldRequest<StartWorldRequest>(World());
    // Taking the marker off makes the world look unbuilt, so the request must survive the frame
    // instead of being dropped.
    World().Del<InitedMarker>(First<WorldProvider>());
    Frame();
    EXPECT_EQ(Count<StartWorldRequest>(), 1);
    World().Add<InitedMarker>(First<WorldProvider>());
    Frame();
    EXPECT_EQ(Count<StartWorldRequest>(), 0);
}

TEST_F(WorldTest, TheStartMountsTheHeroRequestsTheBattleAndHoldsTheHorseSounds) {
    Use<SpawnWorldSystem, InitWorldSystem, StartWorldSystem, StartWorldSoundSystem>();
    Raise<SpawnWorldRequest>();
    Frame();
    const Entity hero = First<HeroTagProvider>();
    ASSERT_TRUE(World().IsAlive(hero));
    EXPECT_FLOAT_EQ(World().Get<Timer<DelayTimer>>(hero).Value, 1.0f);
    const auto& character = World().Get<CharacterProvider>(hero);
    EXPECT_FALSE(character.CharacterCanvas->ActiveSelf());
    const auto* skeleton = character.Animators[0].Get();
    ASSERT_NE(skeleton->Current(0), nullptr);
    EXPECT_EQ(skeleton->Current(0)->Animation, "go_horse");
    // Mounting plays once, and the single queued animation follows it.
    EXPECT_FALSE(skeleton->Current(0)->Loop);
    EXPECT_EQ(skeleton->QueuedCount(0), 1);
    const float goHorse = skeleton->AnimationDuration("go_horse");
    const Entity sound = First<StartWorldSoundRequest>();
    // The horse sounds are due half a second before the mounting animation ends: a 2 second
    // animation would give a delay of 1.5. The request is still there after the frame because
    // StartWorldSoundSystem leaves it until its timer has run out.
    EXPECT_FLOAT_EQ(World().Get<Timer<DelayTimer>>(sound).Value, goHorse - 0.5f);
    EXPECT_TRUE(World().Has<FromThisWorldMarker>(sound));
    EXPECT_EQ(Trace().back(), "GameScreen.SetShowState true");
    EXPECT_EQ(TraceCount("GameScreen.UpdateBulletText"), 1);
    EXPECT_EQ(Count<InitGameStoryRequest>(), 0);
}

TEST_F(WorldTest, TheFirstWorldOfANewPlayerOpensWithTheIntroStory) {
    // An event world index of 0 is what brings in the story; the start in the test above raises no
    // story request.
    Player().EventWorldIdx = 0;
    Use<SpawnWorldSystem, InitWorldSystem, StartWorldSystem>();
    Raise<SpawnWorldRequest>();
    Frame();
    EXPECT_EQ((Count<InitGameStoryRequest, FromThisWorldMarker>()), 1);
    EXPECT_EQ(Count<InitBattleRequest>(), 0) << "the story starts the world when it ends";
}

TEST_F(WorldTest, ATeardownTakesThePendingRequestsOfItsWorldWithIt) {
    UseGameGroups();
    EnterWorld();
    // Held by their timers (or, frozen by the pause, not yet taken) when the player leaves.
    const Entity complete = RaiseWorldRequest<BattleCompleteRequest>(World());
    World().Add<Timer<DelayTimer>>(complete, {1.0f});
    RaiseWorldRequest<HeroMoveToTheNextBattleRequest>(World());
    // Makes sure an enemy request is really pending, since otherwise finding no enemies at the end
    // would prove nothing.
    ASSERT_EQ(Count<InitEnemiesRequest>(), 1) << "the enemies wait for the battle state";
    Raise<DespawnWorldRequest>();
    const int wins = Player().WinsAmount;
    // Two seconds outlast the one second delay, so a completion request that survived the teardown
    // would have counted its win by now.
    RunFor(2.0f);
    EXPECT_EQ(Count<FromThisWorldMarker>(), 0);
    EXPECT_EQ(Count<EnemyTagProvider>(), 0) << "no enemies for a world that is gone";
    EXPECT_EQ(Player().WinsAmount, wins) << "no win counted in the menu";
    EXPECT_FALSE(World().IsAlive(Runtime().HeroEntity));
}

// The table has 6 worlds, so 0 to 5 are valid. A bad index must leave the save as it was, and the
// restart path has to keep to the same rule.
TEST_F(WorldTest, AWorldIndexOutsideTheTableSpawnsNothingAndKeepsTheSave) {
    Use<SpawnWorldSystem, InitWorldSystem>();
    engine::LogCapture log;
    Player().WorldIdx = 9;
    Raise<SpawnWorldRequest>();
    Frame();
    EXPECT_EQ(Count<FromThisWorldMarker>(), 0);
    // The request is used up even though it failed, so the error does not come back every frame.
    EXPECT_EQ(Count<SpawnWorldRequest>(), 0);
    EXPECT_EQ(Player().WorldIdx, 9);
    // LastWorldIdx is still -1, meaning no world was spawned, and the restart below runs into
    // exactly that value.
    EXPECT_EQ(Runtime().LastWorldIdx, -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "world index 9 is outside the world table (6 worlds)"));

    // A restart before any world was spawned: the saved index is not overwritten with -1.
    Player().WorldIdx = 2;
    Raise<RestartWorldRequest>();
    Frame();
    EXPECT_EQ(Player().WorldIdx, 2);
    EXPECT_EQ(Count<FromThisWorldMarker>(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "world index -1 is outside the world table"));

    // Once a world was spawned, a restart spawns it again.
    Raise<SpawnWorldRequest>();
    Frame();
    // Saved index 4 differs from the last spawned world, 2, so ending at 2 proves that a restart
    // goes by LastWorldIdx.
    Player().WorldIdx = 4;
    // This group has no system that tears a world down, so the old one is removed by hand before
    // the restart.
    for (auto e : All<CurrentWorldTag>()) World().Destroy(e);
    Raise<RestartWorldRequest>();
    Frame();
    EXPECT_EQ(Player().WorldIdx, 2);
}

struct BrokenTemplateCase {
    const char* name;
    // The id under which the world's systems look the template up, so the broken one is used
    // during the build.
    const char* id;
    const char* json;
    const char* error;
};

TEST_F(WorldTest, ATemplateLackingWhatTheWorldReadsIsNamedOnceAndSkipped) {
    const BrokenTemplateCase cases[] = {
        {"world without its points", "World_0",
         R"({"name": "World_0", "components": [{"type": "MonoEntity"}, {"type": "GameObjectMonoProvider"}]})",
         "SpawnWorldSystem: template 'World_0' has no WorldProvider"},
        {"battle view without its provider", "BattleView",
         R"({"name": "BattleView", "components": [{"type": "MonoEntity"}, {"type": "GameObjectMonoProvider"}]})",
         "InitWorldSystem: template 'BattleView' has no BattleViewProvider"},
        {"section without positions", "BattleSection_0",
         R"({"name": "BattleSection_0", "components": [{"type": "MonoEntity"}, {"type": "GameObjectMonoProvider"}]})",
         "InitWorldSystem: template 'BattleSection_0' has no BattlePositionsProvider"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CaseGame<SpawnWorldSystem, InitWorldSystem, StartWorldSystem> run;
        std::vector<std::string> errors;
        // The template is accepted here because its JSON is well formed; the lack of a provider
        // shows only when a system spawns it.
        ASSERT_TRUE(run.Game.Templates.Add(c.id, engine::Json::parse(c.json), "test", errors));
        engine::LogCapture log;
        run.Game.Raise(SpawnWorldRequest{});
        // The second run would show a retry, as a repeated error or a second hero.
        run.Group.Run();
        run.Group.Run();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
        EXPECT_EQ(run.Count<InitBattleRequest>(), 0) << "a broken world never starts";
        // At most one rather than exactly one, because the build stops at a different place in
        // each case and may or may not have reached the hero.
        EXPECT_LE(run.Count<HeroTagProvider>(), 1) << "and is not built twice";
    }
}

}  // namespace
}  // namespace battle_test
