/*
 * Fills and clears one item slot by switching its parts on and off and writing their content. Each
 * SetItem form calls Enable first, then ShowItem for the pictures, and two of the three go on to
 * ShowLevel. What a form does not touch stays from the previous fill, so a reused slot can carry
 * old marks unless Disable runs before it. GrowSlotsTo lengthens a slot list before it is filled.
 */
#include "ui/screens/gear/item_slot_panel.h"

#include "data/items/item_data.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "ui/kit/ui_refs.h"

namespace Client::Infrastructure::UI::Screens::Equipment {

using BaseUI::SetActive;
using BaseUI::SetSprite;
using BaseUI::SetText;

void ItemSlotPanel::ShowItem(const ItemData& itemData, const std::string& raritySprite) {
    SetSprite(itemImage, itemData.ItemSprite);
    SetSprite(backgroundItemImage, raritySprite);
}

// Stores the saved id and hides the empty image, so a slot that Disable emptied reads as filled
// again. Only the value 1 lights the attention mark; 0 or any other number hides it.
void ItemSlotPanel::ShowLevel(int level, const std::string& savedId, int isCanUpgrade) {
    SetText(levelText, engine::Str("LVL: ", level));
    SetActive(levelText, true);
    _savedId = savedId;
    SetActive(attentionImage, isCanUpgrade == 1);
    SetActive(emptyImage, false);
}

// Leaves the phantom cover and _isSet as they were, so IsSet stays false on a slot filled only
// through this form.
void ItemSlotPanel::SetItem(const ItemData& itemData, engine::Color, const std::string& raritySprite,
                            int level, const std::string& savedId, bool isEquipped, int isCanUpgrade) {
    Enable();
    ShowItem(itemData, raritySprite);
    ShowLevel(level, savedId, isCanUpgrade);
    SetActive(equippedPanel, isEquipped);
}

void ItemSlotPanel::SetItem(const ItemData& itemData, engine::Color, const std::string& raritySprite,
                            int level, const std::string& savedId, int isCanUpgrade) {
    Enable();
    ShowItem(itemData, raritySprite);
    ShowLevel(level, savedId, isCanUpgrade);
    SetActive(equippedPanel, false);
    SetActive(phantomPanel, false);
    _isSet = true;
}

// The saved id, the level text and the empty image keep their previous state here, because
// ShowLevel is not called.
void ItemSlotPanel::SetItem(const ItemData& itemData, engine::Color, const std::string& raritySprite,
                            int isCanUpgrade) {
    Enable();
    ShowItem(itemData, raritySprite);
    SetActive(equippedPanel, false);
    SetActive(attentionImage, isCanUpgrade == 1);
}

// _savedId is not cleared: SavedId still returns the last item's id after this.
void ItemSlotPanel::Disable() {
    SetActive(itemImage, false);
    SetActive(backgroundItemImage, false);
    SetActive(equippedPanel, false);
    SetActive(levelText, false);
    SetActive(attentionImage, false);
    SetActive(emptyImage, true);
    SetActive(phantomPanel, false);
    _isSet = false;
}

void ItemSlotPanel::Enable() {
    SetActive(itemImage, true);
    SetActive(backgroundItemImage, true);
}

void ItemSlotPanel::SetPhantomItem(const ItemData& itemData, const std::string& raritySprite) {
    Enable();
    ShowItem(itemData, raritySprite);
    SetActive(phantomPanel, true);
}

void ItemSlotPanel::Init() {
    Disable();
}

void InventoryItemSlotPanel::Disable() {
    ItemSlotPanel::Disable();
}

void InventoryItemSlotPanel::Enable() {
    ItemSlotPanel::Enable();
}

void InventoryItemSlotPanel::SetItemMargin(const ItemData&, float) {}

// Slots are only added; a list already long enough keeps its surplus, which the caller has to
// empty.
void GrowSlotsTo(std::vector<engine::Ref<ItemSlotPanel>>& slots, std::size_t count, const char* owner) {
    if (slots.size() >= count) return;
    ItemSlotPanel* first = slots.empty() ? nullptr : slots.front().Get();
    if (!first) {
        engine::Log::Error(engine::Str(owner, ": the list has no first slot to copy; ", count - slots.size(),
                                       " items are not shown"));
        return;
    }
    engine::GameObject& original = first->GetGameObject();
    while (slots.size() < count) {
        engine::GameObject& copy = original.GetScene().Instantiate(original, original.Parent());
        // The size is read before the new slot is appended, so a single slot named Slot grown to
        // three gains Slot_1 and Slot_2.
        copy.SetName(engine::Str(original.Name(), "_", slots.size()));
        slots.emplace_back(copy.GetComponent<ItemSlotPanel>());
    }
}

}  // namespace Client::Infrastructure::UI::Screens::Equipment
