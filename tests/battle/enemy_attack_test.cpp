// The enemies' attacks: a melee enemy's reach, the step it chooses (the first qualifying point
// in the set's order; each strict condition; the row test), the walk and its end, the strike's
// animation, the lunge and its hit, a lunge cut short by a despawn, and the ranged shot whose
// turn ends only when the bullet is gone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/turns/turn_systems.h"
#include "engine/core/log.h"
#include "fight_fixture.h"

namespace battle_test {
namespace {

using Client::AttackRequest;
using Client::HitRequest;
using Client::IsBusyMarker;
using Client::MoveRequest;
using Client::MyCurrentPoint;
using Client::MyTurn;
using Client::StatType;
using Client::Timer;
using Client::TransformMoving;
using Client::TryToEndTurn;
using Client::ECS::CurrentGame::Mining::DelayTimer;
using Client::ECS::CurrentGame::Mining::StartEnemyTurn;

// Plays single enemy turns against a hero at the origin and follows each from its start to its
// strike, its walk or its end. A test lays out points and an enemy, calls StartEnemyTurn and then
// runs frames, reading components, animations and positions between them. The order in which
// points are added matters, since a melee enemy takes the first that qualifies. Hits are noted by
// frame number, which lets a test check both how many landed and when.
class EnemyAttackTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        hero = SpawnHero({0, 0, 0});
        AddBattleView({0, 0, 0});
        // Adds the current frame number once per waiting HitRequest: a frame without hits adds
        // nothing, and two hits in one frame add the same number twice.
        afterBulletHits = [this] { hitFrames.insert(hitFrames.end(), Count<HitRequest>(), frame); };
    }
    Entity Melee(Vector3 at, const std::string& attack = "attack_knife", int level = 0) {
        const Entity e = SpawnEnemy(at);
        // The enemy's own point joins the set here, so points a test adds before this call come
        // earlier in the order. The attack of 10 below takes the hero from 100 to 90 with one hit.
        MakeMelee(e, AddPoint(at), attack, level);
        SetStat(e, StatType::Attack, 10);
        return e;
    }
    // The Value of the MaxHp stat is what damage lowers, so it serves as the current health.
    float HeroHealth() { return StatOf(hero, StatType::MaxHp).Value; }

    Entity hero;
    std::vector<int> hitFrames;
};

struct ReachCase {
    const char* Name;
    float X;  // the hero's point is at the origin; the reach is 1.2
    bool Strikes;
};

class MeleeReachTest : public EnemyAttackTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(MeleeReachTest, StrikesAtReachAndStepsBeyondIt) {
    // A free point closer to the hero exists in both cases, so an enemy at 1.2 stays because of
    // its reach and not for want of a step.
    const Entity step = AddPoint({0.6f, 0, 0});
    const Entity enemy = Melee({GetParam().X, 0, 0});
    StartEnemyTurn(game.World, enemy);
    Frame();
    EXPECT_FALSE(Has<MoveRequest>(enemy));
    EXPECT_FALSE(Has<AttackRequest>(enemy));
    EXPECT_EQ(Has<TransformMoving>(enemy), !GetParam().Strikes);
    EXPECT_EQ(Playing(enemy), GetParam().Strikes ? "attack_knife" : "run");
    EXPECT_EQ(Has<IsBusyMarker>(step), !GetParam().Strikes);
}

INSTANTIATE_TEST_SUITE_P(Cases, MeleeReachTest,
                         ::testing::Values(ReachCase{"ExactlyAtReach", 1.2f, true},
                                           ReachCase{"JustBeyond", 1.21f, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct StepCase {
    const char* Name;
    Vector3 Point;  // the enemy stands at (3, 0.25), a cell is 1, the hero's point is the origin
    bool Busy;
    bool Taken;
};

class MeleeStepTest : public EnemyAttackTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MeleeStepTest, TakesOnlyAFreeCloserPointOnItsRow) {
    // The distances in the case table are worked out for a cell of 1, whatever the balance holds
    // by default.
    game.Balance.BattleCellDistance = 1.0f;
    const Entity enemy = Melee({3, 0.25f, 0});
    // Read before the frame runs, because taking a step overwrites the current point.
    const Entity from = game.World.Get<MyCurrentPoint>(enemy).Value;
    const Entity point = AddPoint(GetParam().Point, GetParam().Busy);
    StartEnemyTurn(game.World, enemy);
    Frame();
    EXPECT_FALSE(Has<AttackRequest>(enemy)) << "a walking or stuck enemy does not strike";
    if (!GetParam().Taken) {
        // No step: the turn ends at once, in this frame.
        EXPECT_FALSE(Has<TransformMoving>(enemy));
        EXPECT_FALSE(Has<MyTurn>(enemy));
        EXPECT_TRUE(Has<MyTurn>(hero)) << "and, it being the only enemy, a new round began";
        EXPECT_EQ(game.World.Get<MyCurrentPoint>(enemy).Value, from);
        EXPECT_EQ(Playing(enemy), "idle");
        return;
    }
    EXPECT_EQ(game.World.Get<MyCurrentPoint>(enemy).Value, point);
    // The points change hands when the step is chosen, not on arrival: the enemy is still walking
    // here, yet its old point is already free.
    EXPECT_TRUE(Has<IsBusyMarker>(point));
    EXPECT_FALSE(Has<IsBusyMarker>(from));
    const TransformMoving& moving = game.World.Get<TransformMoving>(enemy);
    EXPECT_EQ(moving.Target, GetParam().Point);
    EXPECT_FLOAT_EQ(moving.Speed, game.Balance.EnemyMovementSpeed);
    EXPECT_FLOAT_EQ(moving.Accuracy, 0.01f);
    EXPECT_EQ(Playing(enemy), "run");
    EXPECT_TRUE(Skeleton(enemy, 0)->Current(0)->Loop);
}

// The enemy is about 3.01 from the hero. (2, 0.25) is exactly 1 from the enemy and is refused, so
// the cell limit is strict; (3, -0.25) is within a cell but no closer to the hero, so it is
// refused too. Heights are compared without their sign: 0.3125 against 0.25 differs by 0.0625 and
// passes, 0.375 differs by 0.125 and fails, and -0.25 counts as equal.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeleeStepTest,
    ::testing::Values(StepCase{"Free", {2.5f, 0.25f, 0}, false, true},
                      StepCase{"Busy", {2.5f, 0.25f, 0}, true, false},
                      StepCase{"ExactlyACellAway", {2, 0.25f, 0}, false, false},
                      StepCase{"AsFarFromTheHero", {3, -0.25f, 0}, false, false},
                      StepCase{"FartherFromTheHero", {3.5f, 0.25f, 0}, false, false},
                      StepCase{"AnotherRow", {2.5f, 0.375f, 0}, false, false},
                      StepCase{"NearlyTheSameHeight", {2.5f, 0.3125f, 0}, false, true},
                      StepCase{"TheMirrorRowHasTheSameAbsoluteHeight", {2.5f, -0.25f, 0}, false, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EnemyAttackTest, TheFirstQualifyingPointInTheSetsOrderIsTakenAndTheWalkEndsTheTurn) {
    game.Balance.EnemyMovementSpeed = 0.25f;
    const Entity enemy = Melee({3, 0, 0});
    const Entity first = AddPoint({2.25f, 0, 0});
    AddPoint({2, 0, 0});  // closer to the hero, later in the set
    StartEnemyTurn(game.World, enemy);
    Frame();
    EXPECT_EQ(game.World.Get<MyCurrentPoint>(enemy).Value, first);
    const int frames = 3;  // 0.75 at 0.25 a frame
    ASSERT_TRUE(RunUntil([&] { return !Has<MyTurn>(enemy); }, 100));
    // Frame 1 only picks the step; frames 2, 3 and 4 bring x to 2.75, 2.5 and 2.25, and the turn
    // ends within frame 4. Quarters are exact in floating point, so the position can be compared
    // exactly.
    EXPECT_EQ(frame, 1 + frames) << "it moves from the next frame on, a fixed distance each";
    EXPECT_EQ(PositionOf(enemy), (Vector3{2.25f, 0, 0}));
    EXPECT_EQ(Playing(enemy), "idle");
    EXPECT_TRUE(Skeleton(enemy, 0)->Current(0)->Loop);
    EXPECT_TRUE(Has<MyTurn>(hero)) << "a new round";
    EXPECT_TRUE(hitFrames.empty()) << "no strike in a walking turn";
}

struct AxeCase {
    const char* Name;
    bool ListsTheWorldType;
    int Level;
    const char* Animation;
};

class AxeSkinTest : public EnemyAttackTest, public ::testing::WithParamInterface<AxeCase> {};

TEST_P(AxeSkinTest, TheStrikeUsesTheAxeForTheListedLevelsOfTheWorldType) {
    game.Static.Worlds[0].Type = 2;
    if (GetParam().ListsTheWorldType) game.Static.AxeSkins.Set(2, {{1, 3}});
    // This entry lists levels 0 to 3 but for another world type. If the lookup ignored the type,
    // the two knife cases would get the axe.
    game.Static.AxeSkins.Set(4, {{0, 1, 2, 3}});
    const Entity enemy = Melee({1, 0, 0}, "attack_knife", GetParam().Level);
    StartEnemyTurn(game.World, enemy);
    Frame();
    // At the levels used here, 2 and 3, the strike plays on skeleton 2 while skeleton 0 keeps
    // idling.
    EXPECT_EQ(Playing(enemy, 2), GetParam().Animation);
    EXPECT_FALSE(Skeleton(enemy, 2)->Current(0)->Loop);
    EXPECT_EQ(Playing(enemy, 0), "idle");
}

INSTANTIATE_TEST_SUITE_P(Cases, AxeSkinTest,
                         ::testing::Values(AxeCase{"ListedLevel", true, 3, "attack_axe"},
                                           AxeCase{"UnlistedLevel", true, 2, "attack_knife"},
                                           AxeCase{"NoEntryForTheWorldType", false, 3, "attack_knife"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EnemyAttackTest, TheLungeHitsWhenItEndsStepsBackAndEndsTheTurnHalfASecondLater) {
    const Entity enemy = Melee({1, 0, 0});
    float nearest = 1;
    // The old hook is copied first so that hits are still recorded; calling afterBulletHits from
    // its own replacement would recurse. The new hook refers to locals, so it may only run while
    // this test's body does.
    auto record = afterBulletHits;
    afterBulletHits = [&] {
        record();
        nearest = std::min(nearest, PositionOf(enemy).x);
    };
    StartEnemyTurn(game.World, enemy);
    ASSERT_TRUE(RunUntil([&] { return !hitFrames.empty(); }, 60));
    const int hit = hitFrames.front();
    EXPECT_NEAR(nearest, 0.4f, 1e-4f) << "0.6 toward the hero";
    // The lunge starts in frame 1, so hit - 1 is its length in frames, with one frame of rounding
    // allowed.
    EXPECT_NEAR(hit - 1, FramesFor(0.2f), 1) << "the lunge takes 0.2 s";
    EXPECT_FLOAT_EQ(HeroHealth(), 90) << "the hit goes through the damage pipeline";
    EXPECT_TRUE(Has<Timer<DelayTimer>>(enemy));
    ASSERT_TRUE(RunUntil([&] { return !Has<MyTurn>(enemy); }, 60));
    // The hit is seen one frame after the lunge ends, so the half second counts from hit - 1 and
    // not from hit.
    EXPECT_EQ(frame, hit - 1 + FramesFor(0.5f)) << "the wait starts when the lunge ends";
    EXPECT_EQ(PositionOf(enemy), (Vector3{1, 0, 0})) << "back on its point";
    EXPECT_EQ(hitFrames.size(), 1u);
}

TEST_F(EnemyAttackTest, ALungeAtATargetOnTheSamePointMovesNowhereAndStillHits) {
    const Entity enemy = Melee({0, 0, 0});
    StartEnemyTurn(game.World, enemy);
    ASSERT_TRUE(RunUntil(
        [&] {
            // The direction to the hero has zero length here. Checking each time the condition is
            // asked catches even a brief drift, and a NaN from normalising would fail the
            // comparison as well.
            EXPECT_EQ(PositionOf(enemy), Vector3::Zero());
            return !hitFrames.empty();
        },
        60));
    EXPECT_FLOAT_EQ(HeroHealth(), 90);
}

TEST_F(EnemyAttackTest, AnEnemyDespawnedDuringItsLungeLandsNoHit) {
    engine::LogCapture log;
    const Entity enemy = Melee({1, 0, 0});
    StartEnemyTurn(game.World, enemy);
    Frames(5);
    game.Factory->Despawn(enemy);
    // Long enough for a late hit to show, as an undisturbed lunge lands within 60 frames.
    Frames(60);
    EXPECT_TRUE(hitFrames.empty());
    EXPECT_FLOAT_EQ(HeroHealth(), 100);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(EnemyAttackTest, ARangedEnemyShootsTheHeroAndItsTurnEndsWhenTheBulletIsGone) {
    const Entity enemy = SpawnEnemy({4, 0, 0});
    MakeRange(enemy, AddPoint({4, 0, 0}));
    SetStat(enemy, StatType::Attack, 6);
    StartEnemyTurn(game.World, enemy);
    Frame();
    auto& world = game.World;
    const auto& turn = world.Get<MyTurn>(enemy).TurnObjects;
    ASSERT_EQ(turn.size(), 1u);
    // The handle is copied out because the list belongs to MyTurn, which is gone by the time the
    // bullet is.
    const Entity bullet = turn[0];
    EXPECT_TRUE(Has<TryToEndTurn>(enemy)) << "asked at once";
    EXPECT_FALSE(Has<AttackRequest>(enemy));
    EXPECT_TRUE(Has<MoveRequest>(enemy)) << "never consumed";
    EXPECT_EQ(Playing(enemy), "attack_gun");
    EXPECT_EQ(Skeleton(enemy, 0)->QueuedCount(0), 1) << "idle queued after the attack";
    const Vector3 destination{0, 1, 0};
    EXPECT_EQ(world.Get<TransformMoving>(bullet).Target, destination);
    EXPECT_EQ(world.Get<Client::MyTarget>(bullet).Value, hero);
    EXPECT_EQ(world.Get<Client::Owner>(bullet).Value, enemy);
    // The bullet leaves from (4, 0.5) for a spot 1 above the hero, so the angle is atan2(0.5, -4),
    // about 172.9 degrees. The check expects 0 to 360, hence the full turn added to a negative
    // angle.
    const float angle = std::atan2(destination.y - 0.5f, destination.x - 4) * engine::Mathf::Rad2Deg;
    EXPECT_NEAR(ObjectOf(bullet)->Child(0).GetTransform().EulerZ(), angle + 360 * (angle < 0), 1e-3f);

    const int shot = frame;
    ASSERT_TRUE(RunUntil([&] { return !world.IsAlive(bullet); }, 100));
    const int gone = frame;
    EXPECT_FALSE(Has<MyTurn>(enemy)) << "ended in the frame the bullet went";
    EXPECT_EQ(hitFrames, std::vector<int>{gone});
    // The bullet is in flight for more than one frame, so the turn really had to wait for it.
    EXPECT_GT(gone, shot + 1);
    EXPECT_FLOAT_EQ(HeroHealth(), 94);
    Frames(FramesFor(0.45f));
    EXPECT_EQ(Playing(enemy), "idle");
    // The idle queued after a shot plays once, unlike the looping idle after a walk.
    EXPECT_FALSE(Skeleton(enemy, 0)->Current(0)->Loop);
}

TEST_F(EnemyAttackTest, ADeadRangedEnemyNeverShoots) {
    const Entity enemy = SpawnEnemy({4, 0, 0});
    MakeRange(enemy, AddPoint({4, 0, 0}));
    game.World.Add<Client::DeadState>(enemy);
    StartEnemyTurn(game.World, enemy);
    Frames(3);
    EXPECT_TRUE(game.World.Get<MyTurn>(enemy).TurnObjects.empty());
    // The request stays unconsumed and the enemy still holds its turn, so the shot was skipped,
    // not made and finished.
    EXPECT_TRUE(Has<AttackRequest>(enemy));
}

}  // namespace
}  // namespace battle_test
