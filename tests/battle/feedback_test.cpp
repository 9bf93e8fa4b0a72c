// Hit feedback in the update group's order, from the hit on: a hurt hero gets a medium impact and
// "punch", a hurt enemy a medium impact and "hit", each enemy of a run on its own; a dodged hit, a
// hit the defence absorbs, a poison tick and a destroyed block give nothing; with vibration off
// only the sound plays. The push, which the start-up never registers, run by itself: the hit
// character shakes away from its hitter by the force less its defence, and a push that the
// defence outweighs shakes it a little.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "battle/damage/damage_systems.h"
#include "battle/feedback/feedback_systems.h"
#include "engine/core/random.h"
#include "tests/battle/battle_fixture.h"

namespace battle_test {
namespace {

using namespace Client;
namespace Damage = Client::ECS::CurrentGame::Damage;

// Hits and the poison tick with the feedback between them, as the update group orders them.
using FeedbackGame =
    CaseGame<Damage::CharacterHitSystem, Damage::HitFeelingForPlayerSystem,
             Damage::DamageFeelingForPlayerSystem, Damage::DamageFeelingForEnemySystem, Damage::PoisonSystem>;

struct FeedbackCase {
    const char* name;
    std::function<void(FeedbackGame&)> play;
    int impacts, punches, hits;
};

Stat& StatOf(FeedbackGame& run, Entity e, StatType type) {
    return run.Game.World.Get<StatsComponent>(e).Value.At(type);
}

// The hitter, with an attack of 10, hits every victim once.
void Hit(FeedbackGame& run, std::initializer_list<Entity> victims) {
    const Entity hitter = SpawnCharacter(run.Game, "Enemy_Range", 50, 50);
    StatOf(run, hitter, StatType::Attack) = Stat(10);
    for (Entity v : victims) run.Game.World.Add<HitRequest>(v, {hitter});
}
Entity Hero(FeedbackGame& run) {
    return SpawnCharacter(run.Game, "Hero", 100, 100);
}
Entity Enemy(FeedbackGame& run) {
    return SpawnCharacter(run.Game, "Enemy_Melee", 100, 100);
}

TEST(FeedbackTest, EveryDamagingHitIsFeltOnceAndNothingElseIs) {
    const FeedbackCase cases[] = {
        {"the hero is hurt", [](FeedbackGame& r) { Hit(r, {Hero(r)}); }, 1, 1, 0},
        {"an enemy is hurt", [](FeedbackGame& r) { Hit(r, {Enemy(r)}); }, 1, 0, 1},
        {"two enemies hurt in one run",
         [](FeedbackGame& r) {
             Hit(r, {Enemy(r), Enemy(r)});
         },
         2, 0, 2},
        {"vibration off: the sound alone",
         [](FeedbackGame& r) {
             r.Game.Player.IsVibrationOn = false;
             Hit(r, {Hero(r)});
         },
         0, 1, 0},
        {"a dodged hit",
         [](FeedbackGame& r) {
             const Entity e = Enemy(r);
             StatOf(r, e, StatType::Evasion) = Stat(1);
             Hit(r, {e});
         },
         0, 0, 0},
        {"a hit the defence absorbs",
         [](FeedbackGame& r) {
             const Entity e = Hero(r);
             StatOf(r, e, StatType::Defence) = Stat(1);
             Hit(r, {e});
         },
         0, 0, 0},
        {"a poison tick comes after the feedback",
         [](FeedbackGame& r) {
             const Entity e = Enemy(r);
             r.Game.World.Add<PoisonEffect>(e, {5});
             r.Game.World.Add<CheckEffectsEvent>(e);
         },
         0, 0, 0},
        {"a block destroyed in a shooting level",
         [](FeedbackGame& r) {
             Hero(r);
             r.Game.World.Add<ECS::CurrentGame::Mining::HittedEvent>(r.Game.World.NewEntity());
         },
         0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FeedbackGame run;
        engine::ScriptedRandom random({0.5, 0.5, 0.5, 0.5, 0.5, 0.5});  // no crits; dodged only at 1
        c.play(run);
        engine::LogCapture log;
        run.Group.Run();
        run.Group.Run();  // the one-run events are gone: nothing is felt twice
        EXPECT_EQ(run.Game.Haptics.PresetCount(engine::HapticPreset::MediumImpact), c.impacts);
        EXPECT_EQ(run.Game.Haptics.Events().size(), static_cast<std::size_t>(c.impacts)) << "medium only";
        EXPECT_EQ(PlayCount(run.Game, "tone_punch"), c.punches);
        EXPECT_EQ(PlayCount(run.Game, "tone_hit"), c.hits);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "HitFeelingForPlayerSystem"));
    }
}

class PushTest : public BattleTest {
protected:
    PushTest() { Use<Damage::PushSystem>(); }

    // The character at the origin pushed by a hitter standing 2 to its left: the largest
    // sideways shake seen over the push, and where it ends.
    struct Shake {
        float Largest = 0.0f;
        engine::Vector3 End;
        bool Sideways = true;
    };
    Shake Push(float force, float defence, bool hitterGone = false) {
        const Entity pushed = SpawnCharacter(Game, "Enemy_Melee", 50, 50);
        World().Get<StatsComponent>(pushed).Value.Set(StatType::Defence, Stat(defence));
        const Entity hitter = Game.Factory->Spawn("Hero", {-2, 0, 0}, engine::Quaternion::Identity());
        if (hitterGone) Game.Factory->Despawn(hitter);
        World().Add<PushRequest>(pushed, {hitter, force});
        engine::Transform& t = World().Get<GameObjectProvider>(pushed).Value->GetTransform();
        Shake shake;
        for (int i = 0; i < 18; ++i) {  // 0.3 s
            Frame();
            shake.Largest = std::max(shake.Largest, std::abs(t.Position().x));
            shake.Sideways = shake.Sideways && t.Position().y == 0.0f;
        }
        shake.End = t.Position();
        EXPECT_FALSE(World().Has<PushRequest>(pushed));
        return shake;
    }
};

TEST_F(PushTest, TheHitCharacterShakesAwayFromItsHitterByTheForceLessItsDefence) {
    const Shake hard = Push(10, 2);
    const Shake outweighed = Push(3, 8);
    EXPECT_GT(hard.Largest, 0.0f);
    EXPECT_TRUE(hard.Sideways);
    EXPECT_EQ(hard.End, engine::Vector3::Zero()) << "a punch ends where it started";
    // (10 - 2) against the 0.1 left to a push the defence outweighs, on the same shake.
    EXPECT_NEAR(hard.Largest / outweighed.Largest, 8.0f / 0.1f, 0.01f);
    // The largest shake is at most the punch: 2 units apart, times the force, PushForceCoef, 0.01 and 1.1.
    EXPECT_LE(hard.Largest, 2.0f * 8.0f * Game.Balance.PushForceCoef * 0.01f * 1.1f + 1e-6f);
    EXPECT_EQ(Push(10, 2, true).Largest, 0.0f) << "no side to push from";
}

}  // namespace
}  // namespace battle_test
