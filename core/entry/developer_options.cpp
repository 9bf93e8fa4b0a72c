#include "core/entry/developer_options.h"

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/ui/ui_driver.h"
#include "ui/kit/base_screen.h"
#include "ui/registry/game_ui.h"

namespace Client {

namespace {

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
                                   std::vector<std::string> show, std::vector<engine::TapOption> taps)
    : _app(app), _gameUi(gameUi), _ui(ui), _show(std::move(show)), _taps(std::move(taps)) {
    // At the end of each frame, once its destroys are done.
    _hook = app.Hooks(engine::Phase::DeferredDestroy).Add("developer options", [this] {
        AfterFrame(_app.FramesRun() + 1);
    });
    PlaceTaps(1);
}

DeveloperOptions::~DeveloperOptions() {
    _app.Hooks(engine::Phase::DeferredDestroy).Remove(_hook);
}

void DeveloperOptions::AfterFrame(std::uint64_t frame) {
    if (_failed) return;
    if (frame == 1) {
        for (const auto& name : _show) {
            if (ShowUnderGameUi(_gameUi, name))
                engine::Log::Info("--show " + name);
            else
                Fail("--show " + name + ": there is no object of that name under GameUI");
        }
    }
    if (!_failed) PlaceTaps(static_cast<int>(frame) + 1);
}

void DeveloperOptions::PlaceTaps(int frame) {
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
