// The result screens' rewards and their input systems over the shipped tables, with the
// recording screens as the port: which reward list each screen reads (clamped to the table), the
// drop-chance draw over consecutive panels, the gear and scroll draws written into the list, the
// grant by item type (experience reaching the hero through the level loop), restart against
// leave, the world completion's level-up screen, and the level-up screen's tutorial rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/world/world_components.h"
#include "core/currency/currency.h"
#include "core/state/game_state.h"
#include "core/tutorial/tutorial_requests.h"
#include "data/items/inventory.h"
#include "data/items/item_data.h"
#include "data/static/static_data.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "tests/core/entry_test_fixture.h"
#include "ui/input/battle_failed_screen_input_system.h"
#include "ui/input/level_up_screen_input_system.h"
#include "ui/input/world_complete_screen_input_system.h"
#include "ui/screens/results/result_rewards.h"

namespace {

using Client::Data::ItemType;
using Client::Data::Rarity;
using Client::Data::Equip::ItemData;
using Client::Data::Equip::RewardData;
using Client::Data::Equip::RewardItemData;
using Client::Infrastructure::UI::Screens::Equipment::ResourcePanel;

class ResultRewardsTest : public ::testing::Test {
protected:
    // Each test starts with inventories ready for grants and with three panels, fewer than some
    // lists have entries.
    void SetUp() override {
        Game.Runtime().InitInventories();
        for (int k = 0; k < 3; ++k) Panels.emplace_back(&Panel("panel" + std::to_string(k)));
    }
    // The random script is shared by the whole process, so values left over from a failed test
    // would feed the draws of the next one.
    void TearDown() override { engine::Random::ClearScript(); }

    // Builds a panel by hand: a root with the ResourcePanel, and a separate child object for each
    // image and for the text. Shown reads the active state of the text's own object, so the text
    // can't share the root.
    ResourcePanel& Panel(const std::string& name) {
        engine::GameObject& root = Game.Scene.CreateObject(name);
        auto& panel = root.AddComponent<ResourcePanel>();
        panel.backgroundImage =
            &Game.Scene.CreateObject("backgroundImage", &root).AddComponent<engine::Image>();
        panel.resourceImage = &Game.Scene.CreateObject("resourceImage", &root).AddComponent<engine::Image>();
        panel.resourceValueText =
            &Game.Scene.CreateObject("resourceValueText", &root).AddComponent<engine::Text>();
        return panel;
    }
    // Returns a pointer to the record held in ItemDatabase, not a copy, so a change made through
    // it changes the table the code under test reads. An unknown id fails the test but doesn't
    // stop it, and gives back null.
    ItemData* Item(const std::string& id) {
        for (auto& item : Game.Static.ItemDatabase)
            if (item->Id == id) return item.get();
        ADD_FAILURE() << "no item " << id;
        return nullptr;
    }
    // Entries are Common and have a drop chance of 1 unless a test says otherwise, so a test about
    // something else isn't decided by the drop.
    RewardItemData Entry(const std::string& id, int amount, float chance = 1.0f) {
        return RewardItemData{Item(id), amount, Rarity::Common, chance};
    }
    // What a panel shows: its amount text, or "-" while it is disabled.
    std::string Shown(int k) {
        ResourcePanel& p = *Panels[static_cast<std::size_t>(k)].Get();
        return p.resourceValueText->GetGameObject().ActiveSelf() ? p.resourceValueText->GetText() : "-";
    }
    std::vector<std::string> AllShown() {
        std::vector<std::string> shown;
        for (int k = 0; k < static_cast<int>(Panels.size()); ++k) shown.push_back(Shown(k));
        return shown;
    }
    template <class T>
    int Count() {
        return Game.World.Filter<engine::ecs::Inc<T>>().Count();
    }
    // ExperienceToLevel gives running totals, so the cost of a climb is the difference of two of
    // them, and 0 levels cost 0. The start is the hero's present level: set HeroLevel before
    // calling this.
    int ExperienceFor(int levels) {
        const int from = Game.Player.HeroLevel;
        return Game.Runtime().ExperienceToLevel(from + levels) - Game.Runtime().ExperienceToLevel(from);
    }

    entry_test::GameFixture Game{GAME_CONTENT_DIR};
    Client::ResourcePanels Panels;
};

TEST_F(ResultRewardsTest, EachScreenReadsItsListClampedToTheTable) {
    auto& failed = Game.Static.FailedRewardLevelData;
    auto& completed = Game.Static.CompletedRewardLevelData;
    ASSERT_GE(failed.size(), 2u);
    ASSERT_GE(completed.size(), 2u);
    const int lastFailed = static_cast<int>(failed.size()) - 1;
    const int lastCompleted = static_cast<int>(completed.size()) - 1;
    // With eventWorld 0 the complete screen would read index -1, which is clamped to 0. With
    // lastCompleted + 1 it reads lastCompleted without any clamping, while the failed screen reads
    // its own table at the index as it stands, up to its last row.
    struct Case {
        int eventWorld, failedIndex, completedIndex;
    };
    // The completion has already advanced the index: the complete screen reads one below it.
    const std::vector<Case> cases = {
        {0, 0, 0},
        {1, 1, 0},
        {lastFailed, lastFailed, std::min(lastFailed - 1, lastCompleted)},
        {lastCompleted + 1, std::min(lastCompleted + 1, lastFailed), lastCompleted},
        {lastFailed + 5, lastFailed, lastCompleted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eventWorld);
        Game.Player.EventWorldIdx = c.eventWorld;
        // Addresses are compared, not contents. The screen must get the table's own list, because
        // a showing writes its gear and scroll draws into that list.
        EXPECT_EQ(Client::FailedRewardList(Game.Shared), &failed[static_cast<std::size_t>(c.failedIndex)]);
        EXPECT_EQ(Client::CompletedRewardList(Game.Shared),
                  &completed[static_cast<std::size_t>(c.completedIndex)]);
    }
    // An empty table: nothing to show or grant.
    failed.clear();
    EXPECT_EQ(Client::FailedRewardList(Game.Shared), nullptr);
    // A null list is a valid argument for both calls: the panels are all left disabled and the
    // grant reports no experience and makes no requests.
    Client::ShowRewards(Game.Shared, nullptr, Panels);
    EXPECT_EQ(AllShown(), (std::vector<std::string>{"-", "-", "-"}));
    const auto grant = Client::GrantRewards(Game.World, Game.Shared, nullptr);
    EXPECT_FALSE(grant.Experience);
    EXPECT_EQ(Count<Client::AddCrystalRequest>(), 0);
}

// Entries with no gear or scroll, so the only draws are the drop draws, one per entry.
TEST_F(ResultRewardsTest, EntriesAboveTheirDrawFillConsecutivePanelsAndTheRestStayUnshown) {
    // Chances and draws pair up by position. Each entry's amount is its position plus one, so "x2"
    // on a panel names the second entry.
    struct Case {
        const char* name;
        std::vector<float> chances;
        std::vector<double> draws;
        std::vector<std::string> shown;
    };
    // In the four-entry case 0.3 loses to 0.8, 1.0 beats 0.2, 0.0 loses to 0.1 and 0.9 beats 0.1.
    // Entries 2 and 4 are shown, and they take panels 0 and 1 with no gap for the entries that
    // dropped out.
    const std::vector<Case> cases = {
        {"chance 1 shows even on the highest draw", {1.0f}, {1.0}, {"x1", "-", "-"}},
        {"chance 0 never shows, even on a draw of 0", {0.0f, 1.0f}, {0.0, 0.5}, {"x2", "-", "-"}},
        {"a chance equal to its draw does not show", {0.5f, 0.5f}, {0.5, 0.49}, {"x2", "-", "-"}},
        {"the shown entries go to consecutive panels",
         {0.3f, 1.0f, 0.0f, 0.9f},
         {0.8, 0.2, 0.1, 0.1},
         {"x2", "x4", "-"}},
        {"more shown entries than panels fill the panels only",
         {1, 1, 1, 1, 1},
         {0, 0, 0, 0, 0},
         {"x1", "x2", "x3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RewardData list;
        for (std::size_t i = 0; i < c.chances.size(); ++i)
            list.Rewards.push_back(Entry("crystal", static_cast<int>(i) + 1, c.chances[i]));
        // A panel of an earlier showing is cleared first.
        Panels[2]->SetResourceWithColor("item_crystal", 99, engine::Color::White(), "slot_common");
        // The script starts empty and is filled from the case, in entry order.
        engine::ScriptedRandom draws{};
        for (double d : c.draws) engine::Random::PushScript(d);
        Client::ShowRewards(Game.Shared, &list, Panels);
        EXPECT_EQ(AllShown(), c.shown);
        // This holds for five entries on three panels as well: the entries that find no panel left
        // still use up their draw, so the number of draws doesn't depend on the number of panels.
        EXPECT_EQ(engine::Random::ScriptLeft(), 0u) << "one draw per entry";
    }
}

TEST_F(ResultRewardsTest, AShowingDrawsOpenGearARarityAndAScrollIntoTheListItself) {
    // A fixed seed makes the twenty showings the same on each run, while still trying many
    // different draws.
    engine::Random::Seed(7);
    Game.Player.EventWorldIdx = 1;
    RewardData list;
    list.Rewards = {Entry("cowboy_weapon", 1), Entry("scroll_weapon", 3)};
    // The list is reused on purpose. From the second showing on, its entries hold what the
    // previous showing drew, and they must still be recognised as a gear and a scroll entry and
    // drawn again.
    for (int showing = 0; showing < 20; ++showing) {
        Client::ShowRewards(Game.Shared, &list, Panels);
        // The cast checks the class of the drawn record, so a scroll or a plain item landing in
        // the gear entry would stop the test here.
        auto* gear = dynamic_cast<Client::Data::Equip::EquipmentItemData*>(list.Rewards[0].ItemData);
        ASSERT_NE(gear, nullptr);
        EXPECT_LE(gear->StartFromThisWorld, 1) << gear->Id << " is open in the event world";
        EXPECT_NE(dynamic_cast<Client::Data::Equip::ScrollItemData*>(list.Rewards[1].ItemData), nullptr);
        EXPECT_EQ(Panels[0]->resourceImage->Sprite.Id, gear->ItemSprite) << "the panel shows the drawn gear";
        // The background follows the rarity that was drawn into the entry, so the panel and a
        // later grant agree on it.
        EXPECT_EQ(Panels[0]->backgroundImage->Sprite.Id, Game.Static.RaritySlots.At(list.Rewards[0].Rarity));
    }

    // No gear open yet: the entry keeps its item and still gets a new rarity (the draw after the
    // shuffle's draws).
    Game.Player.EventWorldIdx = -1;
    list.Rewards = {Entry("cowboy_weapon", 1)};
    engine::ScriptedRandom draws{};
    // The loop starts at 1 because shuffling n items takes n - 1 draws. The pushes must keep this
    // order, shuffle, then rarity, then drop, or the 0.99 would be used up by another step.
    for (std::size_t i = 1; i < Game.Static.ItemDatabase.size(); ++i) engine::Random::PushScript(0);
    engine::Random::PushScript(0.99);  // the rarity
    engine::Random::PushScript(0.0);   // the drop
    Client::ShowRewards(Game.Shared, &list, Panels);
    EXPECT_EQ(list.Rewards[0].ItemData, Item("cowboy_weapon"));
    // The entry began as Common, so Mythical can only come from the 0.99 draw. The item stayed the
    // same, which shows the rarity is drawn even when no gear could be.
    EXPECT_EQ(list.Rewards[0].Rarity, Rarity::Mythical);
}

TEST_F(ResultRewardsTest, TheGrantGivesEachEntryByItsTypeShownOrNot) {
    auto& player = Game.Player;
    // Values are noted before the grant because the player may not start from zero; the checks
    // below compare against them.
    const double crystals = player.Crystals;
    const std::size_t items = Game.Runtime().Inventory->GetInventory().size();
    const int counter = player.CreatedItemCounter;
    const auto weaponScrolls = player.ScrollEquipment[Client::Data::EquipmentType::Weapon];
    const int xp = player.EarnedInCurrentWorldXp;
    RewardData list;
    // A chance of 0 means none of these four would appear on a panel. They are granted all the
    // same, as the grant doesn't look at the drop chance.
    list.Rewards = {Entry("crystal", 40, 0.0f), Entry("cowboy_weapon", 1, 0.0f),
                    Entry("scroll_weapon", 3, 0.0f), Entry("coin", 500, 0.0f)};
    // Epic differs from the default of Entry, so finding it in the inventory shows that the rarity
    // is taken from the list entry.
    list.Rewards[1].Rarity = Rarity::Epic;
    // A second crystal entry shows that amounts aren't merged: each entry makes a request of its
    // own.
    list.Rewards.push_back(Entry("crystal", 7));

    const auto grant = Client::GrantRewards(Game.World, Game.Shared, &list);

    EXPECT_FALSE(grant.Experience);
    EXPECT_EQ(player.Crystals, crystals) << "crystals come through their request";
    std::vector<double> requested;
    Game.World.Filter<engine::ecs::Inc<Client::AddCrystalRequest>>().Each(
        [&](const Client::AddCrystalRequest& r) { requested.push_back(r.Value); });
    // 40 and 7 stay separate, in list order.
    EXPECT_EQ(requested, (std::vector<double>{40, 7}));
    const auto& inventory = Game.Runtime().Inventory->GetInventory();
    ASSERT_EQ(inventory.size(), items + 1);
    EXPECT_EQ(inventory.back().SoId, "cowboy_weapon");
    // A new piece is kept in two places: the inventory list, and the player's HeroInventory under
    // the same SavedId, where rarity and level are stored.
    EXPECT_EQ(player.HeroInventory.At(inventory.back().SavedId).Rarity, Rarity::Epic);
    EXPECT_EQ(player.HeroInventory.At(inventory.back().SavedId).Level, 1);
    EXPECT_EQ(player.CreatedItemCounter, counter + 1);
    EXPECT_TRUE(player.IsWeHaveNewItem);
    // The entry's amount, 3, is added to the count of the weapon type, on top of what the player
    // already had.
    EXPECT_EQ(player.ScrollEquipment[Client::Data::EquipmentType::Weapon], weaponScrolls + 3);
    EXPECT_EQ(player.Currency, 0.0) << "other item types grant nothing";
    EXPECT_EQ(player.EarnedInCurrentWorldXp, xp);
}

TEST_F(ResultRewardsTest, AnEntryWhoseItemDoesNotFitItsTypeIsSkipped) {
    auto& player = Game.Player;
    const std::size_t items = Game.Runtime().Inventory->GetInventory().size();
    const auto scrolls = player.ScrollEquipment;
    // A gear entry that holds a scroll record, a scroll entry that holds gear.
    Item("scroll_weapon")->ItemType = ItemType::Equip;
    // Only the type field changes; the C++ class of the record stays what it was. The grant
    // therefore has to check that the record really is gear or a scroll before using it as one.
    Item("cowboy_weapon")->ItemType = ItemType::Scroll;
    RewardData list;
    // The last entry has no item at all, which must be skipped without being read.
    list.Rewards = {Entry("scroll_weapon", 1), Entry("cowboy_weapon", 2),
                    RewardItemData{nullptr, 1, Rarity::Common, 1}};
    Client::GrantRewards(Game.World, Game.Shared, &list);
    // Neither mismatched entry leaves a trace: no piece added, no new-item flag, no scroll
    // counted.
    EXPECT_EQ(Game.Runtime().Inventory->GetInventory().size(), items);
    EXPECT_FALSE(player.IsWeHaveNewItem);
    EXPECT_EQ(player.ScrollEquipment, scrolls);
}

TEST_F(ResultRewardsTest, ExperienceReachesTheHeroThroughTheLevelLoop) {
    struct Case {
        const char* name;
        int levels;
        int extra;
    };
    const std::vector<Case> cases = {
        {"one level exactly", 1, 0}, {"three levels and a remainder", 3, 5}, {"no level", 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset for each case, since the previous one raised the level and ExperienceFor counts
        // from the current one.
        Game.Player.HeroLevel = 2;
        Game.Player.Experience = 0;
        Game.Runtime().IsGotLevelUp = false;
        RewardData list;
        // For three levels and 5 extra, the amount is the total for level 5 minus the total for
        // level 2, plus 5. The hero should end at level 5 with 5 experience left.
        list.Rewards = {Entry("exp", ExperienceFor(c.levels) + c.extra)};
        const auto grant = Client::GrantRewards(Game.World, Game.Shared, &list);
        // Experience tells that some was granted, not that a level was gained: it is true even for
        // the case of 0 levels and 1 point.
        EXPECT_TRUE(grant.Experience);
        EXPECT_EQ(grant.Levels, c.levels);
        EXPECT_EQ(Game.Player.HeroLevel, 2 + c.levels);
        EXPECT_FLOAT_EQ(Game.Player.Experience, static_cast<float>(c.extra));
        // The runtime flag, unlike grant.Experience, is raised only when at least one level was
        // gained.
        EXPECT_EQ(Game.Runtime().IsGotLevelUp, c.levels > 0);
    }
}

// ---- the input systems ----------------------------------------------------------------------

class ResultInputTest : public ResultRewardsTest {
protected:
    void SetUp() override {
        // The base part comes first, because the entries and grants below need its inventories.
        ResultRewardsTest::SetUp();
        Group.Add<Client::BattleFailedScreenInputSystem>();
        Group.Add<Client::WorldCompleteScreenInputSystem>();
        Group.Add<Client::LevelUpScreenInputSystem>();
        // The recording screens first: they take the port, the registry its own field.
        Group.Inject(static_cast<Client::GameScreensPort&>(Game.Screens));
        Group.Inject(*Game.Ui).Inject(Game.EventBus).Inject(Game.Shared);
        // These tests never run the group. Once it is initialised, a tap raised on the event bus
        // is enough to make the systems act at once.
        Group.Init();
        // Event world 1 makes the failed screen read list 1 and the complete screen list 0, which
        // are the two lists filled below. Changing this index means moving the lists as well.
        Game.Player.EventWorldIdx = 1;
        // These start away from zero so that a reset, or the lack of one, can be seen.
        Game.Player.BattleIdx = 2;
        Game.Player.EarnedInCurrentWorldCurrency = 300;
        Game.Player.EarnedInCurrentWorldXp = 40;
        Game.Static.FailedRewardLevelData[1].Rewards = {Entry("crystal", 20), Entry("scroll_weapon", 2)};
        Game.Static.CompletedRewardLevelData[0].Rewards = {Entry("crystal", 50)};
        // Time stands still before the tap, so a test can tell whether a button sets it going
        // again.
        engine::Time::SetTimeScale(0.0f);
    }
    void TearDown() override {
        // The time scale is global and would otherwise stay at 0 for the tests that follow.
        engine::Time::SetTimeScale(1.0f);
        ResultRewardsTest::TearDown();
    }
    // The entities of the requests of type T, in the order they were made.
    template <class T>
    std::vector<engine::ecs::Entity> Requests() {
        std::vector<engine::ecs::Entity> found;
        for (auto e : Game.World.Filter<engine::ecs::Inc<T>>()) found.push_back(e);
        // Sorting by Index stands in for the time of creation, which also lets a test compare
        // requests of two different types.
        std::sort(found.begin(), found.end(), [](auto a, auto b) { return a.Index < b.Index; });
        return found;
    }
    bool Traced(const std::string& line) {
        return std::find(Game.Trace.begin(), Game.Trace.end(), line) != Game.Trace.end();
    }

    // As a member of the derived class, the group is destroyed before Game, whose World it was
    // built on.
    engine::ecs::SystemGroup Group{Game.World, "Result screens"};
};

TEST_F(ResultInputTest, RestartRebuildsTheWorldAndGrantsNothing) {
    // The failed list holds two weapon scrolls, so a grant made by mistake would show up in this
    // count.
    const auto scrolls = Game.Player.ScrollEquipment;
    Game.EventBus.BattleFailedScreen.OnRestartWorldButtonTap();

    EXPECT_EQ(Game.Player.BattleIdx, 0);
    EXPECT_TRUE(Game.Player.IsLastWorldWasRestarted);
    EXPECT_TRUE(Traced("GameScreen.HideBossWaveProgression"));
    const auto despawn = Requests<Client::DespawnWorldRequest>();
    const auto restart = Requests<Client::RestartWorldRequest>();
    ASSERT_EQ(despawn.size(), 1u);
    ASSERT_EQ(restart.size(), 1u);
    // The order matters because the old world has to be taken down before the new one is set up.
    EXPECT_LT(despawn[0].Index, restart[0].Index) << "the teardown is asked for first";
    EXPECT_EQ(Count<Client::AddCrystalRequest>(), 0);
    EXPECT_EQ(Game.Player.ScrollEquipment, scrolls);
    EXPECT_EQ(Game.Player.EarnedInCurrentWorldCurrency, 300) << "the earnings stay as they are";
    EXPECT_EQ(Game.Player.EarnedInCurrentWorldXp, 40);
    // Restarting stays in the battle: no change of game state is asked for and the menu isn't
    // opened.
    EXPECT_EQ(Count<::SetGameStateRequest>(), 0);
    EXPECT_FALSE(Traced("MainMenuScreen.SetShowState true"));
}

TEST_F(ResultInputTest, LeaveReturnsToTheMenuAtTimeScaleOneAndGrantsTheList) {
    const int scrolls = Game.Player.ScrollEquipment[Client::Data::EquipmentType::Weapon];
    Game.EventBus.BattleFailedScreen.OnLeaveWorldButtonTap();

    EXPECT_EQ(Game.Player.BattleIdx, 0);
    EXPECT_TRUE(Game.Player.IsLastWorldWasRestarted);
    // It was 0 before the tap, so leaving is what restored it; the menu would otherwise open with
    // time stopped.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Requests<Client::DespawnWorldRequest>().size(), 1u);
    EXPECT_EQ(Count<Client::RestartWorldRequest>(), 0);
    const std::vector<std::string> screens = {"PauseScreen.SetShowState false",
                                              "GameScreen.SetShowState false",
                                              "MainMenuScreen.SetShowState true"};
    // The whole trace is compared, so an extra call, such as a level-up screen without a level
    // gained, would fail the test too.
    EXPECT_EQ(Game.Trace, screens) << "the pause is hidden even if it never opened";
    ASSERT_EQ(Count<::SetGameStateRequest>(), 1);
    Game.World.Filter<engine::ecs::Inc<::SetGameStateRequest>>().Each([](const ::SetGameStateRequest& r) {
        EXPECT_EQ(r.NewGameStateType, Client::Data::GameStateType::MainMenu);
    });
    // The list has one crystal entry, hence one request.
    ASSERT_EQ(Count<Client::AddCrystalRequest>(), 1);
    // No showing drew into the list: the entry keeps its weapon scroll.
    EXPECT_EQ(Game.Player.ScrollEquipment[Client::Data::EquipmentType::Weapon], scrolls + 2);
}

TEST_F(ResultInputTest, LeavingWithALevelFromExperienceShowsTheLevelUpScreen) {
    Game.Player.HeroLevel = 1;
    Game.Player.Experience = 0;
    // HeroLevel is set above because ExperienceFor reads it. This replaces the usual crystal and
    // scroll entries with just enough experience for level 2.
    Game.Static.FailedRewardLevelData[1].Rewards = {Entry("exp", ExperienceFor(1))};
    Game.EventBus.BattleFailedScreen.OnLeaveWorldButtonTap();
    EXPECT_EQ(Game.Player.HeroLevel, 2);
    // Being last in the trace means it opened after the menu, so the menu doesn't cover it.
    EXPECT_EQ(Game.Trace.back(), "LevelUpScreen.SetShowState true");
    EXPECT_FALSE(Game.Runtime().IsGotLevelUp) << "cleared once the screen is shown";
}

TEST_F(ResultInputTest, TheCompletionsLevelUpIsShownAfterTheMenuAndTheRewardGranted) {
    // The completed list gives only crystals, so the level gained has to come from this flag,
    // raised before the button was tapped.
    Game.Runtime().IsGotLevelUp = true;
    Game.EventBus.WorldCompleteScreen.OnGetRewardAndGoToNextWorldButtonTap();
    // Unlike leaving a failed battle, this path doesn't touch the pause screen.
    const std::vector<std::string> screens = {"GameScreen.SetShowState false",
                                              "MainMenuScreen.SetShowState true",
                                              "LevelUpScreen.SetShowState true"};
    EXPECT_EQ(Game.Trace, screens);
    EXPECT_FALSE(Game.Runtime().IsGotLevelUp);
    EXPECT_EQ(Requests<Client::DespawnWorldRequest>().size(), 1u);
    EXPECT_EQ(Count<::SetGameStateRequest>(), 1);
    ASSERT_EQ(Count<Client::AddCrystalRequest>(), 1);

    // Without a level gained, no level-up screen.
    Game.Trace.clear();
    // The first tap cleared the flag, and the crystals of the second grant don't raise it again.
    Game.EventBus.WorldCompleteScreen.OnGetRewardAndGoToNextWorldButtonTap();
    EXPECT_FALSE(Traced("LevelUpScreen.SetShowState true"));
}

TEST_F(ResultInputTest, OkAsksForTheHeroUpgradesTutorialOnlyWhileItIsNotDone) {
    using Client::Data::TutorialStep;
    // Set explicitly so that the test doesn't depend on the state a new player starts with.
    Game.Player.TutrorialStates.Set(TutorialStep::GoToHeroMetaUpgradeScreen, false);
    Game.EventBus.LevelUpScreen.OnOkButtonTap();
    ASSERT_EQ(Count<Client::StartTutorialRequest>(), 1);
    Game.World.Filter<engine::ecs::Inc<Client::StartTutorialRequest>>().Each(
        [](const Client::StartTutorialRequest& r) {
            EXPECT_EQ(r.TutorialStep, TutorialStep::GoToHeroMetaUpgradeScreen);
        });

    // The first request would still be counted below. Requests returns its own vector, so
    // destroying entities here doesn't disturb the filter being walked.
    for (auto e : Requests<Client::StartTutorialRequest>()) Game.World.Destroy(e);
    Game.Player.TutrorialStates.Set(TutorialStep::GoToHeroMetaUpgradeScreen, true);
    Game.EventBus.LevelUpScreen.OnOkButtonTap();
    EXPECT_EQ(Count<Client::StartTutorialRequest>(), 0);
}

}  // namespace
