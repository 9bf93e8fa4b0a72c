#include "core/entry/scene_stand_ins.h"

#include "data/utility/utility.h"
#include "engine/core/log.h"
#include "engine/scene/type_registry.h"

namespace Client {

namespace {

std::string MoneyFormat(double value) {
    return DevTools::MyTools::Utility::Format(value, "N0", 1000, 1000, false, true);
}

void SetShown(const engine::Ref<engine::GameObject>& screen, bool shown, const char* what) {
    if (engine::GameObject* o = screen.Get()) {
        o->SetActive(shown);
        engine::Log::Info(engine::Str(shown ? "Screen shown: " : "Screen hidden: ", o->Name()));
    } else {
        engine::Log::Warning(engine::Str("Screens: the scene has no ", what));
    }
}

}  // namespace

void ScreenRegistryStandIn::Inject() {
    // Every child of the registry's object is a screen.
    engine::GameObject& self = GetGameObject();
    for (int i = 0; i < self.ChildCount(); ++i) self.Child(i).SetActive(false);
}

void ScreenRegistryStandIn::HideSpeedUpPanel() {
    if (engine::GameObject* o = SpeedUpPanel.Get()) o->SetActive(false);
}

void ScreenRegistryStandIn::ShowMainMenu() {
    SetShown(MainMenuScreen, true, "main menu");
}

void ScreenRegistryStandIn::ShowBattleFailedScreen() {
    SetShown(BattleFailedScreen, true, "battle-failed screen");
}

void ScreenRegistryStandIn::UpdateMoneyTexts(double value) {
    GameScreenMoneyText = MoneyFormat(value);
    ChooseUpgradeMoneyText = MoneyFormat(value);
}

void ScreenRegistryStandIn::UpdateCrystalsText(double value) {
    MainMenuCrystalsText = MoneyFormat(value);
}

void CameraRigStandIn::SetCamera(Data::CameraType type) {
    LiveCamera = type;
    engine::Log::Info(engine::Str("Live camera: ", static_cast<int>(type)));
}

void RegisterSceneStandInTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<ScreenRegistryStandIn>("ScreenRegistryStandIn")
        .Field("MainMenuScreen", &ScreenRegistryStandIn::MainMenuScreen)
        .Field("GameScreen", &ScreenRegistryStandIn::GameScreen)
        .Field("BattleFailedScreen", &ScreenRegistryStandIn::BattleFailedScreen)
        .Field("ChooseUpgradeScreen", &ScreenRegistryStandIn::ChooseUpgradeScreen)
        .Field("SpeedUpPanel", &ScreenRegistryStandIn::SpeedUpPanel);
    registry.Register<CameraRigStandIn>("CameraRigStandIn");
}

}  // namespace Client
