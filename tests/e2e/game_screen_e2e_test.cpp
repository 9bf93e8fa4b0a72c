// The heads-up display on the real scene: shown as a world start shows it, its panels ending
// where each operation sends them, the wave bar for one battle, several and more than it holds,
// the boss bar's two-step fall, the short money texts, punches that end at rest, the speed-up
// flag across pause, continue and a shooting round's end, the heal charges, and the screens port.
#include <gtest/gtest.h>

#include <functional>

#include "battle/damage/damage_components.h"
#include "core/currency/currency.h"
#include "core/state/game_state.h"
#include "data/runtime/runtime_data.h"
#include "data/static/balance_data.h"
#include "data/stats/stat.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tests/e2e/game_driver.h"
#include "ui/bus/user_interface_event_bus.h"
#include "ui/screens/hud/drum_panel.h"
#include "ui/screens/hud/game_screen.h"

namespace {

using e2e::GameDriver;
using MovablePanel = GameScreen::MovablePanel;

constexpr const char* kHud = "Game/GameUI/GameScreen";
constexpr int kSlideFrames = 60;        // a second: every slide has ended
constexpr int kScreenCloseFrames = 30;  // a screen's hide animation has ended

std::string HudPath(const std::string& rest) {
    return std::string(kHud) + "/" + rest;
}

GameScreen& Hud(GameDriver& game) {
    return *game.Get<GameScreen>(kHud);
}

bool At(const MovablePanel& panel, const engine::Ref<engine::Transform>& point) {
    return engine::Vector3::Distance(panel.Panel->Position(), point->Position()) < 0.5f;
}

// A save past the first world: its start plays no intro story, so the world starts at once.
constexpr const char* kSecondWorldSave = R"({"EventWorldIdx": 1})";

// The world start as a player makes it: the menu's start button; the world systems build the
// world and show the display, whose panels then slide into place.
void StartWorld(GameDriver& game) {
    game.Frames(2);
    ASSERT_TRUE(game.Tap("Game/GameUI/MainMenuScreen/startButton"));
    game.Frames(kSlideFrames);
}

int ActiveCount(const std::vector<engine::Ref<engine::Image>>& images) {
    int n = 0;
    for (const auto& image : images) n += image->GetGameObject().ActiveSelf() ? 1 : 0;
    return n;
}

TEST(GameScreenE2E, TheDisplayShowsAsTheWorldStartDoesAndReadsItsLabels) {
    // Earnings kept from the saved run; the projectiles in hand are reset at every world start.
    GameDriver game(R"({"EventWorldIdx": 1, "EarnedInCurrentWorldCurrency": 1500, "Projectiles": 7})");
    ASSERT_TRUE(game.Ok()) << game.Error();
    StartWorld(game);
    EXPECT_TRUE(game.IsShown(kHud));
    EXPECT_FALSE(game.IsShown("Game/GameUI/MainMenuScreen"));
    EXPECT_EQ(game.Text(HudPath("coinsPanel/moneyText")), "1.50k");
    EXPECT_EQ(game.Text(HudPath("wavePanel/waveText")), "WAVE 1/4");
    EXPECT_EQ(game.Text(HudPath("bulletsPanel/bulletsText")), "0");
    EXPECT_EQ(game.Text(HudPath("gunPanel/bulletsInGunText")), "0");
    EXPECT_EQ(ActiveCount(Hud(game).levelProgressBarBackgrounds), 3) << "a battle, a ride, the next battle";
    EXPECT_TRUE(game.IsVisible(HudPath("wavePanel")));
    EXPECT_TRUE(game.IsVisible(HudPath("pauseButton")));
    EXPECT_FALSE(game.IsVisible(HudPath("healButton"))) << "no heal charges at a world start";
    EXPECT_FALSE(game.IsVisible(HudPath("gunPanel"))) << "the gun shows at the hero's turn";
    EXPECT_FALSE(game.IsVisible(HudPath("speedUpPanel"))) << "hidden by the first start";
    EXPECT_FALSE(game.IsVisible(HudPath("bossWavePanel")));
    EXPECT_FALSE(game.Find(HudPath("showCheatScreenButton"))->ActiveSelf());
    EXPECT_FALSE(game.Find(HudPath("healButton/healAmountText"))->ActiveSelf());
}

TEST(GameScreenE2E, EachShowAndHideEndsItsPanelWhereTheDisplayUsesIt) {
    GameDriver game;
    ASSERT_TRUE(game.Ok()) << game.Error();
    game.Frames(2);
    game.Ui().SetShowState(Client::ScreenKind::GameScreen, true);
    GameScreen& hud = Hud(game);
    struct Case {
        const char* Name;
        std::function<void()> Operation;
        MovablePanel GameScreen::*Panel;
        bool AtEnd;
    } cases[] = {
        {"HideWaveProgression", [&] { hud.HideWaveProgression(); }, &GameScreen::wavePanel, true},
        {"ShowWaveProgression", [&] { hud.ShowWaveProgression(); }, &GameScreen::wavePanel, false},
        {"ShowBossWaveProgression", [&] { hud.ShowBossWaveProgression(); }, &GameScreen::bossWavePanel, true},
        {"HideBossWaveProgression", [&] { hud.HideBossWaveProgression(); }, &GameScreen::bossWavePanel,
         false},
        {"ShowGun", [&] { hud.ShowGun(); }, &GameScreen::gunPanel, true},
        {"HideGun", [&] { hud.HideGun(); }, &GameScreen::gunPanel, false},
        {"HideBulletsText", [&] { hud.HideBulletsText(); }, &GameScreen::bulletsPanel, true},
        {"ShowBulletsText", [&] { hud.ShowBulletsText(); }, &GameScreen::bulletsPanel, false},
        {"HideJourneyInProgressText", [&] { hud.HideJourneyInProgressText(); },
         &GameScreen::journeyInProgressPanel, true},
        {"ShowJourneyInProgressText", [&] { hud.ShowJourneyInProgressText(); },
         &GameScreen::journeyInProgressPanel, false},
        {"ShowSpeedUpPanel", [&] { hud.ShowSpeedUpPanel(); }, &GameScreen::speedUpPanel, true},
        {"HideSpeedUpPanel", [&] { hud.HideSpeedUpPanel(); }, &GameScreen::speedUpPanel, false},
        {"ShowLevelMoneyPanel", [&] { hud.ShowLevelMoneyPanel(); }, &GameScreen::levelMoneyPanel, true},
        {"HideLevelMoneyPanel", [&] { hud.HideLevelMoneyPanel(); }, &GameScreen::levelMoneyPanel, false},
        {"ShowExtraShootPanel", [&] { hud.ShowExtraShootPanel(); }, &GameScreen::extraShootsPanel, true},
        {"HideExtraShootPanel", [&] { hud.HideExtraShootPanel(); }, &GameScreen::extraShootsPanel, false},
    };
    for (const Case& c : cases) {
        c.Operation();
        game.Frames(kSlideFrames);
        const MovablePanel& panel = hud.*c.Panel;
        EXPECT_TRUE(At(panel, c.AtEnd ? panel.EndPoint : panel.StartPoint)) << c.Name;
        // Shown means on the screen; hidden, off it.
        const bool shown =
            c.AtEnd == (c.Panel == &GameScreen::bossWavePanel || c.Panel == &GameScreen::gunPanel ||
                        c.Panel == &GameScreen::speedUpPanel || c.Panel == &GameScreen::levelMoneyPanel ||
                        c.Panel == &GameScreen::extraShootsPanel);
        EXPECT_EQ(game.IsVisible(HudPath(panel.Panel->GetGameObject().Name())), shown) << c.Name;
    }
    // The five panels the display times itself slide in 0.8 s.
    for (auto panel : {&GameScreen::journeyInProgressPanel, &GameScreen::bulletsPanel, &GameScreen::wavePanel,
                       &GameScreen::bossWavePanel, &GameScreen::gunPanel})
        EXPECT_FLOAT_EQ((hud.*panel)._time, GameScreen::SlideTime);
}

TEST(GameScreenE2E, TheWaveBarLaysOutItsBattlesRidesAndShootingMarker) {
    GameDriver game;
    ASSERT_TRUE(game.Ok()) << game.Error();
    game.Frames(2);
    GameScreen& hud = Hud(game);
    struct Case {
        int Battles, Segments, BattleFills, RideFills, Marker;  // Marker -1: none
        bool Fits;
    } cases[] = {
        {1, 1, 1, 0, 0, true},  {2, 3, 2, 1, 1, true},
        {3, 5, 3, 2, 2, true},  {5, 5, 3, 2, -1, false},  // more than the bar holds: what fits, and an error
        {0, 0, 0, 0, -1, true},                           // an empty bar
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        hud.InitProgressBarForWave(c.Battles);
        EXPECT_EQ(ActiveCount(hud.levelProgressBarBackgrounds), c.Segments) << c.Battles;
        EXPECT_EQ(ActiveCount(hud.dummies), c.Segments) << c.Battles;
        EXPECT_EQ(ActiveCount(hud.levelProgressBattleBarFills), c.BattleFills) << c.Battles;
        EXPECT_EQ(ActiveCount(hud.levelProgressMoveBarFills), c.RideFills) << c.Battles;
        EXPECT_EQ(ActiveCount(hud.levelProgressBarShootingLevels), c.Marker < 0 ? 0 : 1) << c.Battles;
        if (c.Marker >= 0) {
            EXPECT_TRUE(hud.levelProgressBarShootingLevels[c.Marker]->GetGameObject().ActiveSelf());
        }
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "lays out what fits"), !c.Fits) << c.Battles;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, engine::Str("Battles ", c.Battles)));
    }

    // Fills: a ride goes to 0.95, a battle to its progress (clamped); numbers beyond the bar are
    // logged and change nothing.
    hud.InitProgressBarForWave(2);
    hud.UpdateMoveProgressBar(0, 0.5f);
    hud.UpdateBattleProgressBar(1, 3.0f, 0.2f);
    engine::LogCapture log;
    hud.UpdateMoveProgressBar(2, 0.5f);
    hud.UpdateBattleProgressBar(-1, 0.5f, 0.2f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
    game.Frames(40);
    EXPECT_FLOAT_EQ(hud.levelProgressMoveBarFills[0]->FillAmount(), 0.95f);
    EXPECT_FLOAT_EQ(hud.levelProgressBattleBarFills[1]->FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(hud.levelProgressMoveBarFills[1]->FillAmount(), 0.0f);
    hud.InitProgressBarForWave(2);
    EXPECT_FLOAT_EQ(hud.levelProgressMoveBarFills[0]->FillAmount(), 0.0f) << "a new wave starts empty";
}

TEST(GameScreenE2E, TheBossBarFallsFirstAndItsHighlightFollows) {
    GameDriver game;
    ASSERT_TRUE(game.Ok()) << game.Error();
    game.Frames(2);
    GameScreen& hud = Hud(game);
    engine::Image& bar = *hud.bossHpProgressBar;
    engine::Image& highlight = *hud.bossHpHighLightProgressBar;
    hud.UpdateBossHpBar(20.0f, 100.0f);
    game.Frames(kSlideFrames);
    hud.ShowBossWaveProgression();
    EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(highlight.FillAmount(), 1.0f);

    hud.UpdateBossHpBar(0.0f, 100.0f);
    game.Frames(6);  // 0.1 s: the bar has fallen, the highlight is on its way
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.0f);
    EXPECT_GT(highlight.FillAmount(), 0.5f);
    game.Frames(48);  // 0.9 s in all
    EXPECT_FLOAT_EQ(highlight.FillAmount(), 0.0f);

    // A maximum of 0 empties both bars; health above the maximum fills them, never past full.
    hud.ShowBossWaveProgression();
    hud.UpdateBossHpBar(50.0f, 0.0f);
    game.Frames(kSlideFrames);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(highlight.FillAmount(), 0.0f);
    hud.UpdateBossHpBar(150.0f, 100.0f);
    game.Frames(kSlideFrames);
    EXPECT_FLOAT_EQ(highlight.FillAmount(), 1.0f);
}

TEST(GameScreenE2E, MoneyWaveAndBulletTextsUseTheShortFormatAndPunchesEndAtRest) {
    GameDriver game;
    ASSERT_TRUE(game.Ok()) << game.Error();
    game.Frames(2);
    game.Ui().SetShowState(Client::ScreenKind::GameScreen, true);
    GameScreen& hud = Hud(game);
    hud.UpdateMoneyText(1234567);
    hud.UpdateMoneyText(999);  // a second punch while the first one runs
    EXPECT_EQ(game.Text(HudPath("coinsPanel/moneyText")), "999");
    hud.UpdateWaveText(2, 5);
    EXPECT_EQ(game.Text(HudPath("wavePanel/waveText")), "WAVE 2/5");
    hud.ShowLevelMoneyPanel();
    EXPECT_EQ(game.Text(HudPath("levelMoneyPanel/levelMoneyText")), "0 ");
    game.Data().RuntimeData->ShootingLevelMoney = 2500;
    hud.UpdateLevelMoneyText();
    EXPECT_EQ(game.Text(HudPath("levelMoneyPanel/levelMoneyText")), "2.50k ");
    hud.UpdateExtraShootsText(3);
    EXPECT_EQ(game.Text(HudPath("extraShootsPanel/extraShootsText")), "3");
    game.Player().Projectiles = 12;
    hud.ShowGun();
    game.Frames(kSlideFrames);
    hud.AddBullet();
    game.Frames(3);
    hud.AddBullet();
    EXPECT_EQ(game.Text(HudPath("bulletsPanel/bulletsText")), "12");
    EXPECT_EQ(game.Text(HudPath("gunPanel/bulletsInGunText")), "12");
    hud.PlayGetHealEffect();
    hud.PlayGetExtraShootEffect();

    game.Frames(kSlideFrames);
    for (const char* path : {"coinsPanel/moneyText", "gunPanel/bulletsInGunText", "bulletsPanel/bulletsText",
                             "levelMoneyPanel", "extraShootsPanel"})
        EXPECT_EQ(game.Find(HudPath(path))->GetTransform().LocalScale(), (engine::Vector3{1, 1, 1})) << path;
    EXPECT_EQ(game.Find(HudPath("healGetEffect"))->GetTransform().LocalScale(), (engine::Vector3{0, 0, 1}));
    EXPECT_TRUE(At(hud.gunPanel, hud.gunPanel.EndPoint)) << "the recoil ends where the gun stood";
    EXPECT_NEAR(hud.gunPanel.Panel->LocalEulerZ(), 0.0f, 1e-3f);
}

class GameScreenButtons : public ::testing::Test {
protected:
    GameScreenButtons() : game(kSecondWorldSave) {}
    void SetUp() override {
        ASSERT_TRUE(game.Ok()) << game.Error();
        StartWorld(game);
    }
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }
    float Scale() const { return engine::Time::TimeScale(); }
    bool SpeedUp() { return game.Data().RuntimeData->IsGameSpeedUp; }
    void TapSpeedUp() { ASSERT_TRUE(game.Tap(HudPath("speedUpPanel/speedUpButton"))); }
    GameDriver game;
};

TEST_F(GameScreenButtons, TheSpeedUpFlagSurvivesPauseAndContinueButNotAShootingRoundsEnd) {
    const float fast = game.Data().BalanceData->SpeedUpScale;
    Hud(game).ShowSpeedUpPanel();
    game.Frames(kSlideFrames);
    TapSpeedUp();
    EXPECT_FLOAT_EQ(Scale(), fast);
    EXPECT_TRUE(SpeedUp());

    // Pause: the time stops and the pause state is asked for.
    int pauseRequests = 0;
    const int hook = game.App().Hooks(engine::Phase::Input).Add("count pause requests", [&] {
        for (auto e : game.World().Filter<engine::ecs::Inc<SetGameStateRequest>>())
            pauseRequests += game.World().Get<SetGameStateRequest>(e).NewGameStateType ==
                             Client::Data::GameStateType::Pause;
    });
    ASSERT_TRUE(game.Tap(HudPath("pauseButton")));
    game.App().Hooks(engine::Phase::Input).Remove(hook);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    EXPECT_EQ(pauseRequests, 1);
    EXPECT_EQ(game.Data().RuntimeData->CurrentGameStateType, Client::Data::GameStateType::Pause);

    // Continuing sets the time scale to 1 and keeps the flag: the next tap only clears it.
    EXPECT_TRUE(game.IsShown("Game/GameUI/PauseScreen"));
    ASSERT_TRUE(game.Tap("Game/GameUI/PauseScreen/continueButton"));
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    game.Frames(kScreenCloseFrames);
    TapSpeedUp();
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(SpeedUp());
    TapSpeedUp();
    EXPECT_FLOAT_EQ(Scale(), fast);

    // A shooting round's end clears the flag with the time scale: the next tap speeds up at once.
    engine::Time::SetTimeScale(1.0f);
    game.Data().RuntimeData->IsGameSpeedUp = false;
    TapSpeedUp();
    EXPECT_FLOAT_EQ(Scale(), fast);
    EXPECT_TRUE(SpeedUp());
}

TEST_F(GameScreenButtons, AHealTapAsksOnceAndTheLastChargeHidesTheButton) {
    using Assets::Scripts::ECS::_Features::Stats::Stats;
    auto& world = game.World();
    for (int i = 0; i < 180 && !world.IsAlive(game.Data().RuntimeData->HeroEntity); ++i) game.Frames(1);
    const engine::ecs::Entity hero = game.Data().RuntimeData->HeroEntity;
    ASSERT_TRUE(world.IsAlive(hero)) << "the world start sets the hero up";
    const float maxHp = world.Get<Stats>(hero).Value.At(Client::Data::StatType::MaxHp).MaxValue;
    ASSERT_GT(maxHp, 0.0f);
    game.Player().HealAmount = 2;
    Hud(game).UpdateHealButtonState(true, 2);

    // Two taps before the first heal is applied: one request of a tenth of the health, one charge.
    auto& bus = game.Ui().EventBus->GameScreen;
    bus.OnHealButtonTap();
    bus.OnHealButtonTap();
    ASSERT_TRUE(world.Has<Client::HealRequest>(hero));
    EXPECT_FLOAT_EQ(world.Get<Client::HealRequest>(hero).Value, 0.1f * maxHp);
    EXPECT_EQ(game.Player().HealAmount, 1);
    EXPECT_TRUE(game.IsVisible(HudPath("healButton")));

    // The last charge, tapped as a finger does: the request is made as the tap arrives (seen
    // before any system could apply it), and the button goes.
    world.Del<Client::HealRequest>(hero);  // applied
    bool requested = false;
    const int hook = game.App().Hooks(engine::Phase::Input).Add("see the heal request", [&] {
        requested = requested || world.Has<Client::HealRequest>(hero);
    });
    ASSERT_TRUE(game.Tap(HudPath("healButton")));
    game.App().Hooks(engine::Phase::Input).Remove(hook);
    EXPECT_TRUE(requested);
    EXPECT_EQ(game.Player().HealAmount, 0);
    EXPECT_FALSE(game.Find(HudPath("healButton"))->ActiveSelf()) << "the last charge hides the button";
}

TEST_F(GameScreenButtons, AHealTapWithoutChargesHeroOrHealthChangesNothing) {
    using Assets::Scripts::ECS::_Features::Stats::Stats;
    auto& world = game.World();
    auto& bus = game.Ui().EventBus->GameScreen;
    const engine::ecs::Entity hero = world.NewEntity();
    world.Add(hero, Stats{});  // no MaxHp
    struct Case {
        const char* Name;
        int Charges;
        engine::ecs::Entity Hero;
        const char* Says;
    } cases[] = {
        {"no charges", 0, hero, "heals left"},
        {"no hero", 3, engine::ecs::Entity{}, "no live hero"},
        {"no maximum health", 3, hero, "no MaxHp"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        game.Player().HealAmount = c.Charges;
        game.Data().RuntimeData->HeroEntity = c.Hero;
        bus.OnHealButtonTap();
        EXPECT_EQ(game.Player().HealAmount, c.Charges) << c.Name;
        EXPECT_FALSE(world.Has<Client::HealRequest>(hero)) << c.Name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.Says)) << c.Name;
    }
}

// The systems reach the real display through the screens port: the first start's hide of the
// speed-up panel, the coins display, and the stand-in hears nothing of the display.
TEST(GameScreenE2E, TheScreensPortReachesTheRealDisplay) {
    GameDriver game(R"({"EarnedInCurrentWorldCurrency": 42})");
    ASSERT_TRUE(game.Ok()) << game.Error();
    Client::GameScreensPort& port = game.Ui();
    EXPECT_EQ(dynamic_cast<GameScreen*>(&port.GetGameScreen()), &Hud(game));
    game.World().Add(game.World().NewEntity(), Client::AddCoinsRequest{0});
    game.Frames(2);
    EXPECT_EQ(game.Text(HudPath("coinsPanel/moneyText")), "42");
    EXPECT_TRUE(At(Hud(game).speedUpPanel, Hud(game).speedUpPanel.StartPoint));

    // Where pickups fly: the gun counter in screen pixels; the level money through the camera.
    game.Ui().SetShowState(Client::ScreenKind::GameScreen, true);
    port.GetGameScreen().ShowGun();
    port.GetGameScreen().ShowLevelMoneyPanel();
    game.Frames(kSlideFrames);
    engine::Vector2 counter;
    ASSERT_TRUE(game.Driver().ScreenPoint(HudPath("gunPanel/bulletsInGunText"), counter));
    const engine::Vector3 bullet = port.GetGameScreen().GetAddBulletWorldPosition();
    EXPECT_NEAR(bullet.x, counter.x, 0.5f);
    EXPECT_NEAR(bullet.y, counter.y, 0.5f);
    engine::Vector2 panel;
    ASSERT_TRUE(game.Driver().ScreenPoint(HudPath("levelMoneyPanel"), panel));
    const engine::Vector3 coins = port.GetGameScreen().GetAddLevelCoinsWorldPosition();
    const engine::Vector3 expected = game.App().MainCamera().ScreenToWorldPoint({panel.x, panel.y, 0.0f});
    EXPECT_NEAR(coins.x, expected.x, 1e-3f);
    EXPECT_NEAR(coins.y, expected.y, 1e-3f);
}

// The drum is prepared with the display and driven by nothing; its operations stay inside its
// bullet images whatever they are asked.
TEST(GameScreenE2E, TheDrumIsPreparedAndNeverReachesPastItsBullets) {
    GameDriver game;
    ASSERT_TRUE(game.Ok()) << game.Error();
    game.Frames(2);
    auto* drum = game.Get<DrumPanel>("Game/GameUI/DrumPanel");
    ASSERT_NE(drum, nullptr);
    EXPECT_FALSE(drum->GetGameObject().ActiveSelf()) << "the registry leaves it off";
    EXPECT_EQ(drum->amountText->GetText(), "0");

    const int images = static_cast<int>(drum->bullets.size());
    drum->InitAmount(images + 3);
    EXPECT_TRUE(drum->IsFull());
    engine::LogCapture log;
    drum->LoadBullet();
    drum->GetCurrentBulletWorldPosition();
    drum->InitAmount(0);
    drum->Shoot();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
    drum->InitAmount(2);
    drum->Shoot();
    EXPECT_EQ(drum->_amount, 1);
    EXPECT_FALSE(drum->bullets[1]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(drum->bullets[0]->GetGameObject().ActiveSelf());
}

// The in-run tutorial screens are registered by step, shown over the display and take no taps.
TEST(GameScreenE2E, TheTutorialHintsShowByStepAndTakeNoTaps) {
    GameDriver game(kSecondWorldSave);
    ASSERT_TRUE(game.Ok()) << game.Error();
    StartWorld(game);
    for (auto [step, name] : {std::pair{Client::TutorialStep::CollectBullets, "CollectBullets"},
                              std::pair{Client::TutorialStep::HowToShoot, "HowToShoot"}}) {
        const std::string path = std::string("Game/GameUI/") + name;
        game.Ui().ShowTutorialScreen(step);
        game.Frames(2);
        EXPECT_TRUE(game.IsVisible(path + "/hint")) << name;
        for (auto* graphic : game.Find(path)->GetComponentsInChildren<engine::Graphic>(true))
            EXPECT_FALSE(graphic->RaycastTarget) << graphic->GetGameObject().Path();
        EXPECT_TRUE(game.Tap(HudPath("pauseButton"))) << "the display under the hint still takes taps";
        EXPECT_TRUE(game.Tap("Game/GameUI/PauseScreen/continueButton"));
        game.Frames(kScreenCloseFrames);
        game.Ui().HideTutorialScreen(step);
    }
}

}  // namespace
