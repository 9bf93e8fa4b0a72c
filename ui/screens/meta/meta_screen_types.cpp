/*
 * Tells the component registry which hero-upgrade components exist and which of their members can
 * be set by name, pairing each string with a member pointer.
 */
#include "ui/screens/meta/meta_screen_types.h"

#include "engine/scene/type_registry.h"
#include "ui/screens/meta/hero_meta_upgrade_panels.h"
#include "ui/screens/meta/hero_meta_upgrade_screen.h"

namespace Client {

// Has to run before content that uses these types is loaded. The strings are the names content
// goes by: a C++ member can be renamed while its string stays, but a changed string no longer
// matches existing content.
void RegisterMetaScreenTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    // `area` may stay empty; PlaceAt then keeps the panel inside its parent's rectangle.
    registry.Register<HeroMetaUpgradeDescriptionPanel>("HeroMetaUpgradeDescriptionPanel")
        .Field("upgradeNameText", &HeroMetaUpgradeDescriptionPanel::upgradeNameText)
        .Field("valueText", &HeroMetaUpgradeDescriptionPanel::valueText)
        .Field("priceText", &HeroMetaUpgradeDescriptionPanel::priceText)
        .Field("buyButton", &HeroMetaUpgradeDescriptionPanel::buyButton)
        .Field("okImage", &HeroMetaUpgradeDescriptionPanel::okImage)
        .Field("reachLevelText", &HeroMetaUpgradeDescriptionPanel::reachLevelText)
        .Field("area", &HeroMetaUpgradeDescriptionPanel::area);
    // The record, level, slot and bought flags are not listed, because UpdateInfoByData sets them
    // at run time.
    registry.Register<HeroMetaUpgradePanel>("HeroMetaUpgradePanel")
        .Field("panelImageUi", &HeroMetaUpgradePanel::panelImageUi)
        .Field("outerPanelImageUi", &HeroMetaUpgradePanel::outerPanelImageUi)
        .Field("lineImageUi", &HeroMetaUpgradePanel::lineImageUi)
        .Field("lineImageUi2", &HeroMetaUpgradePanel::lineImageUi2)
        .Field("canUpgradeImage", &HeroMetaUpgradePanel::canUpgradeImage)
        .Field("upgradeImage", &HeroMetaUpgradePanel::upgradeImage)
        .Field("valueText", &HeroMetaUpgradePanel::valueText)
        .Field("selectButton", &HeroMetaUpgradePanel::selectButton);
    // The order of `panels` matters: an entry's position is its column and so picks its upgrade.
    registry.Register<HeroMetaUpgradesPanel>("HeroMetaUpgradesPanel")
        .Field("panelImageUi", &HeroMetaUpgradesPanel::panelImageUi)
        .Field("levelImageUi", &HeroMetaUpgradesPanel::levelImageUi)
        .Field("levelText", &HeroMetaUpgradesPanel::levelText)
        .Field("panels", &HeroMetaUpgradesPanel::panels)
        .Field("closeUpgradePanelButton", &HeroMetaUpgradesPanel::closeUpgradePanelButton)
        .Field("lockImage", &HeroMetaUpgradesPanel::lockImage);
    // Position in `upgradePanels` is the row number. `panelTransforms` needs one entry per row,
    // because its count is the divisor in ScrollTo.
    registry.Register<HeroMetaUpgradeScreen>("HeroMetaUpgradeScreen")
        .Field("upgradePanels", &HeroMetaUpgradeScreen::upgradePanels)
        .Field("scrollRect", &HeroMetaUpgradeScreen::scrollRect)
        .Field("heroMetaUpgradeDescriptionPanel", &HeroMetaUpgradeScreen::heroMetaUpgradeDescriptionPanel)
        .Field("panelTransforms", &HeroMetaUpgradeScreen::panelTransforms)
        .Field("backButton", &HeroMetaUpgradeScreen::backButton);
}

}  // namespace Client
