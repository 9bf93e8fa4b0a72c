// screen_tour: a developer's tour of the game's screens in a real window, for looking at them.
// The scripted player of the end-to-end tests plays the real game (a new player's first world, a
// lost battle, prepared saves for the meta screens) and, at each moment worth a picture, the
// frame is drawn and saved as a PNG. Frames that are not pictured are run without drawing, at a
// fixed 1/60 s of game time each, so a whole world takes seconds. Needs a display (run it under
// xvfb-run; scripts/screenshots does).
//
//   screen_tour --out DIR [--width 540 --height 960] [--seed 1]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/bridge/providers.h"
#include "engine/app/drivers.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ui/ui_driver.h"
#include "tests/support/booted_game.h"
#include "tests/support/scripted_player.h"
#include "tests/support/shooting_player.h"

namespace {

using Client::ScreenKind;
using Client::Data::GameStateType;
using test_support::BootedGame;
using test_support::ScriptedPlayer;

const std::string kUi = "Game/GameUI/";
const std::string kMenu = kUi + "MainMenuScreen/";

// The window, drawn only in the frames that are pictured, at a fixed frame time without waiting.
class TourDriver : public engine::AppDriver {
public:
    bool Open(engine::Application& app, std::string* error) override { return _window.Open(app, error); }
    void Poll(engine::Application& app, engine::InputState& state) override { _window.Poll(app, state); }
    float FrameDelta() override { return 1.0f / 60.0f; }
    engine::Renderer* FrameRenderer() override { return Draw ? _window.FrameRenderer() : nullptr; }
    void Close() override { _window.Close(); }
    engine::Renderer* Window() { return _window.FrameRenderer(); }
    bool Draw = true;  // until the boot is over (the camera takes the window's size)

private:
    engine::WindowDriver _window;
};

struct Tour {
    std::filesystem::path Out;
    int Width = 540, Height = 960;
    std::uint32_t Seed = 1;
    int Saved = 0, Missed = 0;
};

// One boot of the game in the tour's window, from a saved record (fresh when empty).
class Stop {
public:
    Stop(Tour& tour, const std::string& save = {}) : _tour(tour) {
        auto driver = std::make_unique<TourDriver>();
        _driver = driver.get();
        engine::Random::Seed(tour.Seed);
        game = std::make_unique<BootedGame>(BootedGame::Options{.Window = true,
                                                                .Width = tour.Width,
                                                                .Height = tour.Height,
                                                                .Save = save,
                                                                .Driver = std::move(driver)});
        if (!game->Ok()) return;
        game->Frames(1);
        _driver->Draw = false;
        game->Frames(1);
        ui = std::make_unique<engine::UiDriver>(*game->Interface());
        player = std::make_unique<ScriptedPlayer>(
            game->App(), game->Session(), *game->Interface(),
            test_support::PlayerChoices{.Seed = tour.Seed, .HealChance = 0.0});
    }
    bool Ok() const { return game && game->Ok(); }

    // Draws the next frame and saves it as NAME.png.
    void Picture(const std::string& name) {
        _driver->Draw = true;
        game->Frames(1);
        _driver->Draw = false;
        const std::string path = (_tour.Out / (name + ".png")).string();
        std::string error;
        if (_driver->Window() && _driver->Window()->SaveScreenshot(path, &error)) {
            ++_tour.Saved;
            std::printf("saved %s\n", path.c_str());
        } else {
            ++_tour.Missed;
            std::printf("MISSED %s: %s\n", name.c_str(), error.c_str());
        }
    }
    void Missed(const std::string& name, const std::string& why) {
        ++_tour.Missed;
        std::printf("MISSED %s: %s\n", name.c_str(), why.c_str());
    }
    bool Tap(const std::string& path) {
        engine::Vector2 point;
        std::string why;
        if (!ui->TapPoint(path, point, &why)) {
            std::printf("cannot tap %s: %s\n", path.c_str(), why.c_str());
            return false;
        }
        game->App().Script().Tap(point);
        game->Frames(2);
        return true;
    }
    // Taps each element in turn, lets the screens settle and takes the picture.
    void TapAndPicture(const std::string& name, std::initializer_list<std::string> taps, int settle = 40) {
        for (const std::string& path : taps) {
            if (!Tap(path)) return Missed(name, "a tap failed");
            game->Frames(6);
        }
        game->Frames(settle);
        Picture(name);
    }

    std::unique_ptr<BootedGame> game;
    std::unique_ptr<engine::UiDriver> ui;
    std::unique_ptr<ScriptedPlayer> player;

private:
    Tour& _tour;
    TourDriver* _driver = nullptr;
};

std::string PreparedSave(const std::string& name) {
    return engine::ReadTextFile(std::string(GAME_SOURCE_DIR) + "/tests/e2e/saves/" + name).value_or("");
}

// A new player's first world: a battle, the shooting level with the aim held, the cards, the
// pause, the heal offer when a field gives one, the world-complete screen and what follows it.
void PlayFirstWorld(Tour& tour) {
    Stop stop(tour);
    if (!stop.Ok()) return stop.Missed("first world", "the game did not start");
    auto& game = *stop.game;
    auto& player = *stop.player;
    auto& runtime = game.Runtime();
    test_support::ShootingPlayer shooter(game.App(), game.Scene(), game.World());
    bool battle = false, shooting = false, cards = false, pause = false, heal = false, complete = false,
         levelUp = false;
    int battleFrames = 0, cardFrames = 0, healFrames = 0, completeFrames = 0, levelUpFrames = 0;
    // The heal offer needs a heal bonus hit in a field: the next worlds are played until it comes.
    const std::uint64_t end = game.App().FramesRun() + 60 * 60 * 25;
    while (game.App().FramesRun() < end && !(complete && heal && player.OnMainMenu())) {
        const bool inBattle = runtime.CurrentGameStateType == GameStateType::InBattle;
        const bool enemies = game.Count<EnemyTagProvider>() > 0;
        // A screen to picture waits, without the player's taps, until its show animation is over.
        auto settled = [&](bool taken, bool shown, int& frames, int wait) {
            if (taken || !shown) {
                frames = 0;
                return false;
            }
            if (++frames > wait) return true;
            game.Frames(1);
            return false;
        };
        if (!battle && inBattle && enemies && game.Player().BattleIdx == 1 && ++battleFrames > 300) {
            stop.Picture("battle");
            battle = true;
            continue;
        }
        if (!shooting && player.GunWaits()) {
            shooter.Drag({0.5f, -2.2f}, 12, false);
            stop.Picture("shooting_level");
            shooter.Release();
            shooting = true;
            continue;
        }
        const bool cardsShown = player.Shown(ScreenKind::ChooseUpgradeScreen);
        if (settled(cards, cardsShown, cardFrames, 40)) {
            stop.Picture("card_choice");
            cards = true;
            continue;
        }
        if (!pause && cards && inBattle && enemies && !stop.ui->IsVisible(kUi + "ChooseUpgradeScreen")) {
            stop.TapAndPicture("pause", {kUi + "GameScreen/pauseButton"}, 30);
            stop.Tap(kUi + "PauseScreen/continueButton");
            pause = true;
            continue;
        }
        const bool healShown = stop.ui->IsVisible(kUi + "GameScreen/healButton") &&
                               !stop.ui->IsVisible(kUi + "ChooseUpgradeScreen");
        if (settled(heal, healShown, healFrames, 30)) {
            stop.Picture("heal_offer");
            heal = true;
            continue;
        }
        if (settled(complete, player.Shown(ScreenKind::WorldCompleteScreen), completeFrames, 60)) {
            stop.Picture("world_complete");
            complete = true;
            continue;
        }
        if (settled(levelUp, player.Shown(ScreenKind::LevelUpScreen), levelUpFrames, 60)) {
            stop.Picture("level_up");
            levelUp = true;
            continue;
        }
        if ((!cards && cardFrames > 0) || (!heal && healFrames > 0) || (!complete && completeFrames > 0) ||
            (!levelUp && levelUpFrames > 0))
            continue;  // a frame ran for a screen that settles
        player.Step();
    }
    for (auto [taken, name] : {std::pair{battle, "battle"},
                               {shooting, "shooting_level"},
                               {cards, "card_choice"},
                               {pause, "pause"},
                               {heal, "heal_offer"},
                               {complete, "world_complete"}})
        if (!taken) stop.Missed(name, "the moment did not come");
}

// A world far past the new hero's strength: the first battle is lost.
void LoseABattle(Tour& tour) {
    Stop stop(tour, R"({"EventWorldIdx": 19, "WorldIdx": 1, "Crystals": 7})");
    if (!stop.Ok()) return stop.Missed("battle_failed", "the game did not start");
    if (!stop.player->PlayUntil([&] { return stop.player->Shown(ScreenKind::BattleFailedScreen); }, 60 * 60))
        return stop.Missed("battle_failed", "the hero did not die");
    stop.game->Frames(60);  // the screen's show animation, without the player's tap
    stop.Picture("battle_failed");
}

void MetaScreens(Tour& tour) {
    const std::string gearTab = kMenu + "tabBar/gearButton";
    {
        Stop stop(tour);
        stop.game->Frames(30);
        stop.Picture("main_menu");
        stop.TapAndPicture("world_select", {kMenu + "startWorldScreen/openSelectWorldPanelButton"});
    }
    {
        Stop stop(tour);
        stop.TapAndPicture("settings", {kMenu + "startWorldScreen/settingsButton"});
    }
    {
        Stop stop(tour,
                  R"({"HeroLevel": 4, "Crystals": 60, "BuyStateHeroMetaUpgrades": [false, true, true]})");
        stop.TapAndPicture("hero_upgrades", {kMenu + "tabBar/heroMetaUpgradesButton"});
    }
    {
        Stop stop(tour, PreparedSave("gear.json"));
        stop.TapAndPicture("gear", {gearTab});
        stop.TapAndPicture("gear_all_items", {kUi + "InventoryScreen/goToAllInventoryTabButton"});
    }
    {
        Stop stop(tour, PreparedSave("merge.json"));
        const std::string items = kUi + "MergeScreen/scrollRect/viewport/content/";
        stop.TapAndPicture("merge", {gearTab, kUi + "InventoryScreen/goToMergeButton", items + "slot6",
                                     items + "slot0", items + "slot0"});
    }
}

}  // namespace

int main(int argc, char** argv) {
    Tour tour;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        if (arg == "--out")
            tour.Out = argv[i + 1];
        else if (arg == "--width")
            tour.Width = std::atoi(argv[i + 1]);
        else if (arg == "--height")
            tour.Height = std::atoi(argv[i + 1]);
        else if (arg == "--seed")
            tour.Seed = static_cast<std::uint32_t>(std::atoi(argv[i + 1]));
    }
    if (tour.Out.empty() || tour.Width <= 0 || tour.Height <= 0) {
        std::fprintf(stderr, "usage: screen_tour --out DIR [--width 540 --height 960] [--seed 1]\n");
        return 2;
    }
    std::filesystem::create_directories(tour.Out);
    setenv("GAME_TIME_ENDPOINT", "off", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    MetaScreens(tour);
    PlayFirstWorld(tour);
    LoseABattle(tour);
    std::printf("screen_tour: %d pictures in %s, %d missed\n", tour.Saved, tour.Out.c_str(), tour.Missed);
    return tour.Missed == 0 ? 0 : 1;
}
