/*
 * Plays a booted game as a person would, by looking at what the interface shows and tapping,
 * dragging or waiting. PlayUntil repeats Step until its condition holds or the frames run out.
 * Step asks the ActOn handlers in a fixed order, and the first one that acts ends the step, while
 * a handler that returns false passes the turn on. The handlers keep flags between steps, so a
 * choice is drawn once per showing of a screen or button where a redraw would change it. Their
 * choices come from one seeded stream through Draw, so adding, removing or reordering a draw
 * changes the rest of the run for a given seed.
 */
#include "tests/support/scripted_player.h"

#include <algorithm>

#include "core/bridge/providers.h"
#include "core/entry/entry_point.h"
#include "core/entry/game_session.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ecs/world.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_system.h"
#include "tests/support/shooting_player.h"
#include "ui/kit/action_button.h"
#include "ui/registry/game_ui.h"
#include "ui/screens/cards/choose_upgrade_screen.h"

namespace test_support {

namespace {

using Client::ScreenKind;
using Client::Data::GameStateType;
using Client::Infrastructure::UI::BaseUI::ActionButton;

// Scene paths the driver looks up. The others are built from this one, so it has to stay defined
// first: constants in one source file are initialised in the order they are written.
const std::string kUi = "Game/GameUI/";
const std::string kMenu = kUi + "MainMenuScreen";
const std::string kHud = kUi + "GameScreen";
const std::string kCards = kUi + "ChooseUpgradeScreen";
const std::string kPause = kUi + "PauseScreen";

// Relies on a screen's object being named exactly as ScreenKindName spells its kind.
std::string ScreenPath(ScreenKind screen) {
    return kUi + Client::ScreenKindName(screen);
}

// The drag from the gun a shot is aimed with, in world units: pulled down (the drum flies up),
// to either side.
constexpr float kMostSideways = 1.6f;
constexpr float kLeastPull = 1.2f, kMostPull = 2.6f;
// Frames the pause stays open before its continue.
constexpr int kPauseFrames = 20;
constexpr std::size_t kRecentActions = 40;
// Frames a menu tap is given to play out, and the most steps a visit of a menu tab takes.
constexpr int kMenuTapFrames = 20;
constexpr int kMostVisitSteps = 30;

}  // namespace

// The session must already have a world, as the shooter is given a reference to it here. World()
// below asks the session afresh on each call.
ScriptedPlayer::ScriptedPlayer(engine::Application& app, Client::GameSession& session, engine::UiSystem& ui,
                               PlayerChoices choices)
    : _app(app),
      _session(session),
      _ui(ui),
      _driver(std::make_unique<engine::UiDriver>(ui)),
      _shooter(std::make_unique<ShootingPlayer>(app, session.GetScene(), *session.Entry().World())),
      _choices(choices),
      _random(choices.Seed) {}

// Defined here because unique_ptr can delete the driver and the shooter only where their types are
// complete.
ScriptedPlayer::~ScriptedPlayer() = default;

engine::ecs::World& ScriptedPlayer::World() const {
    return *_session.Entry().World();
}
// May be null, which Shown reports as no screen being shown.
Client::GameUI* ScriptedPlayer::Ui() const {
    return _session.Entry()._ui.Get();
}

bool ScriptedPlayer::Shown(ScreenKind screen) const {
    Client::GameUI* ui = Ui();
    return ui && ui->IsShown(screen);
}

// The menu screen alone is not enough: while a WorldProvider entity is still in the ECS world,
// this is not yet the menu to start from.
bool ScriptedPlayer::OnMainMenu() const {
    if (!Shown(ScreenKind::MainMenuScreen)) return false;
    return World().Filter<engine::ecs::Inc<::WorldProvider>>().Empty();
}

// A new shot needs all four: the shooting state, no projectile still on the level, the shooting
// camera live and a gun entity present.
bool ScriptedPlayer::GunWaits() const {
    const auto& runtime = *_session.Data().RuntimeData;
    if (runtime.CurrentGameStateType != GameStateType::InShooting) return false;
    if (runtime.ProjectilesOnLevel > 0 || !_shooter->ShootingCameraLive()) return false;
    return !World().Filter<engine::ecs::Inc<::ShootingTrajectoryProvider>>().Empty();
}

// The condition is tested before each step and once more at the end, so success on the last frame
// still counts. The frame limit is checked between steps, so a step of several frames can run past
// it. A negative limit counts as zero and just tests the condition.
bool ScriptedPlayer::PlayUntil(const std::function<bool()>& done, int maxFrames) {
    const std::uint64_t end = _app.FramesRun() + static_cast<std::uint64_t>(std::max(maxFrames, 0));
    while (_app.FramesRun() < end) {
        if (done()) return true;
        if (_app.QuitRequested()) break;
        Step();
    }
    return done();
}

int ScriptedPlayer::Step() {
    const std::uint64_t before = _app.FramesRun();
    // One action, in the order a person would see to it: what covers the screen first.
    const bool acted = ActOnResultScreens() || ActOnCards() || ActOnPause() || ActOnHeal() ||
                       ActOnShooting() || MaybePause() || ActOnMenu();
    // With nothing to do, one frame still has to run, or the game would stand still and PlayUntil
    // would loop without end.
    if (!acted) _app.RunFrames(1);
    return static_cast<int>(_app.FramesRun() - before);
}

// On false no frame has run and nothing was tapped, so the caller can try something else in the
// same step. On true two frames have passed, and what was shown before may have changed.
bool ScriptedPlayer::TryTap(const std::string& path) {
    engine::Vector2 point;
    if (!_driver->TapPoint(path, point)) return false;
    _app.Script().Tap(point);
    _app.RunFrames(2);
    return true;
}

// Walks the active objects depth first and builds each path from object names, so siblings of the
// same name yield the same path. A missing or inactive root gives an empty list.
std::vector<std::string> ScriptedPlayer::ButtonsBelow(const std::string& path, std::size_t most) const {
    std::vector<std::string> found;
    engine::GameObject* root = _driver->Find(path);
    if (!root || !root->ActiveInHierarchy()) return found;
    std::function<void(engine::GameObject&, const std::string&)> visit = [&](engine::GameObject& o,
                                                                             const std::string& at) {
        if (found.size() >= most || !o.ActiveInHierarchy()) return;
        auto* button = o.GetComponent<ActionButton>();
        // Visibility is asked last because it is the costly test. A button that passes ends the
        // search of its branch, so buttons nested inside it are not listed.
        if (button && button->ToolkitButton() && button->ToolkitButton()->IsInteractable() &&
            _driver->IsVisible(at)) {
            found.push_back(at);
            return;
        }
        for (int i = 0; i < o.GetTransform().ChildCount(); ++i) {
            engine::GameObject& child = o.GetTransform().GetChild(i)->GetGameObject();
            visit(child, at + "/" + child.Name());
        }
    };
    visit(*root, path);
    return found;
}

// The count rises only when the tap was made, so failed tries on a screen still moving in are not
// counted.
bool ScriptedPlayer::TapOnScreen(ScreenKind screen, const std::string& button, int& count) {
    if (!TryTap(ScreenPath(screen) + "/" + button)) return false;
    ++count;
    Note(std::string(Client::ScreenKindName(screen)) + ": " + button);
    return true;
}

bool ScriptedPlayer::ActOnResultScreens() {
    // The level-up screen comes over the main menu after a completion; the reward screens end a run.
    if (Shown(ScreenKind::LevelUpScreen))
        return TapOnScreen(ScreenKind::LevelUpScreen, "okButton", _counts.LevelUps);
    if (Shown(ScreenKind::WorldCompleteScreen))
        return TapOnScreen(ScreenKind::WorldCompleteScreen, "getRewardAndGoToTheMainMenu", _counts.Completes);
    if (!Shown(ScreenKind::BattleFailedScreen)) {
        _lossDecided = false;
        return false;
    }
    // One choice per loss: leave for the main menu or restart the world.
    if (!_lossDecided) {
        // Kept until the screen is gone, so a tap that fails is tried again on the same button in
        // later steps instead of drawing a new choice.
        _lossDecided = true;
        _leave = Chance(_choices.LeaveChance);
    }
    return _leave ? TapOnScreen(ScreenKind::BattleFailedScreen, "leaveButton", _counts.Leaves)
                  : TapOnScreen(ScreenKind::BattleFailedScreen, "restartBattleButton", _counts.Restarts);
}

// Makes one pick per showing: the flag set by the tap is cleared only once the screen is seen
// hidden.
bool ScriptedPlayer::ActOnCards() {
    if (!Shown(ScreenKind::ChooseUpgradeScreen)) {
        _cardsTapped = false;
        return false;
    }
    if (_cardsTapped) return false;  // the pick plays out and the screen hides
    // The cards whose buy button is lit; "Skip" when there is none.
    std::vector<std::string> buyable;
    // Cards are numbered from 0 without gaps, and the first missing number ends the search. A card
    // that cannot be bought is passed over and the search goes on.
    for (int k = 0;; ++k) {
        const std::string card = kCards + "/cards/card" + std::to_string(k);
        engine::GameObject* o = _driver->Find(card);
        if (!o) break;
        auto* panel = o->GetComponent<UpgradePanel>();
        if (!panel || !_driver->IsVisible(card) || !panel->buyButton || !panel->buyButton->ToolkitButton() ||
            !panel->buyButton->ToolkitButton()->IsInteractable())
            continue;
        buyable.push_back(card);
    }
    if (!buyable.empty()) {
        // Draw is below 1, so with three cards 0.7 gives 2.1 and picks index 2. The min holds the
        // index to the last card, and the list must not be empty here, or size() - 1 would wrap.
        const std::string card =
            buyable[std::min(buyable.size() - 1, static_cast<std::size_t>(Draw() * buyable.size()))];
        if (!TryTap(card)) return false;
        _cardsTapped = true;
        ++_counts.Cards;
        Note("card: " + card);
        return true;
    }
    if (!TryTap(kCards + "/skipButton")) return false;
    _cardsTapped = true;
    ++_counts.Skips;
    Note("card: skip");
    return true;
}

// A count of -1 means the pause was not opened by this player; MaybePause sets it to 0. While it
// counts up to kPauseFrames, each step runs one frame and returns true, which keeps the later
// handlers from acting.
bool ScriptedPlayer::ActOnPause() {
    if (!Shown(ScreenKind::PauseScreen)) {
        _pausedFrames = -1;
        return false;
    }
    // A pause this player did not open (none should be) is continued at once.
    if (_pausedFrames >= 0 && _pausedFrames < kPauseFrames) {
        ++_pausedFrames;
        _app.RunFrames(1);
        return true;
    }
    // Leaving is drawn only for a pause of this player's own, after the wait is over.
    const bool leave = _pausedFrames >= 0 && Chance(_choices.PauseLeaveChance);
    if (!TryTap(kPause + (leave ? "/leaveButton" : "/continueButton"))) return false;
    _pausedFrames = -1;
    if (leave) ++_counts.PauseLeaves;
    Note(leave ? "pause: leave" : "pause: continue");
    return true;
}

bool ScriptedPlayer::ActOnHeal() {
    const std::string heal = kHud + "/healButton";
    // The display switches the button's object on while charges are left (the cheap test first:
    // whether it is visible lays the interface out).
    engine::GameObject* button = Shown(ScreenKind::GameScreen) ? _driver->Find(heal) : nullptr;
    if (!button || !button->ActiveInHierarchy() || !_driver->IsVisible(heal)) {
        _healOffered = false;
        return false;
    }
    // One draw per offer: a refused heal stays refused until the button goes away, instead of
    // being drawn again every step until it is taken.
    if (!_healOffered) {
        _healOffered = true;
        _healTaken = Chance(_choices.HealChance);
    }
    if (!_healTaken || !TryTap(heal)) return false;
    ++_counts.Heals;
    Note("heal");
    // The button stays while charges are left: each further showing is a new offer.
    _healOffered = false;
    return true;
}

bool ScriptedPlayer::ActOnShooting() {
    if (!GunWaits()) return false;
    const std::string speedUp = kHud + "/speedUpPanel/speedUpButton";
    // The chance is drawn first, so the stream advances whether or not the button is visible, and
    // the layout is needed only when the draw succeeds.
    if (Chance(_choices.SpeedUpChance) && _driver->IsVisible(speedUp) && TryTap(speedUp)) {
        ++_counts.SpeedUps;
        Note("speed up");
        return true;
    }
    // Draws of 0.75 and 0.5 give 0.8 sideways and a pull of 1.9, so the drag is (0.8, -1.9).
    // Braces evaluate left to right, which fixes which draw goes to which axis.
    const engine::Vector2 drag{(Draw() * 2.0f - 1.0f) * kMostSideways,
                               -(kLeastPull + Draw() * (kMostPull - kLeastPull))};
    // From 1 to 4, as Draw stays below 1.
    const int hold = 1 + static_cast<int>(Draw() * 4.0f);
    _shooter->Shoot(drag, hold);
    ++_counts.Drums;
    Note(engine::Str("drum: drag (", drag.x, ", ", drag.y, ")"));
    return true;
}

// The chance applies per step that gets here, not per second. A waiting gun is served earlier in
// Step, so within a shooting level a pause falls between shots.
bool ScriptedPlayer::MaybePause() {
    const auto& runtime = *_session.Data().RuntimeData;
    if (_choices.PauseChance <= 0.0) return false;
    if (runtime.CurrentGameStateType != GameStateType::InBattle &&
        runtime.CurrentGameStateType != GameStateType::InShooting)
        return false;
    // Only over the bare display: not over a card or a result screen.
    for (int k = 0; k <= static_cast<int>(ScreenKind::TaskInfoScreen); ++k) {
        const auto screen = static_cast<ScreenKind>(k);
        if (screen != ScreenKind::GameScreen && Shown(screen)) return false;
    }
    if (!Chance(_choices.PauseChance) || !TryTap(kHud + "/pauseButton")) return false;
    _pausedFrames = 0;
    ++_counts.Pauses;
    Note("pause at " + Describe());
    return true;
}

bool ScriptedPlayer::ActOnMenu() {
    // A value of zero or more means a visit is under way. It is continued before the menu test, so
    // it can finish whatever the menu shows.
    if (_visitTaps >= 0) return VisitMenuScreen();
    if (!OnMainMenu()) {
        _menuVisited = false;
        return false;
    }
    // Now and then, before a start, a look at one of the menu's tabs.
    if (!_menuVisited) {
        _menuVisited = true;
        if (Chance(_choices.MenuVisitChance)) {
            const bool gear = Draw() < 0.5f;
            _visitScreen = kUi + (gear ? "InventoryScreen" : "HeroMetaUpgradeScreen");
            if (TryTap(kMenu + (gear ? "/tabBar/gearButton" : "/tabBar/heroMetaUpgradesButton"))) {
                _visitTaps = 1 + static_cast<int>(Draw() * 4.0f);
                Note("menu: " + _visitScreen);
                return true;
            }
        }
    }
    if (!_choices.StartFromMenu || !TryTap(kMenu + "/startButton")) return false;
    ++_counts.Starts;
    Note("start");
    return true;
}

bool ScriptedPlayer::VisitMenuScreen() {
    // A few taps on what the tab shows, then back to the battle tab (closing what is open first).
    const std::string back = kMenu + "/tabBar/battleButton";
    // At zero taps left the step counter is not advanced. The step limit ends visits to tabs with
    // nothing to tap. If the back button cannot be tapped, the code goes on below and taps what is
    // open, which may close it.
    if (_visitTaps == 0 || ++_visitSteps > kMostVisitSteps) {
        if (TryTap(back)) {
            _visitTaps = -1;
            _visitSteps = 0;
            Note("menu: back");
            return true;
        }
    }
    const auto buttons = ButtonsBelow(_visitScreen);
    if (buttons.empty()) {
        _app.RunFrames(1);
        return true;
    }
    const std::string& button =
        buttons[std::min(buttons.size() - 1, static_cast<std::size_t>(Draw() * buttons.size()))];
    if (TryTap(button)) Note("menu: " + button);
    _app.RunFrames(kMenuTapFrames);
    // Stops at zero: going to -1 would end the visit without the return to the battle tab.
    if (_visitTaps > 0) --_visitTaps;
    return true;
}

void ScriptedPlayer::Note(const std::string& action) {
    _recent.push_back(engine::Str("frame ", _app.FramesRun(), ": ", action));
    if (_recent.size() > kRecentActions) _recent.pop_front();
}

// Gives a value from 0 up to but not including 1. The divisor is 2 to the 24th, and a float holds
// 24 bits exactly, so the largest result does not round up to 1.
float ScriptedPlayer::Draw() {
    // 24 bits of the stream, the same on every platform (unlike the library's distributions).
    return static_cast<float>(_random() >> 8) / 16777216.0f;
}

std::string ScriptedPlayer::Describe() const {
    const auto& runtime = *_session.Data().RuntimeData;
    const auto& player = *_session.Data().PlayerData;
    std::string screens;
    for (int k = 0; k <= static_cast<int>(ScreenKind::TaskInfoScreen); ++k)
        if (Shown(static_cast<ScreenKind>(k)))
            screens +=
                std::string(screens.empty() ? "" : ", ") + Client::ScreenKindName(static_cast<ScreenKind>(k));
    return engine::Str("frame ", _app.FramesRun(), ", state ", static_cast<int>(runtime.CurrentGameStateType),
                       ", world ", player.EventWorldIdx, " wave ", player.WaveIdx, " battle ",
                       player.BattleIdx, " shooting level ", player.ShootingLevelIdx, ", projectiles ",
                       player.Projectiles, " on the level ", runtime.ProjectilesOnLevel,
                       ", shown: ", screens.empty() ? "none" : screens);
}

}  // namespace test_support
