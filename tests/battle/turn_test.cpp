// The turn engine: a round's frame order (hero first after its delay, then each living enemy in
// the set's order, then a new round), extra turns, Fury, stuns passing a turn on, the end of the
// fight with and without the bullet tutorial, the empty battle, and the pause that holds a turn.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/loot/loot_components.h"
#include "core/tutorial/tutorial_requests.h"
#include "engine/core/random.h"
#include "fight_fixture.h"

namespace battle_test {
namespace {

using Client::AttackRequest;
using Client::ChooseNextEnemyRequest;
using Client::DeadState;
using Client::IsEndTurnMarker;
using Client::MoveRequest;
using Client::MyTarget;
using Client::MyTurn;
using Client::NextRoundWithSameTargetRequest;
using Client::StatType;
using Client::StunEffect;
using Client::Timer;
using Client::TryToEndTurn;
using Client::ECS::CurrentGame::Mining::DelayTimer;

class TurnTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        instantEnemies = true;
        hero = SpawnHero();
        first = SpawnEnemy({1, 0, 0});
        second = SpawnEnemy({2.5f, 0, 0});
        names = {{hero, "hero"}, {first, "first"}, {second, "second"}};
        // Every hit lands and is taken off, as the damage pipeline would take it.
        afterBulletHits = [this] {
            for (Entity e : game.World.Filter<engine::ecs::Inc<Client::HitRequest>>()) {
                Note("hit " + names[e]);
                game.World.Del<Client::HitRequest>(e);
            }
        };
        endOfRun = [this] { Journal(); };
    }

    // What changed in this run: turns taken and given back, bullets fired.
    void Journal() {
        for (auto& [e, name] : names) {
            const bool holds = game.World.Has<MyTurn>(e);
            if (holds && !holding[e]) Note("turn " + name);
            if (!holds && holding[e]) Note("end " + name);
            holding[e] = holds;
        }
        for (Entity b : game.World.Filter<engine::ecs::Inc<BulletProvider>>())
            if (bullets.insert(b).second) Note("shot");
    }
    void Note(const std::string& what) { journal.emplace_back(frame, what); }

    // The hero's turn from its round start to its first shot, which the test reads off the
    // journal: the frame of the shot.
    int FrameOf(const std::string& what, int from = 0) {
        for (auto& [at, line] : journal)
            if (at >= from && line == what) return at;
        return -1;
    }
    // Frames a bullet takes from its shot to its arrival at a point.
    int FlightFrames(Vector3 from, Vector3 to) {
        return static_cast<int>(
            std::ceil(Client::Characters::PlaneDistance(from, to) / game.Balance.BulletSpeed));
    }
    // Runs a round up to the hero's turn end (its first shot done).
    void PlayHeroShot() {
        StartRound();
        ASSERT_TRUE(RunUntil([&] { return FrameOf("shot") >= 0; }));
    }

    Entity hero, first, second;
    std::map<Entity, std::string> names;
    std::map<Entity, bool> holding;
    std::set<Entity> bullets;
    std::vector<std::pair<int, std::string>> journal;
};

TEST_F(TurnTest, ARoundPlaysTheHeroThenEachEnemyInTheSetsOrderThenANewRound) {
    const Vector3 shootPoint = game.World.Get<CharacterProvider>(hero).ShootPoint->Position();
    StartRound();
    Frames(1);
    const int round = frame;
    EXPECT_TRUE(Has<Timer<DelayTimer>>(hero));
    EXPECT_FALSE(Has<NextRoundWithSameTargetRequest>(hero)) << "no target yet";

    const int shot = round + FramesFor(game.Balance.HeroTurnDelayTime);
    const int arrival = shot + FlightFrames(shootPoint, PositionOf(first) + Vector3{0, 0.8f, 0});
    const int end = shot + FramesFor(game.Balance.HeroTurnDelayTime);
    ASSERT_LT(arrival, end) << "the fixture's bullet lands before the turn's delay is over";
    ASSERT_TRUE(RunUntil([&] { return FrameOf("turn hero", end) >= 0; }, 200));

    const std::vector<std::pair<int, std::string>> expected = {
        {round, "turn hero"},     {shot, "shot"},         {arrival, "hit first"},
        {end, "end hero"},        {end, "turn first"},    {end + 1, "end first"},
        {end + 1, "turn second"}, {end + 2, "turn hero"}, {end + 2, "end second"}};
    EXPECT_EQ(journal, expected);
    // The new round: every enemy's mark cleared, the hero's delay again, and its living target kept.
    EXPECT_FALSE(Has<IsEndTurnMarker>(first));
    EXPECT_FALSE(Has<IsEndTurnMarker>(second));
    EXPECT_TRUE(Has<Timer<DelayTimer>>(hero));
    EXPECT_TRUE(Has<NextRoundWithSameTargetRequest>(hero));
    EXPECT_EQ(game.World.Get<MyTarget>(hero).Value, first);
    EXPECT_EQ(Count<ChooseNextEnemyRequest>(), 0);
    EXPECT_EQ(Count<Client::StartNextRoundRequest>(), 0);
}

TEST_F(TurnTest, APickedEnemyGetsItsTurnEffectsStepAndAttackAndActsInTheNextFrame) {
    std::map<Entity, int> checked;
    endOfRun = [&] {
        Journal();
        for (Entity e : game.World.Filter<engine::ecs::Inc<Client::CheckEffectsEvent>>()) checked[e] = frame;
    };
    PlayHeroShot();
    ASSERT_TRUE(RunUntil([&] { return Has<MyTurn>(first); }));
    EXPECT_TRUE(Has<MoveRequest>(first));
    EXPECT_TRUE(Has<AttackRequest>(first));
    EXPECT_EQ(checked[first], frame) << "its effects are checked when its turn starts";
    EXPECT_FALSE(Has<MyTurn>(second));
    Frames(1);
    EXPECT_TRUE(Has<IsEndTurnMarker>(first));
    EXPECT_TRUE(Has<MyTurn>(second));
    EXPECT_EQ(checked[second], frame);
}

struct ExtraTurnCase {
    const char* Name;
    float Draw;           // the hero's extra-turn roll; its chance is 0.5
    bool KillTarget;      // the target dies before the turn ends
    bool KillEveryEnemy;  // and the other enemy too
    bool ExtraTurn;
};

class HeroExtraTurnTest : public TurnTest, public ::testing::WithParamInterface<ExtraTurnCase> {};

TEST_P(HeroExtraTurnTest, FollowsTheRollAndTheTarget) {
    const ExtraTurnCase& c = GetParam();
    SetStat(hero, StatType::AdditionalTurnChance, 0.5f);
    PlayHeroShot();
    if (c.KillTarget) game.World.Add<DeadState>(first);
    if (c.KillEveryEnemy) game.World.Add<DeadState>(second);
    engine::ScriptedRandom draws({c.Draw});
    ASSERT_TRUE(RunUntil([&] { return !Has<MyTurn>(hero) || engine::Random::ScriptLeft() == 0; }));
    ASSERT_EQ(engine::Random::ScriptLeft(), 0u);
    const int ended = frame;
    const std::vector<std::string> doubleAttack = {"DOUBLE ATTACK!"};

    if (!c.ExtraTurn) {
        EXPECT_TRUE(Has<MyTurn>(first)) << "the enemies' phase";
        EXPECT_TRUE(TextsOnly().empty());
        return;
    }
    EXPECT_EQ(TextsOnly(), doubleAttack);
    const Shown text = Texts().front();
    EXPECT_EQ(text.Colour.r + text.Colour.g + text.Colour.b, 3.0f) << "white, fading";
    EXPECT_EQ(
        game.World.Get<GameObjectProvider>(game.World.Filter<engine::ecs::Inc<WorldUiTextProvider>>().First())
            .Value->GetTransform()
            .Parent(),
        &background->GetTransform());
    EXPECT_FALSE(Has<MyTurn>(first));
    if (c.KillEveryEnemy) {
        // No enemy left: the fight ends in the same frame.
        EXPECT_EQ(Count<Client::GetEnemyLootRequest>(), 1);
        EXPECT_FALSE(Has<MyTurn>(hero));
        return;
    }
    // The next turn starts in the next frame, with no delay, at the same target or a new one.
    Frames(1);
    EXPECT_EQ(frame, ended + 1);
    EXPECT_TRUE(Has<MyTurn>(hero));
    EXPECT_TRUE(Has<AttackRequest>(hero) || Has<TryToEndTurn>(hero));
    EXPECT_EQ(game.World.Get<MyTarget>(hero).Value, c.KillTarget ? second : first);
    EXPECT_EQ(bullets.size(), 2u) << "the second shot leaves at once";
}

INSTANTIATE_TEST_SUITE_P(Cases, HeroExtraTurnTest,
                         ::testing::Values(ExtraTurnCase{"TargetAlive", 0.2f, false, false, true},
                                           ExtraTurnCase{"DrawEqualToTheChanceGivesNone", 0.5f, false, false,
                                                         false},
                                           ExtraTurnCase{"TargetDeadNewTarget", 0.2f, true, false, true},
                                           ExtraTurnCase{"NoEnemyLeftEndsTheFight", 0.2f, true, true, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TurnTest, AnEnemysExtraTurnStartsLikeAPickButChecksNoEffects) {
    SetStat(first, StatType::AdditionalTurnChance, 0.5f);
    std::vector<int> checks;
    endOfRun = [&] {
        Journal();
        if (Has<Client::CheckEffectsEvent>(first)) checks.push_back(frame);
    };
    PlayHeroShot();
    ASSERT_TRUE(RunUntil([&] { return Has<MyTurn>(first); }));
    engine::ScriptedRandom draws({0.2});  // the first enemy's roll
    Frames(1);
    SetStat(first, StatType::AdditionalTurnChance, 0.0f);
    EXPECT_TRUE(Has<MyTurn>(first));
    EXPECT_TRUE(Has<MoveRequest>(first));
    EXPECT_TRUE(Has<AttackRequest>(first));
    EXPECT_FALSE(Has<IsEndTurnMarker>(first));
    EXPECT_FALSE(Has<MyTurn>(second));
    EXPECT_EQ(checks.size(), 1u) << "only the pick checked the effects";
    ASSERT_EQ(TextsOnly(), std::vector<std::string>{"DOUBLE ATTACK!"});
    EXPECT_NEAR(Texts().front().Position.x, PositionOf(first).x, 1e-4f);
    Frames(1);
    EXPECT_TRUE(Has<MyTurn>(second));
}

struct FuryCase {
    const char* Name;
    bool AnotherEnemyLives;
};

class FuryTest : public TurnTest, public ::testing::WithParamInterface<FuryCase> {};

TEST_P(FuryTest, AKillDuringTheHerosTurnSkipsTheEnemiesUnlessItWasTheLast) {
    game.Player.UpgradesLevel[Client::UpgradeType::Fury] = 1;
    if (!GetParam().AnotherEnemyLives) game.World.Add<DeadState>(second);
    PlayHeroShot();
    game.World.Add<DeadState>(first);
    game.Runtime().IsEnemyDiedPreviously = true;  // as the kill of a Fury owner sets it
    ASSERT_TRUE(RunUntil(
        [&] { return !game.Runtime().IsEnemyDiedPreviously || Count<Client::GetEnemyLootRequest>() > 0; }));
    if (!GetParam().AnotherEnemyLives) {
        EXPECT_EQ(Count<Client::GetEnemyLootRequest>(), 1) << "the fight is over";
        EXPECT_TRUE(game.Runtime().IsEnemyDiedPreviously) << "left set";
        EXPECT_TRUE(TextsOnly().empty());
        return;
    }
    // A new round at once, in the frame of the hero's turn end: the enemies lose their phase.
    EXPECT_TRUE(Has<MyTurn>(hero));
    EXPECT_TRUE(Has<Timer<DelayTimer>>(hero));
    EXPECT_FALSE(Has<MyTurn>(second));
    EXPECT_FALSE(game.Runtime().IsEnemyDiedPreviously);
    ASSERT_EQ(TextsOnly(), std::vector<std::string>{"Fury Attack!"});
    EXPECT_NEAR(Texts().front().Position.y, PositionOf(hero).y + 1.5f, 0.31f) << "above the hero, rising";
    // The next hero turn chooses the living enemy.
    ASSERT_TRUE(RunUntil([&] { return Has<AttackRequest>(hero) || Has<TryToEndTurn>(hero); }));
    EXPECT_EQ(game.World.Get<MyTarget>(hero).Value, second);
}

INSTANTIATE_TEST_SUITE_P(Cases, FuryTest,
                         ::testing::Values(FuryCase{"AnotherEnemyLives", true}, FuryCase{"LastKill", false}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TurnTest, AStunnedEnemyLosesThisRoundsTurnAndActsInTheNext) {
    std::vector<int> firstChecks;
    endOfRun = [&] {
        Journal();
        if (Has<Client::CheckEffectsEvent>(first)) firstChecks.push_back(frame);
    };
    PlayHeroShot();
    game.World.Add<StunEffect>(first);
    ASSERT_TRUE(RunUntil([&] { return !Has<MyTurn>(hero); }));
    // Passed over in the pick: its effects still checked, marked done, the next enemy started.
    EXPECT_EQ(firstChecks, std::vector<int>{frame});
    EXPECT_FALSE(Has<StunEffect>(first));
    EXPECT_FALSE(Has<MyTurn>(first));
    EXPECT_FALSE(Has<AttackRequest>(first));
    EXPECT_FALSE(Has<TryToEndTurn>(first)) << "nothing left that could end a later turn";
    EXPECT_TRUE(Has<IsEndTurnMarker>(first));
    EXPECT_TRUE(Has<MyTurn>(second));
    // The later pick of this phase does not start it: a new round follows.
    Frames(1);
    EXPECT_FALSE(Has<MyTurn>(first));
    EXPECT_TRUE(Has<MyTurn>(hero));
    // In the next round it acts.
    ASSERT_TRUE(RunUntil([&] { return Has<MyTurn>(first); }));
    EXPECT_TRUE(Has<AttackRequest>(first));
    EXPECT_TRUE(Has<MoveRequest>(first));
}

struct HeroStunCase {
    const char* Name;
    bool KeepsTarget;  // stunned at a turn that keeps its target, or at one that chooses
};

class HeroStunTest : public TurnTest, public ::testing::WithParamInterface<HeroStunCase> {};

TEST_P(HeroStunTest, TheTurnPassesToTheEnemiesAndTheRoundGoesOn) {
    if (GetParam().KeepsTarget) {
        PlayHeroShot();
        ASSERT_TRUE(RunUntil([&] { return Has<NextRoundWithSameTargetRequest>(hero); }));
    } else {
        StartRound();
        Frames(1);
    }
    game.World.Add<StunEffect>(hero);
    game.World.Add<Client::PoisonEffect>(hero, {5});
    const std::size_t shots = bullets.size();
    std::vector<int> heroChecks;
    endOfRun = [&] {
        Journal();
        if (Has<Client::CheckEffectsEvent>(hero)) heroChecks.push_back(frame);
    };
    ASSERT_TRUE(RunUntil([&] { return !Has<StunEffect>(hero); }));
    EXPECT_EQ(heroChecks, std::vector<int>{frame}) << "its effects are checked";
    EXPECT_FLOAT_EQ(StatOf(hero, StatType::MaxHp).Value, 95) << "its poison ticks";
    EXPECT_FALSE(Has<MyTurn>(hero));
    EXPECT_FALSE(Has<AttackRequest>(hero));
    EXPECT_FALSE(Has<NextRoundWithSameTargetRequest>(hero));
    EXPECT_EQ(bullets.size(), shots) << "no shot";
    EXPECT_TRUE(Has<MyTurn>(first)) << "the enemies' phase follows in the same frame";
    EXPECT_EQ(Has<MyTarget>(hero), GetParam().KeepsTarget);
    // No hang: the enemies act and the hero's next turn shoots.
    ASSERT_TRUE(RunUntil([&] { return bullets.size() > shots; }, 200));
    EXPECT_EQ(game.World.Get<MyTarget>(hero).Value, first);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeroStunTest,
                         ::testing::Values(HeroStunCase{"ChoosingATarget", false},
                                           HeroStunCase{"KeepingItsTarget", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct FightEndCase {
    const char* Name;
    bool TutorialDone;
    int Pointers;
    float LootDelay;
};

class FightEndTest : public TurnTest, public ::testing::WithParamInterface<FightEndCase> {};

TEST_P(FightEndTest, ShowsTheGunAsksForTheLootAndRidesOn) {
    const FightEndCase& c = GetParam();
    game.Player.TutrorialStates[Client::TutorialStep::CollectBullets] = c.TutorialDone;
    const Entity pickups[] = {
        game.Factory->Spawn("FightPickup", {1, -1, 0}, engine::Quaternion::Identity()),
        game.Factory->Spawn("FightPickup", {2.5f, -1, 0}, engine::Quaternion::Identity())};
    PlayHeroShot();
    game.World.Add<DeadState>(first);
    game.World.Add<DeadState>(second);
    game.Trace.clear();
    ASSERT_TRUE(RunUntil([&] { return !Has<MyTurn>(hero); }));

    EXPECT_EQ(game.Trace, std::vector<std::string>{"GameScreen.ShowGun"});
    auto& world = game.World;
    ASSERT_EQ(Count<Client::GetEnemyLootRequest>(), 1);
    const Entity loot = world.Filter<engine::ecs::Inc<Client::GetEnemyLootRequest>>().First();
    EXPECT_FLOAT_EQ(world.Get<Timer<DelayTimer>>(loot).Value, c.LootDelay);
    EXPECT_TRUE(Has<Client::ECS::CurrentGame::Level::FromThisWorldMarker>(loot))
        << "a teardown takes it away";
    EXPECT_EQ(Count<Client::StartTutorialRequest>(), c.TutorialDone ? 0 : 1);
    EXPECT_FALSE(world.Get<CharacterProvider>(hero).CharacterCanvas->ActiveSelf());
    EXPECT_EQ(Playing(hero), "go_horse");
    EXPECT_FALSE(Skeleton(hero, 0)->Current(0)->Loop);

    std::vector<Entity> pointers;
    for (Entity e : world.Filter<engine::ecs::Inc<DespawnAtTimerRequest, GameObjectProvider>>())
        if (ObjectOf(e)->Name() == "Pointer") pointers.push_back(e);
    ASSERT_EQ(static_cast<int>(pointers.size()), c.Pointers);
    for (int i = 0; i < c.Pointers; ++i) {
        EXPECT_EQ(ObjectOf(pointers[i])->Parent(), ObjectOf(pickups[i]));
        EXPECT_EQ(ObjectOf(pointers[i])->GetTransform().Position(), PositionOf(pickups[i]));
        EXPECT_FLOAT_EQ(world.Get<Timer<Client::DespawnTimer>>(pointers[i]).Value, 3.0f);
    }
    // The loot waits its delay; the pointers go when it starts.
    const int done = frame + FramesFor(c.LootDelay);
    ASSERT_TRUE(RunUntil([&] { return Has<Client::TimerDoneEvent<DelayTimer>>(loot); }, 400));
    EXPECT_EQ(frame, done);
    for (Entity p : pointers) EXPECT_FALSE(world.IsAlive(p));
}

INSTANTIATE_TEST_SUITE_P(Cases, FightEndTest,
                         ::testing::Values(FightEndCase{"TutorialDone", true, 0, 1.0f},
                                           FightEndCase{"BulletTutorial", false, 2, 3.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TurnTest, AnEmptyBattleEndsAtTheHerosTurnStart) {
    game.Factory->Despawn(first);
    game.Factory->Despawn(second);
    StartRound();
    ASSERT_TRUE(RunUntil([&] { return !Has<MyTurn>(hero); }, 100));
    EXPECT_EQ(frame, 1 + FramesFor(game.Balance.HeroTurnDelayTime));
    EXPECT_EQ(Count<Client::GetEnemyLootRequest>(), 1);
    EXPECT_EQ(game.Trace, std::vector<std::string>{"GameScreen.ShowGun"});
    EXPECT_TRUE(bullets.empty());
    EXPECT_EQ(Count<ChooseNextEnemyRequest>(), 0);
}

TEST_F(TurnTest, ATurnWaitsOutsideTheBattleStateAndEndsWhenItComesBack) {
    PlayHeroShot();
    game.Runtime().CurrentGameStateType = Client::Data::GameStateType::Pause;
    Frames(120);
    EXPECT_TRUE(Has<MyTurn>(hero));
    EXPECT_TRUE(Has<TryToEndTurn>(hero));
    game.Runtime().CurrentGameStateType = Client::Data::GameStateType::InBattle;
    Frames(1);
    EXPECT_FALSE(Has<MyTurn>(hero));
    EXPECT_TRUE(Has<MyTurn>(first));
}

}  // namespace
}  // namespace battle_test
