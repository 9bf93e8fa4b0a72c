/*
 * Binds the members of the upgrade card panel and of the screen offering the cards to their names
 * in scene content.
 */
#include "ui/screens/cards/card_screen_types.h"

#include "engine/scene/type_registry.h"
#include "ui/screens/cards/choose_upgrade_screen.h"
#include "ui/screens/cards/upgrade_panel.h"

namespace Client {

void RegisterCardScreenTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The card a panel currently offers, _upgradeData, is not listed, so it does not come from
    // content.
    registry.Register<UpgradePanel>("UpgradePanel")
        .Field("panelImage", &UpgradePanel::panelImage)
        .Field("buyButtonView", &UpgradePanel::buyButtonView)
        .Field("upgradeImage", &UpgradePanel::upgradeImage)
        .Field("descriptionText", &UpgradePanel::descriptionText)
        .Field("backgroundLevels", &UpgradePanel::backgroundLevels)
        .Field("levels", &UpgradePanel::levels)
        .Field("buyButton", &UpgradePanel::buyButton)
        .Field("priceText", &UpgradePanel::priceText)
        .Field("priceMovablePanel", &UpgradePanel::priceMovablePanel)
        .Field("unselectImage", &UpgradePanel::unselectImage);
    // The order of upgradePanels matters: a panel's position decides which card of the offer it
    // shows, and it is the number a purchase is matched against.
    registry.Register<ChooseUpgradeScreen>("ChooseUpgradeScreen")
        .Field("upgradePanels", &ChooseUpgradeScreen::upgradePanels)
        .Field("moneyText", &ChooseUpgradeScreen::moneyText)
        .Field("horizontalLayoutGroup", &ChooseUpgradeScreen::horizontalLayoutGroup)
        .Field("skipButton", &ChooseUpgradeScreen::skipButton);
}

}  // namespace Client
