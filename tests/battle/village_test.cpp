// The village, which the start-up does not register: every building's objects are hidden at
// initialise and again after a build or a game-state change, and its buttons do nothing.
#include <gtest/gtest.h>

#include <vector>

#include "battle/village/village_update_system.h"
#include "engine/ecs/system.h"
#include "engine/ecs/world.h"
#include "engine/scene/scene.h"
#include "ui/kit/action_button.h"
#include "ui/registry/game_ui.h"

namespace {

using ActionButton = Client::Infrastructure::UI::BaseUI::ActionButton;
using engine::GameObject;

// One building with a place, two levels, a timer panel and both buttons, all shown.
class VillageTest : public ::testing::Test {
protected:
    // Fills parts in creation order: Place, Level1, Level2, TimerPanel, BuildButton,
    // BuildingButton. The braced level list is evaluated left to right, so Level1 comes before
    // Level2, and Shown() reports its flags in this same order. The Trader object is kept out of
    // parts because it is expected to stay active while its children are hidden.
    VillageTest() {
        gameUi = &scene.CreateObject("GameUI").AddComponent<Client::GameUI>();
        GameObject& building = scene.CreateObject("Trader");
        auto child = [&](const char* name) {
            GameObject& o = scene.CreateObject(name, &building);
            parts.push_back(&o);
            return &o;
        };
        BuildingProvider provider;
        provider.BuidlingPlace = child("Place");
        provider.BuidlingGoByLevel = {child("Level1"), child("Level2")};
        provider.TimerPanel = child("TimerPanel");
        buildButton = &child("BuildButton")->AddComponent<ActionButton>();
        buildingButton = &child("BuildingButton")->AddComponent<ActionButton>();
        provider.OpenBuildScreenButton = buildButton;
        provider.OpenBuildingScreenButton = buildingButton;
        world.Add<BuildingProvider>(world.NewEntity(), provider);
        buildingObject = &building;
    }

    // Kept apart from the constructor so that the building entity is already in the world when
    // Init runs; a system that hides objects at initialise would find nothing otherwise.
    void Start() {
        group.Add<Client::VillageUpdateSystem>();
        group.Inject(*gameUi);
        group.Init();
    }
    void ShowAll() {
        for (GameObject* o : parts) o->SetActive(true);
    }
    // Reads each object's own flag, so a hidden parent could not pass for a hidden child.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (GameObject* o : parts) shown.push_back(o->ActiveSelf());
        return shown;
    }
    std::vector<bool> AllHidden() const { return std::vector<bool>(parts.size(), false); }

    engine::Scene scene{"Village"};
    // Must stay above group, which is constructed from it and, by reverse destruction order, is
    // destroyed before it.
    engine::ecs::World world;
    engine::ecs::SystemGroup group{world, "Test"};
    Client::GameUI* gameUi = nullptr;
    GameObject* buildingObject = nullptr;
    std::vector<GameObject*> parts;
    ActionButton* buildButton = nullptr;
    ActionButton* buildingButton = nullptr;
};

TEST_F(VillageTest, InitialiseHidesEveryObjectOfTheBuilding) {
    Start();
    EXPECT_EQ(Shown(), AllHidden());
    EXPECT_TRUE(buildingObject->ActiveSelf());  // the building itself stays
    // One listener per button shows that the buttons are wired, although a press has no effect.
    EXPECT_EQ(buildButton->ClickEvent.Count(), 1);
    EXPECT_EQ(buildingButton->ClickEvent.Count(), 1);
}

TEST_F(VillageTest, ABuildOrAGameStateChangeHidesItAgain) {
    Start();
    struct Case {
        const char* name;
        void (*raise)(engine::ecs::World&);
        bool hides;
    };
    const Case cases[] = {
        {"nothing happened", [](engine::ecs::World&) {}, false},
        {"the game state changed",
         [](engine::ecs::World& w) { w.Add<Client::GameStateChangedEvent>(w.NewEntity()); }, true},
        {"a building was built", [](engine::ecs::World& w) { w.Add<Client::BuildEvent>(w.NewEntity()); },
         true},
    };
    for (const Case& c : cases) {
        // The case before may have hidden the objects. Showing them again lets the first case
        // prove that a plain run hides nothing.
        ShowAll();
        c.raise(world);
        group.Run();
        EXPECT_EQ(Shown(), c.hides ? AllHidden() : std::vector<bool>(parts.size(), true)) << c.name;
        // Clears both events so that the next case's result comes from its own raise alone.
        world.DelAll<Client::GameStateChangedEvent>();
        world.DelAll<Client::BuildEvent>();
    }
}

TEST_F(VillageTest, PressingAButtonChangesNothing) {
    Start();
    // Start hid all six objects, so showing Place leaves one shown and five hidden, and a press
    // that hid or showed the building's objects would be noticed.
    parts[0]->SetActive(true);  // whatever is shown stays shown
    const auto shown = Shown();
    const int entities = world.EntityCount();
    buildButton->OnOnClickEvent();
    buildingButton->OnOnClickEvent();
    // Gives the system a run in which to act on anything the presses left behind, before the flags
    // and the entity count are compared.
    group.Run();
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(world.EntityCount(), entities);
}

}  // namespace
