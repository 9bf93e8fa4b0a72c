// The main menu, the world carousel and the settings on the real scene, as a player uses them:
// the menu shows the saved progress; the carousel centres the world a drag brings to the middle,
// refuses a locked one and stores the choice; the settings reach the player data and the audio
// and are there again after a quit; start stops the menu music and asks for the world once.
#include <gtest/gtest.h>

#include "core/currency/currency.h"
#include "core/unregistered/shared_requests.h"
#include "data/runtime/runtime_data.h"
#include "data/static/balance_data.h"
#include "data/static/sounds.h"
#include "engine/core/log.h"
#include "engine/ui/selectable.h"
#include "tests/e2e/game_driver.h"
#include "ui/bus/user_interface_event_bus.h"
#include "ui/screens/main_menu/main_menu_screen.h"
#include "ui/screens/select_world/select_world_screen.h"

namespace {

using e2e::GameDriver;

constexpr const char* kMenu = "Game/GameUI/MainMenuScreen";
constexpr const char* kCarousel = "Game/GameUI/SelectWorldScreen";
constexpr const char* kSettings = "Game/GameUI/SettingScreen";

std::string MenuPath(const std::string& rest) {
    return std::string(kMenu) + "/" + rest;
}
std::string CarouselPath(const std::string& rest) {
    return std::string(kCarousel) + "/" + rest;
}
std::string SettingsPath(const std::string& rest) {
    return std::string(kSettings) + "/window/" + rest;
}
std::string CardPath(int world) {
    return CarouselPath("scrollRect/viewport/content/worldPanel" + std::to_string(world));
}

// The carousel's centred world once the snaps have settled.
int CentredWorld(GameDriver& game) {
    game.Frames(20);
    return game.Get<SelectWorldScreen>(kCarousel)->_currentWorldNum;
}

// One card to the left is 720 reference pixels: 360 on the 540-wide test screen.
constexpr float kCardStep = 360.0f;

TEST(MainMenuE2E, TheMenuShowsTheSavedProgressAndTheCarouselPicksOnlyReachedWorlds) {
    // World 1 is being played; worlds 0 and 1 are completed, so world 2 is the furthest reached.
    engine::LogCapture log;
    GameDriver game(
        R"({"Crystals": 2500, "HeroLevel": 3, "Experience": 10, "WorldIdx": 1, "EventWorldIdx": 2})");
    ASSERT_TRUE(game.Ok()) << game.Error();
    game.Frames(70);  // the experience bar has filled
    EXPECT_EQ(game.Text(MenuPath("crystalsPanel/moneyText")), "2.50k");
    EXPECT_EQ(game.Text(MenuPath("heroLevelPanel/levelBadge/heroLevelText")), "3");
    const float toNext = static_cast<float>(game.Data().RuntimeData->ExperienceToNextLevel());
    EXPECT_FLOAT_EQ(
        game.Get<engine::Image>(MenuPath("heroLevelPanel/levelBar/heroLevelProgressBar"))->FillAmount(),
        10.0f / toNext);
    EXPECT_TRUE(game.Audio().FindSource(Client::Data::Sounds::MusicMainMenuSound).IsPlaying());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "not found"))
        << "world tracks the table lacks are skipped";
    const std::string card = MenuPath("startWorldScreen/cardSlot/currentWorldPanel/");
    EXPECT_EQ(game.Text(card + "chapterNumText"), "CHAPTER 2");
    EXPECT_EQ(game.Text(card + "chapterNameText"), "Frostpine Pass");
    EXPECT_TRUE(game.IsVisible(card + "picture/raysGo"));
    EXPECT_TRUE(game.IsVisible(card + "picture/completedGo")) << "world 1 is before the furthest reached";

    ASSERT_TRUE(game.Tap(MenuPath("startWorldScreen/openSelectWorldPanelButton")));
    EXPECT_TRUE(game.IsShown(kCarousel));
    EXPECT_FALSE(game.IsShown(kMenu));
    EXPECT_EQ(CentredWorld(game), 1) << "the carousel opens on the current world";
    game.Frames(10);
    EXPECT_FALSE(game.Find(kMenu)->ActiveSelf()) << "the menu is off once its hide has played";

    // A drag one card to the left centres world 2, which is reached: it can be selected.
    ASSERT_TRUE(game.Drag(CardPath(1), {-kCardStep, 0.0f}));
    EXPECT_EQ(CentredWorld(game), 2);
    EXPECT_TRUE(game.Get<engine::Button>(CarouselPath("selectButton"))->Interactable());
    EXPECT_FALSE(game.IsVisible(CardPath(2) + "/picture/lockGo"));

    // One more: world 3 is locked, greyed, and the select button refuses it.
    ASSERT_TRUE(game.Drag(CardPath(2), {-kCardStep, 0.0f}));
    EXPECT_EQ(CentredWorld(game), 3);
    EXPECT_TRUE(game.IsVisible(CardPath(3) + "/picture/lockGo"));
    EXPECT_GT(
        game.Get<engine::Image>(CardPath(3) + "/picture/worldImage")->GetMaterial().GetFloat("_EffectAmount"),
        0.5f);
    EXPECT_FALSE(game.Get<engine::Button>(CarouselPath("selectButton"))->Interactable());
    ASSERT_TRUE(game.Tap(CarouselPath("selectButton")));
    EXPECT_EQ(game.Player().WorldIdx, 1);
    EXPECT_TRUE(game.IsShown(kCarousel));

    // Back to world 2 and select it: another world, so its run starts afresh.
    ASSERT_TRUE(game.Drag(CardPath(3), {kCardStep, 0.0f}));
    ASSERT_EQ(CentredWorld(game), 2);
    ASSERT_TRUE(game.Tap(CarouselPath("selectButton")));
    EXPECT_EQ(game.Player().WorldIdx, 2);
    EXPECT_TRUE(game.Player().IsAnotherWorldSelected);
    EXPECT_FALSE(game.IsShown(kCarousel));
    EXPECT_TRUE(game.IsShown(kMenu));
    EXPECT_EQ(game.Text(card + "chapterNumText"), "CHAPTER 3");
    EXPECT_FALSE(game.IsVisible(card + "picture/completedGo"));
}

TEST(MainMenuE2E, SelectingTheWorldAlreadyPlayedKeepsItsProgress) {
    GameDriver game(R"({"WorldIdx": 1, "EventWorldIdx": 3})");
    ASSERT_TRUE(game.Ok()) << game.Error();
    game.Frames(2);
    ASSERT_TRUE(game.Tap(MenuPath("startWorldScreen/openSelectWorldPanelButton")));
    ASSERT_EQ(CentredWorld(game), 1);
    ASSERT_TRUE(game.Tap(CarouselPath("selectButton")));
    EXPECT_EQ(game.Player().WorldIdx, 1);
    EXPECT_FALSE(game.Player().IsAnotherWorldSelected);
    EXPECT_TRUE(game.IsShown(kMenu));
}

// The experience bar fills by the clamped ratio; a next level that costs nothing fills it.
TEST(MainMenuE2E, TheLevelBarFillsByTheClampedRatio) {
    GameDriver game;
    ASSERT_TRUE(game.Ok()) << game.Error();
    game.Frames(2);
    auto& balance = *game.Data().BalanceData;
    const float baseCoef = balance.LevelBaseCoef;
    struct Case {
        float Experience;
        float LevelBaseCoef;  // 0: every level costs nothing
        float Fill;           // -1: the ratio to the next level
    } cases[] = {
        {0.0f, baseCoef, 0.0f}, {10.0f, baseCoef, -1.0f}, {1e9f, baseCoef, 1.0f}, {10.0f, 0.0f, 1.0f}};
    for (const Case& c : cases) {
        balance.LevelBaseCoef = c.LevelBaseCoef;
        game.Player().Experience = c.Experience;
        game.Ui().SetShowState(Client::ScreenKind::MainMenuScreen, true);
        game.Frames(70);
        const float fill =
            c.Fill >= 0.0f
                ? c.Fill
                : c.Experience / static_cast<float>(game.Data().RuntimeData->ExperienceToNextLevel());
        EXPECT_FLOAT_EQ(
            game.Get<engine::Image>(MenuPath("heroLevelPanel/levelBar/heroLevelProgressBar"))->FillAmount(),
            fill)
            << c.Experience << " experience, level base " << c.LevelBaseCoef;
    }
    balance.LevelBaseCoef = baseCoef;
}

TEST(MainMenuE2E, SettingsReachThePlayerDataAndTheAudioAndSurviveAQuit) {
    e2e::TempFolder data;
    {
        GameDriver game("", data.Path);
        ASSERT_TRUE(game.Ok()) << game.Error();
        game.Frames(40);  // the start-up volume request has run
        ASSERT_TRUE(game.Tap(MenuPath("startWorldScreen/settingsButton")));
        ASSERT_TRUE(game.IsShown(kSettings));
        EXPECT_EQ(game.Get<engine::Image>(SettingsPath("musicButton/musicStateImage"))->Sprite.Id,
                  "switch_on");

        // Music off and on again: the flag, the sprite and the level come back.
        const float musicLevel = game.Audio().MusicDecibels();
        ASSERT_TRUE(game.Tap(SettingsPath("musicButton")));
        EXPECT_FLOAT_EQ(game.Audio().MusicDecibels(), -80.0f);
        ASSERT_TRUE(game.Tap(SettingsPath("musicButton")));
        EXPECT_TRUE(game.Player().IsMusicOn);
        EXPECT_EQ(game.Get<engine::Image>(SettingsPath("musicButton/musicStateImage"))->Sprite.Id,
                  "switch_on");
        EXPECT_FLOAT_EQ(game.Audio().MusicDecibels(), musicLevel);

        // Music off: silent, and the slider moved to the left end stores 0 and stays silent.
        ASSERT_TRUE(game.Tap(SettingsPath("musicButton")));
        EXPECT_FALSE(game.Player().IsMusicOn);
        EXPECT_EQ(game.Get<engine::Image>(SettingsPath("musicButton/musicStateImage"))->Sprite.Id,
                  "switch_off");
        EXPECT_FLOAT_EQ(game.Audio().MusicDecibels(), -80.0f);
        ASSERT_TRUE(game.Drag(SettingsPath("musicSlider"), {-300.0f, 0.0f}));
        EXPECT_FLOAT_EQ(game.Player().MusicVolume, 0.0f);
        EXPECT_FLOAT_EQ(game.Audio().MusicDecibels(), -80.0f);

        // The effects slider to the right end: full level, the switch still on. Each value the
        // slider reports is raised once; the refresh that sets the slider again raises nothing.
        std::vector<float> raised;
        game.Ui().EventBus->SettingScreen.EffectsVolumeChanged.Add([&](float v) { raised.push_back(v); });
        ASSERT_TRUE(game.Drag(SettingsPath("effectsSlider"), {300.0f, 0.0f}, 4));
        ASSERT_FALSE(raised.empty());
        EXPECT_LE(raised.size(), 5u) << "one per reported value, no loop";
        EXPECT_FLOAT_EQ(raised.back(), 1.0f);
        EXPECT_FLOAT_EQ(game.Player().EffectsVolume, 1.0f);
        EXPECT_NEAR(game.Audio().EffectsDecibels(), 0.0f, 1e-4f);
        ASSERT_TRUE(game.Tap(SettingsPath("vibrationButton")));
        EXPECT_FALSE(game.Player().IsVibrationOn);

        ASSERT_TRUE(game.Tap(SettingsPath("closeButton")));
        EXPECT_FALSE(game.IsShown(kSettings));
        game.Frames(15);  // its hide plays
        EXPECT_FALSE(game.Find(kSettings)->ActiveSelf());
        // Opened again, the screen shows what is stored and raises no volume event.
        raised.clear();
        ASSERT_TRUE(game.Tap(MenuPath("startWorldScreen/settingsButton")));
        EXPECT_TRUE(raised.empty());
        EXPECT_EQ(game.Get<engine::Image>(SettingsPath("musicButton/musicStateImage"))->Sprite.Id,
                  "switch_off");
        game.Quit();
    }
    GameDriver again("", data.Path);
    ASSERT_TRUE(again.Ok()) << again.Error();
    again.Frames(40);
    EXPECT_FALSE(again.Player().IsMusicOn);
    EXPECT_FALSE(again.Player().IsVibrationOn);
    EXPECT_FLOAT_EQ(again.Player().MusicVolume, 0.0f);
    EXPECT_FLOAT_EQ(again.Player().EffectsVolume, 1.0f);
    EXPECT_FLOAT_EQ(again.Audio().MusicDecibels(), -80.0f);
    ASSERT_TRUE(again.Tap(MenuPath("startWorldScreen/settingsButton")));
    EXPECT_EQ(again.Get<engine::Image>(SettingsPath("musicButton/musicStateImage"))->Sprite.Id, "switch_off");
    EXPECT_EQ(again.Get<engine::Image>(SettingsPath("vibrationButton/vibrationStateImage"))->Sprite.Id,
              "switch_off");
    EXPECT_FLOAT_EQ(again.Get<engine::Slider>(SettingsPath("effectsSlider"))->Value(), 1.0f);
}

// The systems reach the real menu through the screens port: the crystals a request adds show on
// its label.
TEST(MainMenuE2E, TheScreensPortReachesTheRealMenu) {
    GameDriver game;
    ASSERT_TRUE(game.Ok()) << game.Error();
    game.Frames(2);
    Client::GameScreensPort& port = game.Ui();
    EXPECT_EQ(dynamic_cast<MainMenuScreen*>(&port.GetMainMenuScreen()), game.Get<MainMenuScreen>(kMenu));
    EXPECT_TRUE(port.IsShown(Client::ScreenKind::MainMenuScreen));

    game.World().Add(game.World().NewEntity(), Client::AddCrystalRequest{1234567});
    game.Frames(1);
    EXPECT_EQ(game.Text(MenuPath("crystalsPanel/moneyText")), "1.23M");
}

TEST(MainMenuE2E, ADoubleTapOnStartStopsTheMenuMusicAndAsksForTheWorldOnce) {
    GameDriver game;
    ASSERT_TRUE(game.Ok()) << game.Error();
    game.Frames(2);
    ASSERT_TRUE(game.Audio().FindSource(Client::Data::Sounds::MusicMainMenuSound).IsPlaying());

    // Counted right after the taps reach the interface, before any system could take a request.
    int requests = 0;
    const int hook = game.App().Hooks(engine::Phase::Input).Add("count world requests", [&] {
        requests = std::max(requests, game.World().CountOf<Client::SpawnWorldRequest>());
    });
    engine::Vector2 start;
    ASSERT_TRUE(game.Driver().TapPoint(MenuPath("startButton"), start));
    game.App().Script().Tap(start);
    game.App().Script().Tap(start, 2);
    game.Frames(6);
    game.App().Hooks(engine::Phase::Input).Remove(hook);

    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(game.Audio().FindSource(Client::Data::Sounds::MusicMainMenuSound).IsPlaying());
    EXPECT_FALSE(game.IsShown(kMenu));
    EXPECT_FALSE(game.Find(kMenu)->ActiveSelf()) << "the start switches the menu off at once";
}

}  // namespace
