// Owned items, saved ids and gear slots, always mirrored in the saved record.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/items/equipment.h"
#include "data/items/inventory.h"
#include "data/player/player_data.h"
#include "engine/core/log.h"

namespace {

using namespace Client::Data;
using Client::Data::Core::Equipment;
using Client::Data::Core::Inventory;
using Equip::EquipmentItemData;
using Equip::InventoryItemData;

// Checks that owned items and worn gear stay in step with the maps in the player record that get
// saved. The fixture fills a small record database, and a test either starts from an empty player
// or writes saved maps first, then calls Build to create an Inventory and an Equipment over them.
// Items go in through Add, which returns the handle, a saved id with a record id, that the equip
// and unequip calls take. Assertions compare the run-time view with the player's maps after each
// step, along with the callbacks raised on the way.
class ItemsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Seven records cover six slots. The two weapons share one so that a replacement can be
        // tested, and Cowboy and Frost have three pieces each so that set counts can tie or
        // differ.
        AddGear("cowboy_weapon", EquipmentType::Weapon, SetType::Cowboy);
        AddGear("cowboy_hat", EquipmentType::Hat, SetType::Cowboy);
        AddGear("cowboy_boots", EquipmentType::Boots, SetType::Cowboy);
        AddGear("frost_body", EquipmentType::Body, SetType::Frost);
        AddGear("frost_ring", EquipmentType::Ring, SetType::Frost);
        AddGear("frost_weapon", EquipmentType::Weapon, SetType::Frost);
        AddGear("lava_gloves", EquipmentType::Gloves, SetType::Lava);
    }

    void AddGear(const std::string& id, EquipmentType slot, SetType set) {
        auto gear = std::make_unique<EquipmentItemData>();
        gear->Id = id;
        gear->ItemType = ItemType::Equip;
        gear->EquipmentType = slot;
        gear->SetType = set;
        database.push_back(std::move(gear));
    }
    const EquipmentItemData& Gear(const std::string& id) const {
        // Casting to a reference makes a record that is not equipment throw std::bad_cast here,
        // instead of handing a null pointer to the test.
        return dynamic_cast<const EquipmentItemData&>(*Core::FindItemRecord(database, id));
    }
    // Builds the run-time objects over the saved maps, as the first frame does.
    void Build() {
        // Tests call Build themselves rather than SetUp, so that they can fill the saved maps
        // first. The inventory must exist before the equipment, which takes a reference to it.
        inventory = std::make_unique<Inventory>(player.HeroInventory, database, 1000);
        equipment = std::make_unique<Equipment>(player.HeroEquipment, *inventory, database);
    }
    InventoryItemData Add(const std::string& id, Rarity rarity = Rarity::Common, int level = 1) {
        // The id is read before AddItem, which uses the counter's current value and then advances
        // it. Reading it afterwards would return a handle for the next item: "10001" for the one
        // stored as "10000".
        const std::string saved = std::to_string(player.CreatedItemCounter);
        inventory->AddItem(Gear(id), rarity, level, player.CreatedItemCounter);
        return {saved, id};
    }
    std::vector<std::string> SavedIds() const { return player.HeroInventory.Keys(); }
    std::vector<std::string> HandleIds() const {
        std::vector<std::string> ids;
        for (const auto& h : inventory->GetInventory()) ids.push_back(h.SavedId);
        return ids;
    }

    // Members are destroyed in reverse order, so the equipment goes first, then the inventory,
    // then the player maps and the database they were built over.
    Core::ItemDatabase database;
    Data::PlayerData player;
    std::unique_ptr<Inventory> inventory;
    std::unique_ptr<Equipment> equipment;
};

TEST_F(ItemsTest, SavedIdsCountUpFrom10000AndAreNeverReused) {
    Build();
    ASSERT_EQ(player.CreatedItemCounter, 10000);
    Add("cowboy_weapon");
    Add("frost_ring", Rarity::Epic, 3);
    EXPECT_EQ(SavedIds(), (std::vector<std::string>{"10000", "10001"}));
    EXPECT_EQ(player.CreatedItemCounter, 10002);

    inventory->RemoveItem(Gear("cowboy_weapon"), "10000");
    // The new copy takes 10002 although 10000 is free again, because the counter only moves
    // forward when items are added and removal does not turn it back.
    Add("cowboy_weapon");
    EXPECT_EQ(SavedIds(), (std::vector<std::string>{"10001", "10002"}));
    // The run-time list and the saved map must agree in order as well as in content.
    EXPECT_EQ(HandleIds(), SavedIds());
    EXPECT_EQ(player.CreatedItemCounter, 10003);

    // The saved record carries the given rarity and level, not the record's authored ones.
    const auto& saved = player.HeroInventory.At("10001");
    EXPECT_EQ(saved.SoId, "frost_ring");
    EXPECT_EQ(saved.Level, 3);
    EXPECT_EQ(saved.Rarity, Rarity::Epic);
}

TEST_F(ItemsTest, AddingAnOwnedIdFailsAndChangesNothing) {
    Build();
    Add("cowboy_weapon");
    player.CreatedItemCounter = 10000;  // a counter set back
    // Id 10000 is still owned, so the add is refused. The checks below show that it fails before
    // touching the counter, the saved entry or the run-time list, which leaves no half-added item
    // behind.
    EXPECT_THROW(Add("frost_ring"), std::runtime_error);
    EXPECT_EQ(player.CreatedItemCounter, 10000);
    EXPECT_EQ(player.HeroInventory.At("10000").SoId, "cowboy_weapon");
    EXPECT_EQ(inventory->GetInventory().size(), 1u);
}

TEST_F(ItemsTest, AddAndRemoveRaiseTheirCallbacks) {
    Build();
    std::vector<std::string> events;
    // These callbacks are set by assignment, while the equipment events further down are
    // subscribed to with Add.
    inventory->onAddItemEvent = [&](const Equip::ItemData& item) { events.push_back("add " + item.Id); };
    inventory->onRemoveItemEvent = [&](const Equip::ItemData& item) {
        events.push_back("remove " + item.Id);
    };
    const auto item = Add("lava_gloves");
    inventory->RemoveItem(Gear("lava_gloves"), item.SavedId);
    EXPECT_EQ(events, (std::vector<std::string>{"add lava_gloves", "remove lava_gloves"}));
    EXPECT_TRUE(player.HeroInventory.Empty());
    EXPECT_TRUE(inventory->GetInventory().empty());
}

TEST_F(ItemsTest, RemovingAnIdThatIsNotOwnedIsAnError) {
    Build();
    EXPECT_THROW(inventory->RemoveItem(Gear("lava_gloves"), "12345"), std::runtime_error);
}

TEST_F(ItemsTest, InventoryIsRebuiltFromTheSavedMapInItsOrder) {
    player.HeroInventory.Set("10007", {"frost_body", 4, Rarity::Rare});
    player.HeroInventory.Set("10002", {"cowboy_hat", 1, Rarity::Common});
    Build();
    ASSERT_EQ(inventory->GetInventory().size(), 2u);
    // Item 10007 was saved first and stays first, so the order is that of insertion and not of the
    // ids.
    EXPECT_EQ(inventory->GetInventory()[0], (InventoryItemData{"10007", "frost_body"}));
    EXPECT_EQ(inventory->GetInventory()[1], (InventoryItemData{"10002", "cowboy_hat"}));
    // Comparing addresses proves that the inventory works on the player's own map and not on a
    // copy, which is why its changes reach the save.
    EXPECT_EQ(&inventory->SavedInventory(), &player.HeroInventory);

    player.HeroInventory.Set("10009", {"no_such_record", 1, Rarity::Common});
    // A saved item whose record id is unknown stops the constructor; it is not skipped.
    EXPECT_THROW(Inventory(player.HeroInventory, database, 1000), std::runtime_error);
}

TEST_F(ItemsTest, EquipAndUnequipAreMirroredInTheSavedEquipment) {
    Build();
    const auto weapon = Add("cowboy_weapon");
    const auto hat = Add("cowboy_hat");
    int equips = 0;
    std::vector<std::string> unequipped;
    equipment->EquipItemEvent.Add([&] { ++equips; });
    equipment->UnequipItemEvent.Add([&](const Equip::ItemData& item, const std::string& id) {
        unequipped.push_back(item.Id + " " + id);
    });

    equipment->EquipItem(Gear("cowboy_weapon"), weapon);
    equipment->EquipItem(Gear("cowboy_hat"), hat);
    EXPECT_EQ(player.HeroEquipment.At(EquipmentType::Weapon), weapon.SavedId);
    EXPECT_EQ(player.HeroEquipment.At(EquipmentType::Hat), hat.SavedId);
    EXPECT_TRUE(equipment->IsItemEquipped(weapon));
    EXPECT_EQ(equipment->GetSetEquipAmount(SetType::Cowboy), 2);
    EXPECT_EQ(equips, 2);

    equipment->UnequipItem(Gear("cowboy_hat"), hat);
    EXPECT_FALSE(player.HeroEquipment.ContainsKey(EquipmentType::Hat));
    // Unequipping removes the slot's key from the run-time map too. That differs from a slot that
    // was never filled, which keeps its key with an empty value.
    EXPECT_FALSE(equipment->GetEquipment().ContainsKey(EquipmentType::Hat));
    EXPECT_FALSE(equipment->IsItemEquipped(hat));
    EXPECT_EQ(equipment->GetSetEquipAmount(SetType::Cowboy), 1);
    EXPECT_EQ(unequipped, (std::vector<std::string>{"cowboy_hat " + hat.SavedId}));
    // Unequipped items stay owned.
    EXPECT_TRUE(player.HeroInventory.ContainsKey(hat.SavedId));

    // Unequipping an item that is not equipped does nothing.
    equipment->UnequipItem(Gear("cowboy_hat"), hat);
    // The count stays at 1, so the second call raised no event.
    EXPECT_EQ(unequipped.size(), 1u);

    // Equipping it again brings the slot back.
    equipment->EquipItem(Gear("cowboy_hat"), hat);
    // The key was erased above, so equipping has to insert the slot again and not just assign to
    // an existing one.
    EXPECT_EQ(player.HeroEquipment.At(EquipmentType::Hat), hat.SavedId);
}

TEST_F(ItemsTest, EquippingIntoAnOccupiedSlotReplacesWithoutAnUnequip) {
    Build();
    const auto a = Add("cowboy_weapon");
    const auto b = Add("frost_weapon");
    int unequips = 0;
    equipment->UnequipItemEvent.Add([&](const Equip::ItemData&, const std::string&) { ++unequips; });
    equipment->EquipItem(Gear("cowboy_weapon"), a);
    equipment->EquipItem(Gear("frost_weapon"), b);
    EXPECT_EQ(player.HeroEquipment.At(EquipmentType::Weapon), b.SavedId);
    EXPECT_EQ(*equipment->GetEquipment().At(EquipmentType::Weapon), b);
    EXPECT_TRUE(player.HeroInventory.ContainsKey(a.SavedId));
    // The replaced weapon stays owned but leaves its slot silently, so a listener that relies on
    // the unequip event alone would miss the swap.
    EXPECT_EQ(unequips, 0);
    // Equipping the item that is already there raises the unequip callback first.
    equipment->EquipItem(Gear("frost_weapon"), b);
    EXPECT_EQ(unequips, 1);
    EXPECT_EQ(player.HeroEquipment.At(EquipmentType::Weapon), b.SavedId);
}

TEST_F(ItemsTest, UnequipAllEmptiesOccupiedSlotsInItsOrder) {
    Build();
    const auto weapon = Add("cowboy_weapon");
    equipment->EquipItem(Gear("cowboy_weapon"), weapon);
    equipment->UnequipAllItem();
    // Equipment starts with six slot keys. Only the occupied weapon slot loses its key, which
    // leaves the five counted below.
    EXPECT_TRUE(player.HeroEquipment.Empty());
    // The empty slots were left untouched.
    EXPECT_EQ(equipment->GetEquipment().Count(), 5);

    const auto ring = Add("frost_ring");
    const auto body = Add("frost_body");
    const auto boots = Add("cowboy_boots");
    for (const auto& [id, item] : std::vector<std::pair<std::string, InventoryItemData>>{
             {"frost_ring", ring}, {"frost_body", body}, {"cowboy_boots", boots}, {"cowboy_weapon", weapon}})
        equipment->EquipItem(Gear(id), item);
    std::vector<std::string> order;
    equipment->UnequipItemEvent.Add(
        [&](const Equip::ItemData& item, const std::string&) { order.push_back(item.Id); });
    equipment->UnequipAllItem();
    // The ring was equipped first but comes out third, so the order is not simply that of the
    // equip calls.
    EXPECT_EQ(order, (std::vector<std::string>{"frost_body", "cowboy_boots", "frost_ring", "cowboy_weapon"}));
    EXPECT_TRUE(player.HeroEquipment.Empty());
}

TEST_F(ItemsTest, EquipmentIsRebuiltFromTheSave) {
    player.HeroInventory.Set("10000", {"cowboy_weapon", 2, Rarity::Rare});
    player.HeroInventory.Set("10001", {"frost_body", 1, Rarity::Common});
    player.HeroEquipment.Set(EquipmentType::Body, "10001");
    player.HeroEquipment.Set(EquipmentType::Weapon, "10000");
    Build();
    // The save stores only an id per slot. The handle's record id comes from the inventory entry
    // with that id, which is why the inventory is filled as well.
    EXPECT_EQ(*equipment->GetEquipment().At(EquipmentType::Weapon),
              (InventoryItemData{"10000", "cowboy_weapon"}));
    EXPECT_EQ(*equipment->GetEquipment().At(EquipmentType::Body), (InventoryItemData{"10001", "frost_body"}));
    EXPECT_FALSE(equipment->GetEquipment().At(EquipmentType::Hat).has_value());
    EXPECT_EQ(equipment->GetEquipment().Count(), 6);
    // Both the saved and the record id must match for an item to count as equipped.
    EXPECT_FALSE(equipment->IsItemEquipped({"10000", "frost_body"}));
}

TEST_F(ItemsTest, AnEquippedIdThatIsNoLongerOwnedLeavesTheSavedEquipment) {
    player.HeroInventory.Set("10000", {"cowboy_weapon", 1, Rarity::Common});
    player.HeroEquipment.Set(EquipmentType::Weapon, "10000");
    player.HeroEquipment.Set(EquipmentType::Hat, "10042");  // removed from the inventory since
    // The capture must be in place before Build, because the warning is logged while the equipment
    // is being constructed.
    engine::LogCapture log;
    Build();
    EXPECT_FALSE(equipment->GetEquipment().At(EquipmentType::Hat).has_value());
    // The stale hat entry is erased from the player's map as well as ignored at run time, while
    // the valid weapon entry stays.
    EXPECT_FALSE(player.HeroEquipment.ContainsKey(EquipmentType::Hat));
    EXPECT_EQ(player.HeroEquipment.At(EquipmentType::Weapon), "10000");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "10042"));
    EXPECT_EQ(equipment->GetSetEquipAmount(SetType::Cowboy), 1);
}

TEST_F(ItemsTest, SetCountsAndTheLargestSet) {
    Build();
    // There is no "none" result: with no gear at all the answer is still Cowboy, so callers can't
    // tell an empty hero from a Cowboy majority by this value alone.
    EXPECT_EQ(equipment->GetMaxSetAmount(), SetType::Cowboy);  // nothing equipped

    const auto ring = Add("frost_ring");
    const auto hat = Add("cowboy_hat");
    equipment->EquipItem(Gear("frost_ring"), ring);
    equipment->EquipItem(Gear("cowboy_hat"), hat);
    EXPECT_EQ(equipment->GetMaxSetAmount(), SetType::Frost);  // a tie: the set counted first wins

    const auto boots = Add("cowboy_boots");
    equipment->EquipItem(Gear("cowboy_boots"), boots);
    EXPECT_EQ(equipment->GetSetEquipAmount(SetType::Cowboy), 2);
    EXPECT_EQ(equipment->GetSetEquipAmount(SetType::Frost), 1);
    EXPECT_EQ(equipment->GetSetEquipAmount(SetType::Lava), 0);
    // Cowboy now leads by 2 to 1, which overturns the earlier tie.
    EXPECT_EQ(equipment->GetMaxSetAmount(), SetType::Cowboy);

    // An equipped item whose record was dropped from the database is a data error.
    player.HeroInventory.At(hat.SavedId).SoId = "retired_hat";
    // The handle still says "cowboy_hat", which the database has. The throw shows that counting
    // takes the record id from the saved inventory entry at the time of the call.
    EXPECT_THROW(equipment->GetSetEquipAmount(SetType::Cowboy), std::runtime_error);
}

}  // namespace
