/*
 * Checks, finds and carries out merges on the saved inventory. A tap on the merge button brings
 * its own picks, which RefusalOf compares with the inventory before Merge may touch them;
 * merge-all takes its triples from FindMerge, which builds them from the inventory itself. Both
 * ways ask WhyNoMergeNow first and end in Merge, which tests nothing more. Merge removes the old
 * items before it adds the new one, so whatever could stop the new item has to be ruled out
 * earlier.
 */
#include "ui/input/merge_screen_input_system.h"

#include <algorithm>

#include "data/items/item_data.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "ui/kit/base_screen.h"
#include "ui/screens/gear/inventory_screen.h"
#include "ui/screens/gear/owned_gear.h"
#include "ui/screens/merge/merge_screen.h"
#include "ui/screens/merge/success_merge_screen.h"

namespace Client::ECS::_Core::Input::Systems {

using Client::Data::Equip::EquipmentItemData;
using Client::Data::Equip::InventoryItemData;
using Infrastructure::UI::BaseUI::SubscribeOnce;
using Infrastructure::UI::Screens::MergeScreen;

void MergeScreenInputSystem::Init() {
    auto& events = _eventBus->MergeScreen;
    SubscribeOnce(events.MergeButtonTap, this, &MergeScreenInputSystem::OnMergeButtonTap);
    SubscribeOnce(events.MergeAllButtonTap, this, &MergeScreenInputSystem::OnMergeAllButtonTap);
}

std::string MergeScreenInputSystem::RefusalOf(const std::vector<ItemData*>& itemData,
                                              const std::vector<Rarity>& rarities,
                                              const std::vector<int>& levels,
                                              const std::vector<std::string>& savedIds) const {
    if (std::string unready = WhyNoMergeNow(); !unready.empty()) return unready;
    const std::size_t count = itemData.size();
    // The lists are read with one shared index below, so their lengths must agree first.
    if (rarities.size() != count || levels.size() != count || savedIds.size() != count)
        return engine::Str("the lists are of unequal length (", count, " items, ", rarities.size(),
                           " rarities, ", levels.size(), " levels, ", savedIds.size(), " saved ids)");
    // This also rules out empty lists, so the first entries can be read from here on.
    if (count != MergeScreen::MergeCount) return engine::Str("a merge takes three items, not ", count);
    const auto& owned = _data->PlayerData->HeroInventory;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& id = savedIds[i];
        // Without this test one item named three times would pass the other checks and count as
        // three.
        if (std::count(savedIds.begin(), savedIds.end(), id) > 1) return "item " + id + " is named twice";
        const auto* saved = owned.Find(id);
        if (!saved) return "item " + id + " is not owned";
        // The cast gives null for a null pointer as well, so it must stand before the lines that
        // read the Id. The first round checks entry 0, which the later rounds compare against.
        if (!dynamic_cast<const EquipmentItemData*>(itemData[i])) return "item " + id + " is not gear";
        if (itemData[i]->Id != itemData[0]->Id || saved->SoId != itemData[i]->Id)
            return "the items are not of one record";
        // The rarities must agree with each other and with the save, so a pick made before the
        // item changed is refused.
        if (rarities[i] != rarities[0] || saved->Rarity != rarities[i])
            return "the items are not of one rarity";
    }
    // The loop has shown all three rarities to be equal, so testing the first is enough.
    if (rarities[0] == Rarity::Mythical) return "Mythical items have no rarity to merge into";
    return {};
}

std::string MergeScreenInputSystem::WhyNoMergeNow() const {
    if (!_data->RuntimeData->InventoriesReady) return "the inventory is not built yet";
    // The save's repair keeps the counter above every owned id, and merges only raise it; should
    // it not be, no item is removed for a new one that cannot be added.
    const int next = _data->PlayerData->CreatedItemCounter;
    // Inventory keys are strings, hence the conversion: with the counter at 12, an owned item "12"
    // stops the merge.
    if (_data->PlayerData->HeroInventory.ContainsKey(std::to_string(next)))
        return engine::Str("the next item id ", next, " is already owned");
    return {};
}

void MergeScreenInputSystem::Merge(const std::vector<ItemData*>& itemData,
                                   const std::vector<Rarity>& rarities, const std::vector<int>& levels,
                                   const std::vector<std::string>& savedIds) {
    auto& runtime = *_data->RuntimeData;
    // All three leave the equipment before the first one leaves the inventory, so no slot is left
    // holding an item that is gone.
    for (std::size_t i = 0; i < MergeScreen::MergeCount; ++i)
        if (const auto* gear = dynamic_cast<const EquipmentItemData*>(itemData[i]))
            runtime.Equipment->UnequipItem(*gear, InventoryItemData{savedIds[i], itemData[i]->Id});
    for (std::size_t i = 0; i < MergeScreen::MergeCount; ++i)
        runtime.Inventory->RemoveItem(*itemData[i], savedIds[i]);
    // Levels 3, 7 and 5 give a new item of level 7.
    const int level = std::max({levels[0], levels[1], levels[2]});
    // The first record stands for all three, which share it. The counter supplies the saved id of
    // the new item.
    runtime.Inventory->AddItem(*itemData[0], MergeScreen::MergedRarity(rarities[0]), level,
                               _data->PlayerData->CreatedItemCounter);
    ClearMergeScreen();
}

void MergeScreenInputSystem::OnMergeButtonTap(const std::vector<ItemData*>& itemData,
                                              const std::vector<Rarity>& rarities,
                                              const std::vector<int>& levels,
                                              const std::vector<std::string>& savedIds) {
    if (const std::string refusal = RefusalOf(itemData, rarities, levels, savedIds); !refusal.empty()) {
        engine::Log::Warning(engine::Str("MergeScreenInputSystem: ", refusal, "; nothing is merged"));
        return;
    }
    // Copies: the lists may be the merge screen's own, which the merge empties.
    const MergesData picks{itemData, rarities, levels, savedIds};
    const Rarity next = MergeScreen::MergedRarity(picks.rarities[0]);
    // The popup needs just the shared record and the next rarity, so it can be filled before the
    // merge. It is shown afterwards, when the new item exists.
    if (auto* popup = _gameUi->SuccessMergeScreen.Get()) {
        const auto& tables = *_data->StaticData;
        popup->UpdateData(*picks.items[0], Infrastructure::UI::Screens::Equipment::RarityColor(tables, next),
                          Infrastructure::UI::Screens::Equipment::RaritySlot(tables, next), next);
    }
    Merge(picks.items, picks.rarities, picks.levels, picks.savedIds);
    _gameUi->SetShowState(ScreenKind::SuccessMergeScreen, true);
    ClearMergeScreen();
    UpdateGearScreen();
}

void MergeScreenInputSystem::OnMergeAllButtonTap() {
    if (const std::string unready = WhyNoMergeNow(); !unready.empty()) {
        engine::Log::Warning(engine::Str("MergeScreenInputSystem: ", unready, "; nothing is merged"));
        return;
    }
    // Items made in one pass take part in the later passes.
    for (int pass = 0; pass < MergeAllPasses; ++pass) {
        // A pass makes one merge at most. Nine items of one record, at least two rarities below
        // Mythical, become three in passes 1 to 3, and pass 4 turns those three into one.
        if (std::optional<MergesData> triple = FindMerge())
            Merge(triple->items, triple->rarities, triple->levels, triple->savedIds);
        UpdateGearScreen();
    }
}

// Takes each item in turn as the first and searches the whole inventory for a second and a third
// that match it. The triple holds copies of the ids, rarities and levels, so it stays valid while
// Merge removes those items from the inventory.
std::optional<MergeScreenInputSystem::MergesData> MergeScreenInputSystem::FindMerge() const {
    const auto& owned = _data->PlayerData->HeroInventory;
    for (const auto& [aKey, a] : owned) {
        if (a.Rarity >= Rarity::Mythical) continue;
        // The three share the record: an unknown one (or one that is not gear) makes no merge.
        auto* record = dynamic_cast<EquipmentItemData*>(_data->StaticData->FindItem(a.SoId));
        if (!record) continue;
        for (const auto& [bKey, b] : owned) {
            // The key test keeps an item from being paired with itself, as every item matches its
            // own record and rarity.
            if (b.SoId != a.SoId || b.Rarity != a.Rarity || bKey == aKey) continue;
            for (const auto& [cKey, c] : owned) {
                // Matching the second item is enough, since that one already matches the first.
                // The key has to differ from both.
                if (c.SoId != b.SoId || c.Rarity != b.Rarity || cKey == bKey || cKey == aKey) continue;
                MergesData found;
                // One pointer serves all three entries because their SoId is the same.
                found.items = {record, record, record};
                found.rarities = {a.Rarity, b.Rarity, c.Rarity};
                found.levels = {a.Level, b.Level, c.Level};
                found.savedIds = {aKey, bKey, cKey};
                return found;
            }
        }
    }
    return std::nullopt;
}

void MergeScreenInputSystem::ClearMergeScreen() {
    // The picks name items that no longer exist after a merge; left in place, a second tap would
    // be refused as not owned.
    if (auto* screen = _gameUi->MergeScreen.Get()) screen->ClearMerge();
}

void MergeScreenInputSystem::UpdateGearScreen() {
    // The gear screen was built from an inventory that still held the merged items, so it is
    // rebuilt even though the tap came from the merge screen.
    if (auto* screen = _gameUi->InventoryScreen.Get()) screen->UpdateScreen();
}

}  // namespace Client::ECS::_Core::Input::Systems
