// The temperature overlay in a test world holding its timer and itself, as positions 10k and 106
// run them: the nine labels of the battle and of the shooting level once a second, the empty
// labels, label 0 without a live hero, other states left alone, and one timer chain that no
// world owns.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>

#include "core/factory/from_this_world_marker.h"
#include "core/timers/timer_system.h"
#include "engine/core/random.h"
#include "shooting/temperature/temperature_overlay_system.h"
#include "tests/core/entry_test_fixture.h"

namespace {

using Client::UpdateGameTemperatureTimer;
using Client::Data::GameStateType;
using Labels = std::array<std::string, 9>;

class TemperatureOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        group.Add<Client::TimerSystem<UpdateGameTemperatureTimer>>();
        group.Add<Client::UpdateGameTemperatureSystem>();
        group.Inject(game.Shared).Inject(game.Screens);
        group.Init();
        auto& w = game.Static.GameTemperatureData;
        w.HeroHp = 0.4f;
        w.BoughtUpgrades = 0.001f;
        w.WinsAmount = 0.1f;
        w.LoosesAmount = 0.1f;
        w.IsLastBattleWasFailed = 0.3f;
        w.HeroLevel = 0.25f;
        w.BattleCurrency = 0.001f;
        w.ShootingLevelCurrency = 0.0002f;
        w.Projectiles = 0.02f;
        w.ShootingLevelRewardPercent = 0.4f;
        w.CureInWorld = engine::AnimationCurve::Constant(0.35f);
        // One in-run upgrade bought once, whose next level costs 200.
        ::Data::UpgradeData upgrade;
        upgrade.UpgradeType = Client::Data::UpgradeType::Attack;
        upgrade.BasePrice = 100;
        upgrade.PriceProgressionCoef = 2;
        game.Static.AllUpgrades.push_back(upgrade);
        game.Player.InjectData(game.Shared);
        game.Player.UpgradesLevel.Set(Client::Data::UpgradeType::Attack, 1);
        auto& p = game.Player;
        p.WinsAmount = 4;
        p.LoosesAmount = 2;
        p.IsLastBattleWasFailed = true;
        p.BoughtHeroUpgradeLevel = 1;
        p.EventWorldIdx = 2;
        p.EarnedInCurrentWorldCurrency = 1500;
        p.Projectiles = 12;
        p.ShootingLevelRewardPercent = 0.5f;
    }
    void TearDown() override {
        engine::Random::ClearScript();
        engine::Time::Reset();
    }

    void Frame(float dt) {
        engine::Time::BeginFrame(dt);
        group.Run();
    }
    // Runs to the next refresh: one second in quarters.
    void Second() {
        for (int i = 0; i < 4; ++i) Frame(0.25f);
    }
    void SetState(GameStateType state) { game.Runtime().CurrentGameStateType = state; }
    // A hero at `hp` of 100.
    void SetHero(float hp) {
        hero = game.World.NewEntity();
        Client::Data::Stat health(100.0f);
        health.Value = hp;
        game.World.Add<Assets::Scripts::ECS::_Features::Stats::Stats>(hero).Value.Set(
            Client::Data::StatType::MaxHp, health);
        game.Runtime().HeroEntity = hero;
    }
    Labels& Texts() { return game.Screens.GameTemperatureTexts; }
    int Timers() { return game.World.CountOf<Client::Timer<UpdateGameTemperatureTimer>>(); }

    entry_test::GameFixture game;
    engine::ecs::SystemGroup group{game.World, "Overlay"};
    engine::ecs::Entity hero;
};

TEST_F(TemperatureOverlayTest, InBattleTheLabelsShowTheGameTemperatureTermsOnceASecond) {
    SetState(GameStateType::InBattle);
    SetHero(50.0f);
    game.Static.GameTemperatureData.Randomize = 0.5f;
    Frame(0.25f);
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_EQ(Texts(), Labels{}) << "nothing before the first second";

    engine::ScriptedRandom draw{0.2};
    Frame(0.25f);
    // 0.2 + 0.25 x 0.4 - 0.2 - 0.4 + 0.2 + 0.3 + 0.25 + 0.2 - 0.35: the game temperature itself
    // takes 0.75 less the health share; the overlay's own HP term takes 1 less it.
    const Labels battle = {"HP: +0.2",     "Upgrades: -0.2", "Wins: -0.4",   "Looses: +0.2", "Failed: +0.3",
                           "Level: +0.25", "Currency: -1.5", "Curve: -0.35", "GT: 0.3"};
    EXPECT_EQ(Texts(), battle);

    // The next refresh is a second later, not sooner.
    game.Player.WinsAmount = 7;
    Frame(0.5f);
    EXPECT_EQ(Texts()[2], "Wins: -0.4");
    Frame(0.5f);
    EXPECT_EQ(Texts()[2], "Wins: -0.7");
    // A failure weight without a failure and upgrades level with the worlds: the plain pattern.
    game.Player.IsLastBattleWasFailed = false;
    game.Player.BoughtHeroUpgradeLevel = 2;
    Second();
    EXPECT_EQ(Texts()[4], "Failed: +0");
    EXPECT_EQ(Texts()[5], "Level: +0");
}

TEST_F(TemperatureOverlayTest, WhileShootingTheLabelsShowTheShootingTermsAndLeaveThreeEmpty) {
    SetState(GameStateType::InShooting);
    SetHero(50.0f);
    Texts().fill("old");
    struct Case {
        float rewardPercent;
        const char* winPercent;
        const char* temperature;
    };
    // The reward term, -0.24 for the 12 projectiles and -0.35 for the curve.
    for (const Case& c :
         {Case{0.5f, "WinPercent: +0.4", "GTSL: -0.2"}, Case{0.7f, "WinPercent: +-0.4", "GTSL: -1.0"}}) {
        SCOPED_TRACE(c.winPercent);
        game.Player.ShootingLevelRewardPercent = c.rewardPercent;
        Second();
        const Labels shooting = {
            "Upgrades: -0.2", c.winPercent, "Projectiles: -0.2", "Currency: -0.3", "Curve: -0.35", "", "", "",
            c.temperature};
        EXPECT_EQ(Texts(), shooting);
    }
}

TEST_F(TemperatureOverlayTest, WithoutALiveHeroTheHealthLabelKeepsItsTextAndTheOthersAreWritten) {
    SetState(GameStateType::InBattle);
    Texts().fill("old");
    Second();
    EXPECT_EQ(Texts()[0], "old") << "no hero: a world being set up";
    EXPECT_EQ(Texts()[8], "GT: 0.0") << "the base without a hero is 0.2";

    // A handle left from a hero that is gone: the overlay skips its health label, and the game
    // temperature itself reports the handle, as it does for every caller.
    SetHero(50.0f);
    game.World.Destroy(hero);
    Texts().fill("old");
    EXPECT_THROW(Second(), std::logic_error);
    EXPECT_EQ(Texts()[0], "old");
    EXPECT_EQ(Texts()[1], "Upgrades: -0.2");
    EXPECT_EQ(Texts()[7], "Curve: -0.35");
}

TEST_F(TemperatureOverlayTest, OtherStatesLeaveTheLabelsAloneAndOneTimerChainRunsThroughAll) {
    SetHero(50.0f);
    ASSERT_EQ(Timers(), 1) << "initialise starts the chain";
    for (GameStateType state :
         {GameStateType::None, GameStateType::Init, GameStateType::GameOver, GameStateType::WorldComplete,
          GameStateType::Pause, GameStateType::MainMenu}) {
        SCOPED_TRACE(static_cast<int>(state));
        SetState(state);
        Texts().fill("kept");
        Second();
        Second();
        Labels kept;
        kept.fill("kept");
        EXPECT_EQ(Texts(), kept);
        EXPECT_EQ(Timers(), 1);
    }
    SetState(GameStateType::InBattle);
    Second();
    EXPECT_EQ(Texts()[0], "HP: +0.2") << "the chain went on meanwhile";
    EXPECT_EQ(Timers(), 1);
    // The chain belongs to no world: a world's teardown leaves it running.
    auto& timers = game.World.Filter<engine::ecs::Inc<Client::Timer<UpdateGameTemperatureTimer>>>();
    EXPECT_FALSE(game.World.Has<Client::ECS::CurrentGame::Level::FromThisWorldMarker>(timers.First()));
    // The ended timers' entities go with their done events; only the running one is left.
    Frame(0.25f);
    EXPECT_EQ(game.World.EntityCount(), 2) << "the hero and the timer";
}

}  // namespace
