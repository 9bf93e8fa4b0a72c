#pragma once
// The one seam between the game's systems and its screens. Systems of core/, battle/ and
// shooting/ never include ui/: they reach the screen registry through GameScreensPort and each
// screen through the interface of its operations (core/game/screen_ports.h). The registry
// (GameUI) carries the port out on the real screens, each screen implementing its own interface,
// so no operation is written twice; RecordingScreens stands in for them in system tests.
#include <string>

#include "core/game/screen_ports.h"
#include "data/enums.h"
#include "engine/scene/object.h"
#include "engine/ui/event.h"

namespace engine {
class GameObject;
}
namespace Client::Infrastructure::UI::BaseUI {
class ActionButton;
}

namespace Client {

class GameScreensPort {
public:
    virtual ~GameScreensPort() = default;

    // The screens' own operations.
    virtual IGameScreen& GetGameScreen() = 0;
    virtual IMainMenuScreen& GetMainMenuScreen() = 0;
    virtual IChooseUpgradeScreen& GetChooseUpgradeScreen() = 0;

    // BaseScreen.SetShowState of the screen of that kind: the one way systems show or hide one.
    virtual void SetShowState(ScreenKind screen, bool state) = 0;
    virtual bool IsShown(ScreenKind screen) const = 0;

    // The registry's own operations.
    virtual void ShowTutorialScreen(TutorialStep step) = 0;
    virtual void HideTutorialScreen(TutorialStep step) = 0;
    // Debug cheat: every screen object off, and on again at the next call.
    virtual void TriggerShowStateAllScreen() = 0;
    // A world-space text that the debug cheat switches off with the others.
    virtual void AddScreenToWorldUiScreens(engine::GameObject* screen) = 0;
    // The developer overlay's labels (GameUI.GameTemperatureTexts), 0 to 8.
    virtual void SetGameTemperatureText(int index, const std::string& text) = 0;
    // The click event of the developer cheat button; null when the scene has none.
    virtual engine::Event<>* CheatButtonClickEvent() = 0;
    // The ordered click handlers of an interface button; null when the button is gone.
    virtual engine::Event<>* ClickEventOf(
        const engine::Ref<Infrastructure::UI::BaseUI::ActionButton>& button) = 0;
};

}  // namespace Client
