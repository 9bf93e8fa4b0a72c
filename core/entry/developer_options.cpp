/*
 * Carries out scripted shows, raises and taps at the frames they name. A hook at the end of the
 * frame runs the shows, then the raises, and then places the taps of the following frame, because
 * a scripted tap is pressed one frame after it is placed. The first failure sets a flag that ends
 * this work for later frames and asks the application to quit.
 */
#include "core/entry/developer_options.h"

#include "battle/upgrades/upgrade_components.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/ecs/world.h"
#include "engine/ui/ui_driver.h"
#include "ui/kit/base_screen.h"
#include "ui/registry/game_ui.h"

namespace Client {

namespace {

// Searches depth first: a child's whole subtree is looked through before its next sibling, so a
// deep match under the first child wins over a second child of the same name. The parent itself is
// not tested.
engine::GameObject* FindBelow(engine::GameObject& parent, std::string_view name) {
    for (int i = 0; i < parent.ChildCount(); ++i) {
        engine::GameObject& child = parent.Child(i);
        if (child.Name() == name) return &child;
        if (engine::GameObject* found = FindBelow(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

engine::GameObject* ShowUnderGameUi(GameUI& ui, std::string_view name) {
    engine::GameObject* object = FindBelow(ui.GetGameObject(), name);
    if (!object) return nullptr;
    if (auto* screen = object->GetComponent<Infrastructure::UI::BaseUI::BaseScreen>())
        screen->SetShowState(true);
    else
        object->SetActive(true);
    return object;
}

DeveloperOptions::DeveloperOptions(engine::Application& app, GameUI& gameUi, engine::UiSystem& ui,
                                   engine::ecs::World& world, std::vector<engine::FrameOption> show,
                                   std::vector<engine::TapOption> taps,
                                   std::vector<engine::FrameOption> raise)
    : _app(app),
      _gameUi(gameUi),
      _ui(ui),
      _world(world),
      _show(std::move(show)),
      _taps(std::move(taps)),
      _raise(std::move(raise)) {
    // At the end of each frame, once its destroys are done.
    _hook = app.Hooks(engine::Phase::DeferredDestroy).Add("developer options", [this] {
        // The frame in progress is not yet counted by FramesRun(): at the end of frame 1 the count
        // is 0 and AfterFrame() gets 1.
        AfterFrame(_app.FramesRun() + 1);
    });
    // AfterFrame(1) already places the taps of frame 2, so those of frame 1 have to be placed
    // before the first frame runs.
    PlaceTaps(1);
}

DeveloperOptions::~DeveloperOptions() {
    // The hook captures this object, so it must not outlive it.
    _app.Hooks(engine::Phase::DeferredDestroy).Remove(_hook);
}

void DeveloperOptions::AfterFrame(std::uint64_t frame) {
    if (_failed) return;
    for (const auto& show : _show) {
        if (show.Frame != static_cast<int>(frame)) continue;
        // A missing name does not end the loop: the other shows and the raises of this frame still
        // run, and only the placing of taps is skipped.
        if (ShowUnderGameUi(_gameUi, show.Name))
            engine::Log::Info("--show " + show.Name);
        else
            Fail("--show " + show.Name + ": there is no object of that name under GameUI");
    }
    for (const auto& request : _raise)
        if (request.Frame == static_cast<int>(frame)) Raise(request);
    if (!_failed) PlaceTaps(static_cast<int>(frame) + 1);
}

void DeveloperOptions::Raise(const engine::FrameOption& request) {
    // The requests a developer may raise, by their names.
    if (request.Name == "InitUpgradesRequest") {
        _world.Add<InitUpgradesRequest>(_world.NewEntity());
        engine::Log::Info("--raise " + request.Name);
        return;
    }
    Fail("--raise " + request.Name + ": no request of that name can be raised (InitUpgradesRequest can)");
}

void DeveloperOptions::PlaceTaps(int frame) {
    // The interface gets the current screen size first, so that the tap points below are worked
    // out for it.
    _ui.SetScreenSize(_app.GetRenderer().ScreenSize());
    engine::UiDriver driver(_ui);
    for (const auto& tap : _taps) {
        if (tap.Frame != frame) continue;
        engine::Vector2 point;
        std::string why;
        if (!driver.TapPoint(tap.Path, point, &why)) {
            Fail(engine::Str("--tap ", tap.Path, "@", tap.Frame, ": ", why));
            return;
        }
        // Pressed in the next frame, released in the one after.
        _app.Script().Tap(point);
        engine::Log::Info(engine::Str("--tap ", tap.Path, "@", tap.Frame, " at ", point.x, ", ", point.y));
    }
}

void DeveloperOptions::Fail(const std::string& message) {
    engine::Log::Error(message);
    _failed = true;
    _app.Quit();
}

}  // namespace Client
