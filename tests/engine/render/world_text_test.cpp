/*
 * Checks how WorldText components become drawn text. Each frame a scene drawer queues the live
 * labels with world position, scaled size, colour and sorting, and the pipeline sorts and draws
 * them to a NullRenderer that counts texts. The first test draws several frames of one scene,
 * changing the components in between, to show that nothing is held over; the second loads the
 * component from JSON.
 */
#include "engine/render/world_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Json;
using engine::Scene;
using engine::WorldText;
using engine::WorldTextDraw;

// Draws one frame of the scene's world texts and returns what the pipeline drew, in order.
std::vector<WorldTextDraw> DrawFrame(const Scene& scene, engine::RenderPipeline& pipeline,
                                     engine::NullRenderer& renderer) {
    // The drawer is added for one frame and removed below; left in, the next call would queue each
    // text twice.
    int id = pipeline.AddWorldDrawer("texts", engine::SceneWorldTextDrawer(scene, pipeline));
    engine::Camera camera;
    renderer.BeginFrame(Color::Black());
    pipeline.Draw(renderer, camera);
    renderer.EndFrame();
    pipeline.Remove(id);
    std::vector<WorldTextDraw> out;
    // LastWorld is still filled after the drawer's removal and is in drawing order. std::get
    // throws if anything but a text was queued.
    for (const auto& item : pipeline.LastWorld().Items()) out.push_back(std::get<WorldTextDraw>(item));
    return out;
}

TEST(WorldText, ADrawnFrameShowsEachLiveLabelAtItsWorldPositionInItsColour) {
    Scene scene;
    engine::RenderPipeline pipeline;
    pipeline.SetSortingLayers({"Default", "Texts"});
    GameObject& parent = scene.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({1, 2, 0});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    GameObject& child = scene.CreateObject("Damage", &parent);
    // The offset of 0.5 is doubled by the parent's scale and added to its x of 1, giving 2.
    child.GetTransform().SetLocalPosition({0.5f, 0, 0});
    auto& label = child.AddComponent<WorldText>();
    label.Text = "-12";
    label.Color = {1, 0, 0, 0.5f};
    label.FontSize = 0.4f;
    label.SortingLayer = "Texts";
    label.SortingOrder = 5;

    // None of the next three may show: an inactive object, a disabled component and a label
    // without text.
    GameObject& hidden = scene.CreateObject("Hidden");
    hidden.AddComponent<WorldText>().Text = "hidden";
    hidden.SetActive(false);
    GameObject& disabled = scene.CreateObject("Disabled");
    disabled.AddComponent<WorldText>().Text = "off";
    disabled.GetComponent<WorldText>()->SetEnabled(false);
    scene.CreateObject("Empty").AddComponent<WorldText>();

    engine::NullRenderer renderer;
    auto drawn = DrawFrame(scene, pipeline, renderer);
    ASSERT_EQ(drawn.size(), 1u);
    // Confirms that the text reached the renderer, not just the queue.
    EXPECT_EQ(renderer.Texts, 1);
    const WorldTextDraw& d = drawn[0];
    EXPECT_EQ(d.Text, "-12");
    EXPECT_NEAR(d.Position.x, 2.0f, 1e-4f);  // the child's offset scaled by the parent
    EXPECT_NEAR(d.Position.y, 2.0f, 1e-4f);
    EXPECT_EQ(d.Color, label.Color);
    // The font size of 0.4 times the parent's scale of 2.
    EXPECT_NEAR(d.Size, 0.8f, 1e-4f);  // grows and shrinks with the object's scale
    EXPECT_EQ(d.SortingLayer, 1);
    EXPECT_EQ(d.SortingOrder, 5);

    // Text and colour written after the previous frame show in the next one.
    label.Text = "CRIT!";
    label.Color = Color::Yellow();
    // This text keeps the default sorting layer, so it is drawn before the label in Texts. That
    // moves the label to index 1 in the checks below.
    hidden.SetActive(true);
    drawn = DrawFrame(scene, pipeline, renderer);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[1].Text, "CRIT!");  // the upper sorting layer draws last
    EXPECT_EQ(drawn[1].Color, Color::Yellow());

    // A text with inline tags (a gain with its coin) shows its words alone, never the tags.
    label.Text = "+5 <sprite=0>";
    drawn = DrawFrame(scene, pipeline, renderer);
    ASSERT_EQ(drawn.size(), 2u);
    // The space in front of the tag goes too.
    EXPECT_EQ(drawn[1].Text, "+5");
}

TEST(WorldText, LoadsFromContentByTypeName) {
    // The loader finds components by the type string in the JSON, so the types are registered
    // first.
    engine::render::RegisterComponents();
    Scene scene;
    std::vector<std::string> errors;
    GameObject* o = engine::LoadObjectTree(scene, Json::parse(R"({"name": "Gain", "components": [
        {"type": "WorldText", "Text": "+25", "Color": [0, 1, 0, 1], "FontSize": 0.75,
         "SortingLayer": "Texts", "SortingOrder": 3}]})"),
                                           "Gain.json", errors);
    ASSERT_NE(o, nullptr) << (errors.empty() ? "" : errors.front());
    auto* label = o->GetComponent<WorldText>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text, "+25");
    EXPECT_EQ(label->Color, Color::Green());
    EXPECT_FLOAT_EQ(label->FontSize, 0.75f);
    EXPECT_EQ(label->SortingLayer, "Texts");
    EXPECT_EQ(label->SortingOrder, 3);

    errors.clear();
    // A word where a number belongs fails the whole object, not just the field: the result is null
    // and the error names FontSize.
    EXPECT_EQ(engine::LoadObjectTree(scene, Json::parse(R"({"name": "Bad", "components": [
        {"type": "WorldText", "FontSize": "large"}]})"),
                                     "Bad.json", errors),
              nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("FontSize"), std::string::npos) << errors.front();
}

}  // namespace
