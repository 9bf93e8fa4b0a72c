// The pause on the real scene: the display's pause button stops the game's time and opens the
// pause screen with the upgrades bought in this world and the hero's stats; a tapped upgrade shows
// its description; the settings open over it and close back to it; continue and return go back to
// the state of the run at time scale 1; leave tears the world down and plays the menu's music.
// Also the lists (unbought upgrades hidden, positions kept, the bracket only for what the run
// raised, the percent form, panels past the authored ones), and the state sequences of pause,
// continue and leave, a continue in the pause's own frame and a leave tapped twice included.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "battle/world/world_components.h"
#include "core/state/game_state.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "tests/e2e/run_screens.h"
#include "ui/bus/user_interface_event_bus.h"
#include "ui/screens/pause/pause_screen.h"

namespace {

using Client::Data::GameStateType;
using Client::Data::StatType;
using Client::Data::UpgradeType;
using e2e::GameDriver;
using run_test::HeroStat;
using run_test::kPause;
using Stat = Client::ECS::CurrentGame::Player::Stat;

std::string UpgradePath(int k, const std::string& rest = {}) {
    return kPause + "/upgradesGrid/upgrade" + std::to_string(k) + (rest.empty() ? "" : "/" + rest);
}
std::string StatPath(int j, const std::string& rest) {
    return kPause + "/statsList/stat" + std::to_string(j) + "/" + rest;
}

class PauseE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.Ok()) << game.Error();
        ASSERT_TRUE(run_test::StartRun(game));
    }
    void TearDown() override { engine::Time::SetTimeScale(1.0f); }

    PauseScreen& Screen() { return *game.Get<PauseScreen>(kPause); }
    ::Data::RuntimeData& Runtime() { return *game.Data().RuntimeData; }
    float Scale() const { return engine::Time::TimeScale(); }
    // The position of a type in the saved levels, which is its panel's.
    int PositionOf(UpgradeType type) {
        int k = 0;
        for (const auto& [t, level] : game.Player().UpgradesLevel) {
            if (t == type) return k;
            ++k;
        }
        return -1;
    }
    // The position of a stat among the hero's stats, which is its panel's.
    int StatPosition(StatType type) {
        int j = 0;
        for (const auto& [t, stat] : game.World().Get<run_test::HeroStats>(run_test::Hero(game)).Value) {
            if (t == type) return j;
            ++j;
        }
        return -1;
    }
    // The state requests made from now on, in order, as the systems will see them.
    std::vector<GameStateType>& WatchStateRequests() {
        _hook = game.App().Hooks(engine::Phase::Input).Add("watch state requests", [this] {
            for (auto e : game.World().Filter<engine::ecs::Inc<SetGameStateRequest>>())
                if (_seen.insert(e.Index * 100000ull + e.Generation).second)
                    _requests.push_back(game.World().Get<SetGameStateRequest>(e).NewGameStateType);
        });
        return _requests;
    }
    void StopWatching() { game.App().Hooks(engine::Phase::Input).Remove(_hook); }
    bool Pause() {
        if (!game.Tap(run_test::kHud + "/pauseButton")) return false;
        return game.IsShown(kPause);
    }

    GameDriver game{run_test::RunSave(500)};
    std::vector<GameStateType> _requests;
    std::set<unsigned long long> _seen;
    int _hook = 0;
};

TEST_F(PauseE2E, ThePauseShowsTheRunTheDescriptionAndTheSettingsAndContinueGoesBack) {
    game.Player().UpgradesLevel.Set(UpgradeType::Attack, 2);
    HeroStat(game, StatType::Attack).AddModifier({0.5f, Client::Data::StatModifierType::PercentAddition, 0});
    ASSERT_TRUE(Pause());
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
    game.Frames(1);
    EXPECT_EQ(Runtime().CurrentGameStateType, GameStateType::Pause);
    EXPECT_EQ(Runtime().PreviousGameStateType, GameStateType::InBattle);
    EXPECT_EQ(game.Text(kPause + "/title"), "Paused");
    for (const char* button : {"settingsButton", "returnButton", "continueButton", "leaveButton"})
        EXPECT_TRUE(game.IsVisible(kPause + "/" + button)) << button;
    const int attack = PositionOf(UpgradeType::Attack);
    EXPECT_TRUE(game.IsVisible(UpgradePath(attack)));
    EXPECT_EQ(Screen().upgrades[attack]->upgradeImage->Sprite.Id,
              game.Data().StaticData->AllUpgradeDataByUpgradeType.At(UpgradeType::Attack)->UpgradeSprite);
    const int attackStat = StatPosition(StatType::Attack);
    EXPECT_EQ(game.Text(StatPath(attackStat, "statNameText")), "Attack");
    EXPECT_EQ(game.Text(StatPath(attackStat, "difValueText")), "[18]") << "raised by the run";

    // A tapped upgrade shows its name and description below it.
    EXPECT_FALSE(game.IsVisible(kPause + "/pauseUpgradeDescriptionPanel"));
    ASSERT_TRUE(game.Tap(UpgradePath(attack)));
    EXPECT_TRUE(game.IsVisible(kPause + "/pauseUpgradeDescriptionPanel"));
    const auto& card = *game.Data().StaticData->AllUpgradeDataByUpgradeType.At(UpgradeType::Attack);
    EXPECT_EQ(game.Text(kPause + "/pauseUpgradeDescriptionPanel/upgradeNameText"), card.UpgradeName);
    EXPECT_EQ(game.Text(kPause + "/pauseUpgradeDescriptionPanel/descriptionText"), card.UpgradeDescription);
    auto* description = game.Get<engine::RectTransform>(kPause + "/pauseUpgradeDescriptionPanel");
    auto* cell = game.Get<engine::RectTransform>(UpgradePath(attack));
    EXPECT_LT(description->WorldRect().Max().y, cell->WorldRect().Y + 1.0f) << "below the upgrade";
    const engine::UiRect window = game.Get<engine::RectTransform>(kPause + "/window")->WorldRect();
    EXPECT_GE(description->WorldRect().X, window.X - 0.5f) << "inside the window";

    // The settings open over the pause and close back to it, the time still stopped.
    ASSERT_TRUE(game.Tap(kPause + "/settingsButton"));
    EXPECT_TRUE(game.IsShown(run_test::kSettings));
    EXPECT_TRUE(game.IsShown(kPause));
    ASSERT_TRUE(game.Tap(run_test::kSettings + "/window/closeButton"));
    game.Frames(run_test::kScreenCloseFrames);
    EXPECT_FALSE(game.IsShown(run_test::kSettings));
    EXPECT_TRUE(game.IsVisible(kPause + "/continueButton"));
    EXPECT_FLOAT_EQ(Scale(), 0.0f);

    // Continue: back to the battle at time scale 1; the screen shows its lists afresh next time.
    ASSERT_TRUE(game.Tap(kPause + "/continueButton"));
    EXPECT_FALSE(game.IsShown(kPause));
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_EQ(Runtime().CurrentGameStateType, GameStateType::InBattle);
    game.Frames(run_test::kScreenCloseFrames);
    EXPECT_FALSE(game.Find(kPause)->ActiveSelf());
    EXPECT_EQ(Screen().upgrades[attack]->SelectUpgrade.Count(), 0) << "the screen left its panels";
    ASSERT_TRUE(Pause());
    EXPECT_FALSE(game.IsVisible(kPause + "/pauseUpgradeDescriptionPanel"));
    ASSERT_TRUE(game.Tap(kPause + "/returnButton"));
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(PauseE2E, TheListsShowWhatWasBoughtAtItsPlaceAndWhatTheRunRaised) {
    auto& levels = game.Player().UpgradesLevel;
    levels.Set(UpgradeType::Defence, 2);
    levels.Set(UpgradeType::Stun, 1);
    levels.Set(UpgradeType::Heal25, 3);  // ten levels: no slot row
    struct StatCase {
        StatType Type;
        float Value, AfterMeta, Max;
        const char *Shows, *Bracket;  // Bracket null: none shown
    } stats[] = {
        {StatType::Defence, 0.10f, 0.05f, 0.10f, "%5", "[%10]"},
        {StatType::CritChance, 0.05f, 0.05f, 0.05f, "%5", nullptr},  // not raised: no bracket
        {StatType::Attack, 13.8f, 12.0f, 13.8f, "12", "[14]"},
        {StatType::Evasion, 0.01f, 0.03f, 0.03f, "%3", nullptr},   // lowered: no bracket
        {StatType::MaxHp, 60.0f, 120.0f, 144.0f, "120", "[144]"},  // the maximum counts, not the health
    };
    for (const StatCase& c : stats) {
        Stat& s = HeroStat(game, c.Type);
        s = Stat(c.AfterMeta);
        s.Value = c.Value;
        s.MaxValue = c.Max;
    }
    engine::LogCapture log;
    ASSERT_TRUE(Pause());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "SSS MaxHp 144 120"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "TUT Defence 2"));
    for (const StatCase& c : stats) {
        SCOPED_TRACE(Client::Data::EnumToString(c.Type));
        const int j = StatPosition(c.Type);
        EXPECT_EQ(game.Text(StatPath(j, "valueText")), c.Shows);
        EXPECT_EQ(game.IsVisible(StatPath(j, "difValueText")), c.Bracket != nullptr);
        if (c.Bracket) {
            EXPECT_EQ(game.Text(StatPath(j, "difValueText")), c.Bracket);
        }
    }
    for (int j = 0; j < 14; ++j)
        EXPECT_TRUE(game.IsVisible(StatPath(j, "statNameText"))) << "every hero stat";

    // Each bought type at the panel of its position; level 0 leaves its panel off.
    for (const auto& [type, level] : levels) {
        const int k = PositionOf(type);
        EXPECT_EQ(Screen().upgrades[k]->GetGameObject().ActiveSelf(), level > 0)
            << Client::Data::EnumToString(type);
    }
    auto active = [](const std::vector<engine::ObjectRef>& list) {
        int n = 0;
        for (const auto& o : list) n += o->ActiveSelf() ? 1 : 0;
        return n;
    };
    const PauseUpgradePanel& defence = *Screen().upgrades[PositionOf(UpgradeType::Defence)];
    EXPECT_EQ(active(defence.backgroundLevels), 5);
    EXPECT_EQ(active(defence.levels), 2);
    EXPECT_EQ(active(Screen().upgrades[PositionOf(UpgradeType::Heal25)]->backgroundLevels), 0);

    // A position past the authored panels is left out with a warning.
    ASSERT_TRUE(game.Tap(kPause + "/continueButton"));
    game.Frames(run_test::kScreenCloseFrames);
    Screen().upgrades.resize(PositionOf(UpgradeType::Stun));
    log.Clear();
    ASSERT_TRUE(Pause());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no upgrade panel at position 23 for Stun"));
    EXPECT_TRUE(game.IsVisible(UpgradePath(PositionOf(UpgradeType::Defence))));
}

TEST_F(PauseE2E, PauseAndContinueReturnToTheRunsStateEvenWithinThePausesFrame) {
    auto& requests = WatchStateRequests();
    auto& bus = game.Ui().EventBus->PauseScreen;

    // From the battle, through the buttons.
    ASSERT_TRUE(Pause());
    ASSERT_TRUE(game.Tap(kPause + "/continueButton"));
    game.Frames(1);
    EXPECT_EQ(requests, (std::vector<GameStateType>{GameStateType::Pause, GameStateType::InBattle}));
    EXPECT_EQ(Runtime().CurrentGameStateType, GameStateType::InBattle);
    game.Frames(run_test::kScreenCloseFrames);

    // From a shooting level, sped up: back to shooting at time scale 1; the speed-up is lost.
    requests.clear();
    Runtime().CurrentGameStateType = GameStateType::InShooting;
    engine::Time::SetTimeScale(game.Data().BalanceData->SpeedUpScale);
    Runtime().IsGameSpeedUp = true;
    ASSERT_TRUE(Pause());
    ASSERT_TRUE(game.Tap(kPause + "/continueButton"));
    game.Frames(1);
    EXPECT_EQ(requests, (std::vector<GameStateType>{GameStateType::Pause, GameStateType::InShooting}));
    EXPECT_EQ(Runtime().CurrentGameStateType, GameStateType::InShooting);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(Runtime().IsGameSpeedUp) << "only the flag remembers it";
    game.Frames(run_test::kScreenCloseFrames);

    // A continue in the pause's frame, before its request is applied, asks for the state the run
    // is in: the requests then go there and back.
    requests.clear();
    Runtime().CurrentGameStateType = GameStateType::InBattle;
    game.Ui().EventBus->GameScreen.OnPauseButtonTap();
    bus.OnContinueGameButtonTap();
    game.Frames(2);
    StopWatching();
    EXPECT_EQ(requests, (std::vector<GameStateType>{GameStateType::Pause, GameStateType::InBattle}));
    EXPECT_EQ(Runtime().CurrentGameStateType, GameStateType::InBattle);
    EXPECT_EQ(Runtime().PreviousGameStateType, GameStateType::Pause);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(PauseE2E, LeaveTappedTwiceLeavesOnceForTheMenuAndItsMusic) {
    auto* audio = dynamic_cast<engine::audio::NullAudioBackend*>(&game.Session().Audio());
    ASSERT_NE(audio, nullptr);
    auto& requests = WatchStateRequests();
    ASSERT_TRUE(Pause());
    const auto menuMusic = [&] {
        const auto clips = game.PlayedClips();
        return std::count(clips.begin(), clips.end(), "tone_ost_main_menu");
    };
    const auto musicBefore = menuMusic();
    int despawns = 0;
    const int hook = game.App().Hooks(engine::Phase::Input).Add("count despawns", [&] {
        despawns += game.World().Filter<engine::ecs::Inc<Client::DespawnWorldRequest>>().Count();
    });
    const std::size_t stopsBefore = audio->CallsOf(engine::audio::AudioCall::Kind::Stop).size();
    ASSERT_TRUE(game.Tap(kPause + "/leaveButton"));
    EXPECT_TRUE(game.Tap(kPause + "/leaveButton")) << "the hiding screen still takes the tap, and ignores it";
    game.Frames(2);
    game.App().Hooks(engine::Phase::Input).Remove(hook);
    StopWatching();
    EXPECT_EQ(requests, (std::vector<GameStateType>{GameStateType::Pause, GameStateType::InBattle,
                                                    GameStateType::MainMenu}))
        << "the pause, the continue before the leave, the leave";
    EXPECT_EQ(despawns, 1);
    EXPECT_EQ(Runtime().CurrentGameStateType, GameStateType::MainMenu);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FALSE(game.IsShown(kPause));
    EXPECT_FALSE(game.IsShown(run_test::kHud));
    EXPECT_TRUE(game.IsShown(run_test::kMenu));
    EXPECT_GT(audio->CallsOf(engine::audio::AudioCall::Kind::Stop).size(), stopsBefore)
        << "every sound stopped";
    EXPECT_EQ(menuMusic(), musicBefore + 1) << "the menu's show listener plays its music";
    EXPECT_TRUE(game.World().Filter<engine::ecs::Inc<Client::CurrentWorldTag>>().Empty())
        << "the world is gone";
}

}  // namespace
