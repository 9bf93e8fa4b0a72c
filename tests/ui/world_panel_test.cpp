// A world's card seen from the world the start button plays and the furthest world reached:
// which marks show, which cards are locked and greyed, and what the texts say.
#include "ui/screens/main_menu/world_panel.h"

#include <gtest/gtest.h>

#include "data/player/player_data.h"
#include "data/static/records.h"
#include "tests/ui/ui_fixture.h"

using namespace ui_test;

namespace {

class WorldPanelTest : public ::testing::Test, public UiFixture {
protected:
    WorldPanelTest() {
        auto& root = scene.CreateObject("Card");
        auto child = [&](const char* name) { return &scene.CreateObject(name, &root); };
        auto label = [&](const char* name) { return &child(name)->AddComponent<engine::Text>(); };
        Card = &root.AddComponent<WorldPanel>();
        Card->chapterNumText = label("chapterNumText");
        Card->chapterNameText = label("chapterNameText");
        Card->chapterDifficultyText = label("chapterDifficultyText");
        Card->worldImage = &child("worldImage")->AddComponent<engine::Image>();
        Card->lockGo = child("lockGo");
        Card->raysGo = child("raysGo");
        Card->completedGo = child("completedGo");
        Card->heroImage = child("heroImage");
        Card->TextColorByDifficulty.Set(Client::Data::Difficulty::Hard,
                                        engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
        // A second card sharing the first one's image material until each makes its own.
        Other = &scene.CreateObject("Other").AddComponent<engine::Image>();
        Frame();
    }

    static ::Data::WorldData World(int id) {
        ::Data::WorldData world;
        world.Id = id;
        world.WorldName = "Ember Canyon";
        world.WorldSprite = "world_" + std::to_string(id);
        world.Difficulty = Client::Data::Difficulty::Hard;
        return world;
    }
    bool Active(const engine::ObjectRef& o) const { return o->ActiveSelf(); }
    float Grey() const { return Card->WorldImage()->GetMaterial().GetFloat(engine::Material::EffectAmount); }

    WorldPanel* Card = nullptr;
    engine::Image* Other = nullptr;
};

TEST_F(WorldPanelTest, MarksFollowTheCurrentWorldAndLocksTheFurthestReached) {
    struct Case {
        int Id, Current, Reached;
        bool Rays, Locked, Completed;
    } cases[] = {
        {2, 2, 2, true, false, false},   // the world being played, the furthest reached
        {1, 2, 2, false, false, true},   // an earlier world
        {3, 2, 2, false, true, false},   // beyond the furthest reached
        {1, 1, 4, true, false, true},    // an earlier world chosen again: current and completed
        {3, 1, 4, false, false, true},   // later worlds up to the furthest stay open
        {4, 1, 4, false, false, false},  // the furthest reached, not completed yet
        {5, 1, 4, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "world " << c.Id << ", current " << c.Current << ", reached " << c.Reached);
        Card->UpdateInfoByData(World(c.Id), c.Current, c.Reached);
        EXPECT_EQ(Active(Card->raysGo), c.Rays);
        EXPECT_EQ(Active(Card->heroImage), c.Rays);
        EXPECT_EQ(Active(Card->lockGo), c.Locked);
        EXPECT_EQ(Active(Card->completedGo), c.Completed);
        EXPECT_EQ(Grey(), c.Locked ? 1.0f : 0.0f);
    }
    EXPECT_EQ(Other->GetMaterial().GetFloat(engine::Material::EffectAmount), 0.0f)
        << "greying is this card's alone";
}

TEST_F(WorldPanelTest, TheTwoArgumentFormLocksEverythingBeyondTheCurrentWorld) {
    Card->UpdateInfoByData(World(3), 2);
    EXPECT_TRUE(Active(Card->lockGo));
    EXPECT_EQ(Grey(), 1.0f);
    Card->UpdateInfoByData(World(1), 2);
    EXPECT_TRUE(Active(Card->completedGo));
    EXPECT_FALSE(Active(Card->lockGo));
}

TEST_F(WorldPanelTest, TextsNameTheChapterAndTheDifficultyInItsColour) {
    Card->UpdateInfoByData(World(4), 4, 4);
    EXPECT_EQ(Card->chapterNumText->GetText(), "CHAPTER 5");
    EXPECT_EQ(Card->chapterNameText->GetText(), "Ember Canyon");
    EXPECT_EQ(Card->chapterDifficultyText->GetText(), "<#FF0000>Hard");
    EXPECT_EQ(Card->chapterDifficultyText->PlainText(), "Hard");
    EXPECT_EQ(Card->WorldImage()->Sprite.Id, "world_4");
}

TEST(WorldPanel, TheFurthestReachedWorldIsTheCurrentOneOrTheOneAfterTheLastCompleted) {
    struct Case {
        int WorldIdx, EventWorldIdx, Worlds, Reached;
    } cases[] = {
        {0, 0, 6, 0},    // a new player
        {1, 3, 6, 3},    // three worlds completed, an earlier one chosen
        {4, 2, 6, 4},    // the current world is never locked
        {2, 100, 6, 5},  // every world opened: the last one
        {5, 6, 6, 5},    // all completed
    };
    for (const Case& c : cases) {
        ::Data::PlayerData player;
        player.WorldIdx = c.WorldIdx;
        player.EventWorldIdx = c.EventWorldIdx;
        EXPECT_EQ(WorldPanel::FurthestReachedWorld(player, c.Worlds), c.Reached)
            << c.WorldIdx << " " << c.EventWorldIdx;
    }
}

}  // namespace
