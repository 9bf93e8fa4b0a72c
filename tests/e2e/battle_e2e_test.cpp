// The real game booted headless from content/, a world entered by a player whose first world is
// done, with a seed whose first battle holds two melee enemies and a ranged one: the first round
// plays (the target, the shots 0.3 s apart, a hit at each arrival, the turn's end and the first
// enemy's turn), a whole battle plays to the hero's win without input (walks, strikes, shots,
// deaths, experience on the world's account, loot and the ride), and a hero too weak to live
// loses the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/attack/attack_components.h"
#include "battle/damage/damage_components.h"
#include "battle/turns/turn_components.h"
#include "battle/waves/wave_components.h"
#include "core/bridge/providers.h"
#include "core/factory/shared_components.h"
#include "core/movement/transform_moving.h"
#include "core/unregistered/shared_requests.h"
#include "data/stats/stat.h"
#include "engine/core/random.h"
#include "tests/support/booted_game.h"
#include "ui/registry/game_ui.h"

namespace {

using Client::StatType;
using Client::Data::GameStateType;
using engine::ecs::Entity;
using StatsComponent = Assets::Scripts::ECS::_Features::Stats::Stats;
using Stat = Client::ECS::CurrentGame::Player::Stat;

// A seed whose first battle of the first world holds two melee enemies and a ranged one.
constexpr unsigned kBattleSeed = 13;
constexpr float kFrame = 1.0f / 60.0f;

// The frames a timer of `seconds` set in one frame takes to run out (the timer's own float steps).
int FramesFor(float seconds) {
    int n = 0;
    for (float left = seconds; left > 0.0f; left -= kFrame) ++n;
    return n;
}

class BattleE2E : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::Seed(kBattleSeed);
        game = std::make_unique<test_support::BootedGame>();
        ASSERT_TRUE(game->Ok());
        game->Player().EventWorldIdx = 1;  // the first world is done: no intro story
        game->Player().TutrorialStates[Client::TutorialStep::CollectBullets] = true;
        game->Frames(1);
        game->Raise<Client::SpawnWorldRequest>();
        // The hero rides in and holds its first turn, waiting for its delay.
        ASSERT_TRUE(Until([&] { return World().Has<Client::MyTurn>(Hero()); }, 600));
        enemies = game->All<EnemyTagProvider>();
        int melee = 0, ranged = 0;
        for (Entity e : enemies) {
            experience[e] = World().Get<Client::ExpByDeath>(e).Value;
            melee += World().Has<Client::MeleeAttackMarker>(e);
            ranged += World().Has<Client::RangeAttackMarker>(e);
        }
        ASSERT_EQ(melee, 2) << "the draws changed: choose a seed whose first battle has 2 melee and 1 ranged";
        ASSERT_EQ(ranged, 1);
        xpBefore = game->Player().EarnedInCurrentWorldXp;
    }
    // The experience the world's account gains from the enemies killed so far.
    int KillsExperience() {
        int sum = 0;
        for (Entity e : enemies)
            if (!World().IsAlive(e) || World().Has<Client::DeadState>(e)) sum += experience[e];
        return sum;
    }

    engine::ecs::World& World() { return game->World(); }
    Entity Hero() { return game->Runtime().HeroEntity; }
    Stat& StatOf(Entity e, StatType type) { return World().Get<StatsComponent>(e).Value.At(type); }
    template <class F>
    bool Until(F done, int frames) {
        for (int i = 0; i < frames; ++i) {
            game->Frames(1);
            ++frame;
            if (done()) return true;
        }
        return false;
    }
    bool Shown(Client::ScreenKind screen) {
        return game->Scene().FindObjectOfType<Client::GameUI>(true)->IsShown(screen);
    }

    std::unique_ptr<test_support::BootedGame> game;
    std::vector<Entity> enemies;
    std::map<Entity, int> experience;  // each enemy's ExpByDeath
    int xpBefore = 0;
    int frame = 0;
};

TEST_F(BattleE2E, TheFirstRoundPlays) {
    auto& world = World();
    // One bonus bullet per turn, as a card would give, and nothing left to chance: no extra
    // turn, no dodge.
    StatOf(Hero(), StatType::BonusBullet) = Stat(1);
    StatOf(Hero(), StatType::AdditionalTurnChance) = Stat(0);
    for (Entity e : enemies) StatOf(e, StatType::Evasion) = Stat(0);
    const Entity first =
        world.Filter<engine::ecs::Inc<EnemyTagProvider>, engine::ecs::Exc<Client::DeadState>>().First();
    StatOf(first, StatType::MaxHp) = Stat(1000);  // it lives through the round

    std::vector<int> shots, hits;
    std::set<Entity> bullets;
    float health = StatOf(first, StatType::MaxHp).Value;
    ASSERT_TRUE(Until(
        [&] {
            for (Entity b : game->All<BulletProvider>())
                if (bullets.insert(b).second) shots.push_back(frame);
            const float now = StatOf(first, StatType::MaxHp).Value;
            if (now < health) hits.push_back(frame);
            health = now;
            return !world.Has<Client::MyTurn>(Hero());
        },
        300));
    const int end = frame;

    EXPECT_EQ(world.Get<Client::MyTarget>(Hero()).Value, first) << "the first living enemy of the set";
    ASSERT_EQ(shots.size(), 2u) << "one bullet and one bonus bullet";
    EXPECT_EQ(shots[1] - shots[0], FramesFor(0.3f));
    ASSERT_EQ(hits.size(), 2u) << "each arrival hits the target";
    EXPECT_GT(hits[0], shots[0]);
    EXPECT_GT(hits[1], shots[1]);
    for (Entity b : bullets) EXPECT_FALSE(world.IsAlive(b));
    EXPECT_EQ(end, std::max(shots[1] + FramesFor(game->Shared().BalanceData->HeroTurnDelayTime), hits[1] + 1))
        << "the turn ends the delay after the last shot, once every bullet is gone";
    // The first enemy's turn starts in the same frame.
    EXPECT_TRUE(world.Has<Client::MyTurn>(first));
    EXPECT_TRUE(world.Has<Client::MoveRequest>(first));
    EXPECT_TRUE(world.Has<Client::AttackRequest>(first));
    for (Entity e : enemies) {
        if (e != first) {
            EXPECT_FALSE(world.Has<Client::MyTurn>(e));
        }
    }
}

TEST_F(BattleE2E, AWholeBattlePlaysToTheHerosWin) {
    auto& world = World();
    const float heroHealth = StatOf(Hero(), StatType::MaxHp).Value;
    std::map<Entity, Entity> points;
    for (Entity e : enemies) points[e] = world.Get<Client::MyCurrentPoint>(e).Value;
    std::map<Entity, int> died, gone;
    bool walked = false, struck = false, shot = false;
    ASSERT_TRUE(Until(
        [&] {
            for (Entity e : enemies) {
                if (!world.IsAlive(e)) {
                    if (!gone.count(e)) gone[e] = frame;
                    continue;
                }
                walked |= world.Has<Client::MeleeAttackMarker>(e) &&
                          world.Get<Client::MyCurrentPoint>(e).Value != points[e];
                if (world.Has<Client::DeadState>(e) && !died.count(e)) {
                    died[e] = frame;
                    EXPECT_FALSE(world.Get<CharacterProvider>(e).View->ActiveSelf()) << "the body disappears";
                }
            }
            for (Entity b : game->All<BulletProvider, Client::Owner>())
                shot |= world.Has<Client::RangeAttackMarker>(world.Get<Client::Owner>(b).Value);
            struck |= StatOf(Hero(), StatType::MaxHp).Value < heroHealth;
            return game->Player().WinsAmount == 1;
        },
        60 * 90));
    EXPECT_TRUE(walked) << "a melee enemy stepped along its row";
    EXPECT_TRUE(shot) << "the ranged enemy shot";
    EXPECT_TRUE(struck) << "the hero lost health";
    ASSERT_EQ(died.size(), enemies.size()) << "every enemy died";
    const int despawn = FramesFor(game->Shared().BalanceData->TimeToDespawnDeadBody);
    for (auto& [e, at] : died) {
        ASSERT_TRUE(gone.count(e));
        EXPECT_EQ(gone[e] - at, despawn) << "the dead body is despawned TimeToDespawnDeadBody later";
    }
    EXPECT_GT(KillsExperience(), 0);
    EXPECT_EQ(game->Player().EarnedInCurrentWorldXp, xpBefore + KillsExperience())
        << "each kill's experience";
    EXPECT_EQ(game->Runtime().CurrentGameStateType, GameStateType::InBattle);
    EXPECT_EQ(game->Player().LoosesAmount, 0);
    EXPECT_GT(game->Player().Projectiles, 0) << "the loot was collected";
}

TEST_F(BattleE2E, AHeroTooWeakToLiveLosesTheRun) {
    StatOf(Hero(), StatType::MaxHp).Value = 1;
    ASSERT_TRUE(
        Until([&] { return game->Runtime().CurrentGameStateType == GameStateType::GameOver; }, 60 * 30));
    EXPECT_TRUE(World().Has<Client::DeadState>(Hero()));
    EXPECT_EQ(game->Player().LoosesAmount, 1);
    EXPECT_TRUE(game->Player().IsLastBattleWasFailed);
    EXPECT_TRUE(Shown(Client::ScreenKind::BattleFailedScreen));
    EXPECT_EQ(game->Player().EarnedInCurrentWorldXp, xpBefore + KillsExperience())
        << "experience for dead enemies only, none for the hero";
    EXPECT_EQ(game->Player().WinsAmount, 0);
}

}  // namespace
