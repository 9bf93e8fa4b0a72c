/*
 * Picks a reward list, draws random items into it, shows it and grants it. ShowRewards writes its
 * gear, rarity and scroll draws into the list held by StaticData, and GrantRewards later reads
 * those same entries, so showing has to come before granting for the player to get what was seen.
 * Drop chances affect only what is shown. Gear, scrolls and experience change the player's data
 * directly, while crystals leave as a request entity.
 */
#include "ui/screens/results/result_rewards.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "battle/experience/experience_systems.h"
#include "core/currency/currency.h"
#include "core/game/game_screens_port.h"
#include "data/items/inventory.h"
#include "data/items/item_data.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/shared/shared_data.h"
#include "data/static/static_data.h"
#include "data/utility/utility.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ecs/world.h"

namespace Client {

using Data::ItemType;
using Data::Equip::EquipmentItemData;
using Data::Equip::ItemData;
using Data::Equip::RewardData;
using Data::Equip::RewardItemData;
using Data::Equip::ScrollItemData;

namespace {

// Clamps the index into the table: with 3 entries, 5 gives the last one (2) and -1 gives the
// first. The result points into the table itself, so whatever is written through it stays there.
RewardData* ListAt(std::vector<RewardData>& table, int index, const char* name) {
    if (table.empty()) {
        engine::Log::Error(
            engine::Str("Rewards: StaticData.", name, " is empty; nothing is shown or granted"));
        return nullptr;
    }
    const int last = static_cast<int>(table.size()) - 1;
    return &table[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

const char* ItemName(const ItemData* item) {
    return item ? item->Id.c_str() : "no item";
}

// The first gear record of a shuffled walk of the database that is open in the event world.
EquipmentItemData* DrawOpenGear(Data::Core::SharedData& data) {
    // The shuffle works on a copy of the pointers, which leaves the database's own order alone.
    std::vector<ItemData*> database;
    for (const auto& item : data.StaticData->ItemDatabase) database.push_back(item.get());
    const int world = data.PlayerData->EventWorldIdx;
    DevTools::MyTools::Utility::Shuffle(database);
    for (ItemData* item : database) {
        if (!item || item->ItemType != ItemType::Equip) continue;
        auto* gear = dynamic_cast<EquipmentItemData*>(item);
        // A record opens at its own world and stays open later: in world 2, records starting from
        // 0, 1 or 2 qualify and one from 3 does not.
        if (gear && gear->StartFromThisWorld <= world) return gear;
    }
    return nullptr;
}

// When no gear is open the entry keeps its present item, but its rarity is drawn anew all the
// same.
void DrawGear(Data::Core::SharedData& data, RewardItemData& entry) {
    if (EquipmentItemData* gear = DrawOpenGear(data)) {
        engine::Log::Info(engine::Str("Complete ", gear->Id));
        entry.ItemData = gear;
    }
    entry.Rarity = DevTools::MyTools::Utility::GetRandomRarity();
}

void DrawScroll(Data::Core::SharedData& data, RewardItemData& entry) {
    std::vector<ItemData*> scrolls;
    for (const auto& [type, scroll] : data.StaticData->ScrollsItemData) scrolls.push_back(scroll);
    if (scrolls.empty()) {
        engine::Log::Warning("Rewards: StaticData.ScrollsItemData is empty; the scroll entry keeps its item");
        return;
    }
    // The size is passed as the upper bound, so a valid index depends on Range leaving that bound
    // out.
    entry.ItemData =
        scrolls[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(scrolls.size())))];
}

// A draw in [0, 1): a chance of 1 always passes, one of 0 never does.
float DropDraw() {
    // Should Value return exactly 1, a chance of 1 would fail the strict test 1 > 1. The cap is
    // the largest float below 1, which lets it pass.
    return std::min(engine::Random::Value(), std::nextafter(1.0f, 0.0f));
}

// The entry must have an item; ShowRewards checks this before calling. A rarity without a colour
// or slot entry falls back to white and an empty string.
void ShowEntry(Data::Core::SharedData& data, const RewardItemData& entry,
               Infrastructure::UI::Screens::Equipment::ResourcePanel& panel) {
    const auto& s = *data.StaticData;
    const engine::Color* color = s.RarityColors.Find(entry.Rarity);
    const std::string* slot = s.RaritySlots.Find(entry.Rarity);
    panel.SetResourceWithColor(entry.ItemData->ItemSprite, entry.Amount,
                               color ? *color : engine::Color::White(), slot ? *slot : std::string());
}

void GrantGear(Data::Core::SharedData& data, const RewardItemData& entry) {
    auto* gear = dynamic_cast<const EquipmentItemData*>(entry.ItemData);
    auto* inventory = data.RuntimeData->Inventory.get();
    if (!gear || !inventory) {
        engine::Log::Warning(engine::Str("Rewards: the gear entry ", ItemName(entry.ItemData),
                                         gear ? " finds no inventory" : " is not a gear record",
                                         "; skipped"));
        return;
    }
    try {
        inventory->AddItem(*gear, entry.Rarity, 1, data.PlayerData->CreatedItemCounter);
    } catch (const std::runtime_error& error) {
        engine::Log::Error(
            engine::Str("Rewards: the gear entry ", gear->Id, " was not added: ", error.what()));
        return;
    }
    // Reached only when AddItem did not throw, so a failed grant does not raise the new-item
    // badge.
    data.PlayerData->IsWeHaveNewItem = true;
}

void GrantScroll(Data::Core::SharedData& data, const RewardItemData& entry) {
    auto* scroll = dynamic_cast<const ScrollItemData*>(entry.ItemData);
    if (!scroll) {
        engine::Log::Warning(engine::Str("Rewards: the scroll entry ", ItemName(entry.ItemData),
                                         " is not a scroll record; skipped"));
        return;
    }
    data.PlayerData->ScrollEquipment[scroll->EquipmentType] += entry.Amount;
}

}  // namespace

RewardData* FailedRewardList(Data::Core::SharedData& data) {
    return ListAt(data.StaticData->FailedRewardLevelData, data.PlayerData->EventWorldIdx,
                  "FailedRewardLevelData");
}

RewardData* CompletedRewardList(Data::Core::SharedData& data) {
    // With EventWorldIdx at 1 after the first completion, this reads entry 0; an index of 0 gives
    // -1, which ListAt clamps to 0.
    return ListAt(data.StaticData->CompletedRewardLevelData, data.PlayerData->EventWorldIdx - 1,
                  "CompletedRewardLevelData");
}

void ShowRewards(Data::Core::SharedData& data, RewardData* rewards, const ResourcePanels& panels) {
    // Done before the null check, so a missing list does not leave the previous showing's rewards
    // on screen.
    for (const auto& panel : panels)
        if (auto* p = panel.Get()) p->Disable();
    if (!rewards) return;
    // The draws go into the list itself: the grant reads the same entries.
    for (RewardItemData& entry : rewards->Rewards) {
        if (!entry.ItemData) continue;
        // The drawn record is again of type Equip, so the same entry is recognised and drawn
        // afresh at the next showing.
        if (entry.ItemData->ItemType == ItemType::Equip) DrawGear(data, entry);
    }
    for (RewardItemData& entry : rewards->Rewards) {
        if (!entry.ItemData) continue;
        if (entry.ItemData->ItemType == ItemType::Scroll) DrawScroll(data, entry);
    }
    std::size_t p = 0;
    for (const RewardItemData& entry : rewards->Rewards) {
        // With chances 1, 0.5 and 1 and a second draw of 0.7, the first and third entries go to
        // panels 0 and 1 without a gap. The second is hidden but still granted.
        if (!(entry.DropChance > DropDraw())) continue;
        // More shown entries than panels: the rest are granted unshown.
        if (p >= panels.size()) continue;
        // The place is used up even if the reference is empty or the entry has no item; that panel
        // then stays disabled.
        auto* panel = panels[p++].Get();
        if (panel && entry.ItemData) ShowEntry(data, entry, *panel);
    }
}

RewardGrant GrantRewards(engine::ecs::World& world, Data::Core::SharedData& data, RewardData* rewards) {
    RewardGrant grant;
    // A null list grants nothing and reports zero levels and no experience.
    if (!rewards) return grant;
    ::Data::PlayerData& player = *data.PlayerData;
    for (const RewardItemData& entry : rewards->Rewards) {
        if (!entry.ItemData) {
            engine::Log::Warning("Rewards: an entry without an item is skipped");
            continue;
        }
        switch (entry.ItemData->ItemType) {
            case ItemType::Exp:
                // Straight to the hero: the world's account was settled before this screen.
                player.Experience += static_cast<float>(entry.Amount);
                // Levels are summed, as a list may hold several experience entries and each can
                // raise the hero more than once.
                grant.Levels += LevelUp(player, *data.RuntimeData);
                grant.Experience = true;
                break;
            case ItemType::Equip:
                GrantGear(data, entry);
                break;
            case ItemType::Crystal:
                // The crystal account is not changed here; the amount travels in the request
                // component.
                world.Add(world.NewEntity(), AddCrystalRequest{static_cast<double>(entry.Amount)});
                break;
            case ItemType::Scroll:
                GrantScroll(data, entry);
                break;
            default:
                break;
        }
    }
    return grant;
}

void ShowLevelUpIfGained(GameScreensPort& screens, Data::Core::SharedData& data) {
    if (!data.RuntimeData->IsGotLevelUp) return;
    screens.SetShowState(ScreenKind::LevelUpScreen, true);
    // Clearing the flag makes a second call return at once, so one gain opens the screen once.
    data.RuntimeData->IsGotLevelUp = false;
}

}  // namespace Client
