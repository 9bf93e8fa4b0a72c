// The merge screen on the real scene, as a player uses it with a prepared save of equal items (one
// of them equipped): from the gear screen's "Merge", a pick narrows the list to the item's equal
// copies, three picks uncover "Merge", a merge shows the popup and empties the equipped slot,
// "Merge all" merges what it finds, "Back" returns to the gear screen and a quit keeps it all.
// Also: the picking states (the deselecting slots, the previews, the off panel, "IsShow"), the
// texts, the merge handler's refusals, merge-all over several passes in any inventory order, the
// gear detail closing when its item was merged away, and the tab bar leaving the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/items/item_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/enum_names.h"
#include "data/static/static_data.h"
#include "data/utility/utility.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "tests/e2e/game_driver.h"
#include "ui/bus/user_interface_event_bus.h"
#include "ui/kit/ui_texts.h"
#include "ui/screens/gear/inventory_screen.h"
#include "ui/screens/merge/merge_screen.h"

namespace {

using Client::Data::EquipmentType;
using Client::Data::Rarity;
using Client::Data::Equip::EquipmentItemData;
using Client::Data::Equip::ItemData;
using Client::Infrastructure::UI::Screens::InventoryScreen;
using Client::Infrastructure::UI::Screens::MergeScreen;
using e2e::GameDriver;
using ItemSlotPanel = MergeScreen::ItemSlotPanel;

// Scene paths of the screen roots. The path helpers below append child names to them, so an object
// renamed in the scene needs its change here or at the caller's suffix.
constexpr const char* kMerge = "Game/GameUI/MergeScreen";
constexpr const char* kGear = "Game/GameUI/InventoryScreen";
constexpr const char* kPopup = "Game/GameUI/SuccessMergeScreen";
constexpr const char* kGearTab = "Game/GameUI/MainMenuScreen/tabBar/gearButton";

std::string MergePath(const std::string& rest) {
    return std::string(kMerge) + "/" + rest;
}
std::string GearPath(const std::string& rest) {
    return std::string(kGear) + "/" + rest;
}
// The popup's texts and buttons sit under its window child, which this inserts: "okButton" becomes
// "Game/GameUI/SuccessMergeScreen/window/okButton".
std::string PopupPath(const std::string& rest) {
    return std::string(kPopup) + "/window/" + rest;
}

// One owned item as the saved record holds it.
using Owned = std::tuple<std::string, int, Rarity>;  // record id, level, rarity

// The save of these tests: three equal Epic frost rings at level 4 (10000 equipped, 10001,
// 10006), a level-5 and a Rare copy (10004, 10013); three Common cowboy hats at levels 1, 4, 2
// (10003, 10005, 10008); two Common lava guns (10007, 10009); three Mythical dead boots (10010 to
// 10012); the equipped Rare cowboy gun (10002).
class MergeScreenE2E : public e2e::PreparedSaveTest {
protected:
    // The prepared save owns ids 10000 to 10013 and its counter stands at 10014, so the first
    // merge of a test makes item 10014. The expected counters and counts below rest on this.
    MergeScreenE2E() : PreparedSaveTest("merge.json") {}
    MergeScreen& Screen() { return *game->Get<MergeScreen>(kMerge); }
    // Opens the screen by taps, the way through the gear tab included. A failed ASSERT here
    // returns from this helper alone; the calling test is marked failed but runs on.
    void OpenMerge() {
        ASSERT_TRUE(game->Tap(kGearTab));
        ASSERT_TRUE(game->Tap(GearPath("goToMergeButton")));
        ASSERT_TRUE(game->IsShown(kMerge));
    }
    // The saved ids the list shows, in slot order.
    std::vector<std::string> Listed() {
        std::vector<std::string> ids;
        // The panels are a pool that can be longer than the list. An active item image is what
        // tells a used slot from a spare one, whose saved id must not be read as an entry.
        for (const auto& slot : Screen().inventoryPanels)
            if (slot->itemImage->GetGameObject().ActiveSelf()) ids.push_back(slot->SavedId());
        return ids;
    }
    // Finds the slot by saved id, not by index, because a pick changes which items are listed and
    // where. It returns right after the tap for the same reason: the slots being walked may by
    // then show other items.
    void Pick(const std::string& savedId) {
        for (const auto& slot : Screen().inventoryPanels)
            if (slot->itemImage->GetGameObject().ActiveSelf() && slot->SavedId() == savedId) {
                std::string why;
                ASSERT_TRUE(game->Tap(slot->GetGameObject().Path(), &why)) << savedId << ": " << why;
                return;
            }
        FAIL() << savedId << " is not listed";
    }
    // What a slot shows: "set <id>", "preview" (a phantom) or "empty".
    static std::string State(const ItemSlotPanel& slot) {
        // The order of the checks matters. A preview also carries an item sprite, so the phantom
        // panel is asked before the item image, and a real pick goes before both.
        if (slot.IsSet()) return "set " + slot.SavedId();
        if (slot.phantomPanel.Get()->ActiveSelf()) return "preview";
        // "shown" is an image with neither a pick nor a phantom behind it. No expectation names
        // it, so a slot in that state fails the comparison with a readable word.
        return slot.itemImage->GetGameObject().ActiveSelf() ? "shown" : "empty";
    }
    std::vector<std::string> MergeSlotStates() {
        std::vector<std::string> states;
        for (const auto& slot : Screen().mergeSlots) states.push_back(State(*slot));
        return states;
    }
    // A tap on a button that closes a screen, then the frames of its animations (the rest of its
    // show, then its hide), after which what was under it takes taps again.
    void TapAndWait(const std::string& path) {
        // Thirty frames cover the animations. Without them the closing screen could still lie over
        // the next button and the following tap would fail.
        ASSERT_TRUE(game->Tap(path)) << path;
        game->Frames(30);
    }
    // Reads the animator's parameter instead of the panel's visibility, so the answer changes with
    // the request and does not depend on how far the animation has run.
    bool RequirePanelShown() { return Screen().requirePanelAnimator->GetBool("IsShow"); }
    bool MergeCovered() { return game->IsVisible(MergePath("mergeButtonOffPanel")); }
    // The text with its colour tags, which game->Text leaves out: a rarity reads
    // "<color=...>Legendary</color>" here and plain "Legendary" there.
    std::string Raw(const std::string& path) { return game->Get<engine::Text>(path)->GetText(); }
    // The colour comes from the loaded static data, so a recoloured rarity does not break the
    // expected strings.
    std::string Hex(Rarity rarity) {
        return Client::DevTools::MyTools::Utility::ToRGBHex(game->Data().StaticData->RarityColors.At(rarity));
    }
    // The cast to a reference throws std::bad_cast for a record that is not equipment, so a wrong
    // id stops the test instead of giving a null pointer.
    EquipmentItemData& Gear(const std::string& id) {
        return dynamic_cast<EquipmentItemData&>(*game->Data().StaticData->FindItem(id));
    }
    // A snapshot in inventory order for comparing before and after. It leaves out the saved ids,
    // so two equal items that change places look the same.
    std::vector<Owned> Inventory() {
        std::vector<Owned> owned;
        for (const auto& [id, item] : game->Player().HeroInventory)
            owned.emplace_back(item.SoId, item.Level, item.Rarity);
        return owned;
    }
};

TEST_F(MergeScreenE2E, APlayerMergesThreePicksAndEverythingElseAndAQuitKeepsIt) {
    OpenMerge();
    EXPECT_FALSE(game->IsShown(kGear));
    EXPECT_EQ(game->Text(MergePath("itemNameText")), "Select an item to start merging");
    // All 14 items are listed, equipped ones included. Inside a group the stronger copies come
    // first: the hats run through levels 4, 2, 1, and the level-5 ring stands before the level-4
    // ones, with the Rare copy last.
    EXPECT_EQ(Listed(),
              (std::vector<std::string>{"10002", "10005", "10008", "10003", "10004", "10000", "10001",
                                        "10006", "10013", "10010", "10011", "10012", "10007", "10009"}))
        << "the gear list's order";
    EXPECT_TRUE(MergeCovered());
    std::string why;
    EXPECT_FALSE(game->Tap(MergePath("mergeButton"), &why)) << "the off panel takes the taps";

    // One pick: only the other level-4 Epic frost rings remain, in inventory order.
    Pick("10001");
    // 10004 differs in level and 10013 in rarity, so both drop out, and the picked 10001 is no
    // longer offered itself.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"10000", "10006"}));
    EXPECT_TRUE(MergeCovered());
    Pick("10000");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"10006"}));
    EXPECT_TRUE(MergeCovered());
    Pick("10006");
    EXPECT_TRUE(Listed().empty());
    EXPECT_FALSE(MergeCovered());
    // The animator needs a few frames to move into the pulsing state after the third pick.
    game->Frames(5);
    EXPECT_TRUE(Screen().mergeButtonAnimator->GetCurrentAnimatorStateInfo(0).IsName("Attention"))
        << "the merge button pulses";

    ASSERT_TRUE(game->Tap(MergePath("mergeButton")));
    ASSERT_TRUE(game->IsShown(kPopup));
    EXPECT_EQ(Raw(PopupPath("rareText")), "<color=" + Hex(Rarity::Legendary) + ">Legendary</color>");
    EXPECT_EQ(game->Text(PopupPath("nameText")), "Frost Ring");
    EXPECT_EQ(game->Text(PopupPath("setNameText")), "Frost Set");
    EXPECT_EQ(game->Get<engine::Image>(PopupPath("slot/slot/backgroundItemImage"))->Sprite.Id,
              "slot_legendary");
    // A reference, not a copy, so the checks after merge-all further down see the inventory as it
    // is then.
    auto& owned = game->Player().HeroInventory;
    for (const char* gone : {"10000", "10001", "10006"}) EXPECT_FALSE(owned.ContainsKey(gone)) << gone;
    // The new item takes the counter's value, 10014, as its id, and the counter moves on to 10015.
    // The level stays 4 while the rarity goes one step up, from Epic to Legendary.
    ASSERT_TRUE(owned.ContainsKey("10014"));
    EXPECT_EQ(owned.At("10014"), (::Data::PlayerData::ItemSaveData{"frost_ring", 4, Rarity::Legendary}));
    EXPECT_EQ(game->Player().CreatedItemCounter, 10015);
    EXPECT_FALSE(game->Player().HeroEquipment.ContainsKey(EquipmentType::Ring)) << "the equipped ring merged";
    EXPECT_EQ(game->Text(MergePath("itemNameText")), "Select an item to start merging")
        << "the picks cleared";
    // The popup has to be gone before "Merge all" below it can be tapped.
    TapAndWait(PopupPath("okButton"));
    EXPECT_FALSE(game->IsShown(kPopup));

    // Merge all: the three hats, whatever their levels; two lava guns and Mythical boots stay.
    ASSERT_TRUE(game->Tap(MergePath("mergeAllButton")));
    EXPECT_FALSE(game->IsShown(kPopup)) << "no popup for merge-all";
    for (const char* gone : {"10003", "10005", "10008"}) EXPECT_FALSE(owned.ContainsKey(gone)) << gone;
    // Levels 4, 2 and 1 give the highest, 4. The id is 10015, the one after the ring made above.
    EXPECT_EQ(owned.At("10015"), (::Data::PlayerData::ItemSaveData{"cowboy_hat", 4, Rarity::Uncommon}));
    // The rings 10004 and 10013 have no equal copies left, the lava guns are one short of three,
    // and Mythical has no higher rarity.
    for (const char* kept : {"10007", "10009", "10010", "10011", "10012", "10004", "10013"})
        EXPECT_TRUE(owned.ContainsKey(kept)) << kept;
    EXPECT_EQ(game->Player().CreatedItemCounter, 10016);
    // Read again without reopening the screen, which shows that merge-all refreshes the list
    // itself.
    const std::vector<std::string> listed = Listed();
    EXPECT_NE(std::find(listed.begin(), listed.end(), "10015"), listed.end());

    TapAndWait(MergePath("backButton"));
    EXPECT_FALSE(game->IsShown(kMerge));
    ASSERT_TRUE(game->IsShown(kGear));
    ASSERT_TRUE(game->Tap(GearPath("goToAllInventoryTabButton")));
    std::vector<std::string> gear;
    for (const auto& slot : game->Get<InventoryScreen>(kGear)->inventoryPanels)
        if (slot->itemImage->GetGameObject().ActiveSelf()) gear.push_back(slot->SavedId());
    EXPECT_NE(std::find(gear.begin(), gear.end(), "10014"), gear.end());
    // 14 items, less three rings plus one, less three hats plus one, make 10. The equipped gun
    // 10002 is part of that number, so this tab lists worn items too.
    EXPECT_EQ(gear.size(), 10u);
    EXPECT_FALSE(game->IsVisible(GearPath("equipment/ring/slot/itemImage")));
    EXPECT_TRUE(game->IsVisible(GearPath("equipment/weapon/slot/itemImage")));
    // Quit before the restart, since the checks that follow are about what was saved. They go
    // through game->Player() again because owned refers to the inventory of the run that ends
    // here.
    game->Quit();

    Restart();
    EXPECT_EQ(game->Player().CreatedItemCounter, 10016);
    EXPECT_EQ(game->Player().HeroInventory.At("10014").Rarity, Rarity::Legendary);
    EXPECT_EQ(game->Player().HeroInventory.At("10015").Rarity, Rarity::Uncommon);
    EXPECT_FALSE(game->Player().HeroInventory.ContainsKey("10000"));
    EXPECT_FALSE(game->Player().HeroEquipment.ContainsKey(EquipmentType::Ring));
}

TEST_F(MergeScreenE2E, APickShowsTheMergesTextsAndPreviewsAndAFourthOrMythicalPickIsIgnored) {
    OpenMerge();
    EXPECT_FALSE(RequirePanelShown());
    EXPECT_EQ(MergeSlotStates(), (std::vector<std::string>{"empty", "empty", "empty"}));
    EXPECT_EQ(State(*Screen().mergeResultSlot), "empty");

    // A Mythical item has nothing to merge into.
    Pick("10010");
    // The refused pick must leave no trace: no saved id, no narrowed list and no requirement
    // panel.
    EXPECT_TRUE(Screen()._savedIds.empty());
    EXPECT_EQ(Listed().size(), 14u);
    EXPECT_FALSE(RequirePanelShown());

    Pick("10001");
    EXPECT_TRUE(RequirePanelShown());
    // The first pick fills slot 0, and the two slots still open show phantoms of the same item.
    EXPECT_EQ(MergeSlotStates(), (std::vector<std::string>{"set 10001", "preview", "preview"}));
    EXPECT_EQ(State(*Screen().mergeResultSlot), "preview");
    // The open merge slots take the picked rarity's background, as they wait for equal copies,
    // while the result slot already takes the next rarity's.
    EXPECT_EQ(Screen().mergeSlots[1]->backgroundItemImage->Sprite.Id, "slot_epic");
    EXPECT_EQ(Screen().mergeResultSlot->backgroundItemImage->Sprite.Id, "slot_legendary");
    EXPECT_EQ(Screen().mergeResultSlot->itemImage->Sprite.Id, "gear_frost_ring");

    const EquipmentItemData& ring = Gear("frost_ring");
    const std::string epic = Hex(Rarity::Epic), legendary = Hex(Rarity::Legendary);
    // The modifiers are indexed by level, and the ring's level is 4. The value is a fraction shown
    // in percent, so 0.05 would read as 5. A merge keeps the level, which is why the same number
    // stands on both sides of the arrow below.
    const std::string stat =
        Client::Infrastructure::UI::BaseUI::FixedText(ring.BasicStatModifier[4].Value * 100.0f, 1);
    EXPECT_EQ(Raw(MergePath("itemNameText")), "<color=" + legendary + ">Legendary</color> Frost Ring");
    // The maximum level depends on the rarity, so unlike the stat it is looked up once for Epic
    // and once for Legendary.
    EXPECT_EQ(Raw(MergePath("levelText")),
              "Max Level: <color=" + epic + ">" + std::to_string(ring.Levels.At(Rarity::Epic)) +
                  "</color> -> <color=" + legendary + ">" +
                  std::to_string(ring.Levels.At(Rarity::Legendary)) + "</color>");
    EXPECT_EQ(Raw(MergePath("statText")), Client::Data::EnumToString(ring.BasicStatType) +
                                              ": <color=" + epic + ">" + stat +
                                              "%</color> -> <color=" + legendary + ">" + stat + "%</color>");
    // One of the three items is picked, so two are still required.
    EXPECT_EQ(Raw(MergePath("requirePanel/requiresText")),
              "Requires: 2x <color=" + epic + ">Epic</color> Frost Ring");

    // Picked in this order, 10000 lands in slot 1 although it comes before 10001 in the inventory:
    // slots follow the picks.
    Pick("10000");
    Pick("10006");
    EXPECT_EQ(MergeSlotStates(), (std::vector<std::string>{"set 10001", "set 10000", "set 10006"}));
    // A fourth pick, were an item offered: ignored.
    Screen().PickButtonOnClickEvent(&Gear("frost_ring"), Rarity::Epic, 5, "10004");
    // With three picks the handler adds to none of the lists. The offered ring also has level 5,
    // which would show up in the levels if it had got in.
    EXPECT_EQ(Screen()._savedIds, (std::vector<std::string>{"10001", "10000", "10006"}));
    EXPECT_EQ(Screen()._pickedLevels, (std::vector<int>{4, 4, 4}));
    EXPECT_FALSE(MergeCovered());

    // Slot 0 clears every pick; a new showing starts with none.
    ASSERT_TRUE(game->Tap(MergePath("mergeSlot0/slot")));
    EXPECT_TRUE(Screen()._savedIds.empty());
    EXPECT_EQ(Listed().size(), 14u);
    EXPECT_EQ(MergeSlotStates(), (std::vector<std::string>{"empty", "empty", "empty"}));
    EXPECT_TRUE(MergeCovered());
    EXPECT_EQ(game->Text(MergePath("statText")), "");
    // Leaves the screen with a pick still made, so that the reopened screen has something to
    // clear.
    Pick("10003");
    TapAndWait(MergePath("backButton"));
    ASSERT_TRUE(game->Tap(GearPath("goToMergeButton")));
    EXPECT_TRUE(Screen()._savedIds.empty());
    EXPECT_EQ(Listed().size(), 14u);
}

// Tapping merge slot 1 or 2 with one, two or three picks of the frost rings 10001, 10000, 10006.
TEST_F(MergeScreenE2E, DeselectingAMergeSlotDropsItsPickAndHidesTheRequirement) {
    // Left is the saved ids after the tap, Slots the three slot states and Listed the items on
    // offer. With picks 10001, 10000, 10006, a tap on slot 1 removes index 1: 10001 and 10006
    // stay, and 10000 returns to the list. A tap on a slot that holds just a preview removes
    // nothing.
    struct Case {
        int Slot, Picks;
        std::vector<std::string> Left, Slots, Listed;
        bool Changed;  // else nothing happens, the requirement panel included
    } cases[] = {
        {1, 1, {"10001"}, {"set 10001", "preview", "preview"}, {"10000", "10006"}, false},
        {1, 2, {"10001"}, {"set 10001", "preview", "preview"}, {"10000", "10006"}, true},
        // The third pick moves up into slot 1.
        {1, 3, {"10001", "10006"}, {"set 10001", "set 10006", "preview"}, {"10000"}, true},
        {2, 1, {"10001"}, {"set 10001", "preview", "preview"}, {"10000", "10006"}, false},
        {2, 2, {"10001", "10000"}, {"set 10001", "set 10000", "preview"}, {"10006"}, false},
        {2, 3, {"10001", "10000"}, {"set 10001", "set 10000", "preview"}, {"10006"}, true},
    };
    OpenMerge();
    const std::vector<std::string> order = {"10001", "10000", "10006"};
    for (const Case& c : cases) {
        const std::string what =
            "slot " + std::to_string(c.Slot) + " with " + std::to_string(c.Picks) + " picks";
        // Clears what the case before left picked, so the cases do not depend on their order.
        ASSERT_TRUE(game->Tap(MergePath("mergeSlot0/slot")));
        for (int i = 0; i < c.Picks; ++i) Pick(order[static_cast<std::size_t>(i)]);
        // The precondition of the case: the panel is up before the tap, so its state afterwards is
        // the tap's doing.
        ASSERT_TRUE(RequirePanelShown()) << what;
        ASSERT_TRUE(game->Tap(MergePath("mergeSlot" + std::to_string(c.Slot) + "/slot"))) << what;
        EXPECT_EQ(Screen()._savedIds, c.Left) << what;
        // Items, rarities, levels and saved ids are parallel lists, one entry per pick. A deselect
        // has to shorten all four together, since the merge handler refuses lists of unequal
        // length.
        EXPECT_EQ(Screen()._pickedItems.size(), c.Left.size()) << what;
        EXPECT_EQ(Screen()._pickedLevels.size(), c.Left.size()) << what;
        EXPECT_EQ(Screen()._pickedRarities.size(), c.Left.size()) << what;
        EXPECT_EQ(MergeSlotStates(), c.Slots) << what;
        EXPECT_EQ(Listed(), c.Listed) << what;
        EXPECT_EQ(RequirePanelShown(), !c.Changed) << what;
        // At most two picks are left after any of these taps, so the button must be covered, also
        // where three had uncovered it.
        EXPECT_TRUE(MergeCovered()) << what;
        // The next pick shows the requirement again.
        if (c.Changed) {
            // The first listed item is an equal copy, so it is accepted as the next pick.
            Pick(c.Listed.front());
            EXPECT_TRUE(RequirePanelShown()) << what;
        }
    }
}

TEST_F(MergeScreenE2E, AMergeTakesTheHighestLevelAndATapTwiceMergesOnce) {
    OpenMerge();
    // The handler does not compare levels: the hats at 1, 4 and 2 make a level-4 Uncommon hat.
    const auto& player = game->Player();
    ItemData* hat = &Gear("cowboy_hat");
    // The picks are written straight into the screen's fields, because the narrowed list would not
    // offer hats of different levels together. The four lists must stay in step by index.
    Screen()._pickedItems = {hat, hat, hat};
    Screen()._pickedRarities = {Rarity::Common, Rarity::Common, Rarity::Common};
    Screen()._pickedLevels = {1, 4, 2};
    Screen()._savedIds = {"10003", "10005", "10008"};
    // Runs the screen's own merge with these picks, so the popup and the inventory change as they
    // do after a button tap.
    Screen().Merge();
    EXPECT_EQ(player.HeroInventory.At("10014"),
              (::Data::PlayerData::ItemSaveData{"cowboy_hat", 4, Rarity::Uncommon}));
    EXPECT_EQ(game->Text(PopupPath("rareText")), "Uncommon");
    EXPECT_EQ(game->Text(PopupPath("setNameText")), "Cowboy Set");
    TapAndWait(PopupPath("okButton"));

    Pick("10001");
    Pick("10000");
    Pick("10006");
    engine::Vector2 merge;
    // The point is taken once and both taps are scripted before the frames run. game->Tap would
    // look for the button again and fail once the popup covers it, which would hide the case of a
    // quick second tap.
    ASSERT_TRUE(game->Driver().TapPoint(MergePath("mergeButton"), merge));
    game->App().Script().Tap(merge);
    game->App().Script().Tap(merge, 2);
    game->Frames(6);
    // The counter starts at 10014; the hats take one id and the rings one, giving 10016. A second
    // ring merge would have taken a third.
    EXPECT_EQ(player.CreatedItemCounter, 10016) << "one merge";
    EXPECT_EQ(player.HeroInventory.Count(), 14 - 3 + 1 - 3 + 1);
}

// The lists go to the event bus directly, since the screen's narrowed list does not offer such
// combinations. Each refusal must name its reason and change nothing: not the inventory, the
// counter, the equipped ring or the popup.
TEST_F(MergeScreenE2E, TheMergeHandlerRefusesWhatMakesNoMerge) {
    struct Case {
        const char* Name;
        std::vector<std::string> Ids;
        // A part of the expected warning. It tells the refusals apart, so a case that is refused
        // for another reason fails.
        const char* Log;
        const char* Record = nullptr;  // the record the lists name, else the owned one's
        int Rarities = -1;             // entries of the rarity list, else one per id
    } cases[] = {
        {"fewer than three", {"10003", "10005"}, "a merge takes three items, not 2"},
        {"lists of unequal length", {"10003", "10005", "10008"}, "unequal length", nullptr, 2},
        {"a repeated saved id", {"10003", "10003", "10005"}, "item 10003 is named twice"},
        {"an id no longer owned", {"10003", "10005", "99999"}, "item 99999 is not owned", "cowboy_hat"},
        {"records that differ", {"10003", "10005", "10007"}, "not of one record"},
        {"rarities that differ", {"10000", "10001", "10013"}, "not of one rarity"},
        {"a record that is not gear", {"10003", "10005", "10008"}, "is not gear", "scroll_hat"},
        {"Mythical items", {"10010", "10011", "10012"}, "Mythical"},
    };
    auto& bus = game->Ui().EventBus->MergeScreen;
    const auto before = Inventory();
    for (const Case& c : cases) {
        std::vector<ItemData*> items;
        std::vector<Rarity> rarities;
        std::vector<int> levels;
        for (const std::string& id : c.Ids) {
            // Null for an id that is not owned, as with 99999. Such a case has to give a Record,
            // because the next line reads the owned one's record id otherwise.
            const auto* owned = game->Player().HeroInventory.Find(id);
            items.push_back(game->Data().StaticData->FindItem(c.Record ? c.Record : owned->SoId));
            rarities.push_back(owned ? owned->Rarity : Rarity::Common);
            levels.push_back(owned ? owned->Level : 0);
        }
        // Cuts the rarities to two against three ids, so the lists no longer match in length.
        if (c.Rarities >= 0) rarities.resize(static_cast<std::size_t>(c.Rarities));
        // A new capture per case, so a warning from an earlier case cannot satisfy this one's
        // checks.
        engine::LogCapture log;
        bus.OnMergeButtonTap(items, rarities, levels, c.Ids);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.Log)) << c.Name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "nothing is merged")) << c.Name;
        EXPECT_EQ(Inventory(), before) << c.Name;
        // A refusal uses up no id.
        EXPECT_EQ(game->Player().CreatedItemCounter, 10014) << c.Name;
        EXPECT_TRUE(game->Player().HeroEquipment.ContainsKey(EquipmentType::Ring)) << c.Name;
        EXPECT_FALSE(game->IsShown(kPopup)) << c.Name;
    }

    // A counter set back onto an owned id: no item is removed for a new one that cannot be added.
    game->Player().CreatedItemCounter = 10003;
    // From here on the lists are valid and the hats still form a triple for merge-all, so the
    // taken id 10003 is the one reason left to refuse.
    engine::LogCapture log;
    ItemData* ring = &Gear("frost_ring");
    bus.OnMergeButtonTap({ring, ring, ring}, {Rarity::Epic, Rarity::Epic, Rarity::Epic}, {4, 4, 4},
                         {"10000", "10001", "10006"});
    bus.OnMergeAllButtonTap();
    // One warning for the single merge and one for merge-all, which therefore stops at the first
    // refusal and does not repeat it pass after pass.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the next item id 10003 is already owned"));
    EXPECT_EQ(Inventory(), before);
}

TEST_F(MergeScreenE2E, TheGearDetailClosesWhenItsItemWasMergedAway) {
    ASSERT_TRUE(game->Tap(kGearTab));
    ASSERT_TRUE(game->Tap(GearPath("goToAllInventoryTabButton")));
    auto& gear = *game->Get<InventoryScreen>(kGear);
    for (const auto& slot : gear.inventoryPanels) {
        if (slot->SavedId() == "10001") {
            // Opens the detail on 10001, one of the three rings merged away below.
            ASSERT_TRUE(game->Tap(slot->GetGameObject().Path()));
        }
    }
    ASSERT_TRUE(game->IsVisible(GearPath("pickedPanel")));
    // The way to the merge screen with the detail open: it stays open on the hidden gear screen.
    game->Ui().EventBus->InventoryScreen.OnGoToMergeButtonTap();
    game->Frames(30);
    ASSERT_TRUE(game->IsShown(kMerge));
    // Asks the panel's own active flag, because IsVisible would be false on the hidden gear screen
    // whatever the panel's state.
    ASSERT_TRUE(game->Find(GearPath("pickedPanel"))->ActiveSelf());
    Pick("10001");
    Pick("10000");
    Pick("10006");
    ASSERT_TRUE(game->Tap(MergePath("mergeButton")));
    TapAndWait(PopupPath("okButton"));
    TapAndWait(MergePath("backButton"));
    ASSERT_TRUE(game->IsShown(kGear));
    EXPECT_FALSE(game->IsVisible(GearPath("pickedPanel")));
    // The remembered id must go along with the panel, since it names an item that is no longer in
    // the inventory.
    EXPECT_TRUE(gear._pickedSavedId.empty());
}

TEST_F(MergeScreenE2E, TheTabBarLeavesTheMergeScreen) {
    OpenMerge();
    Pick("10001");
    ASSERT_TRUE(game->Tap("Game/GameUI/MainMenuScreen/tabBar/battleButton"));
    // The tab switches the object itself off, with no wait for a hide animation as after "Back".
    EXPECT_FALSE(game->Find(kMerge)->ActiveSelf());
    ASSERT_TRUE(game->Tap("Game/GameUI/MainMenuScreen/tabBar/heroMetaUpgradesButton"));
    EXPECT_FALSE(game->Find(kMerge)->ActiveSelf());
    // Comes back through the gear tab. The ring picked before the tabs were used must not be there
    // any more.
    OpenMerge();
    EXPECT_TRUE(Screen()._savedIds.empty()) << "a new showing starts with no pick";
}

// Merge-all on inventories of one kind of item, each in its given order and reversed: the result
// is the same, and items made in one pass merge in the later ones.
TEST(MergeAllE2E, MergeAllMergesUpToTenTriplesWhateverTheInventoryOrder) {
    using Rarities = std::vector<std::pair<Rarity, int>>;  // rarity, level
    // Merges is both the number of merges and the number of ids used. Nine Commons at levels 0 to
    // 8 make three Uncommons and then one Rare, four merges; since each keeps its highest level,
    // the Rare has level 8 however the items are grouped.
    struct Case {
        const char* Name;
        Rarities Items;
        Rarities After;  // sorted
        int Merges;
    } cases[] = {
        {"three Commons at levels 1, 4 and 2",
         {{Rarity::Common, 1}, {Rarity::Common, 4}, {Rarity::Common, 2}},
         {{Rarity::Uncommon, 4}},
         1},
        {"two Commons",
         {{Rarity::Common, 1}, {Rarity::Common, 1}},
         {{Rarity::Common, 1}, {Rarity::Common, 1}},
         0},
        {"three Mythicals", Rarities(3, {Rarity::Mythical, 2}), Rarities(3, {Rarity::Mythical, 2}), 0},
        {"nine Commons: three Uncommons, then a Rare",
         {{Rarity::Common, 0},
          {Rarity::Common, 1},
          {Rarity::Common, 2},
          {Rarity::Common, 3},
          {Rarity::Common, 7},
          {Rarity::Common, 5},
          {Rarity::Common, 6},
          {Rarity::Common, 4},
          {Rarity::Common, 8}},
         {{Rarity::Rare, 8}},
         4},
        {"thirty-six Commons: ten passes", Rarities(36, {Rarity::Common, 1}),
         [] {
             // Ten merges use 30 of the 36 Commons and leave 6 beside 10 Uncommons. These could
             // still form triples, which shows that the limit ended the run and not a lack of
             // items.
             Rarities after(6, {Rarity::Common, 1});
             after.insert(after.end(), 10, {Rarity::Uncommon, 1});
             return after;
         }(),
         10},
    };
    for (const Case& c : cases) {
        for (bool reversed : {false, true}) {
            Rarities items = c.Items;
            if (reversed) std::reverse(items.begin(), items.end());
            // The ids run from 10000, so the counter must start right after the last one: 36 items
            // give 10036. A lower value would hit an owned id and the merge would be refused.
            engine::Json save = {{"HeroLevel", 5}, {"CreatedItemCounter", 10000 + items.size()}};
            engine::Json keys = engine::Json::array(), values = engine::Json::array();
            for (std::size_t i = 0; i < items.size(); ++i) {
                // Ids go by position after the reversal, so in the reversed run 10000, the worn
                // item, is the one listed last in the case.
                keys.push_back(std::to_string(10000 + i));
                values.push_back({{"SoId", "dead_hat"},
                                  {"Level", items[i].second},
                                  {"Rarity", static_cast<int>(items[i].first)}});
            }
            save["HeroInventory"] = {{"keyData", keys}, {"valueData", values}};
            // The first item is worn: merged, it leaves the slot empty.
            save["HeroEquipment"] = {{"keyData", {3}}, {"valueData", {"10000"}}};
            const std::string what = std::string(c.Name) + (reversed ? ", reversed" : "");

            // A new game for each order, loaded from the save's text, so no inventory or counter
            // carries over.
            GameDriver game(save.dump());
            ASSERT_TRUE(game.Ok()) << game.Error();
            game.Frames(2);
            ASSERT_TRUE(game.Show("MergeScreen"));
            auto& screen = *game.Get<MergeScreen>(kMerge);
            EXPECT_GE(screen.inventoryPanels.size(), items.size()) << what << ": the list grows";
            game.Ui().EventBus->MergeScreen.OnMergeAllButtonTap();

            Rarities after;
            for (const auto& [id, item] : game.Player().HeroInventory)
                after.emplace_back(item.Rarity, item.Level);
            // Pairs sort by rarity, then level. This takes the inventory's own order out of the
            // comparison, as it may differ between the two runs.
            std::sort(after.begin(), after.end());
            EXPECT_EQ(after, c.After) << what;
            // One id per merge: the thirty-six Commons end at 10036 + 10 = 10046.
            EXPECT_EQ(game.Player().CreatedItemCounter, static_cast<int>(10000 + items.size()) + c.Merges)
                << what;
            // Holds for each case without saying which items merged: the hat slot is filled
            // exactly when 10000 is still owned. The two Commons keep it, the three Commons lose
            // it.
            EXPECT_EQ(game.Player().HeroEquipment.ContainsKey(EquipmentType::Hat),
                      game.Player().HeroInventory.ContainsKey("10000"))
                << what;
            // Counts the active slots alone; those no longer needed after the merges stay in the
            // pool switched off.
            int shown = 0;
            for (const auto& slot : screen.inventoryPanels)
                shown += slot->itemImage->GetGameObject().ActiveSelf();
            EXPECT_EQ(shown, static_cast<int>(c.After.size())) << what << ": the list is refreshed";
        }
    }
}

}  // namespace
