// The screens as the scene loads them keep the layout rules of content/ui/README.md: each
// registry field names the screen of its name on a root canvas of the portrait reference,
// every interface animator is known and runs on unscaled time, texts are readable, buttons
// big enough, every sprite is in the sprite table, and the carousel has one card per world.
#include <gtest/gtest.h>

#include "data/items/item_data.h"
#include "data/static/static_data.h"
#include "engine/anim/animator.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "tests/e2e/game_driver.h"
#include "ui/registry/tutorial_base_screen.h"
#include "ui/screens/cards/choose_upgrade_screen.h"
#include "ui/screens/hud/game_screen.h"
#include "ui/screens/info/loading_screen.h"
#include "ui/screens/main_menu/main_menu_screen.h"
#include "ui/screens/select_world/select_world_screen.h"
#include "ui/screens/settings/setting_screen.h"

namespace {

using Client::ScreenKind;

// These tests boot the real game and check the screens it has loaded against the registry, the
// sprite table and the static data. GoogleTest builds a new fixture object for each test, so every
// test gets its own booted game and a screen toggled in one cannot affect another. Most checks
// walk all components of one type below the GameUI object or all screen kinds by number, and
// report each miss with the object's path or the kind's name.
class ScreenContentE2E : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so the bodies use the
    // game without checking again that it booted.
    void SetUp() override { ASSERT_TRUE(game.Ok()) << game.Error(); }
    // The true argument takes in inactive objects too. Without it, screens that are closed at
    // start would drop out of the checks unnoticed.
    template <class T>
    std::vector<T*> BelowGameUi() {
        return game.Ui().GetGameObject().GetComponentsInChildren<T>(true);
    }
    e2e::GameDriver game;
};

TEST_F(ScreenContentE2E, EachRegisteredScreenIsARootCanvasOfItsName) {
    int registered = 0;
    // The walk relies on the kinds being numbered from 0 without gaps and on TaskInfoScreen being
    // the last one; a kind placed after it would not be visited.
    for (int k = 0; k <= static_cast<int>(ScreenKind::TaskInfoScreen); ++k) {
        const auto kind = static_cast<ScreenKind>(k);
        auto* screen = game.Ui().RegisteredScreen(kind);
        // A missing screen is passed over here so that the others are still checked; the count
        // after the loop is what reports it.
        if (!screen) continue;
        ++registered;
        const engine::GameObject& object = screen->GetGameObject();
        EXPECT_EQ(object.Name(), Client::ScreenKindName(kind));
        EXPECT_EQ(object.Parent(), &game.Ui().GetGameObject()) << object.Name() << " is placed under GameUI";
        auto* canvas = object.GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr) << object.Name();
        EXPECT_TRUE(canvas->IsRootCanvas()) << object.Name();
        EXPECT_EQ(canvas->ReferenceResolution, (engine::Vector2{1080.0f, 1920.0f})) << object.Name();
        EXPECT_EQ(object.GetComponent<engine::anim::Animator>()->Controller, "Screen") << object.Name();
    }
    // Kinds run from 0, so their number is the last value plus one: with a last value of 9, ten
    // screens must have been counted.
    EXPECT_EQ(registered, static_cast<int>(ScreenKind::TaskInfoScreen) + 1)
        << "every screen kind is in the scene";
}

// The real game carries out every operation of the screens port on its real screens: each kind
// shows and hides the registry's screen, and the per-screen interfaces are those screens.
TEST_F(ScreenContentE2E, ThePortReachesARealScreenOfEveryKind) {
    Client::GameScreensPort& port = game.Ui();
    // The port hands out interface references. An object of another class casts to null and so
    // differs from a filled registry field, which proves that the port returns the registry's own
    // screen.
    EXPECT_EQ(dynamic_cast<GameScreen*>(&port.GetGameScreen()), game.Ui().GameScreen.Get());
    EXPECT_EQ(dynamic_cast<MainMenuScreen*>(&port.GetMainMenuScreen()), game.Ui().MainMenuScreen.Get());
    EXPECT_EQ(dynamic_cast<ChooseUpgradeScreen*>(&port.GetChooseUpgradeScreen()),
              game.Ui().ChooseUpgradeScreen.Get());
    game.Frames(2);
    for (int k = 0; k <= static_cast<int>(ScreenKind::TaskInfoScreen); ++k) {
        const auto kind = static_cast<ScreenKind>(k);
        auto* screen = game.Ui().RegisteredScreen(kind);
        ASSERT_NE(screen, nullptr) << Client::ScreenKindName(kind);
        // Starting from the current state lets one loop serve both cases: a screen shown at start
        // is hidden and shown again, a hidden one is shown and hidden again.
        const bool before = port.IsShown(kind);
        port.SetShowState(kind, !before);
        // No frame runs between the call and these checks, so both the screen and the port must
        // report the new state at once, not when an animation ends.
        EXPECT_EQ(screen->ScreenIsShow(), !before) << Client::ScreenKindName(kind);
        EXPECT_EQ(port.IsShown(kind), !before) << Client::ScreenKindName(kind);
        port.SetShowState(kind, before);
    }
    ASSERT_NE(game.Ui().LoadingScreen.Get(), nullptr);
    EXPECT_FALSE(game.Ui().LoadingScreen->GetGameObject().ActiveSelf()) << "hidden at start";
}

TEST_F(ScreenContentE2E, InterfaceAnimatorsAreKnownAndRunOnUnscaledTime) {
    for (auto* animator : BelowGameUi<engine::anim::Animator>()) {
        const std::string path = animator->GetGameObject().Path();
        // Named, not resolved: a part authored inactive (a closed panel) has not woken yet.
        EXPECT_NE(engine::anim::AnimatorControllerLibrary::Instance().Find(animator->Controller), nullptr)
            << path << ": controller '" << animator->Controller << "'";
        // Scaled time stands still at a time scale of 0, so an animator running on it could not
        // play a screen's animation while the game is stopped.
        EXPECT_EQ(animator->UpdateMode, engine::anim::AnimatorUpdateMode::UnscaledTime) << path;
    }
}

TEST_F(ScreenContentE2E, TextsAreReadableAndButtonsBigEnough) {
    for (auto* text : BelowGameUi<engine::Text>())
        EXPECT_GE(text->FontSize, 40.0f) << text->GetGameObject().Path();
    for (auto* button : BelowGameUi<engine::Button>()) {
        auto* rect = button->GetComponent<engine::RectTransform>();
        // Fatal because the rectangle is read next; the size checks are not, so one run lists
        // every text and button that is too small. Both limits are inclusive.
        ASSERT_NE(rect, nullptr) << button->GetGameObject().Path();
        EXPECT_GE(rect->Rect().Height, 140.0f) << button->GetGameObject().Path();
    }
}

TEST_F(ScreenContentE2E, EverySpriteAScreenShowsIsInTheSpriteTable) {
    const engine::SpriteTable& sprites = game.App().Pipeline().Sprites();
    // Ids from all sources are gathered first and looked up in one loop below. An id may be listed
    // several times, and each failure then names its own source.
    std::vector<std::pair<std::string, std::string>> shown;  // where, sprite id
    for (auto* image : BelowGameUi<engine::Image>())
        if (!image->Sprite.Empty()) shown.emplace_back(image->GetGameObject().Path(), image->Sprite.Id);
    for (const auto& world : game.Data().StaticData->Worlds)
        shown.emplace_back("the world table", world.WorldSprite);
    // An image holds one sprite at a time, so the walk over images cannot see both halves of an
    // on/off pair; the six ids are read from the screen's fields.
    for (auto* settings : BelowGameUi<SettingScreen>())
        for (const auto* id :
             {&settings->vibrationOnSprite, &settings->vibrationOffSprite, &settings->musicOnSprite,
              &settings->musicOffSprite, &settings->effectsOnSprite, &settings->effectsOffSprite})
            shown.emplace_back("SettingScreen", id->Id);
    // The gear screen's: gear, scrolls and crystals, rarity backgrounds, the hero's three stats
    // and every stat a gear record raises.
    const auto& tables = *game.Data().StaticData;
    for (const auto& item : tables.ItemDatabase) {
        const auto* gear = dynamic_cast<const Client::Data::Equip::EquipmentItemData*>(item.get());
        // Gear is recognised by its class, scrolls by their type and the crystal by being the very
        // record the tables point to. Any other item is left out.
        if (!gear && item->ItemType != Client::Data::ItemType::Scroll && item.get() != tables.CrystalItemData)
            continue;
        shown.emplace_back("the item table: " + item->Id, item->ItemSprite);
        // Only gear records carry a basic stat; for a scroll or the crystal the cast above gave
        // null.
        if (gear)
            shown.emplace_back("the stats: " + item->Id,
                               tables.StatsData.At(gear->BasicStatType)->StatSprite);
    }
    for (const auto& [rarity, sprite] : tables.RaritySlots) shown.emplace_back("RaritySlots", sprite);
    // The in-run upgrade cards' backgrounds and icons, and every stat the pause lists.
    for (const auto& sprite : tables.UpgradeCardSprites) shown.emplace_back("UpgradeCardSprites", sprite);
    for (const auto& upgrade : tables.AllUpgrades)
        shown.emplace_back("the upgrade table", upgrade.UpgradeSprite);
    for (const auto& stat : tables.AllStats) shown.emplace_back("the stat table", stat.StatSprite);
    for (auto type :
         {Client::Data::StatType::Attack, Client::Data::StatType::MaxHp, Client::Data::StatType::Defence})
        shown.emplace_back("the hero's stats", tables.StatsData.At(type)->StatSprite);
    for (const auto& [where, id] : shown) EXPECT_NE(sprites.Find(id), nullptr) << where << ": '" << id << "'";
    // A text names a sprite sheet, not a single sprite, so it is looked up in the sheet library
    // instead of the sprite table.
    for (auto* text : BelowGameUi<engine::Text>()) {
        if (text->SpriteAsset.Empty()) continue;
        EXPECT_NE(engine::SpriteSheetLibrary::Instance().Find(text->SpriteAsset.Id, 0), nullptr)
            << text->GetGameObject().Path() << ": sheet '" << text->SpriteAsset.Id << "'";
    }
}

TEST_F(ScreenContentE2E, TheCarouselHasOneCardPerWorldInTableOrder) {
    auto* carousel =
        dynamic_cast<SelectWorldScreen*>(game.Ui().RegisteredScreen(ScreenKind::SelectWorldScreen));
    // Covers both a kind with no registered screen and a screen of another class, since the cast
    // gives null for either.
    ASSERT_NE(carousel, nullptr);
    const auto& worlds = game.Data().StaticData->Worlds;
    // The loop below indexes both carousel lists by world number, so unequal sizes must stop the
    // test before it reads past an end.
    ASSERT_EQ(carousel->worldPanels.size(), worlds.size());
    ASSERT_EQ(carousel->worldPanelTransforms.size(), worlds.size());
    for (std::size_t i = 0; i < worlds.size(); ++i) {
        ASSERT_TRUE(carousel->worldPanels[i]) << i;
        // A world's id doubles as its position: the entry at index 2 must have id 2.
        EXPECT_EQ(worlds[i].Id, static_cast<int>(i)) << "the table is in world order";
        // The two lists run in parallel. Comparing object addresses shows that entry i of each
        // belongs to the same card, so swapping two entries in just one list fails here.
        EXPECT_EQ(&carousel->worldPanels[i]->GetGameObject(),
                  &carousel->worldPanelTransforms[i]->GetGameObject())
            << "card " << i << " and its rectangle";
    }
}

}  // namespace
