#pragma once
// A scripted player of the real game, for end-to-end tests, the soak and the benchmarks: it plays
// through what the screens show, the way a person would, with the interface driver's tap points
// and the Application's scripted pointer only (taps on buttons, a drag from the gun released to
// fire). It reads the scene and the game's state to see what is on the screen; it never calls a
// system, a screen's method or changes a component.
//
// Each Step looks at the screen and does one thing, running the frames it takes: taps the button
// of a result screen, picks one of the offered cards (or "Skip" when that is the only way on),
// taps heal when the display offers it, fires the drum when the gun waits for a shot, taps the
// main menu's start, or runs one frame. Its choices (which card, where to aim, whether to heal,
// restart or leave after a loss, an occasional pause) come from its own seeded stream, so the
// same seed with the same game seed plays the same game.
//
//   test_support::ScriptedPlayer player(app, session, interface, {.Seed = 7});
//   player.PlayUntil([&] { return player.OnMainMenu() && player.Counts().Starts > 0; }, 20000);
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/game/screen_ports.h"

namespace engine {
class Application;
class UiSystem;
class UiDriver;
class GameObject;
namespace ecs {
class World;
}
}  // namespace engine
namespace Client {
class GameSession;
class GameUI;
}  // namespace Client

namespace test_support {

class ShootingPlayer;

// The seeded choice policy; chances are per occasion (a heal offer, a loss, a battle frame).
struct PlayerChoices {
    std::uint32_t Seed = 1;
    // Start a world from the main menu when it shows.
    bool StartFromMenu = true;
    double HealChance = 1.0;
    // After a loss: leave for the main menu rather than restart the world.
    double LeaveChance = 0.0;
    // In a battle or a shooting level, each frame: open the pause screen, and a little later
    // continue, or leave the run for the main menu (PauseLeaveChance).
    double PauseChance = 0.0;
    double PauseLeaveChance = 0.0;
    // Before a drum is fired: tap the display's speed-up button when it shows.
    double SpeedUpChance = 0.0;
    // On the main menu, before a start: look at the hero upgrades or the gear tab, tap a few of
    // the buttons it shows (buy, equip, merge...), and come back.
    double MenuVisitChance = 0.0;
};

// What the player has done so far.
struct PlayerCounts {
    int Starts = 0;       // main menu starts
    int Drums = 0;        // drags released at the gun
    int Cards = 0;        // cards picked
    int Skips = 0;        // "Skip" taps
    int Heals = 0;        // heal taps
    int Pauses = 0;       // pause taps
    int PauseLeaves = 0;  // runs left from the pause screen
    int SpeedUps = 0;     // speed-up taps
    int Restarts = 0;     // restarts after a loss
    int Leaves = 0;       // leaves after a loss
    int Completes = 0;    // world-complete screens closed
    int LevelUps = 0;     // level-up screens closed
};

class ScriptedPlayer {
public:
    ScriptedPlayer(engine::Application& app, Client::GameSession& session, engine::UiSystem& ui,
                   PlayerChoices choices = {});
    ~ScriptedPlayer();
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    // Plays until done() holds (asked before every step) or maxFrames frames have run; whether
    // it held.
    bool PlayUntil(const std::function<bool()>& done, int maxFrames);
    // One look at the screen and one action (or one frame); the frames it ran.
    int Step();

    // The main menu is shown and no world is up.
    bool OnMainMenu() const;
    bool Shown(Client::ScreenKind screen) const;
    // The gun of a shooting level waits for a shot: the shooting camera settled, a gun on the
    // field and nothing in flight.
    bool GunWaits() const;

    const PlayerCounts& Counts() const { return _counts; }
    // The last actions, oldest first, each with the frame it was taken in; for failure reports.
    std::vector<std::string> RecentActions() const { return {_recent.begin(), _recent.end()}; }
    // What the screen shows in a line: the game state, the shown screens, wave and battle.
    std::string Describe() const;

private:
    bool TryTap(const std::string& path);
    bool ActOnResultScreens();
    bool ActOnCards();
    bool ActOnPause();
    bool ActOnHeal();
    bool ActOnShooting();
    bool ActOnMenu();
    bool VisitMenuScreen();
    bool MaybePause();
    // Taps the button below the screen's object and counts it.
    bool TapOnScreen(Client::ScreenKind screen, const std::string& button, int& count);
    // The visible, interactable buttons below the object at the path, in scene order.
    std::vector<std::string> ButtonsBelow(const std::string& path, std::size_t most = 64) const;
    void Note(const std::string& action);
    float Draw();  // [0, 1)
    bool Chance(double p) { return p > 0.0 && Draw() < p; }
    engine::ecs::World& World() const;
    Client::GameUI* Ui() const;

    engine::Application& _app;
    Client::GameSession& _session;
    engine::UiSystem& _ui;
    std::unique_ptr<engine::UiDriver> _driver;
    std::unique_ptr<ShootingPlayer> _shooter;
    PlayerChoices _choices;
    std::mt19937 _random;
    PlayerCounts _counts;
    std::deque<std::string> _recent;
    // Per showing: the card screen got its one tap; the heal offer was decided (and taken).
    bool _cardsTapped = false;
    bool _healOffered = false, _healTaken = false;
    // Per loss: the choice was drawn, and whether it is to leave.
    bool _lossDecided = false, _leave = false;
    int _pausedFrames = -1;  // frames since our pause tap, -1 when we did not pause
    // A visit of a menu tab: its screen, the taps left (-1: no visit), the steps taken.
    bool _menuVisited = false;
    std::string _visitScreen;
    int _visitTaps = -1, _visitSteps = 0;
};

}  // namespace test_support
