// The result screens in the real game: a hero's death shows the defeat through the game-over
// system; restart asks for the teardown, then the rebuild, and grants nothing; leave returns to
// the menu at time scale 1 and grants the reward list (crystals through their request, gear into
// the inventory with its badge, scrolls), which a quit saves; the world-complete button returns
// to the menu with the reward and opens the level-up screen after a level gain, whose OK points
// the tutorial at the hero upgrades only while that step is not done.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/damage/damage_components.h"
#include "battle/story/story_requests.h"
#include "battle/world/world_components.h"
#include "core/currency/currency.h"
#include "core/tutorial/tutorial_requests.h"
#include "data/items/inventory.h"
#include "data/items/item_data.h"
#include "data/runtime/runtime_data.h"
#include "engine/core/time.h"
#include "tests/e2e/run_screens.h"
#include "ui/screens/results/result_rewards.h"

namespace {

using Client::Data::GameStateType;
using Client::Data::ItemType;

const std::string kFailed = "Game/GameUI/BattleFailedScreen";
const std::string kComplete = "Game/GameUI/WorldCompleteScreen";
const std::string kLevelUp = "Game/GameUI/LevelUpScreen";

// A run of the second world ended by the hero's death; true once the defeat shows.
bool Defeat(e2e::GameDriver& game) {
    if (!run_test::StartRun(game)) return false;
    game.Raise(Client::DeathEvent{run_test::Hero(game)});
    game.Frames(1);
    return game.IsShown(kFailed) && game.Data().RuntimeData->CurrentGameStateType == GameStateType::GameOver;
}

// What a list grants, as its entries stand after the showing drew into them.
struct Expected {
    double Crystals = 0;
    int Gear = 0;
    std::map<Client::Data::EquipmentType, int> Scrolls;
};
Expected Grants(const Client::Data::Equip::RewardData& list) {
    Expected e;
    for (const auto& r : list.Rewards) {
        if (r.ItemData->ItemType == ItemType::Crystal) e.Crystals += r.Amount;
        if (r.ItemData->ItemType == ItemType::Equip) e.Gear += 1;
        if (auto* scroll = dynamic_cast<const Client::Data::Equip::ScrollItemData*>(r.ItemData))
            e.Scrolls[scroll->EquipmentType] += r.Amount;
    }
    return e;
}

TEST(ResultScreensE2E, RestartRebuildsTheWorldAndGrantsNothing) {
    e2e::GameDriver game(run_test::RunSave(120));
    ASSERT_TRUE(game.Ok()) << game.Error();
    ASSERT_TRUE(Defeat(game));
    const auto& player = game.Player();
    const double crystals = player.Crystals;
    const auto scrolls = player.ScrollEquipment;
    const std::size_t items = game.Data().RuntimeData->Inventory->GetInventory().size();

    // The button's handler, as a tap runs it between two frames.
    game.Get<Client::Infrastructure::UI::BaseUI::ActionButton>(kFailed + "/restartBattleButton")
        ->ClickEvent.Invoke();
    std::vector<engine::ecs::Entity> despawn, restart;
    for (auto e : game.World().Filter<engine::ecs::Inc<Client::DespawnWorldRequest>>()) despawn.push_back(e);
    for (auto e : game.World().Filter<engine::ecs::Inc<Client::RestartWorldRequest>>()) restart.push_back(e);
    ASSERT_EQ(despawn.size(), 1u);
    ASSERT_EQ(restart.size(), 1u);
    EXPECT_LT(despawn[0].Index, restart[0].Index);
    EXPECT_FALSE(game.IsShown(kFailed));
    EXPECT_TRUE(player.IsLastWorldWasRestarted);

    game.Frames(60);
    EXPECT_FALSE(game.World().Filter<engine::ecs::Inc<Client::CurrentWorldTag>>().Empty())
        << "the world is back";
    EXPECT_EQ(player.Crystals, crystals);
    EXPECT_EQ(player.ScrollEquipment, scrolls);
    EXPECT_EQ(game.Data().RuntimeData->Inventory->GetInventory().size(), items);
    EXPECT_FALSE(game.IsShown(run_test::kMenu));
}

TEST(ResultScreensE2E, LeaveGrantsTheListReturnsToTheMenuAndAQuitSavesIt) {
    test_support::TempFolder data;
    const std::size_t items = 0;
    double crystals = 0;
    Expected expected;
    {
        e2e::GameDriver game(run_test::RunSave(120), data.Path);
        ASSERT_TRUE(game.Ok()) << game.Error();
        ASSERT_TRUE(Defeat(game));
        crystals = game.Player().Crystals;
        // The list as the showing drew it, with a gear entry of its own added before the tap.
        auto* list = Client::FailedRewardList(game.Data());
        ASSERT_NE(list, nullptr);
        Client::Data::Equip::ItemData* gear = nullptr;
        for (auto& item : game.Data().StaticData->ItemDatabase)
            if (item->ItemType == ItemType::Equip && !gear) gear = item.get();
        list->Rewards.push_back({gear, 1, Client::Data::Rarity::Rare, 1.0f});
        expected = Grants(*list);
        ASSERT_GT(expected.Crystals, 0);
        ASSERT_FALSE(expected.Scrolls.empty());
        engine::Time::SetTimeScale(0.0f);

        ASSERT_TRUE(game.Tap(kFailed + "/leaveButton"));
        game.Tap(kFailed + "/leaveButton");  // a second tap on the hiding screen grants nothing
        game.Frames(2);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
        EXPECT_EQ(game.Data().RuntimeData->CurrentGameStateType, GameStateType::MainMenu);
        EXPECT_TRUE(game.IsShown(run_test::kMenu));
        EXPECT_FALSE(game.IsShown(run_test::kHud));
        EXPECT_FALSE(game.IsShown(kFailed));
        EXPECT_TRUE(game.World().Filter<engine::ecs::Inc<Client::CurrentWorldTag>>().Empty());
        EXPECT_DOUBLE_EQ(game.Player().Crystals, crystals + expected.Crystals);
        const auto& inventory = game.Data().RuntimeData->Inventory->GetInventory();
        ASSERT_EQ(inventory.size(), items + 1);
        EXPECT_EQ(inventory.back().SoId, gear->Id);
        EXPECT_TRUE(game.Player().IsWeHaveNewItem);
        for (const auto& [type, amount] : expected.Scrolls)
            EXPECT_EQ(game.Player().ScrollEquipment.At(type), amount);
        game.Quit();
    }
    e2e::GameDriver again({}, data.Path);
    ASSERT_TRUE(again.Ok()) << again.Error();
    EXPECT_DOUBLE_EQ(again.Player().Crystals, crystals + expected.Crystals);
    EXPECT_EQ(again.Player().HeroInventory.Count(), 1);
    EXPECT_TRUE(again.Player().IsWeHaveNewItem);
    for (const auto& [type, amount] : expected.Scrolls)
        EXPECT_EQ(again.Player().ScrollEquipment.At(type), amount);
}

TEST(ResultScreensE2E, WorldCompleteReturnsToTheMenuAndShowsTheLevelUpWhoseOkPointsAtTheUpgrades) {
    e2e::GameDriver game(run_test::RunSave(0));
    ASSERT_TRUE(game.Ok()) << game.Error();
    ASSERT_TRUE(run_test::StartRun(game));
    // As the completion leaves it: the index advanced and a level gained.
    auto& player = game.Player();
    player.EventWorldIdx += 1;
    player.HeroLevel = 2;
    game.Data().RuntimeData->IsGotLevelUp = true;
    const double crystals = player.Crystals;
    game.Raise<Client::ShowWorldCompleteScreenRequest>();
    game.Frames(1);
    ASSERT_TRUE(game.IsShown(kComplete));
    const Expected expected = Grants(*Client::CompletedRewardList(game.Data()));

    int tutorials = 0;
    const int hook = game.App().Hooks(engine::Phase::Input).Add("count tutorial requests", [&] {
        tutorials += game.World().Filter<engine::ecs::Inc<Client::StartTutorialRequest>>().Count();
    });
    ASSERT_TRUE(game.Tap(kComplete + "/getRewardAndGoToTheMainMenu"));
    game.Frames(30);
    EXPECT_TRUE(game.IsShown(run_test::kMenu));
    EXPECT_FALSE(game.IsShown(run_test::kHud));
    EXPECT_FALSE(game.IsShown(kComplete));
    EXPECT_TRUE(game.IsShown(kLevelUp));
    EXPECT_FALSE(game.Data().RuntimeData->IsGotLevelUp);
    EXPECT_EQ(game.Text(kLevelUp + "/levelBadge/levelText"), std::to_string(player.HeroLevel));
    EXPECT_EQ(game.Data().RuntimeData->CurrentGameStateType, GameStateType::MainMenu);
    EXPECT_DOUBLE_EQ(player.Crystals, crystals + expected.Crystals);

    player.TutrorialStates.Set(Client::TutorialStep::GoToHeroMetaUpgradeScreen, false);
    ASSERT_TRUE(game.Tap(kLevelUp + "/okButton"));
    EXPECT_FALSE(game.IsShown(kLevelUp));
    EXPECT_EQ(tutorials, 1);

    player.TutrorialStates.Set(Client::TutorialStep::GoToHeroMetaUpgradeScreen, true);
    game.Frames(30);
    game.Ui().SetShowState(Client::ScreenKind::LevelUpScreen, true);
    game.Frames(30);
    ASSERT_TRUE(game.Tap(kLevelUp + "/okButton"));
    game.Frames(2);
    EXPECT_EQ(tutorials, 1) << "a done step is not asked for again";
    game.App().Hooks(engine::Phase::Input).Remove(hook);
}

}  // namespace
