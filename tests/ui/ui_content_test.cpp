// The registry and the kit as the scene content writes them: screens, buttons and the tutorial
// map found by reference, then prepared at start-up.
#include <gtest/gtest.h>

#include "engine/scene/content_loader.h"
#include "engine/ui/ui_registration.h"
#include "tests/ui/ui_fixture.h"
#include "ui/kit/ui_records.h"
#include "ui/registry/ui_types.h"

using namespace ui_test;

namespace {

// Loads one object tree that holds the registry, a button, a label and an inactive tutorial
// screen, then follows its references through loading, Inject and a button state change.
TEST(InterfaceContent, TheRegistryTreeLoadsAndIsPreparedAtStartUp) {
    engine::ui::RegisterComponents();
    Client::RegisterInterfaceKitTypes();
    engine::Scene scene("Content");
    // A reference is an object path, then # and a component type. PauseScreen and the HowToShoot
    // map entry name the same screen, so the tree holds one screen although two fields point to
    // it.
    const auto json = engine::Json::parse(R"({
      "name": "GameUI",
      "components": [ { "type": "GameUI",
          "CheatButton": "Cheat#ActionButton",
          "GameTemperatureTexts": ["Temperature#Text"],
          "tutorialsScreens": { "keyData": ["HowToShoot"], "valueData": ["Tutorials/HowToShoot#TutorialBaseScreen"] },
          "PauseScreen": "Tutorials/HowToShoot#TutorialBaseScreen" } ],
      "children": [
        { "name": "Cheat", "components": [ { "type": "Button" }, { "type": "ActionButtonWithText",
            "texts": ["Cheat#Text"], "textDisabledColor": [0.5, 0.5, 0.5, 1] }, { "type": "Text" } ] },
        { "name": "Temperature", "components": [ { "type": "Text" } ] },
        { "name": "Tutorials", "children": [
          { "name": "HowToShoot", "active": false, "components": [ { "type": "TutorialBaseScreen" } ] } ] } ]
    })");
    std::vector<std::string> errors;
    // A failed load returns null and puts the reasons in errors, which the assertion prints.
    engine::GameObject* root = engine::LoadObjectTree(scene, json, "game_ui.json", errors);
    ASSERT_NE(root, nullptr) << ::testing::PrintToString(errors);

    auto* registry = root->GetComponent<Client::GameUI>();
    ASSERT_NE(registry, nullptr);
    auto* tutorial = root->Find("Tutorials/HowToShoot")->GetComponent<TutorialBaseScreen>();
    // Cheat lists ActionButtonWithText and no ActionButton, so the lookup has to accept the one
    // for the other.
    ASSERT_TRUE(registry->CheatButton);
    EXPECT_EQ(registry->GameTemperatureTexts.size(), 1u);
    EXPECT_EQ(registry->PauseScreen.Id(), tutorial->Id());
    engine::Ref<TutorialBaseScreen> mapped;
    ASSERT_TRUE(registry->tutorialsScreens.TryGetValue(Client::TutorialStep::HowToShoot, mapped));
    EXPECT_EQ(mapped.Get(), tutorial);

    Client::UserInterfaceEventBus bus;
    // Only the bus is passed, so preparing the registry has to work with the other four arguments
    // null.
    registry->Inject(nullptr, &bus, nullptr, nullptr, nullptr);
    EXPECT_EQ(registry->Screens().size(), 1u);
    EXPECT_EQ(tutorial->GameUi, registry);
    // The content writes this screen as inactive, and preparing it must not switch it on.
    EXPECT_FALSE(tutorial->GetGameObject().ActiveSelf());
    EXPECT_EQ(registry->Buttons().size(), 1u);

    // Disabling the button must carry textDisabledColor from the content to the label listed in
    // texts.
    registry->CheatButton->SetInteractable(false);
    EXPECT_EQ(root->Find("Cheat")->GetComponent<engine::Text>()->Color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST(InterfaceContent, AMisnamedScreenReferenceIsReported) {
    engine::ui::RegisterComponents();
    Client::RegisterInterfaceKitTypes();
    engine::Scene scene("Content");
    const auto json = engine::Json::parse(R"({
      "name": "GameUI",
      "components": [ { "type": "GameUI", "GameScreen": "Missing#TutorialBaseScreen" } ] })");
    std::vector<std::string> errors;
    // One unresolved reference fails the whole load, so no partial tree comes back.
    EXPECT_EQ(engine::LoadObjectTree(scene, json, "game_ui.json", errors), nullptr);
    ASSERT_FALSE(errors.empty());
    // The message has to name the field, so that an author can find the bad reference.
    EXPECT_NE(errors.front().find("GameScreen"), std::string::npos) << errors.front();
}

}  // namespace
