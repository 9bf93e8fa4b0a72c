// The real game booted headless from content/, a world entered by a player whose first world is
// done: the hero rides in, idles, shows its canvas and holds its turn; a won battle's pickups fly
// to the bullet counter one after another and the battle completes once, 1 s after the last is
// gone; the ride replaces the section and the enemies halfway, lands, and opens the next wave with
// a shooting level; the ride to the boss battle calls the story boss. The test kills the enemies as
// the damage pipeline does; the turn engine ends the fight and asks for the loot.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/damage/damage_components.h"
#include "battle/loot/loot_components.h"
#include "battle/story/story_requests.h"
#include "battle/turns/turn_components.h"
#include "battle/waves/wave_components.h"
#include "battle/world/pending_request.h"
#include "core/bridge/providers.h"
#include "core/factory/shared_components.h"
#include "core/timers/timer.h"
#include "core/unregistered/shared_requests.h"
#include "shooting/level/level_requests.h"
#include "tests/support/booted_game.h"
#include "ui/registry/game_ui.h"
#include "ui/screens/hud/game_screen.h"

namespace {

using engine::ecs::Entity;

constexpr float kFrame = 1.0f / 60.0f;

class RideAndLoot : public ::testing::Test {
protected:
    template <class F>
    float RunUntil(F condition, float seconds) {
        for (int i = 1; i <= static_cast<int>(seconds / kFrame); ++i) {
            game.Frames(1);
            if (condition()) return i * kFrame;
        }
        ADD_FAILURE() << "not within " << seconds << " s";
        return seconds;
    }
    // What the display's gun counter reads.
    std::string GunCounter() {
        auto* hud = game.Scene().FindObjectOfType<GameScreen>(true);
        return hud ? hud->bulletsInGunText->GetText() : std::string();
    }
    Entity Hero() { return game.All<HeroTagProvider>().front(); }

    test_support::BootedGame game;
};

TEST_F(RideAndLoot, ABattleIsWonItsBulletsCollectedAndTheHeroRidesOnToAShootingLevel) {
    ASSERT_TRUE(game.Ok());
    auto& world = game.World();
    game.Player().EventWorldIdx = 1;
    game.Player().TutrorialStates[Client::TutorialStep::CollectBullets] = true;
    game.Frames(1);
    game.Raise<Client::SpawnWorldRequest>();
    game.Frames(1);
    RunUntil([&] { return world.Has<Client::InitedMarker>(Hero()); }, 3.0f);
    const auto& hero = world.Get<CharacterProvider>(Hero());
    EXPECT_EQ(hero.Animators[0]->Current(0)->Animation, "idle");
    EXPECT_TRUE(hero.CharacterCanvas->ActiveSelf());
    // The turn starts after the delay: a target chosen and the first shot fired.
    RunUntil([&] { return world.Has<Client::MyTarget>(Hero()); },
             game.Shared().BalanceData->HeroTurnDelayTime + 0.1f);
    EXPECT_TRUE(world.Has<Client::MyTurn>(Hero()));

    const auto enemies = game.All<EnemyTagProvider, Client::InitedMarker>();
    ASSERT_FALSE(enemies.empty());
    for (Entity enemy : enemies) {
        world.Add<Client::DeadState>(enemy);
        world.Add(world.NewEntity(), Client::DeathEvent{enemy});
    }
    game.Frames(1);
    const int pickups = game.Count<Client::EnemyLootTag>();
    EXPECT_EQ(pickups, static_cast<int>(enemies.size())) << "one each, with no DropBulletsAmount";
    // The hero's turn ends once its bullet is gone; the turn engine finds every enemy dead and
    // asks for the loot, held back 1 s (the bullet tutorial, 3 s, is done).
    RunUntil([&] { return game.Count<Client::GetEnemyLootRequest>() == 1; }, 1.5f);
    const float collected = RunUntil([&] { return game.Player().Projectiles == pickups; }, 3.0f);
    EXPECT_GT(collected, 1.5f);
    EXPECT_LT(collected, 1.0f + 0.2f * pickups + 0.5f + 0.05f);
    EXPECT_EQ(GunCounter(), std::to_string(pickups)) << "each arrival adds its bullet to the display";
    RunUntil([&] { return game.Count<Client::EnemyLootTag>() == 0; }, 0.2f);
    EXPECT_EQ(game.Count<Client::BattleCompleteRequest>(), 1);
    EXPECT_NEAR(RunUntil([&] { return game.Player().WinsAmount == 1; }, 1.5f), 1.0f, 0.02f);

    // Wave 0 has one battle: the ride leads to the next wave.
    const Entity oldSection = game.All<BattlePositionsProvider>().front();
    EXPECT_NEAR(RunUntil([&] { return !world.IsAlive(oldSection); }, 2.0f), 1.5f, 0.02f);
    game.Frames(1);
    const auto riders = game.All<EnemyTagProvider, Client::InitedMarker>();
    const auto fresh = std::count_if(riders.begin(), riders.end(),
                                     [&](Entity e) { return !world.Has<Client::DeadState>(e); });
    EXPECT_GT(fresh, 0) << "the next battle's enemies ride in on the new section";
    EXPECT_EQ(game.Player().WaveIdx, 1);
    RunUntil([&] { return world.Has<Client::Timer<Client::EnableCanvasTimer>>(Hero()); }, 1.6f);
    EXPECT_EQ(hero.Animators[0]->Current(0)->Animation, "go_ground");
    EXPECT_NEAR(RunUntil([&] { return game.Count<Client::SpawnShootingLevelRequest>() == 1; }, 1.1f), 1.0f,
                0.02f);
    EXPECT_EQ(game.Count<Client::StartShootingLevelRequest>(), 1) << "a new wave opens with a shooting level";
    EXPECT_FALSE(world.Has<Client::AttackRequest>(Hero()));

    // The battle before the boss is won: the ride calls the story boss and a shooting level.
    for (Entity e : game.All<Client::SpawnShootingLevelRequest>()) world.Destroy(e);
    for (Entity e : game.All<Client::StartShootingLevelRequest>()) world.Destroy(e);
    game.Player().WaveIdx = game.Runtime().WavesAmount() - 1;
    game.Player().BattleIdx = game.Runtime().BattlesAmount() - 1;
    Client::RaiseWorldRequest<Client::HeroMoveToTheNextBattleRequest>(world);
    EXPECT_NEAR(RunUntil([&] { return game.Count<Client::InitRepeatGameStoryRequest>() == 1; }, 2.0f), 1.5f,
                0.05f);
    RunUntil([&] { return game.Count<Client::SpawnShootingLevelRequest>() == 1; }, 3.0f);
    EXPECT_EQ(game.Count<Client::StartShootingLevelRequest>(), 1);
}

}  // namespace
