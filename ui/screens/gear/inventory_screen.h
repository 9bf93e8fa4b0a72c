#pragma once
// The gear screen: the hero's attack, health and defence, the scrolls owned per slot type, the six
// equipment slots, the owned gear in two tabs (all items, and by set) and the detail panel of the
// picked item with equip, unequip, level-up and maximum-level-up buttons. It raises the gear
// events of the interface bus, whose input system changes the player data and calls UpdateScreen.
#include <string>
#include <vector>

#include "data/enums.h"
#include "data/shared/serializable_dictionary.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui/kit/action_button.h"
#include "ui/kit/base_screen.h"
#include "ui/screens/gear/item_slot_panel.h"
#include "ui/screens/gear/list_inertia.h"
#include "ui/screens/gear/owned_gear.h"
#include "ui/screens/gear/resource_panel.h"
#include "ui/screens/gear/set_panel.h"
#include "ui/screens/gear/stat_panels.h"
#include "ui/screens/gear/you_need_screen.h"

namespace Client::Data::Equip {
class ItemData;
class EquipmentItemData;
}  // namespace Client::Data::Equip

namespace Client::Infrastructure::UI::Screens {

// One row of the detail panel's rarity bonuses.
class ItemRarityBonus {
public:
    engine::Ref<engine::Image> RarityPanel;
    engine::ObjectRef RarityLockGo;
    engine::Ref<engine::Text> BonusDescription;
};

class InventoryScreen : public BaseUI::BaseScreen {
public:
    using ActionButton = BaseUI::ActionButton;
    using ItemData = Client::Data::Equip::ItemData;
    using EquipmentItemData = Client::Data::Equip::EquipmentItemData;
    using ItemSlotPanel = Equipment::ItemSlotPanel;

    class EquipItemPanelByType
        : public Client::SerializableDictionary<Client::Data::EquipmentType, engine::Ref<ItemSlotPanel>> {};
    // Authored in set order.
    class EquipSetByType
        : public Client::SerializableDictionary<Client::Data::SetType, engine::Ref<Equipment::SetPanel>> {};

    // The colours of the set texts and of the count in the set title.
    static inline const std::string SetCompleteCountColor = "#12fac1";
    static inline const std::string SetIncompleteCountColor = "#fafbf6";
    // The pieces of a set that make its bonus count.
    static constexpr int SetBonusPieces = 4;

    engine::ObjectRef allInventoryTab;
    engine::ObjectRef setsTab;
    engine::Ref<engine::Image> setsPanelTabImage;
    engine::Ref<engine::Image> allInventoryPanelTabImage;
    engine::Color selectColor = engine::Color::White();
    engine::Color defaultColor = engine::Color::White();
    EquipItemPanelByType equippedItemPanels;
    EquipSetByType setPanels;
    std::vector<engine::Ref<Equipment::ResourcePanel>> scrollPanels;  // entry k: slot type k
    std::vector<engine::Ref<ItemSlotPanel>> inventoryPanels;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<Equipment::YouNeedScreen> youNeedScreen;
    engine::ObjectRef pickedPanel;  // the detail panel, authored inactive
    engine::Ref<engine::Text> pickedItemRarityText;
    engine::Ref<engine::Text> pickedItemNameText;
    engine::Ref<engine::Text> pickedItemLevelText;
    engine::Ref<ItemSlotPanel> pickedItemPanel;
    std::vector<ItemRarityBonus> bonuses;  // row j - 1 for rarity j, from Uncommon up
    engine::Ref<Equipment::StatPanel> pickedStatPanel;
    engine::Ref<ActionButton> equipItemButton;
    engine::Ref<ActionButton> unequipItemButton;
    engine::Ref<ActionButton> levelUpButton;
    engine::Ref<ActionButton> maxLevelUpButton;
    engine::Ref<ActionButton> closePickPanelButton;
    engine::Ref<Equipment::ResourcePanel> pickedPricePanel;
    engine::Ref<Equipment::ResourcePanel> pickedScrollsPanel;
    engine::Ref<engine::Text> pickedSetNameText;
    engine::Ref<engine::Text> pickedSetDescriptionText;
    engine::Color setActiveColor = engine::Color::White();
    engine::Color setDisabledColor = engine::Color::White();
    engine::Ref<ActionButton> goToMergeButton;
    engine::Ref<engine::Image> mergeAttentionImage;
    engine::Ref<ActionButton> unequipAllItemsButton;
    engine::Ref<ActionButton> goToSetsTabButton;
    engine::Ref<engine::Image> goToSetsTabButtonAttentionImage;
    engine::Ref<ActionButton> goToAllInventoryTabButton;
    engine::Ref<engine::Image> goToAllInventoryTabButtonAttentionImage;
    engine::Ref<Equipment::StatPanel> atkHeroStatPanel;
    engine::Ref<Equipment::StatPanel> hpHeroStatPanel;
    engine::Ref<Equipment::StatPanel> defHeroStatPanel;
    ItemData* _pickedItem = nullptr;
    Client::Data::Rarity _pickedRarity = Client::Data::Rarity::Common;
    int _pickedLevel = 0;
    std::string _pickedSavedId;

    InventoryScreen() = default;
    InventoryScreen(const InventoryScreen&) = default;

    // The buttons; each showing refreshes and opens on the sets tab; a hide stops the inertia.
    void ManualStart() override;

    // Rebuilds everything from the player data; the open detail panel with it.
    void UpdateScreen();
    // Whether the owned scrolls and crystals pay for `level` of the item.
    bool IsWeCanBuy(const ItemData& item, const EquipmentItemData& equipItemData, int level) const;

    // Opens (or refreshes) the detail panel of an owned item.
    void PickButtonOnClickEvent(ItemData* item, const std::string& savedId);

    void EquipItem();
    void UnequipItem();
    void LevelUp();
    void MaxLevelUp();
    void GoToMerge();
    void UnequipAllItems();
    void OpenNeededPanel();
    void ClosePickPanel();
    void GoToSetsTab();
    void GoToAllInventoryTab();

private:
    void OnShow();
    void OnHide();
    // The sets tab (true) or the all-items tab, and the tab buttons' colours.
    void ShowTab(bool sets);

    void UpdateInventory();
    void UpdateSets();
    void UpdateHeroStats();
    void UpdateScrolls();
    void UpdateEquipment();
    // A list or set slot: the item with its marks; a tap opens its detail panel.
    void FillListSlot(ItemSlotPanel& slot, const Equipment::OwnedGear& gear);
    // 1 when the item is below its rarity's maximum level and the next level after the one the
    // level-up charges is affordable, else 0.
    int CanUpgradeMark(const EquipmentItemData& record, Client::Data::Rarity rarity, int level) const;

    // The detail panel's gear parts: level, stat, buttons, costs, rarity bonuses, set.
    void ShowPickedGear(const EquipmentItemData& gear);
    void ShowRarityBonuses(const EquipmentItemData& gear);
    void ShowSet(const EquipmentItemData& gear);
    // Hides the detail panel and forgets the pick.
    void ClosePickedItem();

    Equipment::ListInertia _inertia;
};

}  // namespace Client::Infrastructure::UI::Screens
