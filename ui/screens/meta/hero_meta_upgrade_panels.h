#pragma once
// The pieces of the permanent-upgrade list: one row per hero level with its three cells, and the
// description panel that every cell shares. A purchase travels synchronously inside the click:
// the description's buy button -> the cell's BuyUpgradeClick -> the cell's BuyUpgrade -> the
// row's BuyUpgradeClick -> the row's BuyUpgrade -> the screen (hero_meta_upgrade_screen.h).
#include <vector>

#include "data/enums.h"
#include "data/static/records.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/ui/event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/kit/action_button.h"
#include "ui/kit/ui_records.h"

namespace Client::Data::Core {
class SharedData;
}

// The name, value and price of the selected cell, with its buy button, its bought mark or the
// level that unlocks it.
class HeroMetaUpgradeDescriptionPanel : public engine::Component {
public:
    using ActionButton = Client::Infrastructure::UI::BaseUI::ActionButton;

    engine::Ref<engine::Text> upgradeNameText;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Text> priceText;
    engine::Ref<ActionButton> buyButton;
    engine::ObjectRef okImage;
    engine::Ref<engine::Text> reachLevelText;
    // The rectangle the panel stays inside when it is placed at a cell (the list's viewport).
    engine::Ref<engine::RectTransform> area;

    HeroMetaUpgradeDescriptionPanel() = default;
    HeroMetaUpgradeDescriptionPanel(const HeroMetaUpgradeDescriptionPanel&) = default;

    ActionButton* BuyButton() const { return buyButton.Get(); }
    engine::GameObject* OkImage() const { return okImage.Get(); }
    engine::Text* ReachLevelText() const { return reachLevelText.Get(); }

    // The texts of the upgrade at that level; `num` (the slot) is not read.
    void UpdateInfoByData(const ::Data::MetaUpgradeData& upgradeData, int level, int num);
    // "Reach level N to unlock", N being the level after `level`.
    void UpdateReachLevelText(int level);
    // Next to the cell: above it, or below when there is no room above, inside the area.
    void PlaceAt(const engine::RectTransform& cell);
    void Hide() { GetGameObject().SetActive(false); }
};

// One cell: an upgrade at its row's level, bought once.
class HeroMetaUpgradePanel : public engine::Component {
public:
    using ActionButton = Client::Infrastructure::UI::BaseUI::ActionButton;
    using ColorImageUiElement = Client::Infrastructure::UI::BaseUI::ColorImageUiElement;
    using GrayscaleColorImageUiElement = Client::Infrastructure::UI::BaseUI::GrayscaleColorImageUiElement;

    ColorImageUiElement panelImageUi;
    ColorImageUiElement outerPanelImageUi;
    ColorImageUiElement lineImageUi;
    ColorImageUiElement lineImageUi2;
    engine::ObjectRef canUpgradeImage;
    GrayscaleColorImageUiElement upgradeImage;
    engine::Ref<engine::Text> valueText;
    engine::Ref<ActionButton> selectButton;
    // (stat, price, slot) of a purchase.
    engine::Event<Client::Data::StatType, double, int> BuyUpgrade;

    // The shared record of the cell's column.
    const ::Data::MetaUpgradeData* _upgradeData = nullptr;
    bool _isAlreadyBought = false;
    bool _isCanBuyByLevel = false;
    bool _isCanBuyByMoney = false;
    int _level = 0;  // the upgrade level, the row's number
    int _myNum = 0;  // the slot
    engine::Ref<HeroMetaUpgradeDescriptionPanel> _heroMetaUpgradeDescriptionPanel;

    HeroMetaUpgradePanel() = default;
    HeroMetaUpgradePanel(const HeroMetaUpgradePanel&) = default;

    void UpdateInfoByData(const ::Data::MetaUpgradeData& upgradeData, int level, bool isBought,
                          bool isCanBuyByLevel, HeroMetaUpgradeDescriptionPanel* panel, int num);
    // Opens the description at this cell; an unlocked, affordable cell takes over its buy button.
    void SelectUpgrade();
    // The buy button's handler: closes the description and raises BuyUpgrade.
    void BuyUpgradeClick();
    // The bought look, with a punch of the icon.
    void BuyUpgradeImpact();

    // Leaves the shared buy button.
    void OnDisable() override;

private:
    void SetColors(bool enabled);
};

// One row: hero level num + 1, its three cells at upgrade level num.
class HeroMetaUpgradesPanel : public engine::Component {
public:
    using ActionButton = Client::Infrastructure::UI::BaseUI::ActionButton;
    using ColorImageUiElement = Client::Infrastructure::UI::BaseUI::ColorImageUiElement;
    using ColorImageUiElementWithText = Client::Infrastructure::UI::BaseUI::ColorImageUiElementWithText;

    ColorImageUiElement panelImageUi;
    ColorImageUiElementWithText levelImageUi;
    engine::Ref<engine::Text> levelText;
    std::vector<engine::Ref<HeroMetaUpgradePanel>> panels;  // the three cells, by column
    engine::Ref<ActionButton> closeUpgradePanelButton;
    engine::ObjectRef lockImage;
    engine::Event<Client::Data::StatType, double, int> BuyUpgrade;
    engine::Event<> CloseUpgradePanel;

    int _heroLevel = 0;
    int _num = 0;  // the row
    std::vector<const ::Data::MetaUpgradeData*> _upgrades;
    Client::Data::Core::SharedData* _data = nullptr;

    HeroMetaUpgradesPanel() = default;
    HeroMetaUpgradesPanel(const HeroMetaUpgradesPanel&) = default;

    // Fills the row and its cells from the player data: bought states, the lock by hero level.
    void UpdateInfoByData(int num, int level, Client::Data::Core::SharedData* data,
                          HeroMetaUpgradeDescriptionPanel* panel);
    // The close button's handler: raises CloseUpgradePanel.
    void HideUpgradePanel();
    // A cell's BuyUpgrade, passed on as the row's.
    void BuyUpgradeClick(Client::Data::StatType statType, double price, int num);

    // Leaves its cells' purchases.
    void OnDisable() override;
};
