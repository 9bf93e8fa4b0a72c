// The gear screen on the real scene, as a player uses it with a prepared save (gear of several
// sets and rarities, crystals, scrolls): it opens on the sets tab, lists all items in their order,
// opens an item's detail; equip, unequip and unequip all move items in and out of the slots and
// change the hero's stats; the level-ups spend crystals and scrolls; a short item opens the popup;
// a quit keeps it all. Below the gear level the tab is locked. Also: the level-up handlers over a
// table of costs, the detail panel's texts, the marks, and the panel closing when its item is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/currency/currency.h"
#include "data/items/item_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/ui/selectable.h"
#include "tests/e2e/game_driver.h"
#include "ui/bus/user_interface_event_bus.h"
#include "ui/kit/ui_texts.h"
#include "ui/screens/gear/inventory_screen.h"

namespace {

using Client::Data::EquipmentType;
using Client::Data::Rarity;
using Client::Data::Equip::EquipmentItemData;
using Client::Infrastructure::UI::BaseUI::FixedText;
using Client::Infrastructure::UI::BaseUI::MoneyText;
using Client::Infrastructure::UI::Screens::InventoryScreen;
using e2e::GameDriver;

constexpr const char* kGear = "Game/GameUI/InventoryScreen";
constexpr const char* kGearTab = "Game/GameUI/MainMenuScreen/tabBar/gearButton";

std::string GearPath(const std::string& rest) {
    return std::string(kGear) + "/" + rest;
}
std::string ListSlot(int i) {
    return GearPath("allInventoryTab/scrollRect/viewport/content/slot" + std::to_string(i));
}
std::string Detail(const std::string& rest) {
    return GearPath("pickedPanel/window/" + rest);
}

// The all-items order of gear.json: set, slot type, then rarity and level descending.
const std::vector<std::string> kListOrder = {"10000", "10011", "10002", "10001", "10012", "10003", "10010",
                                             "10004", "10005", "10006", "10007", "10008", "10009"};

// The save the screen tests and the screenshots share: 13 items of five sets, four equipped
// (cowboy weapon, hat and body, a frost ring), 2500 crystals, scrolls of every slot but gloves.
class GearScreenE2E : public e2e::PreparedSaveTest {
protected:
    GearScreenE2E() : PreparedSaveTest("gear.json") {}
    InventoryScreen& Screen() { return *game->Get<InventoryScreen>(kGear); }
    void Open() { ASSERT_TRUE(game->Tap(kGearTab)); }
    int ListIndex(const std::string& savedId) const {
        auto it = std::find(kListOrder.begin(), kListOrder.end(), savedId);
        return static_cast<int>(it - kListOrder.begin());
    }
    // Opens the all-items tab and the detail of an item by tapping it.
    void Pick(const std::string& savedId) {
        if (!game->Find(GearPath("allInventoryTab"))->ActiveSelf()) {
            ASSERT_TRUE(game->Tap(GearPath("goToAllInventoryTabButton")));
        }
        std::string why;
        ASSERT_TRUE(game->Tap(ListSlot(ListIndex(savedId)), &why)) << savedId << ": " << why;
        ASSERT_TRUE(game->IsVisible(GearPath("pickedPanel"))) << savedId;
    }
    std::vector<std::string> ShownIds(const std::vector<engine::Ref<InventoryScreen::ItemSlotPanel>>& slots) {
        std::vector<std::string> ids;
        for (const auto& slot : slots)
            if (slot->itemImage->GetGameObject().ActiveSelf()) ids.push_back(slot->SavedId());
        return ids;
    }
    std::string HeroStats() {
        return game->Text(GearPath("heroStats/atkHeroStatPanel/statValueText")) + " " +
               game->Text(GearPath("heroStats/hpHeroStatPanel/statValueText")) + " " +
               game->Text(GearPath("heroStats/defHeroStatPanel/statValueText"));
    }
    // The raw text of a label, tags included.
    std::string Raw(const std::string& path) { return game->Get<engine::Text>(path)->GetText(); }
    EquipmentItemData& Gear(const std::string& id) {
        return dynamic_cast<EquipmentItemData&>(*game->Data().StaticData->FindItem(id));
    }
    ::Data::PlayerData::ItemSaveData& Owned(const std::string& savedId) {
        return game->Player().HeroInventory.At(savedId);
    }
};

TEST_F(GearScreenE2E, APlayerEquipsLevelsUpAndUnequipsAndAQuitKeepsIt) {
    Open();
    ASSERT_TRUE(game->IsShown(kGear));
    // Opened on the sets tab; the new-item mark stays on the all-items tab only.
    EXPECT_TRUE(game->IsVisible(GearPath("setsTab")));
    EXPECT_FALSE(game->IsVisible(GearPath("allInventoryTab")));
    EXPECT_EQ(Screen().setsPanelTabImage->Color, Screen().selectColor);
    EXPECT_TRUE(game->IsVisible(GearPath("goToAllInventoryTabButton/attentionImage")));
    EXPECT_FALSE(game->IsVisible(GearPath("goToSetsTabButton/attentionImage")));
    EXPECT_FALSE(game->Player().IsWeHaveNewItem);
    EXPECT_TRUE(game->IsVisible(GearPath("goToMergeButton"))) << "the way to the merge screen";
    EXPECT_TRUE(Screen().mergeAttentionImage->GetGameObject().ActiveSelf()) << "three equal frost rings";
    EXPECT_EQ(game->Text(GearPath("equipment/weaponScrolls/resourceValueText")), "x30");
    EXPECT_EQ(game->Text(GearPath("equipment/glovesScrolls/resourceValueText")), "x0");
    // The cowboy set: its seven pieces by rarity and level, six shown.
    auto* cowboy = Screen().setPanels.At(Client::Data::SetType::Cowboy).Get();
    EXPECT_EQ(ShownIds(cowboy->SetItems()),
              (std::vector<std::string>{"10002", "10001", "10000", "10012", "10003", "10010"}));
    EXPECT_EQ(game->Text(GearPath("setsTab/scrollRect/viewport/content/cowboySet/setNameText")),
              "Cowboy Set");
    // The list's inertia stays off for a moment after a refresh.
    EXPECT_FALSE(Screen().scrollRect->Inertia);
    game->Frames(10);
    EXPECT_TRUE(Screen().scrollRect->Inertia);

    ASSERT_TRUE(game->Tap(GearPath("goToAllInventoryTabButton")));
    EXPECT_TRUE(game->IsVisible(GearPath("allInventoryTab")));
    EXPECT_FALSE(game->IsVisible(GearPath("goToAllInventoryTabButton/attentionImage")));
    EXPECT_EQ(Screen().allInventoryPanelTabImage->Color, Screen().selectColor);
    EXPECT_EQ(Screen().setsPanelTabImage->Color, Screen().defaultColor);
    EXPECT_EQ(ShownIds(Screen().inventoryPanels), kListOrder);
    EXPECT_TRUE(game->IsVisible(ListSlot(0) + "/equippedPanel"));
    EXPECT_FALSE(game->IsVisible(ListSlot(1) + "/equippedPanel"));

    // The cowboy boots: not equipped, so the equip button shows.
    Pick("10010");
    EXPECT_EQ(game->Text(Detail("pickedItemNameText")), "Cowboy Boots");
    EXPECT_EQ(game->Text(Detail("pickedItemRarityText")), "Common");
    EXPECT_EQ(game->Text(Detail("pickedItemLevelText")), "LVL: 1/10");
    EXPECT_TRUE(game->IsVisible(Detail("equipItemButton")));
    EXPECT_FALSE(game->IsVisible(Detail("unequipItemButton")));
    const std::string before = HeroStats();
    ASSERT_TRUE(game->Tap(Detail("equipItemButton")));
    EXPECT_FALSE(game->IsVisible(GearPath("pickedPanel")));
    EXPECT_EQ(game->Player().HeroEquipment.At(EquipmentType::Boots), "10010");
    EXPECT_EQ(game->Get<engine::Image>(GearPath("equipment/boots/slot/itemImage"))->Sprite.Id,
              "gear_cowboy_boots");
    EXPECT_TRUE(game->IsVisible(ListSlot(ListIndex("10010")) + "/equippedPanel"));
    EXPECT_NE(HeroStats(), before) << "the fourth cowboy piece brings the set bonus";

    // The equipped revolver from its equipment slot: four pieces of the set worn.
    ASSERT_TRUE(game->Tap(GearPath("equipment/weapon/slot")));
    EXPECT_EQ(game->Text(Detail("pickedItemNameText")), "Cowboy Revolver");
    EXPECT_EQ(game->Text(Detail("pickedSetNameText")), "Cowboy Set [4/4]");
    ASSERT_TRUE(game->Tap(Detail("unequipItemButton")));
    EXPECT_FALSE(game->Player().HeroEquipment.ContainsKey(EquipmentType::Weapon));
    EXPECT_FALSE(game->IsVisible(GearPath("equipment/weapon/slot/itemImage")));

    // One level up of the revolver (Rare, level 3): 30 crystals and 3 weapon scrolls.
    Pick("10000");
    ASSERT_TRUE(game->Tap(Detail("levelUpButton")));
    EXPECT_EQ(Owned("10000").Level, 4);
    EXPECT_DOUBLE_EQ(game->Player().Crystals, 2470.0);
    EXPECT_EQ(game->Player().ScrollEquipment.At(EquipmentType::Weapon), 27);
    EXPECT_TRUE(game->IsVisible(GearPath("pickedPanel"))) << "the level-up leaves the panel open";
    EXPECT_EQ(game->Text(Detail("pickedItemLevelText")), "LVL: 4/20");
    EXPECT_EQ(game->Text(Detail("pickedPricePanel/resourceValueText")),
              "2.47k/" + MoneyText(Gear("cowboy_weapon").Price.GetValueByLevel(4)));

    // As many levels as the crystals and scrolls pay for.
    const EquipmentItemData& revolver = Gear("cowboy_weapon");
    int level = 4, scrolls = 27;
    double crystals = 2470.0;
    while (level < 20 && revolver.Scrolls.GetValueByLevel(level) <= scrolls &&
           revolver.Price.GetValueByLevel(level) <= crystals) {
        crystals -= revolver.Price.GetValueByLevel(level);
        scrolls -= static_cast<int>(revolver.Scrolls.GetValueByLevel(level));
        ++level;
    }
    ASSERT_GT(level, 5);
    ASSERT_TRUE(game->Tap(Detail("maxLevelUpButton")));
    EXPECT_EQ(Owned("10000").Level, level);
    EXPECT_DOUBLE_EQ(game->Player().Crystals, crystals);
    EXPECT_EQ(game->Player().ScrollEquipment.At(EquipmentType::Weapon), scrolls);
    EXPECT_GE(scrolls, 0);
    EXPECT_EQ(game->Text("Game/GameUI/MainMenuScreen/crystalsPanel/moneyText"), MoneyText(crystals))
        << "the zero subtraction refreshed the crystal display";

    // The vampire gloves need 2 gloves scrolls; none are owned: the popup asks for them.
    ASSERT_TRUE(game->Tap(Detail("closePickPanelButton")));
    Pick("10007");
    ASSERT_TRUE(game->Tap(Detail("levelUpButton")));
    EXPECT_EQ(Owned("10007").Level, 1);
    ASSERT_TRUE(game->IsVisible(GearPath("youNeedScreen")));
    EXPECT_EQ(game->Text(GearPath("youNeedScreen/window/descriptionText")), "2 more Gloves Scroll");
    ASSERT_TRUE(game->Tap(GearPath("youNeedScreen/window/okButton")));
    EXPECT_FALSE(game->IsVisible(GearPath("youNeedScreen")));
    ASSERT_TRUE(game->Tap(Detail("closePickPanelButton")));
    EXPECT_FALSE(game->IsVisible(GearPath("pickedPanel")));

    // Unequip all empties every slot.
    ASSERT_TRUE(game->Tap(GearPath("unequipAllItemsButton")));
    EXPECT_TRUE(game->Player().HeroEquipment.Empty());
    for (const char* slot : {"weapon", "ring", "gloves", "hat", "body", "boots"})
        EXPECT_FALSE(game->IsVisible(GearPath(std::string("equipment/") + slot + "/slot/itemImage"))) << slot;
    const std::string bare = HeroStats();
    EXPECT_NE(bare, before);

    // The battle tab switches the gear screen off; the way to the merge screen hides it.
    ASSERT_TRUE(game->Tap("Game/GameUI/MainMenuScreen/tabBar/battleButton"));
    EXPECT_FALSE(game->Find(kGear)->ActiveSelf());
    Open();
    game->Ui().EventBus->InventoryScreen.OnGoToMergeButtonTap();
    EXPECT_FALSE(game->IsShown(kGear));
    EXPECT_TRUE(game->Ui().IsShown(Client::ScreenKind::MergeScreen));
    game->Quit();

    Restart();
    EXPECT_EQ(Owned("10000").Level, level);
    EXPECT_DOUBLE_EQ(game->Player().Crystals, crystals);
    EXPECT_EQ(game->Player().ScrollEquipment.At(EquipmentType::Weapon), scrolls);
    EXPECT_TRUE(game->Player().HeroEquipment.Empty());
    Open();
    EXPECT_EQ(HeroStats(), bare);
}

TEST_F(GearScreenE2E, ADoubleTapOnEquipEquipsOnce) {
    Open();
    Pick("10011");
    int equips = 0;
    game->Data().RuntimeData->Equipment->EquipItemEvent.Add([&] { ++equips; });
    engine::Vector2 equip;
    ASSERT_TRUE(game->Driver().TapPoint(Detail("equipItemButton"), equip));
    game->App().Script().Tap(equip);
    game->App().Script().Tap(equip, 2);
    game->Frames(6);
    EXPECT_EQ(equips, 1);
    EXPECT_EQ(game->Player().HeroEquipment.At(EquipmentType::Gloves), "10011");
}

TEST(GearTabE2E, BelowTheGearLevelTheTabIsLocked) {
    GameDriver game(R"({"HeroLevel": 1})");
    ASSERT_TRUE(game.Ok()) << game.Error();
    game.Frames(2);
    ASSERT_LT(1, game.Data().BalanceData->LevelToOpenGearTab);
    EXPECT_TRUE(game.IsVisible("Game/GameUI/MainMenuScreen/tabBar/gearButton/lockImage"));
    EXPECT_FALSE(game.Get<engine::Button>(kGearTab)->Interactable());
    game.Tap(kGearTab);
    EXPECT_FALSE(game.IsShown(kGear));
}

// Both level-up handlers over a table of costs, raised on the bus as the screen raises them. The
// item's costs are the same at every level unless a case lists them by level (entry L + 1 is the
// cost of leaving level L, as the curves read).
TEST_F(GearScreenE2E, TheLevelUpHandlersPayOnlyWhatIsAffordable) {
    struct Case {
        const char* Name;
        std::vector<float> Prices, Scrolls;
        double Crystals;
        int OwnedScrolls, Level;
        // After one level up, then after a maximum level up from the same start.
        int OneLevel;
        double OneCrystals;
        int OneScrolls, OneRequests;
        int MaxLevel;
        double MaxCrystals;
        int MaxScrolls;
    } cases[] = {
        {"affordable", {100}, {3}, 250, 10, 3, 4, 150, 7, 1, 5, 50, 4},
        {"exactly affordable", {100}, {3}, 100, 3, 3, 4, 0, 0, 1, 4, 0, 0},
        {"short of scrolls", {100}, {3}, 1000, 2, 3, 3, 1000, 2, 0, 3, 1000, 2},
        {"short of crystals", {100}, {3}, 99, 10, 3, 3, 99, 10, 0, 3, 99, 10},
        {"a fractional scroll cost above the scrolls owned",
         {10},
         {2.6f},
         1000,
         2,
         3,
         3,
         1000,
         2,
         0,
         3,
         1000,
         2},
        {"a fractional scroll cost paid whole", {10}, {2.6f}, 1000, 3, 3, 4, 990, 1, 1, 4, 990, 1},
        {"crystals for exactly three growing prices",
         {0, 0, 0, 0, 100, 200, 300, 400},
         {1},
         600,
         10,
         3,
         4,
         500,
         9,
         1,
         6,
         0,
         7},
        {"at the maximum level", {1}, {1}, 1000, 10, 20, 20, 1000, 10, 0, 20, 1000, 10},
    };
    EquipmentItemData& revolver = Gear("cowboy_weapon");  // Rare: maximum level 20
    auto costs = [](Client::Data::Equip::BalanceCurve& curve, const std::vector<float>& values) {
        curve.growthType = Client::Data::GrowthType::Custom;
        curve.isRounding = false;
        curve.customValues = values;
    };
    auto& bus = game->Ui().EventBus->InventoryScreen;
    for (const Case& c : cases) {
        for (bool maximum : {false, true}) {
            costs(revolver.Price, c.Prices);
            costs(revolver.Scrolls, c.Scrolls);
            game->Player().Crystals = c.Crystals;
            game->Player().ScrollEquipment[EquipmentType::Weapon] = c.OwnedScrolls;
            Owned("10000").Level = c.Level;
            if (maximum)
                bus.OnMaxLevelUpButtonTap(&revolver, "10000");
            else
                bus.OnLevelUpButtonTap(&revolver, "10000");
            const int requests = game->World().CountOf<Client::SubtractCrystalRequest>();
            game->Frames(1);
            const std::string what = std::string(c.Name) + (maximum ? ", maximum level up" : ", level up");
            EXPECT_EQ(Owned("10000").Level, maximum ? c.MaxLevel : c.OneLevel) << what;
            EXPECT_DOUBLE_EQ(game->Player().Crystals, maximum ? c.MaxCrystals : c.OneCrystals) << what;
            EXPECT_EQ(game->Player().ScrollEquipment.At(EquipmentType::Weapon),
                      maximum ? c.MaxScrolls : c.OneScrolls)
                << what;
            EXPECT_EQ(requests, maximum ? 1 : c.OneRequests) << what << ": zero subtractions";
        }
    }

    // An unknown saved id or an item that is not gear changes nothing.
    game->Player().Crystals = 1000;
    game->Player().ScrollEquipment[EquipmentType::Weapon] = 10;
    Owned("10000").Level = 3;
    auto* scroll = game->Data().StaticData->FindItem("scroll_weapon");
    engine::LogCapture log;
    bus.OnLevelUpButtonTap(&revolver, "99999");
    bus.OnLevelUpButtonTap(scroll, "10000");
    bus.OnMaxLevelUpButtonTap(&revolver, "99999");
    bus.OnMaxLevelUpButtonTap(scroll, "10000");
    EXPECT_EQ(Owned("10000").Level, 3);
    EXPECT_DOUBLE_EQ(game->Player().Crystals, 1000.0);
    EXPECT_EQ(game->Player().ScrollEquipment.At(EquipmentType::Weapon), 10);
    EXPECT_FALSE(game->Player().HeroInventory.ContainsKey("99999"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not owned"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not gear"));
}

TEST_F(GearScreenE2E, TheDetailPanelShowsRarityLevelStatBonusesAndSet) {
    Open();
    // The Rare revolver, equipped with two more cowboy pieces: three of four.
    Pick("10000");
    EXPECT_EQ(Raw(Detail("pickedItemRarityText")), "<color=#3D8BF2>Rare</color>");
    EXPECT_EQ(Raw(Detail("pickedItemLevelText")), "LVL: 3/20");
    const auto& stats = Gear("cowboy_weapon").BasicStatModifier;
    EXPECT_EQ(Raw(Detail("pickedStatPanel/statNameText")), "ATK");
    EXPECT_EQ(Raw(Detail("pickedStatPanel/statValueText")),
              "+" + FixedText(stats[3].Value * 10.0f, 1) + "% <color=#13fcc4>(+" +
                  FixedText(stats[4].Value * 10.0f, 1) + "%)</color>");
    EXPECT_EQ(Raw(Detail("pickedSetNameText")), "Cowboy Set [<color=#fafbf6>3</color>/4]");
    EXPECT_EQ(Raw(Detail("pickedSetDescriptionText")), "Attack +3");
    const engine::Color disabled = Screen().setDisabledColor;
    EXPECT_EQ(game->Get<engine::Text>(Detail("pickedSetNameText"))->Color, disabled);
    EXPECT_EQ(game->Get<engine::Text>(Detail("pickedSetDescriptionText"))->Color, disabled);
    // Rare: the Uncommon and Rare bonuses unlocked, the three above locked.
    for (int j = 1; j <= 5; ++j)
        EXPECT_EQ(game->IsVisible(Detail("bonus" + std::to_string(j) + "/rarityLockGo")), j > 2) << j;
    EXPECT_EQ(Raw(Detail("bonus1/bonusDescription")), "Uncommon: Health <color=#12fac1><b>+5%</color></b>");
    EXPECT_EQ(Raw(Detail("bonus5/bonusDescription")), "Mythical: Attack <color=#12fac1><b>+15%</color></b>");
    EXPECT_EQ(game->Get<engine::Image>(Detail("bonus3/rarityPanel"))->Color,
              game->Data().StaticData->RarityColors.At(Rarity::Epic));

    // A fourth piece: the count in the set colour, both texts in the active colour.
    game->Data().RuntimeData->Equipment->EquipItem(Gear("cowboy_boots"), {"10010", "cowboy_boots"});
    Screen().UpdateScreen();
    EXPECT_EQ(Raw(Detail("pickedSetNameText")), "Cowboy Set [<color=#12fac1>4</color>/4]");
    EXPECT_EQ(game->Get<engine::Text>(Detail("pickedSetNameText"))->Color, Screen().setActiveColor);
    EXPECT_EQ(game->Get<engine::Text>(Detail("pickedSetDescriptionText"))->Color, Screen().setActiveColor);

    // At the last stat entry there is no next one: no gain is shown. Without the entry of its
    // level the stat shows 0 and a data error is logged.
    Owned("10000").Level = static_cast<int>(stats.size()) - 1;
    Screen().UpdateScreen();
    EXPECT_EQ(Raw(Detail("pickedStatPanel/statValueText")),
              "+" + FixedText(stats.back().Value * 10.0f, 1) + "%");
    engine::LogCapture log;
    Owned("10000").Level = static_cast<int>(stats.size());
    Screen().UpdateScreen();
    EXPECT_EQ(Raw(Detail("pickedStatPanel/statValueText")), "+0.0%");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no stat for level"));

    // A Common item: every bonus from Uncommon up is locked.
    ASSERT_TRUE(game->Tap(Detail("closePickPanelButton")));
    Pick("10011");
    for (int j = 1; j <= 5; ++j)
        EXPECT_TRUE(game->IsVisible(Detail("bonus" + std::to_string(j) + "/rarityLockGo"))) << j;
}

TEST_F(GearScreenE2E, ThePopupAsksForWhatIsMissingRoundedUp) {
    Open();
    EquipmentItemData& revolver = Gear("cowboy_weapon");
    auto costs = [](Client::Data::Equip::BalanceCurve& curve, float value) {
        curve.growthType = Client::Data::GrowthType::Custom;
        curve.isRounding = false;
        curve.customValues = {value};
    };
    struct Case {
        float Price, Scrolls;
        double Crystals;
        int OwnedScrolls;
        const char* Description;
        const char* Background;
        const char* ScrollsText;
    } cases[] = {
        {10, 12.5f, 1000, 10, "3 more Weapon Scroll", "slot_rare", "<color=#ef3143>10</color>/13"},
        {140, 1, 100, 10, "40 more Crystal", "slot_uncommon", "10/1"},
        {140.5f, 1, 100, 10, "41 more Crystal", "slot_uncommon", "10/1"},
        // Both short: the scrolls are asked for.
        {140, 12, 100, 10, "2 more Weapon Scroll", "slot_rare", "<color=#ef3143>10</color>/12"},
    };
    for (const Case& c : cases) {
        costs(revolver.Price, c.Price);
        costs(revolver.Scrolls, c.Scrolls);
        game->Player().Crystals = c.Crystals;
        game->Player().ScrollEquipment[EquipmentType::Weapon] = c.OwnedScrolls;
        Pick("10000");
        EXPECT_EQ(Raw(Detail("pickedScrollsPanel/resourceValueText")), c.ScrollsText) << c.Description;
        ASSERT_TRUE(game->Tap(Detail("maxLevelUpButton")));
        ASSERT_TRUE(game->IsVisible(GearPath("youNeedScreen"))) << c.Description;
        EXPECT_EQ(game->Text(GearPath("youNeedScreen/window/descriptionText")), c.Description);
        EXPECT_EQ(game->Get<engine::Image>(GearPath("youNeedScreen/window/slot/backgroundImage"))->Sprite.Id,
                  c.Background)
            << c.Description;
        EXPECT_EQ(Owned("10000").Level, 3) << "no event was raised";
        ASSERT_TRUE(game->Tap(GearPath("youNeedScreen/window/okButton")));
        ASSERT_TRUE(game->Tap(Detail("closePickPanelButton")));
    }
}

TEST_F(GearScreenE2E, TheDetailPanelClosesWhenItsItemIsGone) {
    Open();
    Pick("10003");
    // Merged away while the panel is open: the next refresh closes it and forgets the pick.
    auto& inventory = *game->Data().RuntimeData->Inventory;
    game->Data().RuntimeData->Equipment->UnequipItem(Gear("cowboy_body"), {"10003", "cowboy_body"});
    inventory.RemoveItem(Gear("cowboy_body"), "10003");
    Screen().UpdateScreen();
    EXPECT_FALSE(game->IsVisible(GearPath("pickedPanel")));
    EXPECT_TRUE(Screen()._pickedSavedId.empty());
    EXPECT_EQ(Screen()._pickedItem, nullptr);
    // A refresh with no pick leaves the panel closed; the list shows one item fewer.
    Screen().UpdateScreen();
    EXPECT_FALSE(game->IsVisible(GearPath("pickedPanel")));
    EXPECT_EQ(ShownIds(Screen().inventoryPanels).size(), kListOrder.size() - 1);
}

TEST_F(GearScreenE2E, MarksRespectTheMaximumLevelAndTheListGrowsForMoreGear) {
    // Plenty to pay with: every item below its maximum shows the can-upgrade mark.
    game->Player().Crystals = 1e9;
    for (EquipmentType type : Client::Data::EnumValues<EquipmentType>())
        game->Player().ScrollEquipment[type] = 1000;
    Owned("10009").Level = Gear("lava_weapon").Levels.At(Rarity::Common);  // at its maximum
    Owned("10011").Level = Gear("cowboy_gloves").Levels.At(Rarity::Common) - 1;
    // Twenty more items than the list's fifteen slots.
    auto& inventory = *game->Data().RuntimeData->Inventory;
    for (int i = 0; i < 20; ++i)
        inventory.AddItem(Gear("dead_hat"), Rarity::Epic, i, game->Player().CreatedItemCounter);
    // An owned item whose record is not gear is left out of both tabs.
    inventory.AddItem(*game->Data().StaticData->FindItem("scroll_hat"), Rarity::Common, 0,
                      game->Player().CreatedItemCounter);
    Open();
    ASSERT_TRUE(game->Tap(GearPath("goToAllInventoryTabButton")));
    const auto shown = ShownIds(Screen().inventoryPanels);
    EXPECT_EQ(shown.size(), kListOrder.size() + 20);
    EXPECT_EQ(Screen().inventoryPanels.size(), shown.size()) << "copies of the first slot";
    // The mark: off at the maximum level, on one level below it.
    for (const auto& slot : Screen().inventoryPanels) {
        const bool marked = slot->attentionImage->GetGameObject().ActiveSelf();
        if (slot->SavedId() == "10009") {
            EXPECT_FALSE(marked);
        } else if (slot->SavedId() == "10011") {
            EXPECT_TRUE(marked);
        }
    }
    // The copies work as the authored slots: a tap opens the item.
    std::string why;
    auto* last = Screen().inventoryPanels.back().Get();
    Screen().scrollRect->SetVerticalNormalizedPosition(0.0f);
    game->Frames(1);
    ASSERT_TRUE(game->Tap(last->GetGameObject().Path(), &why)) << why;
    EXPECT_EQ(Screen()._pickedSavedId, last->SavedId());
    // A set panel shows as many pieces as it has slots.
    EXPECT_EQ(ShownIds(Screen().setPanels.At(Client::Data::SetType::Dead)->SetItems()).size(), 6u);
}

TEST_F(GearScreenE2E, AStatSheetThatCannotBeBuiltLeavesTheStatsShown) {
    Open();
    const std::string shown = HeroStats();
    // The equipped Rare hat's Uncommon bonus names no stat: the sheet throws.
    Gear("cowboy_hat").Bonuses[1].StatData = nullptr;
    engine::LogCapture log;
    Screen().UpdateScreen();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the hero's stats could not be built"));
    EXPECT_EQ(HeroStats(), shown);
    EXPECT_EQ(ShownIds(Screen().inventoryPanels).size(), kListOrder.size()) << "the rest is refreshed";
}

}  // namespace
