/*
 * Keeps the current picks in four parallel lists and redraws the merge slots, the texts and the
 * gear list to match them. A tap on a list slot leads to PickButtonOnClickEvent, which adds a pick
 * and narrows the list; taps on the merge slots take picks back through RemovePick or ClearMerge.
 * Each list redraw goes through ShowInList, which drops the old tap handlers before binding new
 * ones. Merge only hands the lists to the event bus. ManualStart has to run first, since it
 * connects the buttons and the show and hide events.
 */
#include "ui/screens/merge/merge_screen.h"

#include <algorithm>

#include "data/items/item_data.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "data/static/enum_names.h"
#include "data/static/static_data.h"
#include "data/utility/utility.h"
#include "engine/core/log.h"
#include "ui/bus/user_interface_event_bus.h"
#include "ui/kit/ui_refs.h"
#include "ui/kit/ui_texts.h"
#include "ui/registry/game_ui.h"
#include "ui/screens/gear/owned_gear.h"

namespace Client::Infrastructure::UI::Screens {

using BaseUI::SetActive;
using BaseUI::SetText;
using BaseUI::SubscribeOnce;
using Client::Data::EnumToString;
using Client::Data::Equip::EquipmentItemData;
using Equipment::RarityColor;
using Equipment::RaritySlot;

namespace {

// The key of the handler a list slot's pick button gets from this screen, so a refresh replaces
// it and an emptied slot picks nothing.
const char* const kPickHandler = "MergeScreen.Pick";

std::string Hex(engine::Color color) {
    return DevTools::MyTools::Utility::ToRGBHex(color);
}

}  // namespace

void MergeScreen::ManualStart() {
    ClearPicks();
    auto subscribe = [this](ActionButton* button, void (MergeScreen::*handler)()) {
        if (button) SubscribeOnce(button->ClickEvent, this, handler);
    };
    subscribe(mergeAllButton.Get(), &MergeScreen::MergeAll);
    subscribe(mergeButton.Get(), &MergeScreen::Merge);
    subscribe(backButton.Get(), &MergeScreen::CloseScreen);
    SubscribeOnce(onShowScreen, this, &MergeScreen::UpdateScreen);
    SubscribeOnce(onHideScreen, this, &MergeScreen::OnHide);
    // The handlers stand in slot order: tapping slot 0 drops the whole merge, because the other
    // picks were chosen to equal the first, while slots 1 and 2 drop just their own pick.
    void (MergeScreen::*slotHandlers[])() = {&MergeScreen::ClearMerge, &MergeScreen::DeselectMergeFirstSlot,
                                             &MergeScreen::DeselectMergeSecondSlot};
    for (std::size_t i = 0; i < MergeCount; ++i)
        if (ItemSlotPanel* slot = MergeSlot(i)) subscribe(slot->PickButton(), slotHandlers[i]);
}

void MergeScreen::OnHide() {
    Equipment::ListInertia::Set(scrollRect, false);
}

MergeScreen::ItemSlotPanel* MergeScreen::MergeSlot(std::size_t i) const {
    // Null stands both for an index past the list and for an unset reference, so callers test the
    // result once.
    return i < mergeSlots.size() ? mergeSlots[i].Get() : nullptr;
}

void MergeScreen::UpdateScreen() {
    Equipment::ListInertia::Set(scrollRect, false);
    UpdateInventory();
    // ClearMerge below fills the list a second time, so the list the player sees is the one built
    // after the picks were emptied.
    if (GetGameObject().ActiveInHierarchy()) _inertia.OnAfterPause(scrollRect);
    ClearMerge();
}

void MergeScreen::DisableListSlots() {
    for (const auto& ref : inventoryPanels) {
        ItemSlotPanel* slot = ref.Get();
        if (!slot) continue;
        slot->Disable();
        // Only this screen's handler: the click sound stays.
        if (ActionButton* pick = slot->PickButton())
            pick->ClickEvent.Remove(engine::HandlerKey::Named(this, kPickHandler));
    }
}

void MergeScreen::FillListSlot(ItemSlotPanel& slot, const Equipment::OwnedGear& gear) {
    const auto& tables = *Data->StaticData;
    slot.SetItem(*gear.Record, RarityColor(tables, gear.Rarity), RaritySlot(tables, gear.Rarity), gear.Level,
                 gear.SavedId, Equipment::IsEquipped(*Data->PlayerData, gear.SavedId), 0);
    ActionButton* pick = slot.PickButton();
    if (!pick) return;
    // Removing by the same key first keeps one pick handler on the button, so a tap cannot add a
    // pick for an item the slot showed earlier.
    pick->ClickEvent.Remove(engine::HandlerKey::Named(this, kPickHandler));
    // The gear is captured by value because the vector it comes from is local to the method that
    // built the list and is gone when the tap arrives.
    pick->ClickEvent.Add(this, kPickHandler, [this, gear] {
        PickButtonOnClickEvent(gear.Record, gear.Rarity, gear.Level, gear.SavedId);
    });
}

void MergeScreen::ShowInList(const std::vector<Equipment::OwnedGear>& gear) {
    // Clearing comes before filling: when the list shrinks from 20 items to 3, slots 3 to 19 have
    // to end up empty and without a pick handler.
    DisableListSlots();
    Equipment::GrowSlotsTo(inventoryPanels, gear.size(), "MergeScreen");
    // Both sizes bound the loop, so if there are still fewer slots than items, the items at the
    // front are shown and the rest left out.
    for (std::size_t i = 0; i < gear.size() && i < inventoryPanels.size(); ++i)
        if (ItemSlotPanel* slot = inventoryPanels[i].Get()) FillListSlot(*slot, gear[i]);
}

void MergeScreen::UpdateInventory() {
    std::vector<Equipment::OwnedGear> gear = Equipment::OwnedGearInInventoryOrder(*Data);
    Equipment::SortForList(gear);
    ShowInList(gear);
}

void MergeScreen::UpdateInventoryForMergingItem(const ItemData& selectedItem, Rarity rarity,
                                                int selectedLevel) {
    std::vector<Equipment::OwnedGear> equal;
    for (Equipment::OwnedGear& gear : Equipment::OwnedGearInInventoryOrder(*Data)) {
        // Equal copies differ here by SavedId, so that is what tells a picked one from the rest.
        // With four equal copies and one picked, three stay in the list.
        const bool picked = std::find(_savedIds.begin(), _savedIds.end(), gear.SavedId) != _savedIds.end();
        if (gear.Record->Id == selectedItem.Id && gear.Rarity == rarity && gear.Level == selectedLevel &&
            !picked)
            equal.push_back(std::move(gear));
    }
    ShowInList(equal);
}

void MergeScreen::SetRequirePanelShown(bool shown) {
    if (engine::anim::Animator* animator = requirePanelAnimator.Get())
        animator->SetBool(IsShowParameterName, shown);
}

void MergeScreen::ClearPicks() {
    _pickedItems.clear();
    _savedIds.clear();
    _pickedLevels.clear();
    _pickedRarities.clear();
}

void MergeScreen::ClearMerge() {
    // The picks go first so that the lists are already empty while the slots and texts are reset;
    // UpdateInventory itself does not look at them.
    ClearPicks();
    UpdateInventory();
    for (const auto& slot : mergeSlots)
        if (ItemSlotPanel* s = slot.Get()) s->Disable();
    if (ItemSlotPanel* result = mergeResultSlot.Get()) result->Disable();
    SetRequirePanelShown(false);
    SetText(itemNameText, NoPickText);
    SetText(levelText, "");
    SetText(statText, "");
    SetText(requiresText, "");
    SetActive(mergeButtonOffPanel, true);
}

void MergeScreen::PickButtonOnClickEvent(ItemData* item, Rarity rarity, int level,
                                         const std::string& savedId) {
    // Nothing ranks above Mythical to merge into.
    if (!item || rarity == Rarity::Mythical || _savedIds.size() >= MergeCount) return;
    SetActive(mergeButtonOffPanel, true);
    SetRequirePanelShown(true);
    _pickedItems.push_back(item);
    _pickedRarities.push_back(rarity);
    _pickedLevels.push_back(level);
    _savedIds.push_back(savedId);
    engine::Log::Info(engine::Str("PickButtonOnClickEvent ", item->ItemName, " ", level, " ", savedId));

    const auto& tables = *Data->StaticData;
    // The pick is already in the lists, so its slot is the count less one: the second pick makes
    // the size 2 and lands in slot 1.
    if (ItemSlotPanel* slot = MergeSlot(_savedIds.size() - 1))
        slot->SetItem(*item, RarityColor(tables, rarity), RaritySlot(tables, rarity), level, savedId, 0);
    // savedId refers to the string held by the tapped slot's handler, and this refresh removes
    // that handler, so the id is stored and used above this line and not after it.
    UpdateInventoryForMergingItem(*item, rarity, level);
    if (const auto* gear = dynamic_cast<const EquipmentItemData*>(item)) ShowMergeTexts(*gear, rarity, level);

    // The previews: the picks still missing, and the item they make.
    for (const auto& slot : mergeSlots)
        if (ItemSlotPanel* s = slot.Get(); s && !s->IsSet())
            s->SetPhantomItem(*item, RaritySlot(tables, rarity));
    // For equipment, ShowMergeTexts has already called SetItem on this slot, so the preview call
    // has to stay after it to decide the final look. Other items get the preview alone.
    if (ItemSlotPanel* result = mergeResultSlot.Get())
        result->SetPhantomItem(*item, RaritySlot(tables, MergedRarity(rarity)));

    // This turns true on the third pick and the animation is triggered once for it, as a fourth
    // pick returns at the top.
    const bool ready = _savedIds.size() >= MergeCount;
    SetActive(mergeButtonOffPanel, !ready);
    if (engine::anim::Animator* animator = mergeButtonAnimator.Get(); animator && ready)
        animator->SetTrigger(IsAttentionTriggerName);
}

void MergeScreen::ShowMergeTexts(const EquipmentItemData& gear, Rarity rarity, int level) {
    const auto& tables = *Data->StaticData;
    const Rarity next = MergedRarity(rarity);
    const std::string color = Hex(RarityColor(tables, rarity));
    const std::string nextColor = Hex(RarityColor(tables, next));
    auto maximum = [&](Rarity r) {
        // A rarity without an entry is logged and shown as a maximum level of 0, so the other
        // texts are still written.
        const int* levels = gear.Levels.Find(r);
        if (!levels)
            engine::Log::Error(
                engine::Str("MergeScreen: item ", gear.Id, " has no maximum level for ", EnumToString(r)));
        return levels ? *levels : 0;
    };
    float stat = 0.0f;
    // The level is the index into the stat table: ten entries serve levels 0 to 9. A stored 0.125
    // is shown as 12.5 percent, and a level outside the table logs an error and shows zero.
    if (level >= 0 && level < static_cast<int>(gear.BasicStatModifier.size()))
        stat = gear.BasicStatModifier[static_cast<std::size_t>(level)].Value * 100.0f;
    else
        engine::Log::Error(engine::Str("MergeScreen: item ", gear.Id, " has no stat for level ", level));
    // The merged item keeps the level, so both sides show the same basic stat.
    const std::string statValue = BaseUI::FixedText(stat, 1);

    SetText(itemNameText,
            engine::Str("<color=", nextColor, ">", EnumToString(next), "</color> ", gear.ItemName));
    SetText(levelText, engine::Str("Max Level: <color=", color, ">", maximum(rarity),
                                   "</color> -> <color=", nextColor, ">", maximum(next), "</color>"));
    SetText(statText, engine::Str(EnumToString(gear.BasicStatType), ": <color=", color, ">", statValue,
                                  "%</color> -> <color=", nextColor, ">", statValue, "%</color>"));
    // The count is the picks needed besides the first one, and it stays at 2 after the second
    // pick.
    SetText(requiresText, engine::Str("Requires: 2x <color=", color, ">", EnumToString(rarity), "</color> ",
                                      gear.ItemName));
    if (ItemSlotPanel* result = mergeResultSlot.Get())
        result->SetItem(gear, RarityColor(tables, next), RaritySlot(tables, next), 0);
}

void MergeScreen::SetPhantomOfPick(std::size_t slot, std::size_t pick) {
    ItemSlotPanel* s = MergeSlot(slot);
    if (!s || pick >= _pickedItems.size()) return;
    s->SetPhantomItem(*_pickedItems[pick], RaritySlot(*Data->StaticData, _pickedRarities[pick]));
}

void MergeScreen::RemovePick(std::size_t index) {
    // The index must be below the pick count, which both callers check first. Erasing at the same
    // place in all four lists keeps them parallel, and later picks move down by one.
    const auto at = static_cast<std::ptrdiff_t>(index);
    _pickedItems.erase(_pickedItems.begin() + at);
    _savedIds.erase(_savedIds.begin() + at);
    _pickedLevels.erase(_pickedLevels.begin() + at);
    _pickedRarities.erase(_pickedRarities.begin() + at);
}

void MergeScreen::DeselectMergeFirstSlot() {
    // With a single pick, slot 1 holds no more than a preview, so there is nothing to drop.
    if (_savedIds.size() < 2) return;
    ItemSlotPanel* first = MergeSlot(1);
    if (first) first->Disable();
    RemovePick(1);
    engine::Log::Info(engine::Str("_savedIds.Count ", _savedIds.size()));
    // The size is read after the removal, so 2 means there were three picks. From A, B, C a tap
    // drops B, the lists become A, C, and C is drawn in slot 1.
    if (_savedIds.size() == 2) {
        // The third pick moves up into slot 1; slot 2 waits for a pick again.
        engine::Log::Info("TUT");
        if (ItemSlotPanel* second = MergeSlot(2)) second->Disable();
        if (first) {
            const auto& tables = *Data->StaticData;
            first->SetItem(*_pickedItems[1], RarityColor(tables, _pickedRarities[1]),
                           RaritySlot(tables, _pickedRarities[1]), _pickedLevels[1], _savedIds[1], 0);
        }
        SetPhantomOfPick(2, 1);
    } else {
        SetPhantomOfPick(1, 0);
    }
    SetActive(mergeButtonOffPanel, true);
    SetRequirePanelShown(false);
    // Pick 0 still exists, since at least two were there before the removal. The dropped copy is
    // no longer among the saved ids, so it comes back into the list.
    UpdateInventoryForMergingItem(*_pickedItems[0], _pickedRarities[0], _pickedLevels[0]);
}

void MergeScreen::DeselectMergeSecondSlot() {
    if (_savedIds.size() < MergeCount) return;
    if (ItemSlotPanel* second = MergeSlot(2)) second->Disable();
    // The preview is taken from pick 1, which stays, so the removal below does not affect it.
    SetPhantomOfPick(2, 1);
    RemovePick(2);
    SetActive(mergeButtonOffPanel, true);
    SetRequirePanelShown(false);
    UpdateInventoryForMergingItem(*_pickedItems[1], _pickedRarities[1], _pickedLevels[1]);
}

void MergeScreen::Merge() {
    // The pick count is not tested here: the panel over the button holds back a merge with fewer
    // than three picks. Code that drops a pick therefore has to cover the button again, as
    // ClearMerge and both deselect handlers do.
    EventBus->MergeScreen.OnMergeButtonTap(_pickedItems, _pickedRarities, _pickedLevels, _savedIds);
}

void MergeScreen::MergeAll() {
    EventBus->MergeScreen.OnMergeAllButtonTap();
}

void MergeScreen::CloseScreen() {
    ClearMerge();
    SetShowState(false);
    GameUi->SetShowState(ScreenKind::InventoryScreen, true);
}

}  // namespace Client::Infrastructure::UI::Screens
