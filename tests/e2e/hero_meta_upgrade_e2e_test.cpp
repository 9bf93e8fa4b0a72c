// The hero-upgrade tab on the real scene, as a player uses it: rows open with the hero's level
// and carry the lock on the current level's row; a cell shows its mark, its colours and its value
// at its row's level; selecting a cell opens the description with a buy button, a bought mark or
// the level that unlocks it; a purchase changes the player data once, refreshes the crystals,
// scrolls to the new level and is there after a quit, in the hero's stats too; "Back" returns to
// the battle tab. Also the purchase handler's refusals, the scroll threshold, the subscriptions
// dropped when the tab is switched off, and the meta tutorial from the tab to "Back".
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/currency/currency.h"
#include "core/tutorial/tutorial_requests.h"
#include "data/runtime/meta_upgrade_grid.h"
#include "data/runtime/runtime_data.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "tests/e2e/game_driver.h"
#include "ui/bus/user_interface_event_bus.h"
#include "ui/kit/ui_texts.h"
#include "ui/screens/meta/hero_meta_upgrade_screen.h"

namespace {

using Client::Data::StatType;
using Client::Data::TutorialStep;
using e2e::GameDriver;
namespace Grid = ::Data::MetaUpgradeGrid;

const std::string kScreen = "Game/GameUI/HeroMetaUpgradeScreen";
const std::string kMenu = "Game/GameUI/MainMenuScreen";
const std::string kTab = kMenu + "/tabBar/heroMetaUpgradesButton";
const std::string kCrystals = kMenu + "/crystalsPanel/moneyText";
const std::string kDescription = kScreen + "/heroMetaUpgradeDescriptionPanel";
const std::string kBuy = kDescription + "/buyButton";
const std::string kBack = kScreen + "/backButton";

std::string RowPath(int row) {
    return kScreen + "/scrollRect/viewport/content/row" + std::to_string(row) + "/upgradePanel";
}
// A point of a row's own background, left of its cells: the row's close button.
constexpr engine::Vector2 kBesideTheBadge{0.03f, 0.5f};

std::string CellPath(int row, int column) {
    return RowPath(row) + "/panel" + std::to_string(column);
}

// A saved record: the hero's level, the crystals and the bought slots.
std::string Save(int heroLevel, double crystals, const std::set<int>& bought = {}) {
    engine::Json slots = engine::Json::array();
    for (int slot = 0; slot < ::Data::PlayerData::BuyStateSlotCount; ++slot)
        slots.push_back(bought.count(slot) > 0);
    return engine::Json{{"HeroLevel", heroLevel}, {"Crystals", crystals}, {"BuyStateHeroMetaUpgrades", slots}}
        .dump();
}

class HeroMetaUpgradesE2E : public ::testing::Test {
protected:
    // Boots with the save and opens the tab as a player would.
    void Open(const std::string& save, std::filesystem::path data = {}) {
        game = std::make_unique<GameDriver>(save, std::move(data));
        ASSERT_TRUE(game->Ok()) << game->Error();
        game->Frames(2);
        ASSERT_TRUE(game->Tap(kTab));
        game->Frames(3);  // the list has scrolled to the level last bought
        ASSERT_TRUE(game->IsShown(kScreen));
    }
    // The player data changed under the open tab: shown again, as the menu does.
    void ShowAgain(int heroLevel, double crystals, const std::set<int>& bought = {}) {
        auto& player = game->Player();
        player.HeroLevel = heroLevel;
        player.Crystals = crystals;
        player.BuyStateHeroMetaUpgrades.assign(::Data::PlayerData::BuyStateSlotCount, false);
        for (int slot : bought) player.BuyStateHeroMetaUpgrades[slot] = true;
        game->Ui().SetShowState(Client::ScreenKind::HeroMetaUpgradeScreen, true);
    }

    HeroMetaUpgradeScreen& Screen() { return *game->Get<HeroMetaUpgradeScreen>(kScreen); }
    HeroMetaUpgradesPanel& Row(int row) { return *game->Get<HeroMetaUpgradesPanel>(RowPath(row)); }
    HeroMetaUpgradePanel& Cell(int row, int column) {
        return *game->Get<HeroMetaUpgradePanel>(CellPath(row, column));
    }
    HeroMetaUpgradeDescriptionPanel& Description() {
        return *game->Get<HeroMetaUpgradeDescriptionPanel>(kDescription);
    }
    engine::Button& BuyToolkitButton() { return *game->Get<engine::Button>(kBuy); }
    bool Active(const std::string& path) { return game->Find(path)->ActiveInHierarchy(); }
    std::string RawText(const std::string& path) { return game->Get<engine::Text>(path)->GetText(); }

    std::unique_ptr<GameDriver> game;
};

float Grey(const Client::Infrastructure::UI::BaseUI::GrayscaleColorImageUiElement& element) {
    return element.image->GetMaterial().GetFloat(engine::Material::EffectAmount);
}

// Each row as a string of its cells: B bought (coloured), M the can-upgrade mark, . neither.
TEST_F(HeroMetaUpgradesE2E, LocksColoursAndMarksFollowTheHeroLevelTheCrystalsAndTheBoughtCells) {
    ASSERT_NO_FATAL_FAILURE(Open(Save(1, 0)));
    struct Case {
        const char* Name;
        int HeroLevel;
        double Crystals;
        std::set<int> Bought;
        std::vector<std::string> Rows;  // rows 0 to 3
    };
    const Case cases[] = {
        // The first cell costs 25: exactly enough; the others cost 30 and 35.
        {"level 1, the first price exactly", 1, 25, {}, {"M..", "...", "...", "..."}},
        {"level 3, rich, two cells bought", 3, 1000, {1, 5}, {"BMM", "MBM", "MMM", "..."}},
        // Prices grow from row to row: 40 buys row 1 up to its second cell, row 2 its first.
        {"level 3, 40 crystals", 3, 40, {}, {"MMM", "MM.", "M..", "..."}},
        {"a bought cell in a locked row keeps its colours", 1, 1000, {4}, {"MMM", "B..", "...", "..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ShowAgain(c.HeroLevel, c.Crystals, c.Bought);
        for (int r = 0; r < 4; ++r) {
            HeroMetaUpgradesPanel& row = Row(r);
            const bool unlocked = r < c.HeroLevel;
            EXPECT_EQ(game->Text(RowPath(r) + "/levelImage/levelText"), std::to_string(r + 1));
            EXPECT_EQ(row.lockImage->ActiveSelf(), r == c.HeroLevel - 1) << "row " << r;
            EXPECT_EQ(row.levelImageUi.image->Color,
                      unlocked ? row.levelImageUi.enabledColor : row.levelImageUi.disabledColor)
                << "row " << r;
            EXPECT_EQ(row.panelImageUi.image->Color,
                      unlocked ? row.panelImageUi.enabledColor : row.panelImageUi.disabledColor);
            for (int col = 0; col < 3; ++col) {
                SCOPED_TRACE(testing::Message() << "cell " << r << "," << col);
                HeroMetaUpgradePanel& cell = Cell(r, col);
                const char look = c.Rows[r][col];
                const bool bought = look == 'B';
                EXPECT_EQ(cell.canUpgradeImage->ActiveSelf(), look == 'M');
                EXPECT_EQ(Grey(cell.upgradeImage), bought ? 0.0f : 1.0f);
                for (const auto* colours :
                     {&cell.panelImageUi, &cell.outerPanelImageUi, &cell.lineImageUi, &cell.lineImageUi2})
                    EXPECT_EQ(colours->image->Color, bought ? colours->enabledColor : colours->disabledColor);
            }
        }
    }
}

TEST_F(HeroMetaUpgradesE2E, PricesAndValuesGrowFromRowToRow) {
    ASSERT_NO_FATAL_FAILURE(Open(Save(12, 10000)));
    struct Case {
        int Row, Column;
        const char *Cell, *Name, *Value, *Price;
    };
    // Health 12 x 1.12^row for 25 x 1.18^row, attack 1.5 x 1.12^row for 30 x 1.18^row, defence
    // 0.01 x 1.04^row for 35 x 1.18^row.
    const Case cases[] = {
        {0, 0, "+12.0", "Health", "Health +12.0", "<sprite=0> 25"},
        {0, 1, "+1.5", "Attack", "Attack +1.5", "<sprite=0> 30"},
        {0, 2, "+1.0%", "Defence", "Defence +1.0%", "<sprite=0> 35"},
        {2, 0, "+15.1", "Health", "Health +15.1", "<sprite=0> 35"},
        {2, 1, "+1.9", "Attack", "Attack +1.9", "<sprite=0> 42"},
        {2, 2, "+1.1%", "Defence", "Defence +1.1%", "<sprite=0> 49"},
        {10, 0, "+37.3", "Health", "Health +37.3", "<sprite=0> 131"},
        {10, 1, "+4.7", "Attack", "Attack +4.7", "<sprite=0> 157"},
        {10, 2, "+1.5%", "Defence", "Defence +1.5%", "<sprite=0> 183"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cell " << c.Row << "," << c.Column);
        EXPECT_EQ(game->Text(CellPath(c.Row, c.Column) + "/valueText"), c.Cell);
        Cell(c.Row, c.Column).SelectUpgrade();
        EXPECT_EQ(game->Text(kDescription + "/upgradeNameText"), c.Name);
        EXPECT_EQ(game->Text(kDescription + "/valueText"), c.Value);
        EXPECT_EQ(RawText(kDescription + "/priceText"), c.Price);
    }

    // The cell writes a percent for defence, the description for any value below 1.
    auto& upgrades = game->Data().StaticData->HeroMetaUpgradesModifiers;
    const float attack = upgrades[1].BaseValue, defence = upgrades[2].BaseValue;
    upgrades[1].BaseValue = 0.5f;
    upgrades[2].BaseValue = 1.5f;
    game->Ui().SetShowState(Client::ScreenKind::HeroMetaUpgradeScreen, true);
    EXPECT_EQ(game->Text(CellPath(0, 1) + "/valueText"), "+0.5");
    Cell(0, 1).SelectUpgrade();
    EXPECT_EQ(game->Text(kDescription + "/valueText"), "Attack +50.0%");
    EXPECT_EQ(game->Text(CellPath(0, 2) + "/valueText"), "+150.0%");
    Cell(0, 2).SelectUpgrade();
    EXPECT_EQ(game->Text(kDescription + "/valueText"), "Defence +1.5");
    upgrades[1].BaseValue = attack;
    upgrades[2].BaseValue = defence;
}

// A cell takes the buy button over only when it is unlocked and affordable; a locked or
// unaffordable one leaves the button to the cell selected before it.
TEST_F(HeroMetaUpgradesE2E, SelectingACellDecidesWhatTheBuyButtonDoes) {
    ASSERT_NO_FATAL_FAILURE(Open(Save(1, 0)));
    enum class Shows { Buy, DisabledBuy, Bought, Reach };
    struct Case {
        const char* Name;
        int Row, Column;  // selected after the affordable first cell
        std::set<int> Bought;
        Shows Shown;
        std::set<int> BoughtAfterTheButton;
    };
    // Hero level 2 and 30 crystals: rows 0 and 1 are open; 30 buys the first two cells of row 0.
    const Case cases[] = {
        {"unaffordable", 0, 2, {}, Shows::DisabledBuy, {1}},
        {"locked", 2, 0, {}, Shows::Reach, {1}},
        {"affordable", 0, 1, {}, Shows::Buy, {2}},
        // Bought, open and affordable: it takes the button, which stays hidden; a press is refused.
        {"bought", 0, 1, {2}, Shows::Bought, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ShowAgain(2, 30, c.Bought);
        Cell(0, 0).SelectUpgrade();
        auto* buy = Description().BuyButton();
        Cell(c.Row, c.Column).SelectUpgrade();
        EXPECT_TRUE(Active(kDescription));
        EXPECT_EQ(Active(kBuy), c.Shown == Shows::Buy || c.Shown == Shows::DisabledBuy);
        EXPECT_EQ(BuyToolkitButton().Interactable(), c.Shown != Shows::DisabledBuy);
        EXPECT_EQ(Active(kDescription + "/okImage"), c.Shown == Shows::Bought);
        EXPECT_EQ(Active(kDescription + "/reachLevelText"), c.Shown == Shows::Reach);
        if (c.Shown == Shows::Reach) {
            EXPECT_EQ(game->Text(kDescription + "/reachLevelText"), "Reach level 3 to unlock");
        }

        buy->ClickEvent.Invoke();
        std::set<int> bought;
        for (int slot = 0; slot < 10; ++slot)
            if (game->Player().BuyStateHeroMetaUpgrades[slot]) bought.insert(slot);
        EXPECT_EQ(bought, c.BoughtAfterTheButton);
    }
}

TEST_F(HeroMetaUpgradesE2E, APlayerBuysAnUpgradeAndKeepsItAfterAQuit) {
    e2e::TempFolder data;
    float startHealth = 0;
    {
        ASSERT_NO_FATAL_FAILURE(Open(Save(3, 40, {1}), data.Path));
        EXPECT_EQ(game->Text(kCrystals), "40");
        EXPECT_TRUE(game->IsVisible(RowPath(2) + "/lockImage")) << "the lock is on the current level's row";
        EXPECT_FALSE(game->IsVisible(RowPath(1) + "/lockImage"));

        // A locked cell tells the level that opens it; the row's background closes the panel.
        ASSERT_TRUE(game->Tap(CellPath(3, 0)));
        EXPECT_TRUE(game->IsVisible(kDescription + "/reachLevelText"));
        EXPECT_EQ(game->Text(kDescription + "/reachLevelText"), "Reach level 4 to unlock");
        EXPECT_FALSE(Active(kBuy));
        ASSERT_TRUE(game->TapAt(RowPath(0), kBesideTheBadge));
        EXPECT_FALSE(Active(kDescription));

        // An unaffordable one (49 crystals) a disabled buy button.
        ASSERT_TRUE(game->Tap(CellPath(2, 2)));
        EXPECT_TRUE(game->IsVisible(kBuy));
        EXPECT_FALSE(BuyToolkitButton().Interactable());
        ASSERT_TRUE(game->TapAt(RowPath(0), kBesideTheBadge));

        // Row 1's health for 29.5 crystals.
        ASSERT_TRUE(game->Tap(CellPath(1, 0)));
        EXPECT_EQ(game->Text(kDescription + "/upgradeNameText"), "Health");
        EXPECT_TRUE(BuyToolkitButton().Interactable());
        ASSERT_TRUE(game->Tap(kBuy));
        const auto& player = game->Player();
        EXPECT_TRUE(player.BuyStateHeroMetaUpgrades[4]);
        EXPECT_DOUBLE_EQ(player.Crystals,
                         40 - game->Data().StaticData->HeroMetaUpgradesModifiers[0].GetPriceByLevel(1));
        EXPECT_EQ(player.HeroMetaUpgradeLevel.At(StatType::MaxHp), 1);
        EXPECT_EQ(player.LastBoughtHeroUpgradeNum, 4);
        EXPECT_EQ(player.BoughtHeroUpgradeLevel, 1);
        EXPECT_EQ(game->Text(kCrystals), "11");
        EXPECT_FALSE(Active(kDescription));
        EXPECT_EQ(Grey(Cell(1, 0).upgradeImage), 0.0f) << "the cell looks bought";
        EXPECT_FALSE(Cell(1, 0).canUpgradeImage->ActiveSelf());
        const auto clips = game->PlayedClips();
        EXPECT_NE(std::find(clips.begin(), clips.end(), "tone_buy_hero_upgrade"), clips.end());
        game->Frames(40);  // the half-second scroll to the new level
        EXPECT_NEAR(Screen().scrollRect->VerticalNormalizedPosition(), 1.0f / 29.0f, 1e-3f);

        ASSERT_TRUE(game->Tap(kBack));
        EXPECT_FALSE(game->IsShown(kScreen));
        game->Frames(2);
        EXPECT_FALSE(game->Find(kScreen)->ActiveSelf());
        EXPECT_TRUE(game->IsShown(kMenu));
        EXPECT_TRUE(game->IsVisible(kMenu + "/startWorldScreen/openSelectWorldPanelButton"))
            << "the battle tab is open";
        EXPECT_TRUE(game->IsVisible(kMenu + "/tabBar/battleButton/chooseImage"));
        startHealth = game->Data().StaticData->HeroStartData.Stats.At(StatType::MaxHp).Value;
        game->Quit();
    }
    GameDriver again("", data.Path);
    ASSERT_TRUE(again.Ok()) << again.Error();
    again.Frames(2);
    EXPECT_TRUE(again.Player().BuyStateHeroMetaUpgrades[4]);
    EXPECT_NEAR(again.Player().Crystals, 10.5, 0.01);
    // Row 0's health (bought before) and row 1's: 12 and 12 x 1.12.
    EXPECT_NEAR(again.Data().RuntimeData->CalculateHeroStats().At(StatType::MaxHp).Value,
                startHealth + 12.0f + 13.44f, 1e-3f);
}

TEST_F(HeroMetaUpgradesE2E, APurchaseWritesItsStepsAndTheColumnDecidesTheLevelBought) {
    ASSERT_NO_FATAL_FAILURE(Open(Save(30, 1000)));
    auto& player = game->Player();
    player.HeroMetaUpgradeLevel.Remove(StatType::Attack);
    struct Case {
        int Slot;
        StatType Stat;
        int StatLevel, BoughtLevel;
    };
    const Case cases[] = {
        {7, StatType::MaxHp, 1, 2},    // row 2, first column: the row
        {8, StatType::Attack, 1, 2},   // a stat missing from the counter starts at 1
        {9, StatType::Defence, 1, 3},  // the third column: the row after it
        {4, StatType::MaxHp, 2, 1},    // bought out of order, the level goes down
    };
    double crystals = player.Crystals;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Slot);
        game->Ui().EventBus->HeroMetaUpgradeScreen.OnBuyHeroMetaUpgradeButtonTap(c.Stat, 10, c.Slot);
        crystals -= 10;
        EXPECT_TRUE(player.BuyStateHeroMetaUpgrades[c.Slot]);
        EXPECT_EQ(player.HeroMetaUpgradeLevel.At(c.Stat), c.StatLevel);
        EXPECT_EQ(player.LastBoughtHeroUpgradeNum, c.Slot);
        EXPECT_DOUBLE_EQ(player.Crystals, crystals);
        EXPECT_EQ(player.BoughtHeroUpgradeLevel, c.BoughtLevel);
        auto requests = game->World().Filter<engine::ecs::Inc<Client::SubtractCrystalRequest>>().Entities();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(game->World().Get<Client::SubtractCrystalRequest>(requests[0]).Value, 0.0);
        EXPECT_EQ(Grey(Cell(Grid::Row(c.Slot), Grid::Column(c.Slot)).upgradeImage), 0.0f)
            << "the screen is drawn again";
        game->Frames(1);
        EXPECT_EQ(game->Text(kCrystals), Client::Infrastructure::UI::BaseUI::MoneyText(crystals));
    }
}

TEST_F(HeroMetaUpgradesE2E, ARefusedPurchaseChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(Open(Save(2, 40, {1})));
    struct Case {
        const char* Name;
        int Slot;
        double Price;
    };
    const Case cases[] = {
        {"slot 0 is no cell", 0, 10},      {"before the list", -1, 10}, {"past the list", 90, 10},
        {"bought already", 1, 10},         {"a locked row", 7, 10},     {"above the crystals", 2, 41},
        {"not a number", 2, std::nan("")}, {"a negative price", 2, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string before = game->Player().ToJsonText();
        engine::LogCapture log;
        game->Ui().EventBus->HeroMetaUpgradeScreen.OnBuyHeroMetaUpgradeButtonTap(StatType::Attack, c.Price,
                                                                                 c.Slot);
        EXPECT_EQ(game->Player().ToJsonText(), before);
        EXPECT_EQ(game->World().CountOf<Client::SubtractCrystalRequest>(), 0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "is not bought"));
    }

    // A double tap on the buy button buys once.
    ASSERT_TRUE(game->Tap(CellPath(0, 1)));
    engine::Vector2 buy;
    ASSERT_TRUE(game->Driver().TapPoint(kBuy, buy));
    game->App().Script().Tap(buy);
    game->App().Script().Tap(buy, 2);
    game->Frames(6);
    EXPECT_TRUE(game->Player().BuyStateHeroMetaUpgrades[2]);
    EXPECT_DOUBLE_EQ(game->Player().Crystals, 10);
    EXPECT_EQ(game->Player().HeroMetaUpgradeLevel.At(StatType::Attack), 1);
}

TEST_F(HeroMetaUpgradesE2E, ScrollingPastTheThresholdClosesTheDescription) {
    ASSERT_NO_FATAL_FAILURE(Open(Save(3, 100)));
    HeroMetaUpgradeScreen& screen = Screen();
    const float threshold = 29 * 1e-4f;
    const float at = screen._currentScrollValue;
    Cell(0, 0).SelectUpgrade();
    screen.Scroll({0.0f, at + threshold * 0.9f});
    EXPECT_TRUE(Active(kDescription)) << "a small move keeps it";
    EXPECT_FLOAT_EQ(screen._currentScrollValue, at);
    screen.Scroll({0.0f, at - threshold * 1.1f});
    EXPECT_FALSE(Active(kDescription));
    EXPECT_FLOAT_EQ(screen._currentScrollValue, at - threshold * 1.1f);

    // A finger's drag of the list.
    ASSERT_TRUE(game->Tap(CellPath(1, 1)));
    ASSERT_TRUE(Active(kDescription));
    ASSERT_TRUE(game->Drag(CellPath(0, 0), {0.0f, -200.0f}));
    EXPECT_FALSE(Active(kDescription));
}

TEST_F(HeroMetaUpgradesE2E, SwitchingTheTabOffDropsThePurchasePathAndShowingItAgainSubscribesOnce) {
    ASSERT_NO_FATAL_FAILURE(Open(Save(3, 100)));
    auto counts = [&] {
        std::set<int> rows, cells;
        for (int r = 0; r < 29; ++r) {
            rows.insert(Row(r).BuyUpgrade.Count());
            for (int c = 0; c < 3; ++c) cells.insert(Cell(r, c).BuyUpgrade.Count());
        }
        return std::make_pair(rows, cells);
    };
    // Whether the first cell's handler is on the shared buy button (put back when it is).
    auto buyHoldsTheFirstCell = [&] {
        auto& buy = Description().BuyButton()->ClickEvent;
        const bool held = buy.Remove(&Cell(0, 0), &HeroMetaUpgradePanel::BuyUpgradeClick);
        if (held) buy.Add(&Cell(0, 0), &HeroMetaUpgradePanel::BuyUpgradeClick);
        return held;
    };
    auto& scroll = Screen().scrollRect->OnValueChanged;
    Cell(0, 0).SelectUpgrade();
    EXPECT_EQ(counts(), std::make_pair(std::set<int>{1}, std::set<int>{1}));
    EXPECT_TRUE(buyHoldsTheFirstCell());
    EXPECT_EQ(scroll.Count(), 1);

    // The battle tab switches this screen's object off directly.
    ASSERT_TRUE(game->Tap(kMenu + "/tabBar/battleButton"));
    EXPECT_FALSE(game->Find(kScreen)->ActiveSelf());
    EXPECT_EQ(counts(), std::make_pair(std::set<int>{0}, std::set<int>{0}));
    EXPECT_FALSE(buyHoldsTheFirstCell()) << "the cell left the buy button";

    ASSERT_TRUE(game->Tap(kTab));
    game->Ui().SetShowState(Client::ScreenKind::HeroMetaUpgradeScreen, true);
    EXPECT_EQ(counts(), std::make_pair(std::set<int>{1}, std::set<int>{1}));
    EXPECT_EQ(scroll.Count(), 1) << "the scroll listener is held once";
    EXPECT_FALSE(Active(kDescription)) << "a description whose buy button lost its cell is closed";
}

// The grid fits the 90 saved slots: 29 full rows are authored, and a row whose slots would pass a
// shorter list is not offered; a cell past the list shows locked.
TEST_F(HeroMetaUpgradesE2E, RowsPastTheSavedListAreNotOffered) {
    ASSERT_NO_FATAL_FAILURE(Open(Save(30, 1000)));
    EXPECT_EQ(Screen().upgradePanels.size(), 29u);
    EXPECT_EQ(Screen().panelTransforms.size(), 29u);
    for (int r = 0; r < 29; ++r) EXPECT_TRUE(Row(r).GetGameObject().ActiveSelf()) << r;

    game->Player().BuyStateHeroMetaUpgrades.resize(11, false);
    game->Ui().SetShowState(Client::ScreenKind::HeroMetaUpgradeScreen, true);
    for (int r = 0; r < 29; ++r) EXPECT_EQ(Row(r).GetGameObject().ActiveSelf(), r < 3) << r;

    Row(3).UpdateInfoByData(3, 30, &game->Data(), &Description());
    EXPECT_TRUE(Cell(3, 0).canUpgradeImage->ActiveSelf()) << "slot 10 is in the list";
    for (int c : {1, 2}) {
        EXPECT_FALSE(Cell(3, c).canUpgradeImage->ActiveSelf());
        EXPECT_FALSE(Cell(3, c)._isCanBuyByLevel);
    }
}

// The tutorial's meta steps, started as the level-up screen's OK starts the first one, each
// completed by the tap a player makes on the element it points at.
TEST_F(HeroMetaUpgradesE2E, TheMetaTutorialRunsFromTheUpgradeTabToBackWithTapsAlone) {
    engine::Json save = engine::Json::parse(Save(2, 100));
    save["CurrentTutorialStep"] = static_cast<int>(TutorialStep::HowToShoot);
    save["TutrorialStates"] = {{"keyData", {0, 1, 2, 3, 4, 5}},
                               {"valueData", {true, true, false, false, false, false}}};
    game = std::make_unique<GameDriver>(save.dump());
    ASSERT_TRUE(game->Ok()) << game->Error();
    game->Frames(2);
    game->Raise(Client::StartTutorialRequest{TutorialStep::GoToHeroMetaUpgradeScreen});
    game->Frames(1);

    struct Step {
        TutorialStep Step;
        std::string Hint, Element, Canvas;
    };
    const Step steps[] = {
        {TutorialStep::GoToHeroMetaUpgradeScreen, "TutorialGoToHeroMetaUpgradeScreen", kTab,
         kTab + "/tutorial"},
        {TutorialStep::GoToBuyPanelHeroMetaUpgrade, "TutorialGoToBuyPanelHeroMetaUpgrade", CellPath(0, 0),
         kScreen + "/scrollRect/viewport/content/row0/tutorial"},
        {TutorialStep::BuyHeroMetaUpgrade, "TutorialBuyHeroMetaUpgrade", kBuy, kBuy + "/tutorial"},
        {TutorialStep::GoToBackMainMenuScreen, "TutorialGoToBackMainMenuScreen", kBack, kBack + "/tutorial"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.Hint);
        const std::string hint = "Game/GameUI/" + s.Hint;
        EXPECT_TRUE(game->IsShown(hint));
        EXPECT_TRUE(game->IsVisible(hint + "/hint/label"));
        EXPECT_TRUE(game->IsVisible(s.Canvas + "/hand"));
        auto* canvas = game->Get<engine::Canvas>(s.Canvas);
        EXPECT_TRUE(canvas->OverrideSorting);
        EXPECT_EQ(canvas->SortingOrder, 10);
        ASSERT_TRUE(game->Tap(s.Element)) << "the hint takes no taps";
        EXPECT_TRUE(game->Player().TutrorialStates.At(s.Step));
        EXPECT_FALSE(game->IsShown(hint));
        EXPECT_FALSE(game->Find(s.Canvas + "/hand")->ActiveSelf());
        EXPECT_FALSE(canvas->OverrideSorting);
        game->Frames(1);  // the next step starts in the next run
    }
    EXPECT_TRUE(game->Player().BuyStateHeroMetaUpgrades[1]) << "the buy step's tap bought the first cell";
    EXPECT_FALSE(game->IsShown(kScreen));
    EXPECT_TRUE(game->IsVisible(kMenu + "/startWorldScreen/openSelectWorldPanelButton"));
    EXPECT_EQ(game->World().CountOf<Client::StartTutorialRequest>(), 0) << "the last step chains to nothing";
}

}  // namespace
