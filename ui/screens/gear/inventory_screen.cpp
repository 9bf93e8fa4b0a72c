/*
 * Shows the player's gear as a full list and by sets, with the worn items, hero stats, scroll
 * counts and a panel for one picked item. UpdateScreen rebuilds all of this from the shared Data,
 * and each gear slot it fills gets a handler that leads to PickButtonOnClickEvent. That method
 * stores the picked item, saved id, rarity and level in the _picked fields, which ShowPickedGear
 * and the panel's buttons read afterwards. Taps to equip, unequip, level up or merge change no
 * player data here; they go out on EventBus, and the screen shows the outcome once UpdateScreen
 * runs again.
 */
#include "ui/screens/gear/inventory_screen.h"

#include <cmath>
#include <exception>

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

namespace Client::Infrastructure::UI::Screens {

using BaseUI::SetActive;
using BaseUI::SetText;
using BaseUI::SubscribeOnce;
using Client::Data::EquipmentType;
using Client::Data::Rarity;
using Client::Data::SetType;
using Client::Data::StatType;
using Equipment::OwnedGear;
using Equipment::RarityColor;
using Equipment::RaritySlot;

namespace {

// The key of the handler a slot's pick button gets from this screen, so a refresh replaces it.
const char* const kPickHandler = "InventoryScreen.Pick";

}  // namespace

// The two level-up buttons are left out on purpose: what they do depends on the picked item, so
// ShowPickedGear gives them their handler on each pick.
void InventoryScreen::ManualStart() {
    // A button that the scene does not have is passed over, so a layout may leave some out.
    auto subscribe = [this](const engine::Ref<ActionButton>& button, void (InventoryScreen::*handler)()) {
        if (ActionButton* b = button.Get()) SubscribeOnce(b->ClickEvent, this, handler);
    };
    subscribe(equipItemButton, &InventoryScreen::EquipItem);
    subscribe(unequipItemButton, &InventoryScreen::UnequipItem);
    subscribe(goToMergeButton, &InventoryScreen::GoToMerge);
    subscribe(unequipAllItemsButton, &InventoryScreen::UnequipAllItems);
    subscribe(goToSetsTabButton, &InventoryScreen::GoToSetsTab);
    subscribe(goToAllInventoryTabButton, &InventoryScreen::GoToAllInventoryTab);
    subscribe(closePickPanelButton, &InventoryScreen::ClosePickPanel);
    SubscribeOnce(onShowScreen, this, &InventoryScreen::OnShow);
    SubscribeOnce(onHideScreen, this, &InventoryScreen::OnHide);
    // Merging leads to the merge screen; while the scene has none, there is no way there.
    SetActive(goToMergeButton, GameUi && GameUi->RegisteredScreen(ScreenKind::MergeScreen));
}

// The order matters: UpdateScreen may switch the new-item mark on for both tabs, and opening the
// sets tab then clears only its own, so the mark on the inventory tab stays until that tab is
// opened.
void InventoryScreen::OnShow() {
    UpdateScreen();
    GoToSetsTab();
}

void InventoryScreen::OnHide() {
    Equipment::ListInertia::Set(scrollRect, false);
}

// Before the inventories are ready nothing is touched, so the new-item flag also survives for the
// first refresh that can show it.
void InventoryScreen::UpdateScreen() {
    if (!Data->RuntimeData->InventoriesReady) {
        engine::Log::Warning("InventoryScreen: the inventory is not built yet; nothing to show");
        return;
    }
    // The list has no inertia while its slots change. The _inertia call further down deals with it
    // again, and only while this object is active in the hierarchy.
    Equipment::ListInertia::Set(scrollRect, false);
    UpdateInventory();
    UpdateSets();
    UpdateHeroStats();
    UpdateScrolls();
    UpdateEquipment();
    if (GetGameObject().ActiveInHierarchy()) _inertia.OnAfterPause(scrollRect);
    // An open panel is filled again, since the item's level or the player's resources may have
    // changed. A closed one is left closed, even though the _picked fields may still name an item.
    if (engine::GameObject* panel = pickedPanel.Get(); panel && panel->ActiveInHierarchy())
        PickButtonOnClickEvent(_pickedItem, _pickedSavedId);
    SetActive(mergeAttentionImage, Data->RuntimeData->IsHaveMerge());
    ::Data::PlayerData& player = *Data->PlayerData;
    // Both marks read the flag before it is cleared, so a new item is announced by one refresh,
    // and the next refresh without new items switches both marks off.
    SetActive(goToSetsTabButtonAttentionImage, player.IsWeHaveNewItem);
    SetActive(goToAllInventoryTabButtonAttentionImage, player.IsWeHaveNewItem);
    player.IsWeHaveNewItem = false;
}

bool InventoryScreen::IsWeCanBuy(const ItemData& item, const EquipmentItemData& equipItemData,
                                 int level) const {
    return Data->RuntimeData->IsWeCanBuy(item, equipItemData, level);
}

int InventoryScreen::CanUpgradeMark(const EquipmentItemData& record, Rarity rarity, int level) const {
    // An item at its maximum level has nothing to level up, whatever the player owns.
    const int* maximum = record.Levels.Find(rarity);
    // A rarity without a maximum in the record gets no mark. With a maximum of 10, an item at
    // level 10 returns 0 before any cost is looked at.
    if (!maximum || level >= *maximum) return 0;
    return IsWeCanBuy(record, record, level + 1) ? 1 : 0;
}

// Serves the inventory list and the set panels alike, so a piece looks the same in both and opens
// the same picked panel.
void InventoryScreen::FillListSlot(ItemSlotPanel& slot, const OwnedGear& gear) {
    const auto& tables = *Data->StaticData;
    slot.SetItem(*gear.Record, RarityColor(tables, gear.Rarity), RaritySlot(tables, gear.Rarity), gear.Level,
                 gear.SavedId, Equipment::IsEquipped(*Data->PlayerData, gear.SavedId),
                 CanUpgradeMark(*gear.Record, gear.Rarity, gear.Level));
    if (ActionButton* pick = slot.PickButton()) {
        // Its click sound goes with the other listeners.
        pick->RemoveAllListeners();
        // The handler keeps the record pointer and its own saved id, not the OwnedGear entry: that
        // entry belongs to a vector local to the refresh and is gone by the time of a tap.
        pick->ClickEvent.Add(this, kPickHandler, [this, record = gear.Record, savedId = gear.SavedId] {
            PickButtonOnClickEvent(record, savedId);
        });
    }
}

// Every slot is disabled first because the list may have become shorter: with 12 slots and 9
// items, the last three stay disabled.
void InventoryScreen::UpdateInventory() {
    for (const auto& slot : inventoryPanels)
        if (ItemSlotPanel* s = slot.Get()) s->Disable();
    std::vector<OwnedGear> gear = Equipment::OwnedGearInInventoryOrder(*Data);
    Equipment::SortForList(gear);
    Equipment::GrowSlotsTo(inventoryPanels, gear.size(), "InventoryScreen");
    // Keeps to the shorter of the two lists, so gear beyond the last slot is left out rather than
    // read past the end.
    for (std::size_t i = 0; i < gear.size() && i < inventoryPanels.size(); ++i)
        if (ItemSlotPanel* slot = inventoryPanels[i].Get()) FillListSlot(*slot, gear[i]);
}

void InventoryScreen::UpdateSets() {
    // Gathered once for all the sets. Each panel copies out its own pieces before sorting, so the
    // order for one set does not disturb the next.
    const std::vector<OwnedGear> owned = Equipment::OwnedGearInInventoryOrder(*Data);
    int k = 0;
    for (const auto& [set, ref] : setPanels) {
        Equipment::SetPanel* panel = ref.Get();
        if (panel)
            for (const auto& slot : panel->SetItems())
                if (ItemSlotPanel* s = slot.Get()) s->Disable();
        // The panel stored under the k-th set is titled with it: the panel itself, as the map is
        // authored in set order.
        const SetType kthSet = static_cast<SetType>(k++);
        if (const auto* titled = setPanels.Find(kthSet); titled && titled->Get())
            titled->Get()->UpdateData(kthSet);
        // A missing panel is skipped only here, after k has moved on, so the titles of the later
        // sets stay in step with their keys.
        if (!panel) continue;

        std::vector<OwnedGear> pieces;
        for (const OwnedGear& gear : owned)
            if (gear.Record->SetType == set) pieces.push_back(gear);
        Equipment::SortForSet(pieces);
        // A set panel shows as many pieces as it has slots.
        const auto& slots = panel->SetItems();
        for (std::size_t j = 0; j < pieces.size() && j < slots.size(); ++j)
            if (ItemSlotPanel* slot = slots[j].Get()) FillListSlot(*slot, pieces[j]);
    }
}

void InventoryScreen::UpdateHeroStats() {
    ::Data::RuntimeData::HeroStatSheet stats;
    // The calculation may throw. Catching it here lets UpdateScreen go on with the scrolls and the
    // worn items.
    try {
        stats = Data->RuntimeData->CalculateHeroStats();
    } catch (const std::exception& error) {
        // The panels keep what they showed.
        engine::Log::Error(
            engine::Str("InventoryScreen: the hero's stats could not be built: ", error.what()));
        return;
    }
    const std::pair<StatType, const engine::Ref<Equipment::StatPanel>*> panels[] = {
        {StatType::Attack, &atkHeroStatPanel},
        {StatType::MaxHp, &hpHeroStatPanel},
        {StatType::Defence, &defHeroStatPanel}};
    for (const auto& [type, panel] : panels) {
        ::Data::StatData* const* data = Data->StaticData->StatsData.Find(type);
        const auto* stat = stats.Find(type);
        // Covers a stat with no table entry, an entry that holds null, and a stat absent from the
        // hero's sheet. One bad stat is logged and the others are still shown.
        if (!data || !*data || !stat) {
            engine::Log::Error(engine::Str("InventoryScreen: no stat data or hero stat for ",
                                           Client::Data::EnumToString(type)));
            continue;
        }
        if (Equipment::StatPanel* p = panel->Get()) p->SetStat(**data, stat->MaxValue);
    }
}

void InventoryScreen::UpdateScrolls() {
    const auto& tables = *Data->StaticData;
    const ::Data::PlayerData& player = *Data->PlayerData;
    // The scroll counts are kept by equipment type alone, so all the panels share the Common look,
    // fetched once before the loop.
    const engine::Color color = RarityColor(tables, Rarity::Common);
    const std::string background = RaritySlot(tables, Rarity::Common);
    for (std::size_t k = 0; k < scrollPanels.size(); ++k) {
        Equipment::ResourcePanel* panel = scrollPanels[k].Get();
        if (!panel) continue;
        // Comes before the lookups, so a panel whose scroll record is missing stays disabled
        // instead of keeping its former count.
        panel->Disable();
        // The panel's index is taken as the enum value: the panel at index 2 shows the scrolls of
        // the type whose value is 2.
        const auto type = static_cast<EquipmentType>(k);
        Client::Data::Equip::ItemData* const* scroll = tables.ScrollsItemData.Find(type);
        if (!scroll || !*scroll) {
            engine::Log::Error(
                engine::Str("InventoryScreen: no scroll item for ", Client::Data::EnumToString(type)));
            continue;
        }
        // A type without an entry counts as 0 scrolls, and its panel is still shown.
        const int* owned = player.ScrollEquipment.Find(type);
        panel->SetResourceWithColor((*scroll)->ItemSprite, owned ? *owned : 0, color, background);
    }
}

void InventoryScreen::UpdateEquipment() {
    // The first pass empties every slot and takes off its pick handler, the second fills those
    // with a worn item. A type with nothing worn therefore ends up empty and opens nothing. Only
    // the named handler is removed, so other listeners on these buttons stay, unlike in
    // FillListSlot.
    for (const auto& [type, slot] : equippedItemPanels) {
        ItemSlotPanel* s = slot.Get();
        if (!s) continue;
        s->Disable();
        // An emptied slot opens nothing.
        if (ActionButton* pick = s->PickButton())
            pick->ClickEvent.Remove(engine::HandlerKey::Named(this, kPickHandler));
    }
    const auto& tables = *Data->StaticData;
    const auto& saved = Data->PlayerData->HeroInventory;
    for (const auto& [type, held] : Data->RuntimeData->Equipment->GetEquipment()) {
        if (!held) continue;
        const engine::Ref<ItemSlotPanel>* slotRef = equippedItemPanels.Find(type);
        ItemSlotPanel* slot = slotRef ? slotRef->Get() : nullptr;
        // The worn entry carries just the ids: the record comes from the tables by SoId, the
        // rarity and level from the saved inventory by SavedId. The cast gives null for an item
        // that is not equipment as well as for a null result, so the one check below covers both.
        auto* record = dynamic_cast<EquipmentItemData*>(tables.FindItem(held->SoId));
        const auto* owned = saved.Find(held->SavedId);
        if (!slot || !record || !owned) continue;
        slot->SetItem(*record, RarityColor(tables, owned->Rarity), RaritySlot(tables, owned->Rarity),
                      owned->Level, held->SavedId, CanUpgradeMark(*record, owned->Rarity, owned->Level));
        if (ActionButton* pick = slot->PickButton())
            pick->ClickEvent.Add(this, kPickHandler, [this, record, savedId = held->SavedId] {
                PickButtonOnClickEvent(record, savedId);
            });
    }
}

// Forgets the item as well as hiding the panel. ClosePickPanel and the equip buttons only hide it.
void InventoryScreen::ClosePickedItem() {
    SetActive(pickedPanel, false);
    _pickedItem = nullptr;
    _pickedSavedId.clear();
}

void InventoryScreen::PickButtonOnClickEvent(ItemData* item, const std::string& savedId) {
    // The old listeners go before anything else, because ShowPickedGear adds new ones on each
    // pick. Otherwise the handler for the previous item's case would stay beside the new one, and
    // a tap could both level up and open the popup.
    if (ActionButton* b = levelUpButton.Get()) b->RemoveAllListeners();
    if (ActionButton* b = maxLevelUpButton.Get()) b->RemoveAllListeners();
    // The picked item may be gone (merged away) since the panel opened: the panel closes.
    const auto* owned = Data->PlayerData->HeroInventory.Find(savedId);
    if (!item || !owned) {
        // When UpdateScreen refills the panel, savedId refers to _pickedSavedId itself, which this
        // call clears, so savedId must not be read after it.
        ClosePickedItem();
        return;
    }
    SetActive(pickedPanel, true);
    // Both start hidden, and ShowPickedGear then shows the one that fits. For an item that is not
    // equipment neither comes on.
    SetActive(equipItemButton, false);
    SetActive(unequipItemButton, false);

    // Stored before ShowPickedGear is called, which takes the level, rarity and saved id from
    // these fields and not from arguments.
    _pickedItem = item;
    _pickedRarity = owned->Rarity;
    _pickedLevel = owned->Level;
    _pickedSavedId = savedId;

    const auto& tables = *Data->StaticData;
    const engine::Color color = RarityColor(tables, _pickedRarity);
    // Null for an item that is not equipment: it gets no upgrade mark, and the filling ends with
    // its name and rarity.
    const auto* gear = dynamic_cast<const EquipmentItemData*>(item);
    if (ItemSlotPanel* slot = pickedItemPanel.Get())
        slot->SetItem(*item, color, RaritySlot(tables, _pickedRarity), _pickedLevel, savedId,
                      gear ? CanUpgradeMark(*gear, _pickedRarity, _pickedLevel) : 0);
    SetText(pickedItemNameText, item->ItemName);
    SetText(pickedItemRarityText, engine::Str("<color=", DevTools::MyTools::Utility::ToRGBHex(color), ">",
                                              Client::Data::EnumToString(_pickedRarity), "</color>"));
    if (gear) ShowPickedGear(*gear);
}

void InventoryScreen::ShowPickedGear(const EquipmentItemData& gear) {
    const auto& tables = *Data->StaticData;
    ::Data::PlayerData& player = *Data->PlayerData;
    const int level = _pickedLevel;
    const float price = gear.Price.GetValueByLevel(level);
    const float scrolls = gear.Scrolls.GetValueByLevel(level);

    const int* maximum = gear.Levels.Find(_pickedRarity);
    if (!maximum)
        engine::Log::Error(engine::Str("InventoryScreen: item ", gear.Id, " has no maximum level for ",
                                       Client::Data::EnumToString(_pickedRarity)));
    // A rarity without a maximum reads as 0, so level 3 shows as "LVL: 3/0" next to the logged
    // error.
    SetText(pickedItemLevelText, engine::Str("LVL: ", level, "/", maximum ? *maximum : 0));

    ::Data::StatData* const* stat = tables.StatsData.Find(gear.BasicStatType);
    if (Equipment::StatPanel* panel = pickedStatPanel.Get(); panel && stat && *stat) {
        const auto& modifiers = gear.BasicStatModifier;
        // The modifiers are indexed by level. With five entries, level 4 shows the last one with a
        // next value of 0, while level 5 is out of range: it is logged and shows 0.
        float value = 0.0f;
        if (level >= 0 && level < static_cast<int>(modifiers.size()))
            value = modifiers[static_cast<std::size_t>(level)].Value;
        else
            engine::Log::Error(
                engine::Str("InventoryScreen: item ", gear.Id, " has no stat for level ", level));
        // Without an entry after this level, no gain is shown.
        const float next = level + 1 >= 0 && level + 1 < static_cast<int>(modifiers.size())
                               ? modifiers[static_cast<std::size_t>(level + 1)].Value
                               : 0.0f;
        panel->SetStatInPercent(**stat, value, next);
    }

    // Asked with the saved id as well as the record id, since the player may own several copies of
    // one item. Exactly one of the two buttons is shown.
    const bool equipped = Data->RuntimeData->Equipment->IsItemEquipped({_pickedSavedId, gear.Id});
    SetActive(equipItemButton, !equipped);
    SetActive(unequipItemButton, equipped);

    // No entry means no scrolls. The count is held as a double because the needed amount it is
    // compared with may have a fraction.
    const int* ownedScrolls = player.ScrollEquipment.Find(gear.EquipmentType);
    const double scrollsOwned = ownedScrolls ? *ownedScrolls : 0;
    Client::Data::Equip::ItemData* const* scrollItem = tables.ScrollsItemData.Find(gear.EquipmentType);
    const Client::Data::Equip::ItemData* crystal = tables.CrystalItemData;
    if (auto* panel = pickedPricePanel.Get(); panel && crystal)
        panel->SetResourceWithNeeded(crystal->ItemSprite, player.Crystals, price);
    if (auto* panel = pickedScrollsPanel.Get(); panel && scrollItem && *scrollItem)
        panel->SetResourceWithNeeded((*scrollItem)->ItemSprite, scrollsOwned, scrolls);

    ActionButton* levelUp = levelUpButton.Get();
    ActionButton* maxLevelUp = maxLevelUpButton.Get();
    // Both buttons get the same kind of handler: the level-up when the item can be paid for, the
    // popup when it cannot. The popup is filled right here, so OpenNeededPanel only has to show
    // it.
    if (IsWeCanBuy(gear, gear, level)) {
        if (levelUp) levelUp->ClickEvent.Add(this, &InventoryScreen::LevelUp);
        if (maxLevelUp) maxLevelUp->ClickEvent.Add(this, &InventoryScreen::MaxLevelUp);
    } else {
        if (levelUp) levelUp->ClickEvent.Add(this, &InventoryScreen::OpenNeededPanel);
        if (maxLevelUp) maxLevelUp->ClickEvent.Add(this, &InventoryScreen::OpenNeededPanel);
        // What is missing, rounded up: a part of a scroll or crystal still has to be found whole.
        Equipment::YouNeedScreen* popup = youNeedScreen.Get();
        auto fill = [&](const Client::Data::Equip::ItemData& resource, Rarity background, double missing) {
            if (popup)
                popup->UpdateData(resource, RarityColor(tables, background), RaritySlot(tables, background),
                                  static_cast<int>(std::ceil(missing)));
        };
        // The popup names one resource, and scrolls come first: needing 4.5 with 3 owned leaves
        // 1.5, shown as 2, even if crystals are short too. Crystals are named only when the
        // scrolls suffice.
        if (scrolls > scrollsOwned) {
            if (scrollItem && *scrollItem) fill(**scrollItem, Rarity::Rare, scrolls - scrollsOwned);
        } else if (crystal) {
            fill(*crystal, Rarity::Uncommon, price - player.Crystals);
        }
    }

    ShowRarityBonuses(gear);
    ShowSet(gear);
}

void InventoryScreen::ShowRarityBonuses(const EquipmentItemData& gear) {
    const auto& tables = *Data->StaticData;
    for (std::size_t row = 0; row < bonuses.size(); ++row) {
        // Rows start at rarity value 1, so row 0 stands for rarity 1. An item of rarity 2 has rows
        // 0 and 1 open, and the lock shows from row 2 on, where j is 3.
        const int j = static_cast<int>(row) + 1;
        const auto rarity = static_cast<Rarity>(j);
        const ItemRarityBonus& bonus = bonuses[row];
        if (engine::Image* panel = bonus.RarityPanel.Get()) panel->Color = RarityColor(tables, rarity);
        SetActive(bonus.RarityLockGo, static_cast<int>(_pickedRarity) < j);
        // The item's bonuses are indexed by the rarity value itself, so entry 0 is never read
        // here. A locked row still shows its bonus text.
        if (j >= static_cast<int>(gear.Bonuses.size()) ||
            !gear.Bonuses[static_cast<std::size_t>(j)].StatData) {
            engine::Log::Error(engine::Str("InventoryScreen: item ", gear.Id, " has no rarity bonus ", j));
            // Emptied so that the row does not keep the bonus of the item picked before.
            SetText(bonus.BonusDescription, "");
            continue;
        }
        // The modifier is a fraction and is shown as a percentage: 0.25 reads as +25%.
        const auto& entry = gear.Bonuses[static_cast<std::size_t>(j)];
        // The tags close in this order on purpose: the texts were written so.
        SetText(bonus.BonusDescription,
                engine::Str(Client::Data::EnumToString(rarity), ": ", entry.StatData->StatName,
                            " <color=", SetCompleteCountColor, "><b>+",
                            BaseUI::NumberText(entry.StatModifier.Value * 100.0f), "%</color></b>"));
    }
}

void InventoryScreen::ShowSet(const EquipmentItemData& gear) {
    // Stays 0 if the count throws, so the set is then shown as incomplete and the rest of the
    // panel is still filled.
    int pieces = 0;
    try {
        pieces = Data->RuntimeData->Equipment->GetSetEquipAmount(gear.SetType);
    } catch (const std::exception& error) {
        engine::Log::Error(engine::Str("InventoryScreen: the equipped pieces of a set could not be counted: ",
                                       error.what()));
    }
    // Reaching the number is enough, and pieces beyond it change only the count shown. This one
    // answer picks the colour of the count and of both labels.
    const bool complete = pieces >= SetBonusPieces;
    SetText(pickedSetNameText, engine::Str(Equipment::SetTitle(gear.SetType), " [<color=",
                                           complete ? SetCompleteCountColor : SetIncompleteCountColor, ">",
                                           pieces, "</color>/", SetBonusPieces, "]"));
    SetText(pickedSetDescriptionText, engine::Str(gear.SetBonus.Description, " +",
                                                  BaseUI::NumberText(gear.SetBonus.StatModifier.Value)));
    for (const auto* label : {&pickedSetNameText, &pickedSetDescriptionText})
        if (engine::Text* t = label->Get()) t->Color = complete ? setActiveColor : setDisabledColor;
}

// The event goes out before the panel is hidden. The _picked fields keep their values, but a
// hidden panel is not refilled by UpdateScreen.
void InventoryScreen::EquipItem() {
    EventBus->InventoryScreen.OnEquipItemButtonTap(_pickedItem, _pickedSavedId);
    SetActive(pickedPanel, false);
}

void InventoryScreen::UnequipItem() {
    EventBus->InventoryScreen.OnUnequipItemButtonTap(_pickedItem, _pickedSavedId);
    SetActive(pickedPanel, false);
}

// Leaves the panel open, unlike EquipItem, so the next UpdateScreen fills it again with the item's
// level and costs as they are then.
void InventoryScreen::LevelUp() {
    EventBus->InventoryScreen.OnLevelUpButtonTap(_pickedItem, _pickedSavedId);
}

void InventoryScreen::MaxLevelUp() {
    EventBus->InventoryScreen.OnMaxLevelUpButtonTap(_pickedItem, _pickedSavedId);
}

void InventoryScreen::GoToMerge() {
    EventBus->InventoryScreen.OnGoToMergeButtonTap();
}

void InventoryScreen::UnequipAllItems() {
    EventBus->InventoryScreen.OnUnequipAllButtonTap();
}

void InventoryScreen::OpenNeededPanel() {
    if (Equipment::YouNeedScreen* popup = youNeedScreen.Get()) popup->GetGameObject().SetActive(true);
}

// Hidden before the refresh: UpdateScreen refills only an active panel, so the reverse order would
// fill it once more just to hide it.
void InventoryScreen::ClosePickPanel() {
    SetActive(pickedPanel, false);
    UpdateScreen();
}

void InventoryScreen::GoToSetsTab() {
    ShowTab(true);
}

void InventoryScreen::GoToAllInventoryTab() {
    ShowTab(false);
}

// Sets both tabs and both tab images on every call, whatever was open before, so one tab is on and
// the other off. The colours swap with them: the open tab takes selectColor and the other
// defaultColor.
void InventoryScreen::ShowTab(bool sets) {
    // Opening a tab takes its new-item mark away.
    SetActive(sets ? goToSetsTabButtonAttentionImage : goToAllInventoryTabButtonAttentionImage, false);
    SetActive(setsTab, sets);
    SetActive(allInventoryTab, !sets);
    if (engine::Image* image = setsPanelTabImage.Get()) image->Color = sets ? selectColor : defaultColor;
    if (engine::Image* image = allInventoryPanelTabImage.Get())
        image->Color = sets ? defaultColor : selectColor;
}

}  // namespace Client::Infrastructure::UI::Screens
