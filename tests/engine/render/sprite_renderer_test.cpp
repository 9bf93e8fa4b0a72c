/*
 * Checks how SpriteRenderer components in a scene become sprite draws. SceneSpriteDrawer goes
 * through the scene, skips what should not show and queues a SpriteDraw with the object's world
 * pose, colour and sorting; the helper runs that drawer alone, without a pipeline Draw. Further
 * tests load the component from JSON and follow the label taken from a skeleton's skin.
 */
#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"

namespace {

using engine::GameObject;
using engine::Json;
using engine::Scene;
using engine::SpriteDraw;
using engine::SpriteRenderer;

std::vector<SpriteDraw> Submitted(const Scene& scene, engine::RenderPipeline& pipeline) {
    engine::WorldQueue queue;
    engine::Camera camera;
    engine::SceneSpriteDrawer(scene, pipeline)(queue, camera);
    std::vector<SpriteDraw> out;
    // std::get throws if an item is not a sprite. No Draw has run, so the items are in the order
    // they were queued.
    for (const auto& item : queue.Items()) out.push_back(std::get<SpriteDraw>(item));
    return out;
}

TEST(SpriteRenderer, SubmitsActiveEnabledRenderersAtTheirWorldPose) {
    Scene scene;
    engine::RenderPipeline pipeline;
    pipeline.SetSortingLayers({"Background", "Default"});
    GameObject& parent = scene.CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({1, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    parent.GetTransform().SetLocalEulerZ(90);
    GameObject& child = scene.CreateObject("Child", &parent);
    // The parent scales (1, 0) to (2, 0), turns it by 90 degrees to (0, 2) and adds its own (1,
    // 0), giving (1, 2).
    child.GetTransform().SetLocalPosition({1, 0, 0});
    auto& r = child.AddComponent<SpriteRenderer>();
    r.Sprite = {"coin"};
    r.Color = {1, 0, 0, 0.5f};
    r.SortingLayer = "Background";
    r.SortingOrder = 7;

    // Three ways to be left out follow: an inactive object, a disabled component and a renderer
    // with no sprite.
    GameObject& hidden = scene.CreateObject("Hidden");
    hidden.AddComponent<SpriteRenderer>().Sprite = {"hero"};
    hidden.SetActive(false);
    GameObject& disabled = scene.CreateObject("Disabled");
    disabled.AddComponent<SpriteRenderer>().Sprite = {"hero"};
    disabled.GetComponent<SpriteRenderer>()->SetEnabled(false);
    scene.CreateObject("NoSprite").AddComponent<SpriteRenderer>();

    auto drawn = Submitted(scene, pipeline);
    ASSERT_EQ(drawn.size(), 1u);
    const SpriteDraw& d = drawn[0];
    EXPECT_EQ(d.SpriteId, "coin");
    EXPECT_NEAR(d.Position.x, 1.0f, 1e-4f);  // the child's offset turned by the parent
    EXPECT_NEAR(d.Position.y, 2.0f, 1e-4f);
    EXPECT_NEAR(d.Rotation, 90.0f, 1e-3f);
    EXPECT_NEAR(d.Scale.x, 2.0f, 1e-4f);
    EXPECT_EQ(d.Tint, r.Color);
    // Background stands one place before Default, whose index is 0.
    EXPECT_EQ(d.SortingLayer, -1);
    EXPECT_EQ(d.SortingOrder, 7);

    hidden.SetActive(true);
    // Only the reactivated object joins the child; the other two stay out.
    EXPECT_EQ(Submitted(scene, pipeline).size(), 2u);
}

TEST(SpriteRenderer, LoadsFromContentByTypeName) {
    // Comes before the load because the JSON names the component by its type string.
    engine::render::RegisterComponents();
    Scene scene;
    std::vector<std::string> errors;
    GameObject* o = engine::LoadObjectTree(scene, Json::parse(R"({"name": "Block", "components": [
        {"type": "SpriteRenderer", "Sprite": "block", "Color": [0, 1, 0, 1], "SortingLayer": "Blocks",
         "SortingOrder": 3}]})"),
                                           "Block.json", errors);
    ASSERT_NE(o, nullptr) << (errors.empty() ? "" : errors.front());
    auto* r = o->GetComponent<SpriteRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Sprite.Id, "block");
    EXPECT_EQ(r->Color, engine::Color::Green());
    EXPECT_EQ(r->SortingLayer, "Blocks");
    EXPECT_EQ(r->SortingOrder, 3);

    errors.clear();
    // A string where a number belongs makes the whole load fail with a null result, and the error
    // names the field.
    EXPECT_EQ(engine::LoadObjectTree(scene, Json::parse(R"({"name": "Bad", "components": [
        {"type": "SpriteRenderer", "SortingOrder": "high"}]})"),
                                     "Bad.json", errors),
              nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("SortingOrder"), std::string::npos) << errors.front();
}

}  // namespace

namespace {

TEST(SpriteRenderer, ABodyWithASkeletonIsLabelledWithTheSkinItShows) {
    Scene scene;
    engine::RenderPipeline pipeline;
    GameObject& body = scene.CreateObject("Body");
    body.AddComponent<SpriteRenderer>().Sprite = {"enemy_melee"};
    auto& skeleton = body.AddComponent<engine::anim::SkeletonAnimation>();
    engine::anim::SkeletonData data;
    data.Name = "Enemy";
    data.Skins = {"Enemy_1", "Enemy_7"};
    data.DefaultSkin = "Enemy_1";
    skeleton.SetData(std::make_shared<const engine::anim::SkeletonData>(data));
    scene.CreateObject("Plain").AddComponent<SpriteRenderer>().Sprite = {"coin"};

    // SetSkin alone leaves the label at the default Enemy_1; it changes to Enemy_7 after
    // SetSlotsToSetupPose.
    skeleton.SetSkin("Enemy_7");
    auto drawn = Submitted(scene, pipeline);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].Label, "Enemy_1") << "a new skin shows once the slots are reset";
    // An object without a skeleton gets no label on its draw.
    EXPECT_FALSE(drawn[1].Label.has_value());
    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(Submitted(scene, pipeline)[0].Label, "Enemy_7");
}

}  // namespace
