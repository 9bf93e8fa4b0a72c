#pragma once
// The merge screen: the owned gear, three merge slots, the result slot with a preview of the item
// the three picks make and the panel naming what the merge requires. Picking an item narrows the
// list to its equal copies (same record, rarity and level); with three picks the merge button is
// uncovered. The screen raises the merge events of the interface bus; MergeScreenInputSystem
// merges and calls ClearMerge.
//
// The four pick lists are parallel and hold at most three entries, in pick order.
#include <string>
#include <vector>

#include "data/enums.h"
#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "ui/kit/action_button.h"
#include "ui/kit/base_screen.h"
#include "ui/screens/gear/item_slot_panel.h"
#include "ui/screens/gear/list_inertia.h"
#include "ui/screens/gear/owned_gear.h"

namespace Client::Data::Equip {
class ItemData;
class EquipmentItemData;
}  // namespace Client::Data::Equip

namespace Client::Infrastructure::UI::Screens {

class MergeScreen : public BaseUI::BaseScreen {
public:
    using ActionButton = BaseUI::ActionButton;
    using ItemData = Client::Data::Equip::ItemData;
    using ItemSlotPanel = Equipment::ItemSlotPanel;
    using Rarity = Client::Data::Rarity;

    // Picks a merge takes.
    static constexpr std::size_t MergeCount = 3;
    static inline const std::string IsAttentionTriggerName = "IsAttention";
    static inline const std::string IsShowParameterName = "IsShow";
    static inline const std::string NoPickText = "Select an item to start merging";

    std::vector<engine::Ref<ItemSlotPanel>> inventoryPanels;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Text> itemNameText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> statText;
    engine::Ref<engine::Text> requiresText;
    engine::Ref<ItemSlotPanel> mergeResultSlot;
    std::vector<engine::Ref<ItemSlotPanel>> mergeSlots;  // three
    engine::Ref<ActionButton> mergeAllButton;
    engine::Ref<ActionButton> mergeButton;
    engine::ObjectRef mergeButtonOffPanel;  // covers the merge button and takes its taps
    engine::Ref<engine::anim::Animator> mergeButtonAnimator;
    engine::Ref<ActionButton> backButton;
    engine::Ref<engine::anim::Animator> requirePanelAnimator;
    std::vector<ItemData*> _pickedItems;
    std::vector<std::string> _savedIds;
    std::vector<int> _pickedLevels;
    std::vector<Rarity> _pickedRarities;

    MergeScreen() = default;
    MergeScreen(const MergeScreen&) = default;

    // The rarity three items of this one merge into (none above Mythical).
    static Rarity MergedRarity(Rarity rarity) { return static_cast<Rarity>(static_cast<int>(rarity) + 1); }

    // The buttons and merge slots; each showing refreshes and starts with no pick; a hide stops
    // the list's inertia.
    void ManualStart() override;

    // Inertia off, the list rebuilt, the inertia on again after a pause, then ClearMerge.
    void UpdateScreen();
    // The whole owned gear in the gear screen's all-items order; a tap picks the item.
    void UpdateInventory();
    // Adds a pick: the next merge slot, the list narrowed to its equal copies, the texts of the
    // merge, the previews. A Mythical item, or a fourth pick, is ignored.
    void PickButtonOnClickEvent(ItemData* item, Rarity rarity, int level, const std::string& savedId);
    // The list narrowed to the owned items equal to the selection that are not picked, in the
    // inventory's own order.
    void UpdateInventoryForMergingItem(const ItemData& selectedItem, Rarity rarity, int selectedLevel);
    // No pick: the full list, empty slots and texts, the merge button covered.
    void ClearMerge();
    // Merge slot 1 tapped: its pick is dropped, the third moves up.
    void DeselectMergeFirstSlot();
    // Merge slot 2 tapped: its pick is dropped.
    void DeselectMergeSecondSlot();

    void Merge();
    void MergeAll();
    // No pick, this screen hidden, the gear screen shown.
    void CloseScreen();

private:
    void OnHide();
    // A list slot: the owned item with its equipped mark; a tap picks it.
    void FillListSlot(ItemSlotPanel& slot, const Equipment::OwnedGear& gear);
    void DisableListSlots();
    // The list shows these items from its first slot, growing when they outnumber its slots.
    void ShowInList(const std::vector<Equipment::OwnedGear>& gear);
    // The texts and the result slot of merging three items of the gear record at this rarity.
    void ShowMergeTexts(const Client::Data::Equip::EquipmentItemData& gear, Rarity rarity, int level);
    void SetRequirePanelShown(bool shown);
    // Merge slot i shows the preview of pick `pick`.
    void SetPhantomOfPick(std::size_t slot, std::size_t pick);
    void RemovePick(std::size_t index);
    void ClearPicks();
    ItemSlotPanel* MergeSlot(std::size_t i) const;

    Equipment::ListInertia _inertia;
};

}  // namespace Client::Infrastructure::UI::Screens
