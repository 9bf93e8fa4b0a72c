// Physics from content: the settings file with its collision matrix, and colliders and bodies
// authored in object templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/layers.h"

using namespace engine;

namespace {

// Layer names are shared static state, so they are reset both before and after each test to keep
// one test's names out of the next. Components are registered so that templates can create them
// from their type names.
struct PhysicsContent : ::testing::Test {
    void SetUp() override {
        Layers::Reset();
        Layers::SetName(8, "Blocks");
        Layers::SetName(9, "Projectiles");
        RegisterPhysicsComponents();
    }
    void TearDown() override { Layers::Reset(); }
};

}  // namespace

TEST_F(PhysicsContent, SettingsReadGravityAndTheLayerPairsThatIgnoreEachOther) {
    PhysicsSettings s;
    std::vector<std::string> errors;
    // A layer may be given by name or by number: "Blocks" stands for 8 here, while 3 has no name
    // set by the fixture.
    ASSERT_TRUE(PhysicsSettings::Load(Json::parse(R"({"Gravity": [0, -20],
        "IgnoredLayerPairs": [["Projectiles", "Projectiles"], ["Blocks", 3]],
        "VelocityIterations": 10, "ContinuousCollision": false})"),
                                      "physics.json", s, errors))
        << errors.front();
    EXPECT_EQ(s.Gravity, Vector2(0, -20));
    EXPECT_EQ(s.VelocityIterations, 10);
    EXPECT_FALSE(s.ContinuousCollision);
    EXPECT_FALSE(s.LayersCollide(9, 9));
    EXPECT_FALSE(s.LayersCollide(8, 3));
    // The pair was listed once, as Blocks and 3, yet it has to hold in both directions.
    EXPECT_FALSE(s.LayersCollide(3, 8));
    // Ignoring is per pair: 8 and 9 each appear in an ignored pair, but not together, so they
    // still collide.
    EXPECT_TRUE(s.LayersCollide(8, 9));
    EXPECT_TRUE(s.LayersCollide(0, 0));
}

TEST_F(PhysicsContent, BadSettingsNameTheFileAndTheEntryAndKeepTheRest) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each text holds a single mistake, because the loop expects exactly one error per case. Layer
    // 32, for example, is just past the last valid index, 31.
    const Case cases[] = {
        {R"([1, 2])", "physics.json: expected an object"},
        {R"({"Gravity": [0]})", "field 'Gravity': expected [x, y]"},
        {R"({"Gravity": "down"})", "field 'Gravity': expected [x, y]"},
        {R"({"IgnoredLayerPairs": [["Blocks", "Nowhere"]]})",
         "'IgnoredLayerPairs[0]': unknown layer 'Nowhere'"},
        {R"({"IgnoredLayerPairs": [["Blocks"]]})", "'IgnoredLayerPairs[0]': expected a pair of layers"},
        {R"({"IgnoredLayerPairs": [[0, 32]]})", "layer 32 is outside 0..31"},
        {R"({"IgnoredLayerPairs": {"Blocks": "Blocks"}})", "expected a list of layer pairs"},
        {R"({"PositionIterations": 0})", "field 'PositionIterations': expected a whole number"},
        {R"({"Gravty": [0, -9]})", "field 'Gravty': unknown field"},
        {R"({"ContinuousCollision": "off"})", "field 'ContinuousCollision': expected true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        PhysicsSettings s;
        std::vector<std::string> errors;
        EXPECT_FALSE(PhysicsSettings::Load(Json::parse(c.json), "physics.json", s, errors));
        ASSERT_EQ(errors.size(), 1u);
        // Looks for a part of the message only, so the text around it may change without breaking
        // the case.
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        // The settings start out fresh, so these are the defaults: a rejected value must not leave
        // a half-read gravity, an ignored pair or a changed switch behind.
        EXPECT_EQ(s.Gravity, Vector2(0, -9.81f));
        EXPECT_TRUE(s.LayersCollide(8, 8));
        EXPECT_TRUE(s.ContinuousCollision);
    }
}

TEST_F(PhysicsContent, TheShippedSettingsLoad) {
    PhysicsSettings s;
    std::vector<std::string> errors;
    // The settings name the shipped layers, which the start loads before them.
    const std::string layers = std::string(GAME_CONTENT_DIR) + "/layers.json";
    auto names = ReadJsonFile(layers, errors);
    // A failed read yields no value, so it is tested before being dereferenced.
    ASSERT_TRUE(names && Layers::Load(*names, layers, errors)) << (errors.empty() ? "" : errors.front());
    EXPECT_TRUE(PhysicsSettings::LoadFile(std::string(GAME_CONTENT_DIR) + "/physics.json", s, errors))
        << (errors.empty() ? "" : errors.front());
    EXPECT_LT(s.Gravity.y, 0.0f);

    // Cleared so that the count below covers the missing file alone.
    errors.clear();
    EXPECT_FALSE(PhysicsSettings::LoadFile("/nonexistent/physics.json", s, errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("/nonexistent/physics.json"), std::string::npos);
}

TEST_F(PhysicsContent, TheWorldKeepsIgnoredLayersApart) {
    Scene scene("Layers");
    PhysicsSettings s;
    s.SetLayerCollision(9, 9, false);
    PhysicsWorld2D world(scene, s);
    // Two projectiles fall on a block; the lower one is in the way of the upper one unless
    // projectiles ignore each other.
    auto make = [&](const char* name, Vector2 at, int layer, bool dynamic) -> GameObject& {
        GameObject& o = scene.CreateObject(name);
        // Set up while inactive, so that switching on finds the layer, position and components
        // already in place.
        o.SetActive(false);
        o.SetLayer(layer);
        o.GetTransform().SetPosition(at);
        o.AddComponent<BoxCollider2D>();
        if (dynamic) o.AddComponent<Rigidbody2D>();
        o.SetActive(true);
        return o;
    };
    make("Block", {0, 0}, 8, false);
    GameObject& low = make("Low", {0, 1.5f}, 9, true);
    GameObject& high = make("High", {0, 3}, 9, true);
    // 150 steps of 0.02 s make 3 s, time enough for both projectiles to fall and settle.
    for (int i = 0; i < 150; ++i) world.Simulate(0.02f);
    EXPECT_NEAR(low.GetTransform().Position().y, 1.0f, 0.03f);
    // Both rest at the same height, overlapping each other: the block's top is at 0.5 and half a
    // box adds another 0.5. Had they collided, the upper one would have stopped near 2.
    EXPECT_NEAR(high.GetTransform().Position().y, 1.0f, 0.03f);
    // A projectile moved to the block layer meets the other again.
    high.SetLayer(8);
    high.GetTransform().SetPosition({0, 3});
    for (int i = 0; i < 150; ++i) world.Simulate(0.02f);
    EXPECT_NEAR(high.GetTransform().Position().y, 2.0f, 0.03f);
}

TEST_F(PhysicsContent, TemplatesCarryBodiesAndCollidersAndCopiesGetBodiesOfTheirOwn) {
    TemplateLibrary templates;
    std::vector<std::string> errors;
    ASSERT_TRUE(templates.Add("Projectile", Json::parse(R"({"name": "Projectile", "layer": "Projectiles",
        "components": [
          {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0.5, "fixedRotation": true},
          {"type": "CircleCollider2D", "radius": 0.2, "bounciness": 0.8, "friction": 0, "offset": [0, 0.1]},
          {"type": "BoxCollider2D", "size": [0.7, 0.3], "isTrigger": true}]})"),
                              "Projectile.json", errors))
        << errors.front();
    const GameObject& t = *templates.Get("Projectile");
    auto& body = *t.GetComponent<Rigidbody2D>();
    EXPECT_EQ(body.BodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(body.GravityScale(), 0.5f);
    EXPECT_TRUE(body.FixedRotation());
    auto& circle = *t.GetComponent<CircleCollider2D>();
    EXPECT_EQ(circle.Radius, 0.2f);
    EXPECT_EQ(circle.Bounciness, 0.8f);
    EXPECT_EQ(circle.Friction, 0.0f);
    EXPECT_EQ(circle.Offset, Vector2(0, 0.1f));
    auto& box = *t.GetComponent<BoxCollider2D>();
    EXPECT_EQ(box.Size, Vector2(0.7f, 0.3f));
    EXPECT_TRUE(box.IsTrigger);
    // The template itself belongs to no physics world, so its body holds the authored values
    // without being simulated.
    EXPECT_FALSE(body.IsSimulated());

    Scene scene("Play");
    PhysicsWorld2D world(scene);
    GameObject* a = templates.Instantiate("Projectile", scene);
    GameObject* b = templates.Instantiate("Projectile", scene);
    ASSERT_TRUE(a && b);
    // One body per copy, although each copy carries two colliders; the template adds none.
    EXPECT_EQ(world.BodyCount(), 2);
    EXPECT_EQ(a->GetComponent<Rigidbody2D>()->BodyType(), RigidbodyType2D::Kinematic);
    EXPECT_EQ(a->GetComponent<CircleCollider2D>()->AttachedRigidbody(), a->GetComponent<Rigidbody2D>());
    // Only the first copy gets a velocity. At 1 unit per second for 0.5 s it moves to x = 0.5, and
    // the second staying at 0 shows that they share no body. Being kinematic, the body keeps this
    // velocity whatever the gravity.
    a->GetComponent<Rigidbody2D>()->SetVelocity({1, 0});
    world.Simulate(0.5f);
    EXPECT_NEAR(a->GetTransform().Position().x, 0.5f, 1e-4f);
    EXPECT_EQ(b->GetTransform().Position().x, 0.0f);

    errors.clear();
    // An unknown enum value must make the whole Add fail, with an error that names the field.
    EXPECT_FALSE(templates.Add("Bad", Json::parse(R"({"name": "Bad",
        "components": [{"type": "Rigidbody2D", "bodyType": "Floating"}]})"),
                               "Bad.json", errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("bodyType"), std::string::npos) << errors[0];
}
