#pragma once
// Scene components that stand in for the screen registry and the camera rig until those are
// built: the game's systems reach them through the ports they declare.
#include <string>

#include "core/game/game_screens_port.h"
#include "core/state/camera_switch.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace Client {

// Holds the screen objects of the scene. Preparing deactivates every screen; showing a screen
// activates its object; texts are kept as the screens would write them.
class ScreenRegistryStandIn final : public engine::Component, public GameScreensPort {
public:
    engine::Ref<engine::GameObject> MainMenuScreen;
    engine::Ref<engine::GameObject> GameScreen;
    engine::Ref<engine::GameObject> BattleFailedScreen;
    engine::Ref<engine::GameObject> ChooseUpgradeScreen;
    engine::Ref<engine::GameObject> SpeedUpPanel;

    // The texts last written, in the shared number format.
    std::string GameScreenMoneyText, ChooseUpgradeMoneyText, MainMenuCrystalsText;

    // Collects and prepares every screen (each child of its object): each one starts inactive.
    void Inject();

    void HideSpeedUpPanel() override;
    void ShowMainMenu() override;
    void ShowBattleFailedScreen() override;
    void UpdateMoneyTexts(double value) override;
    void UpdateCrystalsText(double value) override;
};

// Keeps which virtual camera is live.
class CameraRigStandIn final : public engine::Component, public CameraSwitch {
public:
    Data::CameraType LiveCamera = Data::CameraType::None;
    void SetCamera(Data::CameraType type) override;
};

// Registers both component types for scene content.
void RegisterSceneStandInTypes();

}  // namespace Client
