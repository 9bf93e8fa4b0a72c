// Waves, battles and enemy placement: the placement order over additional and main points with
// surplus enemies, the sorting bands, the enemies' stats (boss defence, mutations), the index flow
// of won battles through a wave and the last wave, the removal of battle-only upgrades and the
// Fury reset at a battle start.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/turns/turn_components.h"
#include "battle/waves/enemy_systems.h"
#include "battle/waves/wave_components.h"
#include "battle/waves/wave_systems.h"
#include "battle/world/pending_request.h"
#include "core/factory/shared_components.h"
#include "core/timers/timer_system.h"
#include "data/static/static_data.h"
#include "tests/battle/battle_fixture.h"

namespace battle_test {
namespace {

using namespace Client;
using Client::Data::EnemyType;
using Client::Data::StatType;

TEST(EnemySortingOrder, BackRowBehindFrontRowInFrontBoundsInTheMiddle) {
    const std::pair<float, int> cases[] = {{2.7f, 16}, {2.51f, 16}, {2.5f, 17}, {2.25f, 17},
                                           {2.0f, 17}, {1.99f, 19}, {1.8f, 19}};
    for (auto [height, order] : cases) EXPECT_EQ(EnemySortingOrder(height), order) << height;
}

// A world entered with the game's groups; its first battle's enemies are drawn in the next frame,
// from a scripted temperature far below -0.75 (three enemies, each ranged when its draw is at
// most 0.2).
class PlacementTest : public BattleTest {
protected:
    // The temperature inputs are set before the world is entered, so they are in place when the
    // first battle's enemies are drawn. That draw must not happen before CreateEnemies has pushed
    // its script.
    void SetUp() override {
        UseGameGroups();
        Game.Static.GameTemperatureData.WinsAmount = 1.0f;
        Player().WinsAmount = 10;
        EnterWorld();
    }
    // "R" ranged, "M" melee, in list order.
    std::vector<Entity> CreateEnemies(const std::string& kinds) {
        // The order of the draws matters: the temperature takes the first and each enemy one of
        // the rest. "RMR" becomes 0.0, 0.1, 0.9, 0.1; without the leading 0.0 every kind would
        // shift by one enemy.
        std::vector<double> draws = {0.0};  // the temperature's random term
        for (char k : kinds) draws.push_back(k == 'R' ? 0.1 : 0.9);
        // Made before the enemies, the filter keeps them in the order they were created.
        auto& created = World().Filter<engine::ecs::Inc<EnemyTagProvider, InitedMarker>>();
        // The script is emptied before the push so that leftovers cannot shift the draws, and
        // again after the frame so that unused values do not reach later random calls.
        engine::Random::ClearScript();
        for (double d : draws) engine::Random::PushScript(d);
        Frame();
        engine::Random::ClearScript();
        return created.Entities();
    }
    // Follows the enemy to the point entity it stands on. In these tests the additional points
    // have negative orders and the main ones count up from 0, so the sign tells which sort was
    // taken.
    int OrderOf(Entity enemy) {
        return World().Get<EnemyPoint>(World().Get<MyCurrentPoint>(enemy).Value).Order;
    }
    // Destroys every point whose order is not listed, additional ones included, so KeepPoints({0})
    // leaves only the first main point.
    void KeepPoints(std::initializer_list<int> orders) {
        for (Entity p : All<EnemyPoint>())
            if (std::find(orders.begin(), orders.end(), World().Get<EnemyPoint>(p).Order) == orders.end())
                World().Destroy(p);
    }
};

// Two ranged enemies open two additional points, -2 and -1. They are filled in list order rather
// than by kind, so the melee second record stands on -1 and the ranged third one on main point 0.
TEST_F(PlacementTest, TheFirstRecordsTakeTheAdditionalPointsThenTheMainOnes) {
    const auto enemies = CreateEnemies("RMR");
    ASSERT_EQ(enemies.size(), 3u);
    EXPECT_EQ(OrderOf(enemies[0]), -2);
    EXPECT_EQ(OrderOf(enemies[1]), -1) << "whatever its kind";
    EXPECT_EQ(OrderOf(enemies[2]), 0);
    EXPECT_TRUE(World().Has<RangeAttackMarker>(enemies[0]));
    EXPECT_TRUE(World().Has<MeleeAttackMarker>(enemies[1]));
    EXPECT_EQ(World().Get<AnimationAttackName>(enemies[1]).Value, "attack_knife");
    EXPECT_EQ(World().Get<AnimationAttackName>(enemies[0]).Value, "attack_gun");
}

// With a single ranged enemy only -1 is used and -2 stays empty. The first record takes it
// although it is melee, and the ranged one lands on main point 0.
TEST_F(PlacementTest, OneRangedEnemyUsesOneAdditionalPoint) {
    const auto enemies = CreateEnemies("MRM");
    ASSERT_EQ(enemies.size(), 3u);
    EXPECT_EQ(OrderOf(enemies[0]), -1);
    EXPECT_EQ(OrderOf(enemies[1]), 0);
    EXPECT_EQ(OrderOf(enemies[2]), 1);
}

// The two ranged enemies would have claimed -2 and -1. With those points gone nobody is dropped or
// shifted, and the three take 0, 1 and 2.
TEST_F(PlacementTest, WithoutAdditionalPointsEveryEnemyGoesToTheMainPoints) {
    for (Entity p : All<AdditionalEnemyPointMarker>()) World().Destroy(p);
    const auto enemies = CreateEnemies("RRM");
    ASSERT_EQ(enemies.size(), 3u);
    EXPECT_EQ(OrderOf(enemies[0]), 0);
    EXPECT_EQ(OrderOf(enemies[1]), 1);
    EXPECT_EQ(OrderOf(enemies[2]), 2);
}

// Three enemies are drawn for one point. The health total must equal the single enemy's own, since
// counting the two that were never placed would leave health that no hit could remove.
TEST_F(PlacementTest, SurplusEnemiesAreNotCreated) {
    KeepPoints({0});
    const auto enemies = CreateEnemies("MMM");
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(OrderOf(enemies[0]), 0);
    EXPECT_FLOAT_EQ(Runtime().AllEnemiesBattleHp,
                    World().Get<StatsComponent>(enemies[0]).Value.At(StatType::MaxHp).Value);
}

TEST_F(PlacementTest, EnemiesCarryTheirLevelStatsExperienceAndBusyPoints) {
    const auto enemies = CreateEnemies("MRM");
    ASSERT_EQ(enemies.size(), 3u);
    float sum = 0.0f;
    for (Entity enemy : enemies) {
        const auto& stats = World().Get<StatsComponent>(enemy).Value;
        // Added up from the enemies themselves, to be compared with both runtime totals at the
        // end.
        sum += stats.At(StatType::MaxHp).Value;
        EXPECT_TRUE(World().Has<IsBusyMarker>(World().Get<MyCurrentPoint>(enemy).Value));
        EXPECT_EQ(World().Get<MyTarget>(enemy).Value, First<HeroTagProvider>());
        EXPECT_EQ(World().Get<EntityLevel>(enemy).Value, Player().WorldIdx);
    }
    // The record keeps the values levelled for the last enemy made from it.
    const auto& melee = *Game.Static.Enemies.At(EnemyType::Melee);
    // In "MRM" the last enemy is melee, so it is the one whose levelled values the melee record
    // still holds.
    const auto& stats = World().Get<StatsComponent>(enemies[2]).Value;
    EXPECT_FLOAT_EQ(stats.At(StatType::MaxHp).Value, melee.AutoLevelingHp);
    EXPECT_FLOAT_EQ(stats.At(StatType::Attack).Value, melee.AutoLevelingAttack);
    // Evasion is not levelled: it comes straight from the record's own stats.
    EXPECT_FLOAT_EQ(stats.At(StatType::Evasion).Value, melee.Stats.At(StatType::Evasion).Value);
    // The cast drops the fraction, so a product of 12.5 would give 12 experience.
    EXPECT_EQ(World().Get<ExpByDeath>(enemies[2]).Value,
              static_cast<int>(melee.Experience * Game.Balance.ExpByEnemyMultiplier));
    EXPECT_FLOAT_EQ(Runtime().CurrentBattleEnemiesHp, sum);
    EXPECT_FLOAT_EQ(Runtime().AllEnemiesBattleHp, sum);
}

TEST_F(PlacementTest, TheBossHoldsHalfDefenceAndItsMutations) {
    // Indices count from zero, so amount minus one is the last wave and its last battle, where the
    // boss stands alone. WaveIdx is set first because the battle amount is asked for afterwards.
    // Both changes come after SetUp but still before the frame that draws the enemies.
    Player().WaveIdx = Runtime().WavesAmount() - 1;
    Player().BattleIdx = Runtime().BattlesAmount() - 1;
    const auto enemies = CreateEnemies("");
    ASSERT_EQ(enemies.size(), 1u);
    const auto& boss = *Game.Static.Enemies.At(EnemyType::BossMelee);
    const auto& stats = World().Get<StatsComponent>(enemies[0]).Value;
    const Stat& defence = stats.At(StatType::Defence);
    // Only Value is set to a half; BaseValue and MaxValue keep the record's figures.
    EXPECT_FLOAT_EQ(defence.Value, 0.5f);
    EXPECT_FLOAT_EQ(defence.BaseValue, boss.Stats.At(StatType::Defence).Value) << "the current value only";
    EXPECT_FLOAT_EQ(defence.MaxValue, boss.Stats.At(StatType::Defence).Value);
    ASSERT_EQ(boss.Mutations.size(), 1u);
    const Stat& rage = stats.At(StatType::Rage);
    // The boss's one mutation arrives as a modifier on Rage, and its amount is added to the
    // record's value.
    EXPECT_EQ(rage.Modifiers().size(), 1u);
    EXPECT_FLOAT_EQ(rage.Value, boss.Stats.At(StatType::Rage).Value + boss.Mutations[0].StatModifier.Value);
    EXPECT_TRUE(World().Has<MeleeAttackMarker>(enemies[0]));
}

// A won battle in each place of a world of four waves (1, 2, 2 and 3 battles).
struct FlowCase {
    const char* name;
    // Both count from zero: wave 3, battle 2 is the third battle of the fourth wave.
    int wave, battle;
    bool waveEvent, ride, nextWave;
};

TEST(BattleFlow, AWonBattleLeadsToTheNextBattleTheNextWaveOrTheWorldsEnd) {
    const FlowCase cases[] = {
        {"single battle of wave 0", 0, 0, true, true, true},
        {"first of two battles", 1, 0, false, true, false},
        {"last of two battles", 1, 1, true, true, true},
        {"boss battle of the last wave", 3, 2, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, so that wins, trace and LastBattleWaveIdx start over.
        CaseGame<InitBattleWaveSystem, BattleCompleteSystem, BattleWaveCompleteSystem> run;
        auto& game = run.Game;
        game.Player.WaveIdx = c.wave;
        game.Player.BattleIdx = c.battle;
        RaiseWorldRequest<BattleCompleteRequest>(game.World);
        run.Group.Run();
        // The index moves on even past the wave's last battle; it returns to 0 only when the next
        // wave is initialised.
        EXPECT_EQ(game.Player.BattleIdx, c.battle + 1);
        EXPECT_EQ(game.Player.WinsAmount, 1);
        // The hero rides on after each of these wins except the boss's. The first of two battles
        // gives a ride without a new wave.
        EXPECT_EQ(run.Count<HeroMoveToTheNextBattleRequest>(), c.ride ? 1 : 0);
        EXPECT_EQ(run.Count<BattleWaveCompleteEvent>(), 0) << "one-run";
        // InitBattleWaveSystem stands before the systems that lead to this request, so the request
        // outlives the run that raised it and is taken in the next one.
        EXPECT_EQ(run.Count<InitBattleWaveRequest>(), c.nextWave ? 1 : 0);
        EXPECT_EQ(run.Count<BattleCompleteRequest>(), 0);
        EXPECT_EQ(game.Trace.back(), "GameScreen.HideGun");
        run.Group.Run();  // the next wave starts without touching the wave display
        // After the last battle of wave 1 the second run gives wave 2, battle 0 and a last wave of
        // 1. After the boss nothing follows: wave 3 stays, the battle index stays at 3, one past
        // the last battle, and the last wave is still -1.
        EXPECT_EQ(game.Player.WaveIdx, c.nextWave ? c.wave + 1 : c.wave);
        EXPECT_EQ(game.Player.BattleIdx, c.nextWave ? 0 : c.battle + 1);
        EXPECT_EQ(game.Runtime().LastBattleWaveIdx, c.nextWave ? c.wave : -1);
        EXPECT_EQ(game.Trace.back(), "GameScreen.HideGun");
    }
}

// Both requests are raised before one frame. The wave is initialised first and sets the battle
// index from 2 back to 0, so the battle that starts in the same frame is the wave's first.
TEST_F(BattleTest, AWaveStartedAtAWorldStartResetsTheBattleAndShowsTheWave) {
    Use<InitBattleWaveSystem, InitBattleSystem>();
    Player().WaveIdx = 3;  // the last of four waves: three battles, no ride segment after the boss
    Player().BattleIdx = 2;
    Runtime().IsEnemyDiedPreviously = true;
    const int frame = Runtime().GameTemperatureFrameNum;
    RaiseWorldRequest<InitBattleWaveRequest>(World());
    RaiseWorldRequest<InitBattleRequest>(World());
    Frame();
    EXPECT_EQ(Player().BattleIdx, 0);
    EXPECT_EQ(Runtime().LastBattleIdx, 0);
    // One battle start moves the temperature frame on by exactly one.
    EXPECT_EQ(Runtime().GameTemperatureFrameNum, frame + 1);
    // The progress bar gets the zero-based index 3, while the text counts from one: wave 4 of 4.
    EXPECT_EQ(Trace(), (std::vector<std::string>{"GameScreen.InitProgressBarForWave 3",
                                                 "GameScreen.UpdateWaveText 4 4"}));
    EXPECT_FALSE(Runtime().IsEnemyDiedPreviously) << "no battle opens with a Fury round left over";
    // No system in this group takes the enemy request, so it can still be counted, tied to the
    // current world.
    EXPECT_EQ((Count<InitEnemiesRequest, FromThisWorldMarker>()), 1);
    EXPECT_EQ(Count<InitBattleRequest>(), 0);
    EXPECT_EQ(Count<InitBattleWaveRequest>(), 0);
}

TEST_F(BattleTest, AWonBattleTakesEachBattleOnlyUpgradeAwayOnceWithoutHealing) {
    Use<BattleCompleteSystem>();
    const StatModifier bonusHp{20.0f, Client::Data::StatModifierType::Flat, 0};
    const StatModifier bonusAttack{5.0f, Client::Data::StatModifierType::Flat, 0};
    const Entity hero = World().NewEntity();
    auto& stats = World().Add<StatsComponent>(hero).Value;
    stats.Set(StatType::MaxHp, Stat(100.0f));
    stats.Set(StatType::Attack, Stat(10.0f));
    // The bonuses bring health to 100 + 20 = 120 and attack to 10 + 5 + 5 = 20.
    stats.At(StatType::MaxHp).AddModifier(bonusHp);
    stats.At(StatType::Attack).AddModifier(bonusAttack);  // a permanent one, equal to the battle's
    stats.At(StatType::Attack).AddModifier(bonusAttack);
    Runtime().HeroEntity = hero;
    // The battle's upgrades are known only by stat and modifier. Two equal attack modifiers cannot
    // be told apart, so the removal has to take one match and not every match.
    Player().BattleUpgrades.Set(StatType::MaxHp, bonusHp);
    Player().BattleUpgrades.Set(StatType::Attack, bonusAttack);

    struct Case {
        float healthBefore, healthAfter;
    };
    // Hurt to 110 of 120: the bonus goes and health is lowered to the new 100. Hurt to 60: stays.
    for (Case c : {Case{110.0f, 100.0f}, Case{60.0f, 60.0f}}) {
        SCOPED_TRACE(c.healthBefore);
        // The Value of MaxHp serves as the current health, so writing it stands for taking damage.
        stats.At(StatType::MaxHp).Value = c.healthBefore;
        RaiseWorldRequest<BattleCompleteRequest>(World());
        Frame();
        EXPECT_FLOAT_EQ(stats.At(StatType::MaxHp).Value, c.healthAfter);
        // The first pass takes attack from 20 to 15. In the second pass the upgrade list is
        // already empty, so a further win must leave 15 and not go down to 10.
        EXPECT_FLOAT_EQ(stats.At(StatType::Attack).Value, 15.0f) << "one of the two equal modifiers is left";
        EXPECT_TRUE(Player().BattleUpgrades.Empty());
    }
}

TEST_F(BattleTest, ABattleCompleteWaitsForItsDelay) {
    Use<TimerSystem<DelayTimer>, BattleCompleteSystem>();
    const Entity request = RaiseWorldRequest<BattleCompleteRequest>(World());
    // The timer sits on the request's own entity and holds back that request alone.
    World().Add<Timer<DelayTimer>>(request, {1.0f});
    // Stops 0.05 short of the delay; the next 0.1 brings the total to 1.05 and lets the win count.
    RunFor(0.95f);
    EXPECT_EQ(Player().WinsAmount, 0);
    RunFor(0.1f);
    EXPECT_EQ(Player().WinsAmount, 1);
}

}  // namespace
}  // namespace battle_test
