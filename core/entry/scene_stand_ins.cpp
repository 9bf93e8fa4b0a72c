#include "core/entry/scene_stand_ins.h"

#include "data/utility/utility.h"
#include "engine/core/log.h"
#include "engine/scene/type_registry.h"

namespace Client {

namespace {

std::string MoneyFormat(double value) {
    return DevTools::MyTools::Utility::Format(value, "N0", 1000, 1000, false, true);
}

void Show(const engine::Ref<Infrastructure::UI::BaseUI::BaseScreen>& screen, const char* what) {
    if (auto* s = screen.Get()) {
        s->SetShowState(true);
        engine::Log::Info(engine::Str("Screen shown: ", s->GetGameObject().Name()));
    } else {
        engine::Log::Warning(engine::Str("Screens: the scene has no ", what));
    }
}

}  // namespace

void ScreenRegistryStandIn::HideSpeedUpPanel() {
    if (engine::GameObject* o = SpeedUpPanel.Get()) o->SetActive(false);
}

void ScreenRegistryStandIn::ShowMainMenu() {
    Show(MainMenuScreen, "main menu");
}

void ScreenRegistryStandIn::ShowBattleFailedScreen() {
    Show(BattleFailedScreen, "battle-failed screen");
}

void ScreenRegistryStandIn::UpdateMoneyTexts(double value) {
    GameScreenMoneyText = MoneyFormat(value);
    ChooseUpgradeMoneyText = MoneyFormat(value);
}

void ScreenRegistryStandIn::UpdateCrystalsText(double value) {
    MainMenuCrystalsText = MoneyFormat(value);
}

void RegisterSceneStandInTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<PlaceholderScreen>("PlaceholderScreen");
    registry.Register<ScreenRegistryStandIn>("ScreenRegistryStandIn")
        .Field("MainMenuScreen", &ScreenRegistryStandIn::MainMenuScreen)
        .Field("GameScreen", &ScreenRegistryStandIn::GameScreen)
        .Field("BattleFailedScreen", &ScreenRegistryStandIn::BattleFailedScreen)
        .Field("ChooseUpgradeScreen", &ScreenRegistryStandIn::ChooseUpgradeScreen)
        .Field("SpeedUpPanel", &ScreenRegistryStandIn::SpeedUpPanel);
}

}  // namespace Client
