// The world carousel ticked frame by frame on the real scene: a tap on select during a snap
// takes the world centred at that moment (and a locked one still cannot be taken), and a
// carousel with a single card, or fewer cards than worlds, still opens.
#include <gtest/gtest.h>

#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/ui/scroll_rect.h"
#include "tests/e2e/game_driver.h"
#include "ui/screens/select_world/select_world_screen.h"

namespace {

using e2e::GameDriver;

constexpr const char* kCarousel = "Game/GameUI/SelectWorldScreen";
const std::string kSelect = std::string(kCarousel) + "/selectButton";
const std::string kContent = std::string(kCarousel) + "/scrollRect/viewport/content";
constexpr float kCardStep = 360.0f;  // one card, in pixels of the 540-wide test screen

std::string Card(int world) {
    return kContent + "/worldPanel" + std::to_string(world);
}

SelectWorldScreen& Carousel(GameDriver& game) {
    return *game.Get<SelectWorldScreen>(kCarousel);
}

// Opens the carousel as the menu does and lets it settle on the current world.
void Open(GameDriver& game) {
    game.Frames(2);
    game.Ui().SetShowState(Client::ScreenKind::MainMenuScreen, false);
    game.Ui().SetShowState(Client::ScreenKind::SelectWorldScreen, true);
    game.Frames(20);
}

// A drag of `cards` cards to the left, and a tap on select while the snap that follows is on
// its way (the drag ends with the finger lifted; the tap comes two frames later).
void DragAndSelectDuringTheSnap(GameDriver& game, int fromWorld, int cards) {
    engine::Vector2 from, select;
    ASSERT_TRUE(game.Driver().TapPoint(Card(fromWorld), from));
    ASSERT_TRUE(game.Driver().TapPoint(kSelect, select));
    constexpr int steps = 8;
    game.App().Script().Drag(from, from + engine::Vector2{-kCardStep * static_cast<float>(cards), 0.0f},
                             steps);
    game.App().Script().Tap(select, steps + 2);
    game.Frames(steps + 3);  // the drag, then the select's press
    ASSERT_TRUE(Carousel(game).isSnapping) << "the tap should land during the snap";
    game.Frames(1);  // the release: the click
}

TEST(SelectWorldE2E, SelectDuringASnapTakesTheWorldCentredThen) {
    GameDriver game(R"({"WorldIdx": 0, "EventWorldIdx": 2})");
    ASSERT_TRUE(game.Ok()) << game.Error();
    Open(game);
    ASSERT_EQ(Carousel(game)._currentWorldNum, 0);
    DragAndSelectDuringTheSnap(game, 0, 2);
    EXPECT_EQ(game.Player().WorldIdx, 2);
    EXPECT_TRUE(game.Player().IsAnotherWorldSelected);
    EXPECT_FALSE(game.IsShown(kCarousel));
}

TEST(SelectWorldE2E, ALockedWorldCannotBeTakenEvenWhileTheButtonStillAllowsTheLastOne) {
    GameDriver game(R"({"WorldIdx": 0, "EventWorldIdx": 0})");
    ASSERT_TRUE(game.Ok()) << game.Error();
    Open(game);
    ASSERT_TRUE(game.Get<engine::Button>(kSelect)->Interactable()) << "world 0 is open";
    DragAndSelectDuringTheSnap(game, 0, 1);
    EXPECT_EQ(game.Player().WorldIdx, 0) << "world 1 is locked";
    EXPECT_FALSE(game.Player().IsAnotherWorldSelected);
    EXPECT_TRUE(game.IsShown(kCarousel));
    game.Frames(10);
    EXPECT_EQ(Carousel(game)._currentWorldNum, 1);
    EXPECT_FALSE(game.Get<engine::Button>(kSelect)->Interactable()) << "the snap's end closes the gate";
}

TEST(SelectWorldE2E, EveryWorldOpensCentredOnItsCard) {
    GameDriver game(R"({"EventWorldIdx": 100})");
    ASSERT_TRUE(game.Ok()) << game.Error();
    game.Frames(2);
    const int worlds = static_cast<int>(game.Data().StaticData->Worlds.size());
    for (int world = 0; world < worlds; ++world) {
        game.Player().WorldIdx = world;
        game.Ui().SetShowState(Client::ScreenKind::SelectWorldScreen, true);
        game.Frames(2);
        EXPECT_EQ(Carousel(game)._currentWorldNum, world);
        // The view opens with the card at the centre: the snaps have nothing to move.
        const float card = game.Find(Card(world))->GetTransform().Position().x;
        const float centre = Carousel(game).centralAnchor->GetTransform().Position().x;
        EXPECT_NEAR(card, centre, 0.5f) << "world " << world;
    }
}

TEST(SelectWorldE2E, ACarouselWithFewerCardsThanWorldsStillOpens) {
    engine::LogCapture log;
    GameDriver game(R"({"WorldIdx": 3, "EventWorldIdx": 3})");
    ASSERT_TRUE(game.Ok()) << game.Error();
    game.Frames(2);
    SelectWorldScreen& carousel = Carousel(game);
    // One card left: the view has nowhere to scroll, and the worlds without a card are left out.
    carousel.worldPanels.resize(1);
    carousel.worldPanelTransforms.resize(1);
    for (int i = 1; i < 6; ++i) game.Find(Card(i))->SetActive(false);
    game.Ui().SetShowState(Client::ScreenKind::SelectWorldScreen, true);
    game.Frames(20);
    EXPECT_FLOAT_EQ(
        game.Get<engine::ScrollRect>(std::string(kCarousel) + "/scrollRect")->HorizontalNormalizedPosition(),
        0.0f);
    EXPECT_EQ(carousel._currentWorldNum, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "world 5 has no card"));
    EXPECT_EQ(game.Text(Card(0) + "/chapterNumText"), "CHAPTER 1");
}

}  // namespace
