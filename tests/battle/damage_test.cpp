// The damage pipeline: the order of a hit's steps (attack, rage, crit, evasion, defence), what a
// damaging, dodged or absorbed hit leaves, life steal and the heal cap, the stun and poison
// draws, the poison tick, and the impact's animation, effects, blood angle and damage number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "fight_fixture.h"

namespace battle_test {
namespace {

using Client::DamageEvent;
using Client::DamageWorldUiData;
using Client::HealRequest;
using Client::HitRequest;
using Client::MissEvent;
using Client::PoisonEffect;
using Client::PushRequest;
using Client::StatType;
using Client::StunEffect;
using Client::UpdateCharacterCanvasRequest;

// Hero and enemy stand on one line, hero on the left, and a test sets the few stats it needs
// before it sends a hit through the pipeline. Expected healths are counted from an enemy at 100.
class DamageTest : public FightFixture {
protected:
    void SetUp() override {
        FightFixture::SetUp();
        hero = SpawnHero({-3, 0, 0});
        enemy = SpawnEnemy({1, 0, 0}, 100);
        // Copies the run's damage events for the checks that follow the frame. The list is
        // replaced with each call, while deaths adds up over the test, so a second death in a
        // later run still shows.
        endOfRun = [this] {
            events.clear();
            for (Entity e : game.World.Filter<engine::ecs::Inc<DamageEvent>>())
                events.push_back({e, game.World.Get<DamageEvent>(e)});
            deaths += Count<Client::DeathEvent>();
        };
    }
    // One hit in one run, with the run's draws scripted: crit, evasion, then (for a damaging
    // hit) stun and poison.
    void Hit(Entity victim, Entity hitter, std::initializer_list<double> draws = {1, 1, 1, 1}) {
        // The script lasts for this one frame, and its values are taken in the order the pipeline
        // draws. The default of 1 fails a chance below 1, so a test that leaves the draws out gets
        // a plain hit.
        engine::ScriptedRandom script(draws);
        game.World.Add<HitRequest>(victim, {hitter});
        Frame();
    }
    float Health(Entity e) { return StatOf(e, StatType::MaxHp).Value; }
    // Null when the character had no event in the last run. The pointer leads into the list and is
    // good until the next frame clears it.
    const DamageEvent* EventOn(Entity e) {
        for (auto& [on, event] : events)
            if (on == e) return &event;
        return nullptr;
    }

    struct Seen {
        Entity On;
        DamageEvent Event;
    };
    Entity hero, enemy;
    std::vector<Seen> events;
    int deaths = 0;
};

// One row of the table: the stats of both sides, the two draws, and what must come out. Rows are
// filled by position, so a new field has to go into all of them at the same place.
struct HitCase {
    const char* Name;
    float Attack, Rage, HitterHealth, CritChance, CritDamage, Evasion, Defence;
    double CritDraw, EvasionDraw;
    float Loss;
    bool Crit, Dodged;
};

class HitOrderTest : public DamageTest, public ::testing::WithParamInterface<HitCase> {};

// The order shows where the steps multiply. RageWithCritAndArmour: 10 doubled by rage is 20,
// doubled by the crit is 40, and halved by defence is 20. CritOnAnEqualDraw: 10 * 1.5 = 15, less a
// fifth is 12.
TEST_P(HitOrderTest, AttackRageCritEvasionAndDefenceInThatOrder) {
    const HitCase& c = GetParam();
    SetStat(hero, StatType::Attack, c.Attack);
    SetStat(hero, StatType::Rage, c.Rage);
    StatOf(hero, StatType::MaxHp).Value = c.HitterHealth;
    SetStat(hero, StatType::CritChance, c.CritChance);
    SetStat(hero, StatType::CritDamage, c.CritDamage);
    SetStat(enemy, StatType::Evasion, c.Evasion);
    SetStat(enemy, StatType::Defence, c.Defence);
    // The last two draws are for stun and poison, which a dodged or absorbed hit never reaches.
    Hit(enemy, hero, {c.CritDraw, c.EvasionDraw, 1, 1});

    EXPECT_FLOAT_EQ(Health(enemy), 100 - c.Loss);
    EXPECT_FALSE(Has<HitRequest>(enemy));
    EXPECT_TRUE(Has<UpdateCharacterCanvasRequest>(enemy)) << "the canvas refreshes whatever the hit did";
    const DamageEvent* event = EventOn(enemy);
    // From here on the loss decides: the event, the push, the blood and the number come together
    // or not at all, whether the hit was dodged or absorbed. The request's removal and the canvas
    // refresh above do not depend on it.
    ASSERT_EQ(event != nullptr, c.Loss > 0);
    EXPECT_EQ(Has<MissEvent>(enemy), c.Dodged);
    EXPECT_EQ(Has<PushRequest>(enemy), c.Loss > 0);
    EXPECT_EQ(static_cast<int>(Spawned("BloodVfx").size()), c.Loss > 0 ? 1 : 0) << "no flinch without damage";
    EXPECT_EQ(static_cast<int>(Spawned("DamageWorldUi").size()), c.Loss > 0 ? 1 : 0);
    if (event) {
        EXPECT_FLOAT_EQ(event->Value, c.Loss);
        EXPECT_EQ(event->DamagerEntity, hero);
        EXPECT_EQ(event->IsThisCrit, c.Crit);
        EXPECT_EQ(game.World.Get<PushRequest>(enemy).Source, hero);
        // The push takes the raw attack, not the final damage: with rage, crit and armour the
        // force is still 10 while the loss is 20.
        EXPECT_FLOAT_EQ(game.World.Get<PushRequest>(enemy).Force, c.Attack);
    }
    // Crit is settled before evasion, so a crit that is then dodged shows both texts, in this
    // order, and does no damage.
    std::vector<std::string> texts;
    if (c.Crit) texts.push_back("CRIT!");
    if (c.Dodged) texts.push_back("Dodged");
    ASSERT_EQ(TextsOnly(), texts);
    for (const Shown& t : Texts()) {
        EXPECT_EQ(t.Colour.r, 1.0f);
        EXPECT_EQ(t.Colour.g, t.Text == "CRIT!" ? 0.0f : 1.0f) << t.Text << " is red, Dodged white";
        EXPECT_NEAR(t.Position.y, 1.5f, 0.05f) << "above the victim, rising";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitOrderTest,
    ::testing::Values(
        //      name                       atk  rage  hp   crit  critD eva   def   rc    re    loss  crit
        //      dodged
        HitCase{"ArmourOnly", 10, 0, 100, 0, 0, 0, 0.25f, 1, 1, 7.5f, false, false},
        HitCase{"CritOnAnEqualDraw", 10, 0, 100, 0.5f, 0.5f, 0, 0.2f, 0.5, 1, 12, true, false},
        HitCase{"NoCritJustAbove", 10, 0, 100, 0.5f, 0.5f, 0, 0.2f, 0.51, 1, 8, false, false},
        HitCase{"RageAtExactlyHalfHealth", 10, 1, 50, 0, 0, 0, 0, 1, 1, 10, false, false},
        HitCase{"RageJustBelowHalf", 10, 1, 49.9f, 0, 0, 0, 0, 1, 1, 20, false, false},
        HitCase{"RageWithCritAndArmour", 10, 1, 20, 1, 1, 0, 0.5f, 0, 1, 20, true, false},
        HitCase{"DodgeOnAnEqualDraw", 10, 0, 100, 0, 0, 0.3f, 0, 1, 0.3, 0, false, true},
        HitCase{"ACritDodged", 10, 0, 100, 1, 1, 1, 0, 0, 0, 0, true, true},
        HitCase{"FullAbsorption", 10, 0, 100, 0, 0, 0, 1, 1, 1, 0, false, false},
        HitCase{"DefenceAboveOne", 10, 0, 100, 0, 0, 0, 1.5f, 1, 1, 0, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// All the side effects are set to succeed: a life steal of 1, stun and poison chances of 1 and
// draws of 0 waiting for them. What keeps them out is that no damage got through.
TEST_F(DamageTest, AbsorbedHitsHaveNoSideEffects) {
    SetStat(hero, StatType::Attack, 10);
    SetStat(hero, StatType::LifeSteal, 1);
    SetStat(hero, StatType::StunChance, 1);
    SetStat(hero, StatType::Poison, 1);
    SetStat(enemy, StatType::Defence, 1);
    // At half health a life steal would have room to show; at the maximum the cap would hide it.
    StatOf(hero, StatType::MaxHp).Value = 50;
    const auto draws = engine::Random::DrawCount();
    Hit(enemy, hero, {1, 1, 0, 0});
    EXPECT_EQ(engine::Random::DrawCount() - draws, 2u) << "crit and evasion only: no stun or poison draw";
    EXPECT_FALSE(Has<StunEffect>(enemy));
    EXPECT_FALSE(Has<PoisonEffect>(enemy));
    EXPECT_FLOAT_EQ(Health(hero), 50) << "no life steal";
    EXPECT_TRUE(Spawned("StunVfx").empty());
    EXPECT_EQ(Playing(enemy), "idle") << "no flinch";
}

// Three hits of 60 take 100 to 40, -20 and -80. The second brings the death and the state that
// marks it, and the third must not raise another event.
TEST_F(DamageTest, OneDeathPerCharacterWhateverTheLaterHits) {
    SetStat(hero, StatType::Attack, 60);
    Hit(enemy, hero);
    EXPECT_FLOAT_EQ(Health(enemy), 40);
    EXPECT_FALSE(Has<Client::DeadState>(enemy));
    Hit(enemy, hero);
    EXPECT_FLOAT_EQ(Health(enemy), -20) << "health may fall below 0";
    EXPECT_TRUE(Has<Client::DeadState>(enemy));
    EXPECT_EQ(Spawned("HitBlockVfx").size(), 1u) << "the killing hit's burst";
    Hit(enemy, hero);
    EXPECT_FLOAT_EQ(Health(enemy), -80) << "a dead body is still hit";
    EXPECT_EQ(deaths, 1);
}

// The steal is 50 * 0.2 = 10 health in all rows: 60 becomes 70, 90 just reaches 100, and 95 would
// be 105 but stops at 100.
struct LifeStealCase {
    const char* Name;
    float HitterHealth;
    float After;
};

class LifeStealTest : public DamageTest, public ::testing::WithParamInterface<LifeStealCase> {};

// One frame covers both the hit and the heal, so the heal has to be handled after the damage
// within the run. If it came earlier, the request would still be on the hero and the health
// unchanged.
TEST_P(LifeStealTest, HealsTheHitterInTheSameRunUpToItsMaximum) {
    engine::LogCapture log;
    SetStat(hero, StatType::Attack, 50);
    SetStat(hero, StatType::LifeSteal, 0.2f);
    StatOf(hero, StatType::MaxHp).Value = GetParam().HitterHealth;
    Hit(enemy, hero);
    EXPECT_FLOAT_EQ(Health(hero), GetParam().After);
    EXPECT_FALSE(Has<HealRequest>(hero));
    EXPECT_TRUE(Has<UpdateCharacterCanvasRequest>(hero));
    ASSERT_EQ(Spawned("LifeStealVfx").size(), 1u);
    EXPECT_EQ(PositionOf(Spawned("LifeStealVfx")[0]), PositionOf(hero));
    ASSERT_EQ(Spawned("HealVfx").size(), 1u);
    EXPECT_EQ(PositionOf(Spawned("HealVfx")[0]), PositionOf(hero));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "HealSystem"));
}

INSTANTIATE_TEST_SUITE_P(Cases, LifeStealTest,
                         ::testing::Values(LifeStealCase{"BelowTheCap", 60, 70},
                                           LifeStealCase{"ExactlyToTheMaximum", 90, 100},
                                           LifeStealCase{"CappedAtTheMaximum", 95, 100}),
                         [](const auto& info) { return std::string(info.param.Name); });

// There is no hit here, which shows that the cap belongs to the heal itself and not to life steal:
// 30 + 500 ends at 100.
TEST_F(DamageTest, AHealRequestFromElsewhereIsCappedToo) {
    StatOf(hero, StatType::MaxHp).Value = 30;
    game.World.Add<HealRequest>(hero, {500});
    Frame();
    EXPECT_FLOAT_EQ(Health(hero), 100);
    EXPECT_EQ(Spawned("HealVfx").size(), 1u);
}

// One draw against a chance of 0.5, shared by the stun and the poison tables.
struct ChanceCase {
    const char* Name;
    double Draw;
    bool Sticks;
};

class StunChanceTest : public DamageTest, public ::testing::WithParamInterface<ChanceCase> {};

// Equality fails here, unlike for crit and evasion: 0.5 against a draw of 0.5 does nothing and
// 0.49 stuns. A chance of 0 therefore cannot succeed even on a draw of 0.
TEST_P(StunChanceTest, StunsOnlyWhenTheChanceBeatsTheDraw) {
    SetStat(hero, StatType::Attack, 10);
    SetStat(hero, StatType::StunChance, 0.5f);
    // The stun draw is the third. The fourth stays at 1 to keep poison out of the case.
    Hit(enemy, hero, {1, 1, GetParam().Draw, 1});
    EXPECT_EQ(Has<StunEffect>(enemy), GetParam().Sticks);
    ASSERT_EQ(Spawned("StunVfx").size(), GetParam().Sticks ? 1u : 0u);
    if (GetParam().Sticks) {
        EXPECT_EQ(PositionOf(Spawned("StunVfx")[0]), (PositionOf(enemy) + Vector3{0, 1, 0}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StunChanceTest,
                         ::testing::Values(ChanceCase{"EqualDrawMisses", 0.5, false},
                                           ChanceCase{"LowerDrawStuns", 0.49, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

class PoisonChanceTest : public DamageTest, public ::testing::WithParamInterface<ChanceCase> {};

// The same strict comparison as for the stun, on the fourth draw; the third is 1 so that no stun
// joins in.
TEST_P(PoisonChanceTest, PoisonsOnlyWhenTheChanceBeatsTheDraw) {
    SetStat(hero, StatType::Attack, 10);
    SetStat(hero, StatType::Poison, 0.5f);
    Hit(enemy, hero, {1, 1, 1, GetParam().Draw});
    EXPECT_EQ(Has<PoisonEffect>(enemy), GetParam().Sticks);
    ASSERT_EQ(Spawned("PoisonVfx").size(), GetParam().Sticks ? 1u : 0u);
    if (GetParam().Sticks) {
        EXPECT_EQ(PositionOf(Spawned("PoisonVfx")[0]), PositionOf(hero)) << "at the hitter";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PoisonChanceTest,
                         ::testing::Values(ChanceCase{"EqualDrawMisses", 0.5, false},
                                           ChanceCase{"LowerDrawPoisons", 0.4, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The poison's strength is fixed by the hit that applied it: 40 * 0.5 = 20. The second hit would
// give 10 * 0.5 = 5, but it finds the effect in place and leaves it. The two hits themselves take
// 100 to 50.
TEST_F(DamageTest, TheFirstPoisonStaysAndTicksAtEachTurnStartNeverBelowOne) {
    SetStat(hero, StatType::Attack, 40);
    SetStat(hero, StatType::Poison, 0.5f);
    Hit(enemy, hero, {1, 1, 1, 0});
    ASSERT_TRUE(Has<PoisonEffect>(enemy));
    EXPECT_FLOAT_EQ(game.World.Get<PoisonEffect>(enemy).Damage, 20);
    SetStat(hero, StatType::Attack, 10);
    Hit(enemy, hero, {1, 1, 1, 0});
    EXPECT_FLOAT_EQ(game.World.Get<PoisonEffect>(enemy).Damage, 20)
        << "a later poisoning hit changes nothing";
    EXPECT_FLOAT_EQ(Health(enemy), 50);

    std::vector<float> healths;
    for (int turn = 0; turn < 4; ++turn) {
        // Numbers of earlier hits and ticks are removed first, so the one found after the frame
        // belongs to this tick.
        for (Entity n : Spawned("DamageWorldUi")) game.Factory->Despawn(n);
        game.World.Add<Client::CheckEffectsEvent>(enemy);  // its turn starts
        Frame();
        healths.push_back(Health(enemy));
        // The tick takes its health directly and still raises a damage event, with value 0 and no
        // living damager, so code that counts damage by events adds nothing for it.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].Event.Value, 0.0f) << "an empty event";
        EXPECT_FALSE(game.World.IsAlive(events[0].Event.DamagerEntity));
        EXPECT_TRUE(Has<UpdateCharacterCanvasRequest>(enemy));
        const auto numbers = Spawned("DamageWorldUi");
        ASSERT_EQ(numbers.size(), 1u);
        const auto& data = game.World.Get<DamageWorldUiData>(numbers[0]);
        EXPECT_FLOAT_EQ(data.DamageValue, 20);
        EXPECT_TRUE(data.IsThisPoison) << "a purple number";
        EXPECT_FALSE(data.IsThisCrit);
    }
    // 50 falls to 30 and 10; the next tick would reach -10 and is held at 1, where the last one
    // leaves it.
    EXPECT_EQ(healths, (std::vector<float>{30, 10, 1, 1}));
    // One effect from the first hit and four from the ticks. A fifth tick's worth would mean that
    // the second poisoning hit had spawned one as well.
    EXPECT_EQ(Spawned("PoisonVfx").size(), 5u) << "the poisoning and each tick";
    EXPECT_FALSE(Has<Client::DeadState>(enemy)) << "poison never kills";
}

// Choosing the next enemy passes over the stunned one, yet its poison ticks in the same frame: 100
// - 15 = 85. The turn goes to the other enemy, so a stun does not hold back the poison.
TEST_F(DamageTest, AStunnedEnemyPassedOverInThePickStillTakesItsPoison) {
    game.World.Add<PoisonEffect>(enemy, {15});
    game.World.Add<StunEffect>(enemy);
    const Entity other = SpawnEnemy({2.5f, 0, 0});
    Client::RaiseWorldRequest<Client::ChooseNextEnemyRequest>(game.World);
    Frame();
    EXPECT_FLOAT_EQ(Health(enemy), 85);
    EXPECT_FALSE(Has<Client::MyTurn>(enemy));
    EXPECT_TRUE(Has<Client::MyTurn>(other));
}

// The angle is the direction from hitter to victim, counted from the right and kept in 0 to 360.
// From (1, 3) to (1, 0) it points straight down, 270; from (2, 1) it is (-1, -1), 225. With both
// on one point there is no direction and the angle is 0.
struct ImpactCase {
    const char* Name;
    Vector3 Hitter;  // the victim stands at (1, 0)
    float BloodAngle;
};

class ImpactTest : public DamageTest, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(ImpactTest, TheVictimFlinchesAndBleedsAwayFromTheHitter) {
    // An enemy has an animator per world type, so a type other than 0 shows that the hit clip goes
    // to the matching one and the first stays idle.
    game.Static.Worlds[0].Type = 2;
    game.World.Get<GameObjectProvider>(hero).Value->GetTransform().SetPosition(GetParam().Hitter);
    SetStat(hero, StatType::Attack, 10);
    Hit(enemy, hero);
    EXPECT_EQ(Playing(enemy, 2), "hit") << "on the animator of the world's type";
    // The flinch must play once and not repeat.
    EXPECT_FALSE(Skeleton(enemy, 2)->Current(0)->Loop);
    EXPECT_EQ(Playing(enemy, 0), "idle");
    const auto blood = Spawned("BloodVfx");
    ASSERT_EQ(blood.size(), 1u);
    EXPECT_EQ(PositionOf(blood[0]), (PositionOf(enemy) + Vector3{0, 0.7f, 0}));
    EXPECT_NEAR(ObjectOf(blood[0])->GetTransform().EulerZ(), GetParam().BloodAngle, 1e-3f);
    EXPECT_TRUE(Spawned("HitBlockVfx").empty()) << "the victim lives";
    const auto numbers = Spawned("DamageWorldUi");
    ASSERT_EQ(numbers.size(), 1u);
    const auto& data = game.World.Get<DamageWorldUiData>(numbers[0]);
    EXPECT_FLOAT_EQ(data.DamageValue, 10);
    EXPECT_FALSE(data.IsThisPoison);
    EXPECT_NEAR(PositionOf(numbers[0]).x, 1, 1e-5f);
    EXPECT_NEAR(PositionOf(numbers[0]).y, 1.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImpactTest,
                         ::testing::Values(ImpactCase{"FromTheLeft", {-3, 0, 0}, 0},
                                           ImpactCase{"FromAbove", {1, 3, 0}, 270},
                                           ImpactCase{"FromTheUpperRight", {2, 1, 0}, 225},
                                           ImpactCase{"FromTheSamePoint", {1, 0, 0}, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The hero's animator does not follow the world's type: with type 3 set, the clip still plays on
// the one it uses elsewhere.
TEST_F(DamageTest, TheHeroFlinchesOnItsOwnAnimator) {
    game.Static.Worlds[0].Type = 3;
    SetStat(enemy, StatType::Attack, 5);
    Hit(hero, enemy);
    EXPECT_EQ(Playing(hero), "hit");
    EXPECT_FLOAT_EQ(Health(hero), 95);
}

TEST_F(DamageTest, AMissingEffectTemplateCostsOnlyThatEffect) {
    // The capture has to exist before the hit, or the error would be logged without being caught.
    engine::LogCapture log;
    game.Static.PrefabData.BloodVfxPrefab = "NoSuchBlood";
    SetStat(hero, StatType::Attack, 10);
    Hit(enemy, hero);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no template 'NoSuchBlood'"));
    EXPECT_FLOAT_EQ(Health(enemy), 90);
    EXPECT_EQ(Spawned("DamageWorldUi").size(), 1u);
    // Although no template was found, an entity with a despawn timer was made. Once the effect
    // time has passed no such timer may be left, or failed effects would pile up in the world.
    Frames(FramesFor(game.Balance.DespawnVfxTime));
    EXPECT_EQ(Count<DespawnAtTimerRequest>(), 0) << "the empty effect entity goes with its timer";
}

}  // namespace
}  // namespace battle_test
