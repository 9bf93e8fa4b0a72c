// The characters' canvases on the shipped hero and enemy templates: filled once after the set-up
// (texts, armour badge, bars at the health's share), refreshed on request (the bar at once, the
// highlight trailing, "1" for a sliver of health, hidden at 0 or below), the heads-up boss bar for
// every character but the hero in the boss battle only, the battle bar clamped and never divided
// by nothing, the damage numbers' sizes, colours and texts, and the hero's canvas timers.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/canvas/canvas_systems.h"
#include "battle/characters/characters.h"
#include "data/utility/utility.h"
#include "engine/render/world_text.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "tests/battle/battle_fixture.h"

namespace battle_test {
namespace {

using namespace Client;
using namespace Client::ECS::CurrentGame;
using Client::Characters::CharacterStats;
using Client::DevTools::MyTools::Utility;

// Cases spawn characters from the shipped templates and run one canvas system at a time, so a text
// or bar that changes can be put down to that system.
class CanvasTest : public BattleTest {
protected:
    // The defence is set after the spawn because SpawnCharacter puts all stats but health at 0.
    Entity Spawn(const char* prefab, float health, float maximum, float defence = 0.0f) {
        const Entity e = SpawnCharacter(Game, prefab, health, maximum);
        World().Get<CharacterStats>(e).Value.Set(StatType::Defence, Stat(defence));
        return e;
    }
    const CharacterProvider& Canvas(Entity e) { return World().Get<CharacterProvider>(e); }
    Stat& Health(Entity e) { return World().Get<CharacterStats>(e).Value.At(StatType::MaxHp); }
    // Asks for one refresh and runs the frame that handles it, so a caller's later frame counts
    // start one frame in.
    void Refresh(Entity e) {
        World().Add<UpdateCharacterCanvasRequest>(e);
        Frame();
    }
    // The boss battle: the last wave's last battle.
    void EnterBossBattle() {
        Player().WaveIdx = Runtime().WavesAmount() - 1;
        Player().BattleIdx = Runtime().BattlesAmount() - 1;
    }
};

// The canvas is switched off by hand first, so its coming on can only be the system's work once
// the marker is there.
TEST_F(CanvasTest, TheCanvasIsFilledOnceAfterTheSetUp) {
    struct Case {
        const char* prefab;
        float health, maximum, defence;
        const char* text;
        float fill;
        bool badge;
        const char* armour;
    };
    // The armour text is the defence in percent (0.25 gives "25"), and the badge shows when it is
    // above 0. The bars get health over maximum, 45 / 90 = 0.5, and 1500 is shortened to "1.50k".
    const Case cases[] = {
        {"Enemy_Melee", 30, 30, 0.25f, "30", 1.0f, true, "25"},
        {"Enemy_Range", 45, 90, 0.0f, "45", 0.5f, false, "0"},  // a hurt start shows its share
        {"Hero", 1500, 1500, 0.1f, "1.50k", 1.0f, true, "10"},
    };
    Use<Mining::InitCharacterCanvasViewSystem>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefab);
        const Entity e = Spawn(c.prefab, c.health, c.maximum, c.defence);
        const CharacterProvider& canvas = Canvas(e);
        canvas.CharacterCanvas->SetActive(false);
        Frame();
        EXPECT_FALSE(canvas.CharacterCanvas->ActiveSelf()) << "not before its set-up is done";
        World().Add<InitedMarker>(e);
        Frame();
        EXPECT_TRUE(canvas.CharacterCanvas->ActiveSelf());
        EXPECT_EQ(canvas.HpText->GetText(), c.text);
        EXPECT_FLOAT_EQ(canvas.HpBar->FillAmount(), c.fill);
        EXPECT_FLOAT_EQ(canvas.HpHighlightBar->FillAmount(), c.fill);
        EXPECT_EQ(canvas.ArmorPanel->ActiveSelf(), c.badge);
        EXPECT_EQ(canvas.ArmorText->GetText(), c.armour);
        // The health changes without a request, so a system that filled the canvas again would
        // show "1" here.
        Health(e).Value = 1;
        Frame();
        EXPECT_EQ(canvas.HpText->GetText(), c.text) << "filled once";
    }
}

TEST_F(CanvasTest, AHitDropsTheBarAtOnceAndTheHighlightFollows) {
    Use<Mining::UpdateCharacterCanvasSystem>();
    const Entity e = Spawn("Enemy_Melee", 60, 100);
    const CharacterProvider& canvas = Canvas(e);
    Refresh(e);
    EXPECT_EQ(canvas.HpText->GetText(), "60");
    EXPECT_EQ(Count<UpdateCharacterCanvasRequest>(), 0);
    // Refresh already ran one frame, and two more make 3 / 60 = 0.05 s, enough for the bar to
    // arrive at 60 / 100 = 0.6.
    Frames(2);  // 0.05 s
    EXPECT_NEAR(canvas.HpBar->FillAmount(), 0.6f, 1e-4f);
    EXPECT_NEAR(canvas.HpHighlightBar->FillAmount(), 1.0f, 0.02f) << "the highlight starts after the bar";
    // About 0.43 s after the request the highlight must be strictly between its start at 1 and its
    // end at 0.6, which tells a running tween from a jump or one that has not begun.
    RunFor(0.375f);
    EXPECT_GT(canvas.HpHighlightBar->FillAmount(), 0.61f);
    EXPECT_LT(canvas.HpHighlightBar->FillAmount(), 0.99f);
    // By about 0.83 s the highlight has caught up with the bar.
    RunFor(0.4f);
    EXPECT_NEAR(canvas.HpHighlightBar->FillAmount(), 0.6f, 1e-4f);
}

TEST_F(CanvasTest, TheRefreshShowsASliverAsOneAndHidesTheCanvasAtNoHealth) {
    struct Case {
        float health, defence;
        const char* text;
        bool shown, badge;
        const char* armour;
    };
    // The text keeps a negative health as it is, while the bar's share is clamped: -7 / 100
    // becomes 0 and 120 / 100 becomes 1. The canvas stays shown for a health above 0, however
    // small.
    const Case cases[] = {
        {0.4f, 0.0f, "1", true, false, "0"},  // a sliver is not shown as a 0 that reads as dead
        {0.0f, 0.25f, "0", false, true, "25"},
        {-7.0f, 0.0f, "-7", false, false, "0"},
        {120.0f, 0.5f, "120", true, true, "50"},  // over the maximum: the bars stay full
    };
    Use<Mining::UpdateCharacterCanvasSystem>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Entity e = Spawn("Enemy_Melee", c.health, 100, c.defence);
        const CharacterProvider& canvas = Canvas(e);
        Refresh(e);
        // Long enough for the bar's tween to end before its fill is read. A hidden canvas must
        // have the right fill too.
        RunFor(0.9f);
        EXPECT_EQ(canvas.HpText->GetText(), c.text);
        EXPECT_EQ(canvas.CharacterCanvas->ActiveSelf(), c.shown);
        EXPECT_EQ(canvas.ArmorPanel->ActiveSelf(), c.badge);
        EXPECT_EQ(canvas.ArmorText->GetText(), c.armour);
        EXPECT_NEAR(canvas.HpBar->FillAmount(), std::clamp(c.health / 100.0f, 0.0f, 1.0f), 1e-5f);
    }
}

TEST_F(CanvasTest, TheBossBarFollowsEveryoneButTheHeroInTheBossBattleOnly) {
    Use<Mining::UpdateCharacterCanvasSystem>();
    const Entity boss = Spawn("Enemy_BossMelee", 40, 80);
    const Entity hero = Spawn("Hero", 70, 100);
    Player().BattleIdx = 0;  // the first battle of the first wave
    Refresh(boss);
    EnterBossBattle();
    Refresh(hero);
    // Neither refresh so far may write to the boss bar: the first came in the wrong battle, the
    // second from the wrong character. The boss's refresh below meets both conditions and must
    // write once.
    EXPECT_EQ(
        TraceCount("GameScreen.UpdateBossHpBar 40 80") + TraceCount("GameScreen.UpdateBossHpBar 70 100"), 0);
    EXPECT_EQ(Canvas(hero).HpText->GetText(), "70") << "the hero's own canvas is still refreshed";
    Refresh(boss);
    EXPECT_EQ(TraceCount("GameScreen.UpdateBossHpBar 40 80"), 1);
}

// The bar shows the share of the enemies' total that is gone: (120 - 90) / 120 = 0.25, then 60 /
// 120 = 0.5. The last hit takes the remaining 60 to -20, and 140 / 120 is cut to 1.
TEST_F(CanvasTest, TheBattleBarMovesByTheSharedHealthClampedAndNeverOverNothing) {
    Use<Damage::BattleHpBarSystem>();
    Player().BattleIdx = 1;
    Runtime().AllEnemiesBattleHp = 120;
    Runtime().CurrentBattleEnemiesHp = 120;
    const Entity enemy = Spawn("Enemy_Melee", 60, 60);
    const Entity hero = Spawn("Hero", 60, 60);
    // The event is removed by hand after its frame, or the next frame would count the same damage
    // again.
    auto hit = [&](Entity e, float damage) {
        World().Add<DamageEvent>(e, {.Value = damage, .DamagerEntity = {}});
        Frame();
        World().Del<DamageEvent>(e);
    };
    hit(enemy, 30);
    hit(enemy, 30);
    hit(enemy, 0);   // a poison tick's event leaves the bar where it is
    hit(hero, 50);   // only enemies count
    hit(enemy, 80);  // overkill counts, and the bar stops at full
    // Four lines for five hits: the empty event repeats 0.5, and the hit on the hero writes none.
    const std::vector<std::string> expected = {
        "GameScreen.UpdateBattleProgressBar 1 0.25 0.05", "GameScreen.UpdateBattleProgressBar 1 0.5 0.05",
        "GameScreen.UpdateBattleProgressBar 1 0.5 0.05", "GameScreen.UpdateBattleProgressBar 1 1 0.05"};
    EXPECT_EQ(Trace(), expected);
    // The bar is clamped but the stored health is not: 120 - 30 - 30 - 80 = -20.
    EXPECT_FLOAT_EQ(Runtime().CurrentBattleEnemiesHp, -20.0f);

    // A share of a total of 0 would be a division by 0, so the hit must add no line.
    Runtime().AllEnemiesBattleHp = 0;  // no enemies' health to share
    hit(enemy, 10);
    EXPECT_EQ(Trace().size(), expected.size());
}

TEST_F(CanvasTest, ADamageNumberIsWrittenOnceInItsStyle) {
    struct Case {
        DamageWorldUiData data;
        float size;
        engine::Color colour;
        const char* text;
    };
    // The two flags are crit, then poison. Crit sets the size and poison wins the colour, so both
    // together give a large number in poison's colour. Fractions are cut off, not rounded: 7.9
    // reads "-7".
    const Case cases[] = {
        {{7.9f, false, false}, 0.3f, Utility::enabledColor, "-7"},
        {{12.2f, true, false}, 0.4f, Utility::critColor, "-12"},
        {{3.0f, false, true}, 0.3f, Utility::poisonColor, "-3"},
        {{3.0f, true, true}, 0.4f, Utility::poisonColor, "-3"},  // poison's colour is set last
        {{1234.5f, false, false}, 0.3f, Utility::enabledColor, "-1.23k"},
    };
    Use<Damage::UpdateDamageWorldUiSystem>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Entity e = Game.Factory->Spawn("DamageWorldUi", {}, engine::Quaternion::Identity());
        World().Add<DamageWorldUiData>(e, c.data);
        Frame();
        engine::WorldText& text = *World().Get<WorldUiTextProvider>(e).Text;
        EXPECT_FLOAT_EQ(text.FontSize, c.size);
        EXPECT_EQ(text.Color, c.colour);
        EXPECT_EQ(text.Text, c.text);
        // The marker has to be there after the first write; the text is then changed by hand so
        // that a second write would be noticed.
        EXPECT_TRUE(World().Has<InitedMarker>(e));
        text.Text = "moved on";
        Frame();
        EXPECT_EQ(text.Text, "moved on") << "written once";
    }
}

TEST_F(CanvasTest, TheHerosCanvasTimersHideAndShowIt) {
    Use<Mining::HeroCanvasTimerBehaviourSystem>();
    const Entity hero = Spawn("Hero", 10, 10);
    const CharacterProvider& canvas = Canvas(hero);
    World().Add<TimerDoneEvent<DisableCanvasTimer>>(hero);
    Frame();
    EXPECT_FALSE(canvas.CharacterCanvas->ActiveSelf());
    // Without this both events would be on the hero in the next frame, and the result would depend
    // on which one is handled last.
    World().Del<TimerDoneEvent<DisableCanvasTimer>>(hero);
    World().Add<TimerDoneEvent<EnableCanvasTimer>>(hero);
    Frame();
    EXPECT_TRUE(canvas.CharacterCanvas->ActiveSelf());
}

}  // namespace
}  // namespace battle_test
