#pragma once
// What a shooting level drops and collects: the pickups that fall from broken blocks, opened
// safes and bonuses, the request of an item pickup, and the markers the end of the level waits on
// (it hands back only once none of them is left).
#include "data/enums.h"
#include "data/items/item_data.h"
#include "engine/core/math.h"
#include "engine/ecs/entity.h"

namespace Client::ECS::CurrentGame::Mining {

// Every coin and item pickup in the field.
struct LootTag {};
// A coin pickup.
struct CoinTag {};
// What an item pickup carries.
struct RewardItemDataComponent {
    Data::Equip::ItemData* ItemData = nullptr;
    int Amount = 0;
    Data::Rarity Rarity = Data::Rarity::Common;
};

}  // namespace Client::ECS::CurrentGame::Mining

namespace Client {

// An item pickup asked for, on a new entity; spawned in the next run of the drop system.
// Owner is always left empty.
struct DropItemRequest {
    engine::ecs::Entity Owner;
    engine::Vector3 DropPosition;
    Data::Rarity Rarity = Data::Rarity::Common;
    Data::Equip::ItemData* ItemData = nullptr;
    int Amount = 0;
};

// The entity of a collection text, until the world-text service removes it.
struct WorldUiCurrencyTag {};

// A pickup that the hand-back stopped waiting for: the collection systems take it where it is,
// as if it had fallen past the exit.
struct CollectInPlaceMarker {};

}  // namespace Client
