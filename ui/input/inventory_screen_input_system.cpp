/*
 * Carries out the gear screen's taps on the player data and has the screen redrawn afterwards.
 * Handlers that take an item go through OwnedGear first; when it gives null no item changes, but
 * the screen is still rebuilt. Equipping is passed on to the runtime's Equipment, while levels are
 * paid for here in BuyOneLevel, which the single and the maximum level-up share so that both
 * charge by the same rule.
 */
#include "ui/input/inventory_screen_input_system.h"

#include "core/currency/currency.h"
#include "data/items/item_data.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/enum_names.h"
#include "engine/core/log.h"
#include "engine/ecs/world.h"
#include "ui/kit/base_screen.h"
#include "ui/screens/gear/inventory_screen.h"

namespace Client::ECS::_Core::Input::Systems {

using Client::Data::Equip::EquipmentItemData;
using Client::Data::Equip::InventoryItemData;
using Infrastructure::UI::BaseUI::SubscribeOnce;

namespace {

// The maximum level is the one of the item's rarity; a rarity the record lacks has no level up.
bool IsAtMaximumLevel(const EquipmentItemData& gear, const ::Data::PlayerData::ItemSaveData& saved) {
    // Reaching the maximum is enough to stop: with a maximum of 20, an item at level 19 can still
    // rise and one at 20 cannot.
    const int* maximum = gear.Levels.Find(saved.Rarity);
    return !maximum || saved.Level >= *maximum;
}

}  // namespace

void InventoryScreenInputSystem::Init() {
    auto& events = _eventBus->InventoryScreen;
    SubscribeOnce(events.EquipButtonTap, this, &InventoryScreenInputSystem::OnEquipButtonTap);
    SubscribeOnce(events.UnequipButtonTap, this, &InventoryScreenInputSystem::OnUnequipButtonTap);
    SubscribeOnce(events.UnequipAllButtonTap, this, &InventoryScreenInputSystem::OnUnequipAllButtonTap);
    SubscribeOnce(events.GoToMergeButtonTap, this, &InventoryScreenInputSystem::OnGoToMergeButtonTap);
    SubscribeOnce(events.LevelUpButtonTap, this, &InventoryScreenInputSystem::OnLevelUpButtonTap);
    SubscribeOnce(events.MaxLevelUpButtonTap, this, &InventoryScreenInputSystem::OnMaxLevelUpButtonTap);
}

const EquipmentItemData* InventoryScreenInputSystem::OwnedGear(const ItemData* itemData,
                                                               const std::string& savedId,
                                                               const char* operation) const {
    // A cast of a null pointer gives null, so a tap without a record ends here just like one with
    // an item that is not gear. The log line handles both.
    const auto* gear = dynamic_cast<const EquipmentItemData*>(itemData);
    if (!gear) {
        engine::Log::Error(engine::Str("InventoryScreenInputSystem: ", operation, " of item ", savedId, " (",
                                       itemData ? itemData->Id : std::string("no record"),
                                       "), which is not gear; nothing changes"));
        return nullptr;
    }
    // The level-up handlers and BuyOneLevel call At with this id and rely on this test having
    // passed.
    if (!_data->PlayerData->HeroInventory.ContainsKey(savedId)) {
        engine::Log::Error(engine::Str("InventoryScreenInputSystem: ", operation, " of item ", savedId,
                                       ", which is not owned; nothing changes"));
        return nullptr;
    }
    return gear;
}

void InventoryScreenInputSystem::OnEquipButtonTap(ItemData* itemData, std::string savedId) {
    // Two ids go along: savedId picks out this one item, gear->Id names the record it shares with
    // others of its kind.
    if (const EquipmentItemData* gear = OwnedGear(itemData, savedId, "equip"))
        _data->RuntimeData->Equipment->EquipItem(*gear, InventoryItemData{savedId, gear->Id});
    UpdateScreen();
}

void InventoryScreenInputSystem::OnUnequipButtonTap(ItemData* itemData, std::string savedId) {
    if (const EquipmentItemData* gear = OwnedGear(itemData, savedId, "unequip"))
        _data->RuntimeData->Equipment->UnequipItem(*gear, InventoryItemData{savedId, gear->Id});
    UpdateScreen();
}

void InventoryScreenInputSystem::OnUnequipAllButtonTap() {
    _data->RuntimeData->Equipment->UnequipAllItem();
    UpdateScreen();
}

void InventoryScreenInputSystem::OnGoToMergeButtonTap() {
    _gameUi->SetShowState(ScreenKind::InventoryScreen, false);
    _gameUi->SetShowState(ScreenKind::MergeScreen, true);
}

bool InventoryScreenInputSystem::BuyOneLevel(const EquipmentItemData& gear, const std::string& savedId) {
    ::Data::PlayerData& player = *_data->PlayerData;
    // A reference into the inventory, so the level written at the end is the item's own. The level
    // is copied beforehand because the test, the crystals and the scrolls must all use the level
    // before the rise: an item at level 4 pays the level 4 price and becomes level 5.
    auto& saved = player.HeroInventory.At(savedId);
    const int level = saved.Level;
    // The test the level-up buttons make, at the level charged, so neither crystals nor scrolls
    // go below zero.
    if (IsAtMaximumLevel(gear, saved) || !_data->RuntimeData->IsWeCanBuy(gear, gear, level)) return false;
    player.Crystals -= gear.Price.GetValueByLevel(level);
    // The cast drops any fraction: an amount of 7.9 would take 7 scrolls.
    player.ScrollEquipment[gear.EquipmentType] -= static_cast<int>(gear.Scrolls.GetValueByLevel(level));
    saved.Level = level + 1;
    return true;
}

void InventoryScreenInputSystem::OnLevelUpButtonTap(ItemData* itemData, std::string savedId) {
    if (const EquipmentItemData* gear = OwnedGear(itemData, savedId, "level up")) {
        const auto& saved = _data->PlayerData->HeroInventory.At(savedId);
        // BuyOneLevel makes this test too, but its false does not tell a finished item from one
        // that is too expensive, and the two get different log lines.
        if (IsAtMaximumLevel(*gear, saved)) {
            engine::Log::Info(
                engine::Str("InventoryScreenInputSystem: item ", savedId, " is at its maximum level"));
        } else if (BuyOneLevel(*gear, savedId)) {
            RefreshCrystals();
        } else {
            // The refused purchase left the item as it was, so the saved level + 1 is the level
            // that was asked for.
            engine::Log::Info(engine::Str("InventoryScreenInputSystem: level ", saved.Level + 1, " of item ",
                                          savedId, " is not affordable; nothing is charged"));
        }
    }
    UpdateScreen();
}

void InventoryScreenInputSystem::OnMaxLevelUpButtonTap(ItemData* itemData, std::string savedId) {
    // Each round pays the price of its own level, and the first refusal ends the loop. With enough
    // scrolls, 35 crystals and prices of 10, 20 and 40, two levels are bought and 5 crystals stay.
    // The loop ends at the latest at the rarity's maximum, since each purchase raises the level by
    // one.
    if (const EquipmentItemData* gear = OwnedGear(itemData, savedId, "maximum level up"))
        while (BuyOneLevel(*gear, savedId)) {
        }
    // Also when no level was bought.
    RefreshCrystals();
    UpdateScreen();
}

void InventoryScreenInputSystem::RefreshCrystals() {
    // The amount is 0 because BuyOneLevel has already taken the price from the player data; a real
    // amount would be charged a second time.
    GetWorld().Add(GetWorld().NewEntity(), SubtractCrystalRequest{0});
}

void InventoryScreenInputSystem::UpdateScreen() {
    // With no screen to redraw, the change in the player data stands on its own.
    if (auto* screen = _gameUi->InventoryScreen.Get()) screen->UpdateScreen();
}

}  // namespace Client::ECS::_Core::Input::Systems
