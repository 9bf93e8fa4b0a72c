// The hero's attack: the shots of a turn (1 + bonus bullets, 0.3 s apart, turned toward the
// aim), their arrivals, the ricochet chain on the owner's counter and its reset to the full
// value, a target gone before a shot, an enemy's bullet, and bullet templates that are bad.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "battle/attack/bullet.h"
#include "engine/core/log.h"
#include "fight_fixture.h"

namespace battle_test {
namespace {

using Client::AttackRequest;
using Client::MyTarget;
using Client::MyTurn;
using Client::Owner;
using Client::RicochetedMarker;
using Client::StatType;
using Client::Timer;
using Client::TransformMoving;
using Client::TryToEndTurn;
using Client::ECS::CurrentGame::Mining::DelayTimer;

// Runs the fight with damage cut out: each hit is recorded and removed before the damage systems
// see it, so the characters keep their health and a test can count hits on the same target.
// Bullets are noted at the end of each run, which gives the tests both the order of the shots and
// the frame of each one.
class HeroAttackTest : public FightFixture {
protected:
    // The base set-up has to come first, because it builds the game and the group. The hero is
    // then spawned before the enemies, since SpawnEnemy copies the current HeroEntity into
    // MyTarget.
    void SetUp() override {
        FightFixture::SetUp();
        instantEnemies = true;
        hero = SpawnHero({-3, 0, 0});
        // A braced list is evaluated from left to right, so index order is also spawn order. The
        // ricochet tests rely on this when they expect the first enemies not hit yet.
        enemies = {SpawnEnemy({1, 0, 0}), SpawnEnemy({2.5f, 0, 0}), SpawnEnemy({4, 0.5f, 0})};
        afterBulletHits = [this] {
            for (Entity e : game.World.Filter<engine::ecs::Inc<Client::HitRequest>>()) {
                hits.push_back({frame, e, game.World.Get<Client::HitRequest>(e).HitterEntity});
                // Without this delete CharacterHitSystem, which comes next in the group, would
                // handle the request and the stats would change.
                game.World.Del<Client::HitRequest>(e);
            }
        };
        endOfRun = [this] {
            // A bullet in flight is found again in every run, so only entities not yet in the list
            // are added. Both lists grow together: shotFrames[i] is the frame in which shots[i]
            // was first seen.
            for (Entity b : game.World.Filter<engine::ecs::Inc<BulletProvider>>())
                if (std::find(shots.begin(), shots.end(), b) == shots.end()) {
                    shots.push_back(b);
                    shotFrames.push_back(frame);
                }
        };
    }
    // Plays a hero turn to its end (the enemies' phase begun).
    void PlayHeroTurn() {
        StartRound();
        FinishHeroTurn();
    }
    // Stops in the very frame in which an enemy gets its turn, so `frame` can be compared with the
    // expected end of the hero's turn. Two enemies are checked because some tests remove or kill
    // enemies[0], and then enemies[1] goes first. A failed ASSERT leaves only this helper; the
    // calling test goes on.
    void FinishHeroTurn() {
        ASSERT_TRUE(RunUntil([&] { return Has<MyTurn>(enemies[0]) || Has<MyTurn>(enemies[1]); }, 600));
    }
    std::vector<Entity> HitTargets() {
        std::vector<Entity> targets;
        for (auto& h : hits) targets.push_back(h.Target);
        return targets;
    }
    // Counts lines whose level and whole text are equal to the given ones; a line that merely
    // contains the text does not count.
    int Lines(engine::LogLevel level, const std::string& text) {
        int n = 0;
        for (auto& line : log.Lines())
            if (line.Level == level && line.Text == text) ++n;
        return n;
    }

    // Hitter is the character that owns the bullet, not the bullet entity.
    struct Hit {
        int Frame;
        Entity Target;
        Entity Hitter;
    };
    engine::LogCapture log;
    Entity hero;
    std::vector<Entity> enemies;
    std::vector<Hit> hits;
    // Bullets stay in this list after they are gone, so ask IsAlive before reading components of
    // an older one.
    std::vector<Entity> shots;
    std::vector<int> shotFrames;
};

TEST_F(HeroAttackTest, ATurnFiresOnePlusTheBonusBulletsAPartAtItsTarget) {
    SetStat(hero, StatType::BonusBullet, 2);
    // Only the current value is emptied; the full value stays 2. Three shots (1 + 2) therefore
    // show that the turn refills the counter, and the check for 0 below shows that it is spent
    // again.
    StatOf(hero, StatType::BonusBullet).Value = 0;  // spent in the last turn
    PlayHeroTurn();

    // Counted with the timer's own float steps instead of 0.3 * 60 = 18, since rounding can leave
    // a tiny rest that takes one more frame.
    const int step = FramesFor(0.3f);
    ASSERT_EQ(shotFrames.size(), 3u);
    EXPECT_EQ(shotFrames[1] - shotFrames[0], step);
    EXPECT_EQ(shotFrames[2] - shotFrames[1], step);
    EXPECT_EQ(Lines(engine::LogLevel::Info, "FFF 0"), 1);
    EXPECT_EQ(Lines(engine::LogLevel::Info, "FFF1 2"), 1);
    EXPECT_EQ(Lines(engine::LogLevel::Info, "SSs BonusBullet"), 2);
    // The sound is not available in this fixture, so each attempt to play it leaves one warning,
    // and the warnings count the attempts.
    EXPECT_EQ(Lines(engine::LogLevel::Warning, "Sound: shoot not found!"), 3) << "one shot sound each";
    EXPECT_EQ(HitTargets(), (std::vector<Entity>{enemies[0], enemies[0], enemies[0]}));
    for (auto& h : hits) EXPECT_EQ(h.Hitter, hero);
    EXPECT_FLOAT_EQ(StatOf(hero, StatType::BonusBullet).Value, 0.0f);
    // The turn ends the hero's delay after the last shot, once every bullet is gone.
    EXPECT_EQ(frame, shotFrames[2] + FramesFor(game.Balance.HeroTurnDelayTime));
    EXPECT_EQ(Playing(hero), "attack");
}

TEST_F(HeroAttackTest, ABulletLeavesTheShootPointTurnedTowardTheAimAndJoinsTheTurn) {
    StartRound();
    ASSERT_TRUE(RunUntil([&] { return !shots.empty(); }, 100));
    const Entity bullet = shots.front();
    auto& world = game.World;
    // The flight target and the aim differ. With the hero at (-3, 0) and the enemy at (1, 0), the
    // bullet flies to (1, 0.8), but its angle is taken from (-3, 1) to (1, 1.1): atan2(0.1, 4),
    // about 1.4 degrees. The angle starts 1 above the hero's position, not at the shoot point
    // where the bullet appears.
    const Vector3 destination = PositionOf(enemies[0]) + Vector3{0, 0.8f, 0};
    const Vector3 from = PositionOf(hero) + Vector3{0, 1, 0};
    const Vector3 to = destination + Vector3{0, 0.3f, 0};
    const float angle = std::atan2(to.y - from.y, to.x - from.x) * engine::Mathf::Rad2Deg;

    // The turn stays open while a bullet is listed here, even if the end delay has run out.
    EXPECT_EQ(world.Get<MyTurn>(hero).TurnObjects, std::vector<Entity>{bullet});
    EXPECT_EQ(world.Get<MyTarget>(bullet).Value, enemies[0]);
    EXPECT_EQ(world.Get<Owner>(bullet).Value, hero);
    const TransformMoving& moving = world.Get<TransformMoving>(bullet);
    EXPECT_EQ(moving.Target, destination);
    EXPECT_FLOAT_EQ(moving.Speed, game.Balance.BulletSpeed);
    EXPECT_FLOAT_EQ(moving.Accuracy, 0.01f);
    engine::GameObject* object = ObjectOf(bullet);
    EXPECT_EQ(object->GetTransform().Position(), world.Get<CharacterProvider>(hero).ShootPoint->Position());
    EXPECT_EQ(object->GetTransform().EulerZ(), 0.0f);
    // The root keeps angle 0 and its first child is turned. EulerZ is compared in the range from 0
    // to 360, so a negative atan2 result is raised by 360.
    EXPECT_NEAR(object->Child(0).GetTransform().EulerZ(), angle < 0 ? angle + 360 : angle, 1e-3f);
    EXPECT_TRUE(Has<TryToEndTurn>(hero));
    EXPECT_FALSE(Has<AttackRequest>(hero));
    // Still the full delay: the timer systems run first in the group, so a timer set by a later
    // system loses nothing in the same run.
    EXPECT_FLOAT_EQ(world.Get<Timer<DelayTimer>>(hero).Value, game.Balance.HeroTurnDelayTime);
}

// HitCount is the first target plus the hops. In CardRaisedFullValue the full value is 1 + 1 = 2,
// which gives 3 hits and a counter set back to 2. In NoCandidate the one hop finds nobody, so
// there is 1 hit and the counter ends at 1.
struct RicochetCase {
    const char* Name;
    int LivingEnemies;  // of the three, from the first
    float Modifier;     // a flat card on top of the base 1, raising the full value
    int HitCount;
    float CounterAfter;
};

class RicochetTest : public HeroAttackTest, public ::testing::WithParamInterface<RicochetCase> {};

TEST_P(RicochetTest, TheBulletHopsOnTheOwnersCounterAndSetsItBackToTheFullValue) {
    const RicochetCase& c = GetParam();
    // Enemies are marked dead from index LivingEnemies on, so the living ones are always the first
    // in the list.
    for (int i = c.LivingEnemies; i < 3; ++i) game.World.Add<Client::DeadState>(enemies[i]);
    SetStat(hero, StatType::Ricochets, 1);
    if (c.Modifier > 0)
        StatOf(hero, StatType::Ricochets).AddModifier({c.Modifier, Client::StatModifierType::Flat, 0});
    game.Player.UpgradesLevel[Client::UpgradeType::Ricochets] = 1;
    int lastHop = -1;
    // The copy keeps the fixture's recording alive inside the new hook. It must run first, so that
    // a bullet fired in this run is already in `shots` when lastHop is updated. The hook refers to
    // locals of this test, so no frame may run after the body returns.
    auto record = endOfRun;
    endOfRun = [&] {
        record();
        if (!shots.empty() && game.World.IsAlive(shots.front())) lastHop = frame;
        // The hit enemies are no ricochet targets until the hero's turn ends.
        if (Has<MyTurn>(hero)) {
            for (auto& h : hits) EXPECT_TRUE(Has<RicochetedMarker>(h.Target));
        }
    };
    PlayHeroTurn();

    ASSERT_EQ(shots.size(), 1u);
    std::vector<Entity> expected(enemies.begin(), enemies.begin() + c.HitCount);
    EXPECT_EQ(HitTargets(), expected) << "the target, then the first enemies not hit yet";
    EXPECT_FLOAT_EQ(StatOf(hero, StatType::Ricochets).Value, c.CounterAfter);
    EXPECT_FALSE(game.World.IsAlive(shots.front()));
    // One sound for each hop, and one more when a hop was due but no candidate was left: 1, 2 and
    // 0 + 1 = 1 for the three cases.
    EXPECT_EQ(Lines(engine::LogLevel::Warning, "Sound: ricochet not found!"),
              c.HitCount - 1 + (c.LivingEnemies == 1));
    EXPECT_GT(frame, lastHop) << "the turn ended after the last hop";
    // The turn waits for the later of two things: the first run without the bullet, or the end of
    // the delay counted from the shot.
    EXPECT_EQ(frame, std::max(lastHop + 1, shotFrames[0] + FramesFor(game.Balance.HeroTurnDelayTime)));
    // The marks last for one hero turn, so no living enemy may still carry one; dead enemies are
    // exempt.
    for (Entity e : enemies) EXPECT_FALSE(Has<RicochetedMarker>(e) && !Has<Client::DeadState>(e));
}

INSTANTIATE_TEST_SUITE_P(Cases, RicochetTest,
                         ::testing::Values(RicochetCase{"OneHop", 3, 0, 2, 1},
                                           RicochetCase{"CardRaisedFullValue", 3, 1, 3, 2},
                                           RicochetCase{"NoCandidate", 1, 0, 1, 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HeroAttackTest, ARicochetFliesToTheCandidatesOwnPositionWithoutHeightOffset) {
    SetStat(hero, StatType::Ricochets, 1);
    StartRound();
    // The hit is recorded right after BulletHitSystem, so by the end of this frame the bullet
    // already has its next target. A height offset of 0.8, as on the first flight, would make the
    // position check below fail.
    ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }, 200));
    const Entity bullet = shots.front();
    EXPECT_EQ(game.World.Get<MyTarget>(bullet).Value, enemies[1]);
    EXPECT_EQ(game.World.Get<TransformMoving>(bullet).Target, PositionOf(enemies[1]));
    EXPECT_EQ(game.World.Get<MyTurn>(hero).TurnObjects, std::vector<Entity>{bullet})
        << "it stays in the turn";
}

TEST_F(HeroAttackTest, ATargetGoneBeforeAShotEndsTheShotsAndItsBulletHitsNothing) {
    SetStat(hero, StatType::BonusBullet, 1);
    StartRound();
    ASSERT_TRUE(RunUntil([&] { return !shots.empty(); }, 100));
    game.Factory->Despawn(enemies[0]);
    FinishHeroTurn();
    EXPECT_EQ(shots.size(), 1u) << "the bonus bullet is not fired";
    EXPECT_TRUE(hits.empty());
    EXPECT_FALSE(game.World.IsAlive(shots.front()));
    EXPECT_FALSE(Has<MyTarget>(hero));
    // The missed second shot still takes its 0.3 s; only when it falls due does the end delay of
    // 0.6 s begin.
    EXPECT_EQ(frame, shotFrames[0] + FramesFor(0.3f) + FramesFor(game.Balance.HeroTurnDelayTime));
    EXPECT_TRUE(Has<MyTurn>(enemies[1]));
}

TEST_F(HeroAttackTest, LaterBulletsStillHitADeadBodyWhileItsObjectExists) {
    SetStat(hero, StatType::BonusBullet, 1);
    StartRound();
    ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }, 100));
    // Set by hand, because the removed hit requests never cost the enemy any health. The object
    // still exists, so the second bullet has something to hit.
    game.World.Add<Client::DeadState>(enemies[0]);
    FinishHeroTurn();
    EXPECT_EQ(HitTargets(), (std::vector<Entity>{enemies[0], enemies[0]}));
    EXPECT_FALSE(Has<MyTarget>(hero)) << "a dead target is dropped at the turn's end";
}

struct EnemyBulletCase {
    const char* Name;
    float Ricochets;
};

class EnemyBulletTest : public HeroAttackTest, public ::testing::WithParamInterface<EnemyBulletCase> {};

TEST_P(EnemyBulletTest, HitsTheHeroAndRicochetsOnlyOnTheEnemysOwnCounterNeverSetBack) {
    // The second enemy shoots, so the first ricochet candidate, enemies[0], is not the shooter
    // itself.
    const Entity shooter = enemies[1];
    SetStat(shooter, StatType::Ricochets, GetParam().Ricochets);
    game.World.Add<MyTurn>(shooter);
    const Vector3 destination = PositionOf(hero) + Vector3{0, 1, 0};
    // Fired directly, without a round. The probe that ends enemy turns also needs an
    // AttackRequest, which this test does not add.
    const Entity bullet = Client::FireBullet(game.World, *game.Factory, game.AudioService.get(), game.Shared,
                                             {shooter, hero, destination, PositionOf(shooter), destination});
    ASSERT_TRUE(RunUntil([&] { return !game.World.IsAlive(bullet); }, 200));
    std::vector<Entity> expected = {hero};
    if (GetParam().Ricochets > 0) expected.push_back(enemies[0]);
    EXPECT_EQ(HitTargets(), expected);
    for (auto& h : hits) EXPECT_EQ(h.Hitter, shooter);
    EXPECT_TRUE(Has<RicochetedMarker>(hero)) << "which changes nothing";
    // Unlike the hero's counter, which returns to its full value, the enemy's stays spent: 1 goes
    // down to 0 after the hop.
    EXPECT_FLOAT_EQ(StatOf(shooter, StatType::Ricochets).Value, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyBulletTest,
                         ::testing::Values(EnemyBulletCase{"NoRicochet", 0},
                                           EnemyBulletCase{"OneRicochet", 1}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(HeroAttackTest, ABulletTemplateWithoutAChildFliesUnturnedWithAnError) {
    std::vector<std::string> errors;
    ASSERT_TRUE(game.Templates.Add(
        "BareBullet",
        engine::Json::parse(
            R"({"name":"BareBullet","components":[{"type":"MonoEntity"},{"type":"GameObjectMonoProvider"},{"type":"BulletMonoProvider"}]})"),
        "BareBullet", errors));
    // The prefab name must change before the round starts, since the hero's shots use it.
    game.Static.HeroStartData.BulletPrefab = "BareBullet";
    PlayHeroTurn();
    EXPECT_EQ(HitTargets(), std::vector<Entity>{enemies[0]});
    // Exactly one error also shows that the missing child causes no further errors during the
    // flight and the hit.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "'BareBullet' has no child to turn"));
}

TEST_F(HeroAttackTest, AMissingBulletTemplateFiresNothingAndTheTurnStillEnds) {
    game.Static.HeroStartData.BulletPrefab = "NoSuchBullet";
    // With no bullet spawned there is nothing to wait for, so the end of the turn must not depend
    // on a shot having succeeded.
    PlayHeroTurn();
    EXPECT_TRUE(shots.empty());
    EXPECT_TRUE(hits.empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no template 'NoSuchBullet'"));
    EXPECT_TRUE(Has<MyTurn>(enemies[0]));
}

TEST_F(HeroAttackTest, TheContentCheckRuleRefusesABulletWithoutChildOrMarker) {
    EXPECT_TRUE(Client::BulletTemplateProblems("HeroBullet", *game.Templates.Get("HeroBullet")).empty());
    std::vector<std::string> errors;
    ASSERT_TRUE(game.Templates.Add(
        "Plain", engine::Json::parse(R"({"name":"Plain","components":[{"type":"MonoEntity"}]})"), "Plain",
        errors));
    const auto problems = Client::BulletTemplateProblems("Plain", *game.Templates.Get("Plain"));
    // This template has neither the two other components of a bullet template nor a child. The
    // order matters here, as the child is looked for in the last problem.
    ASSERT_EQ(problems.size(), 3u);
    // rfind with start 0 can match only at the beginning, so this checks that each problem starts
    // with the file and object name.
    for (const auto& p : problems) EXPECT_EQ(p.rfind("templates/Plain.json: object 'Plain'", 0), 0u) << p;
    EXPECT_NE(problems[2].find("no child"), std::string::npos);
}

}  // namespace
}  // namespace battle_test
