/*
 * Describes the pause screen and its three panel types to the component registry, pairing a string
 * name with a pointer to each listed member. The panels' own data and the screen's references to
 * them go through the same chained calls.
 */
#include "ui/screens/pause/pause_screen_types.h"

#include "engine/scene/type_registry.h"
#include "ui/screens/pause/pause_panels.h"
#include "ui/screens/pause/pause_screen.h"

namespace Client {

void RegisterPauseScreenTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<PauseUpgradePanel>("PauseUpgradePanel")
        .Field("frameImage", &PauseUpgradePanel::frameImage)
        .Field("upgradeImage", &PauseUpgradePanel::upgradeImage)
        .Field("backgroundLevels", &PauseUpgradePanel::backgroundLevels)
        .Field("levels", &PauseUpgradePanel::levels)
        .Field("selectButton", &PauseUpgradePanel::selectButton);
    registry.Register<PauseStatPanel>("PauseStatPanel")
        .Field("iconImage", &PauseStatPanel::iconImage)
        .Field("statNameText", &PauseStatPanel::statNameText)
        .Field("valueText", &PauseStatPanel::valueText)
        .Field("difValueText", &PauseStatPanel::difValueText);
    // ShowUpgradeDescription reads area as the bounds for this panel and falls back to the
    // screen's rectangle when it is unset.
    registry.Register<PauseUpgradeDescriptionPanel>("PauseUpgradeDescriptionPanel")
        .Field("descriptionText", &PauseUpgradeDescriptionPanel::descriptionText)
        .Field("upgradeNameText", &PauseUpgradeDescriptionPanel::upgradeNameText)
        .Field("area", &PauseUpgradeDescriptionPanel::area);
    // The order inside upgrades and stats matters, because PauseScreen matches panels to map
    // entries by position; reordering either list would show values in the wrong panels.
    registry.Register<PauseScreen>("PauseScreen")
        .Field("pauseUpgradeDescriptionPanel", &PauseScreen::pauseUpgradeDescriptionPanel)
        .Field("settingsButton", &PauseScreen::settingsButton)
        .Field("returnButton", &PauseScreen::returnButton)
        .Field("continueButton", &PauseScreen::continueButton)
        .Field("leaveButton", &PauseScreen::leaveButton)
        .Field("upgrades", &PauseScreen::upgrades)
        .Field("stats", &PauseScreen::stats);
}

}  // namespace Client
