// The floating texts over the renderer's world-text label: text and colour land on the WorldText
// the template's provider points at, the fade runs on it, and a provider without a label is
// reported without a crash.
#include <memory>

#include "core/services/vfx/scene_world_text_labels.h"
#include "core/services/vfx/world_text_service.h"
#include "data/shared/shared_data.h"
#include "data/static/balance_data.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/tween/tween_manager.h"
#include "tests/core/factory_fixture.h"
#include "ui/registry/game_ui.h"

namespace factory_test {
namespace {

using engine::Color;

// Uses the real label class, a real WorldText and a real GameUI. No system group is set up, so
// nothing despawns here, and a test moves the fade on by updating the tweens itself.
class WorldTextLabelsTest : public FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        // The template below names WorldText as a component type, so the type must be registered
        // before an object is built from it.
        engine::render::RegisterComponents();
        std::vector<std::string> errors;
        // The provider refers to the label by child name and component type. The label starts as a
        // red "0", so both the new text and the new colour show up as changes.
        ASSERT_TRUE(templates.Add("Damage", engine::Json::parse(R"({"name":"Damage","components":[
            {"type":"MonoEntity"},{"type":"GameObjectMonoProvider"},
            {"type":"WorldUiTextMonoProvider","Value":{"Text":"Label#WorldText"}}],
            "children":[{"name":"Label","components":[{"type":"WorldText","Text":"0","Color":[1,0,0,1]}]}]})"),
                                  "Damage.json", errors))
            << (errors.empty() ? "" : errors.front());
        // Here the provider has no Value at all, so it exists on the entity but points at no
        // label.
        ASSERT_TRUE(templates.Add("Bare", engine::Json::parse(R"({"name":"Bare","components":[
            {"type":"MonoEntity"},{"type":"GameObjectMonoProvider"},{"type":"WorldUiTextMonoProvider"}]})"),
                                  "Bare.json", errors))
            << (errors.empty() ? "" : errors.front());
        engine::Time::Reset();
        // The current manager is a global pointer to a member of this fixture. TearDown clears it
        // before the member is destroyed, otherwise later code could reach a dead manager.
        engine::tween::TweenManager::SetCurrent(&tweens);
        Build({});
        balance.HideWorldUiTime = 0.95f;
        shared.BalanceData = &balance;
        // The scene owns the component, and gameUi just points at it.
        gameUi = &scene.CreateObject("GameUI").AddComponent<Client::GameUI>();
        // Created last, since it needs the built factory, the balance data and the interface
        // object.
        texts = std::make_unique<Client::WorldTextService>(shared, *factory, world, *gameUi, labels);
    }
    void TearDown() override { engine::tween::TweenManager::SetCurrent(nullptr); }

    engine::tween::TweenManager tweens;
    Data::BalanceData balance;
    Client::Data::Core::SharedData shared;
    Client::SceneWorldTextLabels labels;
    Client::GameUI* gameUi = nullptr;
    std::unique_ptr<Client::WorldTextService> texts;
};

TEST_F(WorldTextLabelsTest, TextAndColourLandOnTheLabelAndItFades) {
    Entity e = texts->CreateWorldTextWithSinSizeAndSettings("Damage", "CRIT!", {1, 2, 0}, Quaternion::Identity(),
                                                            nullptr, Color::Yellow());
    GameObject* object = ObjectOf(e);
    ASSERT_NE(object, nullptr);
    // The label sits on a child of the spawned object, so it is searched for below the object and
    // not on it.
    auto* label = object->GetComponentInChildren<engine::WorldText>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text, "CRIT!");
    EXPECT_EQ(label->Color, Color::Yellow());

    // Nine steps of 0.1 s reach 0.9 s, by which time the fade must have ended, a little before the
    // 0.95 s set for hiding the text.
    for (int i = 0; i < 9; ++i) {
        engine::Time::BeginFrame(0.1f);
        tweens.Update(0.1f, 0.1f);
    }
    EXPECT_NEAR(label->Color.a, 0.0f, 1e-5f);
    // The fade must change alpha alone, so green still has the value given at creation.
    EXPECT_FLOAT_EQ(label->Color.g, Color::Yellow().g);
}

TEST_F(WorldTextLabelsTest, AProviderWithoutALabelIsReported) {
    engine::LogCapture log;
    Entity e = texts->CreateWorldTextWithSinSizeAndSettings("Bare", "CRIT!", {}, Quaternion::Identity(), nullptr,
                                                            Color::White());
    GameObject* object = ObjectOf(e);
    // The missing label is not fatal: the object is still spawned and returned.
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no WorldText")) << log.Count(engine::LogLevel::Error);
    // Without a label to read, the colour comes back as Color::Clear() and not as a failure.
    EXPECT_EQ(labels.GetColor(*object, world.Get<::WorldUiTextProvider>(e)), Color::Clear());
    for (int i = 0; i < 3; ++i) tweens.Update(0.1f, 0.1f);  // the fade finds no label and does nothing
}

}  // namespace
}  // namespace factory_test
