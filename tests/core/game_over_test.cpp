// The hero's death ends the run; an enemy's death does not.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/damage/damage_components.h"
#include "core/bridge/providers.h"
#include "core/game/game_systems.h"
#include "core/state/game_state.h"
#include "engine/services/analytics.h"
#include "entry_test_fixture.h"

namespace {

using Client::Data::GameStateType;

// Brings the game to InBattle through a real request before each test and adds two entities that
// carry nothing but their tags, so the tag alone decides whose death counts.
class GameOverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Analytics reports are filed under this number, which the tests look up with
        // ReportsFor(3).
        game.Player.WorldIdx = 3;
        groups = game.BuildGroups();
        groups.Update->Run();  // Init
        // Handled in the next Update run, which also records Init as the previous state.
        game.Raise(SetGameStateRequest{GameStateType::InBattle});
        groups.Update->Run();
        hero = game.World.NewEntity();
        game.World.Add<HeroTagProvider>(hero);
        enemy = game.World.NewEntity();
        game.World.Add<EnemyTagProvider>(enemy);
        // Drops what start-up and entering the battle wrote. The camera calls are not cleared, so
        // one remains from the InBattle request.
        game.Trace.clear();
    }
    int LoosePlays() { return game.AudioBackend.PlayCount(game.AudioService->FindSource("loose").Id()); }

    // Declared before game, so it is recording before the game is built and is destroyed after it.
    engine::services::ScopedAnalyticsRecorder analytics;
    entry_test::GameFixture game;
    Client::SystemGroups groups;
    engine::ecs::Entity hero, enemy;
};

// Both deaths arrive in the same run with the enemy's first, and the counters still end at one.
TEST_F(GameOverTest, HeroDeathEndsTheRunWithoutARequest) {
    game.Raise(Client::DeathEvent{enemy});
    game.Raise(Client::DeathEvent{hero});
    groups.Update->Run();

    EXPECT_EQ(game.Runtime().CurrentGameStateType, GameStateType::GameOver);
    // Written directly: the previous state is still the one before the last request.
    EXPECT_EQ(game.Runtime().PreviousGameStateType, GameStateType::Init);
    EXPECT_EQ(game.Camera.Calls.size(), 1u) << "only the battle camera of the InBattle request";
    EXPECT_EQ(game.Player.LoosesAmount, 1);
    EXPECT_TRUE(game.Player.IsLastBattleWasFailed);
    EXPECT_EQ(game.Trace, std::vector<std::string>{"BattleFailedScreen.SetShowState true"});
    EXPECT_EQ(LoosePlays(), 1);
    EXPECT_EQ(analytics.ReportsFor(3),
              std::vector<engine::services::LevelReport>{engine::services::LevelReport::Failed});
    // No report was filed under another level either.
    EXPECT_EQ(analytics.Reports().size(), 1u);
    // The failure event stays; the death events went with the run.
    EXPECT_EQ(game.World.CountOf<GameFailedEvent>(), 1);
    EXPECT_EQ(game.World.CountOf<Client::DeathEvent>(), 0);
    groups.Update->Run();
    // A second run neither removes the event nor handles the same defeat again.
    EXPECT_EQ(game.World.CountOf<GameFailedEvent>(), 1);

    // Leaving through the failed screen makes GameOver the previous state.
    game.Raise(SetGameStateRequest{GameStateType::MainMenu});
    groups.Update->Run();
    // A request stores the current state as the previous one, which the direct write on death did
    // not do.
    EXPECT_EQ(game.Runtime().PreviousGameStateType, GameStateType::GameOver);
}

// The enemy's death gets a run of its own, so its lack of effect shows before the hero dies. Hero
// deaths are not merged: two events in one run give two losses, two sounds, two reports and two
// failure events.
TEST_F(GameOverTest, EveryHeroDeathEventOfARunCountsAndEnemyDeathsDoNot) {
    game.Raise(Client::DeathEvent{enemy});
    groups.Update->Run();
    EXPECT_EQ(game.Runtime().CurrentGameStateType, GameStateType::InBattle);
    EXPECT_EQ(game.Player.LoosesAmount, 0);
    EXPECT_TRUE(game.Trace.empty());

    game.Raise(Client::DeathEvent{hero});
    game.Raise(Client::DeathEvent{hero});
    groups.Update->Run();
    EXPECT_EQ(game.Player.LoosesAmount, 2);
    EXPECT_EQ(LoosePlays(), 2);
    EXPECT_EQ(analytics.ReportsFor(3).size(), 2u);
    EXPECT_EQ(game.World.CountOf<GameFailedEvent>(), 2);
}

// An event can outlive the entity it names, and a dead entity must not be taken for the hero.
TEST_F(GameOverTest, ADeathEventOfAGoneEntityIsIgnored) {
    game.World.Destroy(hero);
    game.Raise(Client::DeathEvent{hero});
    groups.Update->Run();
    EXPECT_EQ(game.Runtime().CurrentGameStateType, GameStateType::InBattle);
    EXPECT_EQ(game.Player.LoosesAmount, 0);
}

}  // namespace
