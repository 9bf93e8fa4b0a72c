#pragma once
// Stand-ins for the screens that are not built yet. The screen registry prepares them like any
// screen; the first-start, game-over and currency systems reach them through their port.
#include <string>

#include "core/game/game_screens_port.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "ui/kit/base_screen.h"

namespace Client {

// A screen with nothing on it yet.
class PlaceholderScreen final : public Infrastructure::UI::BaseUI::BaseScreen {
public:
    void ManualStart() override {}
};

// The screen operations of the port, on the screens of the scene. Texts are kept as the screens
// would write them.
class ScreenRegistryStandIn final : public engine::Component, public GameScreensPort {
public:
    using BaseScreen = Infrastructure::UI::BaseUI::BaseScreen;
    engine::Ref<BaseScreen> MainMenuScreen;
    engine::Ref<BaseScreen> GameScreen;
    engine::Ref<BaseScreen> BattleFailedScreen;
    engine::Ref<BaseScreen> ChooseUpgradeScreen;
    engine::Ref<engine::GameObject> SpeedUpPanel;

    std::string GameScreenMoneyText, ChooseUpgradeMoneyText, MainMenuCrystalsText;

    void HideSpeedUpPanel() override;
    void ShowMainMenu() override;
    void ShowBattleFailedScreen() override;
    void UpdateMoneyTexts(double value) override;
    void UpdateCrystalsText(double value) override;
};

// Registers both component types for scene content.
void RegisterSceneStandInTypes();

}  // namespace Client
