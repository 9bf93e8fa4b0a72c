/*
 * Checks how InfiniteParallax scrolls, spawns and removes background sprites, and how it loads,
 * copies and is reached through a provider. The fixture tests drive one layer with a fixed time
 * step and a seeded random source, then compare the spawnedObjects lists and the container's
 * children before and after a frame. The content tests build object trees from JSON or by hand and
 * look at where references end up. Engine time, the random source and the sprite renderer factory
 * are shared across tests, so tests set or restore the ones they depend on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/bridge/providers.h"
#include "core/visual/infinite_parallax.h"
#include "core/visual/screen_tools.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// With the layer speed of 2, one frame scrolls 2 * 0.1 = 0.2 units.
constexpr float Dt = 0.1f;

// The spacing fields keep their defaults. The tests below rely on that: a base distance of 5 that
// varies by at most 1 gives gaps from 4 to 6.
ParallaxLayer HillLayer() {
    ParallaxLayer layer;
    layer.speed = 2.0f;
    layer.sprites = {{"hill_a"}, {"hill_b"}, {"hill_c"}};
    layer.scale = 1.5f;
    layer.minY = -1.0f;
    layer.maxY = 1.0f;
    layer.orderInLayer = 3;
    layer.sortingLayer = "Background";
    return layer;
}

class ParallaxTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        // A fixed seed makes the sprite, height and spacing draws repeat from run to run, so the
        // statistical checks cannot fail at random.
        engine::Random::Seed(1234);
        _object = &_scene.CreateObject("Parallax");
        _parallax = &_object->AddComponent<InfiniteParallax>();
        _parallax->layers = {HillLayer()};
    }
    void TearDown() override { engine::Time::Reset(); }

    // Time advances first because the update scrolls by the current frame's delta. Destroys are
    // flushed last, so a sprite queued for removal is gone before the test looks at it.
    void Frame() {
        engine::Time::BeginFrame(Dt);
        _scene.Update();
        _scene.FlushDestroys();
    }
    // Resolves the layer's references to plain pointers in list order, oldest sprite first. The
    // pointers are valid only until the sprite is destroyed, so code that spans a removal keeps
    // the references instead.
    std::vector<engine::Component*> Sprites(int layer = 0) {
        std::vector<engine::Component*> out;
        for (auto& r : _parallax->spawnedObjects.at(static_cast<std::size_t>(layer))) out.push_back(r.Get());
        return out;
    }
    static float WorldX(const engine::Component* c) { return c->GetTransform().Position().x; }

    engine::Scene _scene;
    engine::GameObject* _object = nullptr;
    InfiniteParallax* _parallax = nullptr;
};

TEST_F(ParallaxTest, SpawnsAtTheSpawnLineKeepsSpacingAndDespawnsPastTheDespawnLine) {
    _parallax->StartParallax();
    ASSERT_EQ(_object->ChildCount(), 1);
    EXPECT_EQ(_object->Child(0).Name(), "Layer_0_Container");

    Frame();
    auto sprites = Sprites();
    ASSERT_EQ(sprites.size(), 1u);
    // The sprite stands exactly on the spawn line at x = 20, with no scroll applied to it yet in
    // the frame that created it.
    EXPECT_NEAR(WorldX(sprites[0]), 20.0f, 1e-4f);
    auto& first = sprites[0]->GetGameObject();
    EXPECT_EQ(first.Name(), "Sprite_0_0");
    EXPECT_EQ(first.Parent(), &_object->Child(0));
    EXPECT_EQ(first.GetTransform().LocalScale(), engine::Vector3(1.5f, 1.5f, 1.5f));
    auto* renderer = dynamic_cast<ParallaxSprite*>(sprites[0]);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->SortingOrder, 3);
    EXPECT_EQ(renderer->SortingLayer, "Background");

    std::set<std::string> chosen;
    int despawned = 0;
    // 400 frames scroll 80 units. A sprite needs 25 units, or 125 frames, to get from x = 20 to x
    // = -5, so the run covers many complete lifetimes.
    for (int frame = 0; frame < 400; ++frame) {
        // A copy, because the frame changes the list itself. A reference to a destroyed sprite
        // reports that it is not alive, where a plain pointer would dangle.
        const auto before = _parallax->spawnedObjects[0];  // generational references
        std::vector<float> movedX;                         // where this frame's move puts each sprite
        for (const auto& b : before) movedX.push_back(WorldX(b.Get()) - 2.0f * Dt);
        // Taking the last element needs a non-empty list. The size check before the loop and the
        // assertion ending each pass guarantee it.
        const float newestBefore = movedX.back();
        // Local x does not change when the container scrolls, so this value from before the frame
        // can be compared directly with the new sprite's local x after it.
        const float newestLocalBefore = before.back()->GetTransform().LocalPosition().x;
        Frame();
        const auto& afterRefs = _parallax->spawnedObjects[0];
        const auto after = Sprites();
        // Removal only of the oldest sprites, once past the despawn line.
        std::size_t removed = 0;
        while (removed < before.size() && !before[removed].IsAlive()) ++removed;
        for (std::size_t i = 0; i < removed; ++i) EXPECT_LT(movedX[i], -5.0f + 1e-4f);
        // Survivors keep their order and move down by the number removed: with two removed, the
        // old entry 2 becomes entry 0.
        for (std::size_t i = removed; i < before.size(); ++i) {
            ASSERT_TRUE(before[i].IsAlive());
            EXPECT_EQ(afterRefs[i - removed], before[i]);
        }
        despawned += static_cast<int>(removed);
        const std::size_t kept = before.size() - removed;
        // For example, the first sprite at 20 moves to 19.8, so one is spawned 4 to 6 units behind
        // it, at 23.8 to 25.8. No further spawn is due until that one has also crossed x = 20,
        // about 20 to 30 frames later.
        const std::size_t spawned = after.size() - kept;
        // A new one exactly when the newest had moved left of the spawn line; at most one.
        EXPECT_EQ(spawned, newestBefore < 20.0f ? 1u : 0u) << "frame " << frame;
        if (spawned == 1) {
            const auto* added = after.back();
            const float gap = added->GetTransform().LocalPosition().x - newestLocalBefore;
            EXPECT_GE(gap, 4.0f);
            EXPECT_LE(gap, 6.0f);
            const float y = added->GetTransform().LocalPosition().y;
            EXPECT_GE(y, -1.0f);
            EXPECT_LE(y, 1.0f);
            chosen.insert(dynamic_cast<const ParallaxSprite*>(added)->Sprite.Id);
        }
        for (const auto* s : after) EXPECT_GE(WorldX(s), -5.0f) << "frame " << frame;
        ASSERT_FALSE(after.empty());
    }
    EXPECT_GT(despawned, 5);
    // Spacing of about 5 units over 80 units gives roughly 16 draws, enough with the fixed seed
    // for each of the three sprites to turn up.
    EXPECT_EQ(chosen, (std::set<std::string>{"hill_a", "hill_b", "hill_c"}));
    // The container holds exactly the listed sprites: despawned ones are gone at once.
    EXPECT_EQ(static_cast<std::size_t>(_object->Child(0).ChildCount()), Sprites().size());
}

// Pins the order in which random values are consumed. Swapping two draws would change the
// background produced by a given seed even if each range stayed the same.
TEST_F(ParallaxTest, DrawsSpriteThenHeightThenSpacing) {
    _parallax->StartParallax();
    {
        // The first sprite takes 2 (hill_c) and height 0.25, and draws no spacing because nothing
        // precedes it. The second takes 0 (hill_a), height 0.5 and spacing -0.5, which puts it 5 -
        // 0.5 = 4.5 units further on.
        engine::ScriptedRandom script{2, 0.25, 0, 0.5, -0.5};
        _parallax->SpawnObjectInLayer(0);
        _parallax->SpawnObjectInLayer(0);
        // Nothing left over proves that the two spawns made exactly five draws.
        EXPECT_EQ(engine::Random::ScriptLeft(), 0u);
    }
    auto sprites = Sprites();
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(dynamic_cast<ParallaxSprite*>(sprites[0])->Sprite.Id, "hill_c");
    EXPECT_EQ(dynamic_cast<ParallaxSprite*>(sprites[1])->Sprite.Id, "hill_a");
    EXPECT_FLOAT_EQ(sprites[0]->GetTransform().LocalPosition().y, 0.25f);
    EXPECT_FLOAT_EQ(sprites[1]->GetTransform().LocalPosition().y, 0.5f);
    EXPECT_FLOAT_EQ(
        sprites[1]->GetTransform().LocalPosition().x - sprites[0]->GetTransform().LocalPosition().x, 4.5f);
    EXPECT_EQ(sprites[1]->GetGameObject().Name(), "Sprite_0_1");
}

TEST_F(ParallaxTest, SameSeedGivesTheSameBackground) {
    // Seeding and clearing come before the start, so sprites or random state left by the previous
    // run cannot leak into the next one. 100 frames scroll only 20 units, too few for a sprite to
    // reach the despawn line, so the result lists everything that was spawned.
    auto run = [&](std::uint32_t seed) {
        engine::Random::Seed(seed);
        _parallax->ClearAllObjects();
        _parallax->StartParallax();
        for (int i = 0; i < 100; ++i) Frame();
        std::vector<std::pair<std::string, float>> out;
        for (auto* s : Sprites())
            out.emplace_back(dynamic_cast<ParallaxSprite*>(s)->Sprite.Id,
                             s->GetTransform().LocalPosition().y);
        return out;
    };
    const auto a = run(99);
    EXPECT_EQ(run(99), a);
    EXPECT_NE(run(100), a);
}

// With nothing placed, the layer is still due on the next frame, so three frames give three
// warnings, not one.
TEST_F(ParallaxTest, EmptySpriteListWarnsEveryDueFrameAndSpawnsNothing) {
    _parallax->layers[0].sprites.clear();
    _parallax->StartParallax();
    LogCapture log;
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(Sprites().empty());
    ASSERT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_EQ(log.Lines()[0].Text, "Нет доступных спрайтов для слоя 0. Пропуск создания объекта.");
    EXPECT_EQ(_object->Child(0).ChildCount(), 0);
}

// The only valid index here is 0. One past the end and a negative index must both be logged and
// leave the list untouched.
TEST_F(ParallaxTest, LayerIndexOutOfRangeIsAnError) {
    _parallax->StartParallax();
    LogCapture log;
    _parallax->SpawnObjectInLayer(1);
    _parallax->SpawnObjectInLayer(-1);
    ASSERT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(log.Lines()[0].Text, "SpawnObjectInLayer: Layer index 1 out of range");
    EXPECT_TRUE(Sprites().empty());
}

// Stopping is a pause, not a reset: the sprites stay listed and the container is reused on
// restart.
TEST_F(ParallaxTest, StopKeepsSpritesInPlaceAndStartContinuesFromThem) {
    _parallax->StartParallax();
    for (int i = 0; i < 30; ++i) Frame();
    _parallax->StopParallax();
    const auto held = Sprites();
    const float x = WorldX(held.back());
    // The scene still updates during these frames, so the unchanged positions come from the
    // stopped state and not from a lack of updates.
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(Sprites(), held);
    EXPECT_EQ(WorldX(held.back()), x);
    _parallax->StartParallax();
    EXPECT_EQ(_object->ChildCount(), 1);  // the same container
    Frame();
    const auto resumed = Sprites();
    ASSERT_GE(resumed.size(), held.size());
    // Comparing the old list as a prefix allows a new sprite to be added in the resumed frame.
    // None can have been removed, since the oldest has only travelled from 20 to about 14.
    EXPECT_TRUE(std::equal(held.begin(), held.end(), resumed.begin()));
    EXPECT_NEAR(WorldX(held.back()), x - 2.0f * Dt, 1e-4f);
}

TEST_F(ParallaxTest, UsesAGivenContainerAndASpriteDestroyedElsewhereIsDropped) {
    auto& own = _scene.CreateObject("Hills");
    own.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    // An assigned container is used as it is, so the parallax object gets no generated child of
    // its own.
    _parallax->layers[0].container = &own.GetTransform();
    _parallax->StartParallax();
    EXPECT_EQ(_object->ChildCount(), 0);
    Frame();
    ASSERT_EQ(Sprites().size(), 1u);
    EXPECT_EQ(Sprites()[0]->GetGameObject().Parent(), &own);
    // Destroys the sprite without telling the parallax, which leaves a dead reference in its list
    // that the next frame has to cope with.
    engine::DestroyImmediate(&Sprites()[0]->GetGameObject());
    Frame();  // the lost sprite is forgotten and a fresh one placed at the spawn line
    ASSERT_EQ(Sprites().size(), 1u);
    EXPECT_NEAR(WorldX(Sprites()[0]), 20.0f, 1e-4f);
}

// Filling works without a prior StartParallax call: it clears first, creates any container that is
// not set, and then places the sprites. Two layers show that each gets its own container and list.
TEST_F(ParallaxTest, InitialFillAndClear) {
    _parallax->layers.push_back(HillLayer());
    LogCapture log;
    _parallax->SpawnInitialObjects();
    EXPECT_TRUE(log.Contains(LogLevel::Info, "All objects cleared and layer containers reset to X = 0"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Initial objects spawned"));
    for (int layer = 0; layer < 2; ++layer) {
        auto* container = _parallax->layers[static_cast<std::size_t>(layer)].container.Get();
        ASSERT_NE(container, nullptr);
        // After the fill the container is shifted left by 2 to 8 units, which is why the clear
        // below has to bring its x back to 0.
        EXPECT_GE(container->LocalPosition().x, -8.0f);
        EXPECT_LE(container->LocalPosition().x, -2.0f);
        EXPECT_FALSE(Sprites(layer).empty());
    }
    _parallax->ClearAllObjects();
    for (int layer = 0; layer < 2; ++layer) {
        EXPECT_TRUE(Sprites(layer).empty());
        auto* container = _parallax->layers[static_cast<std::size_t>(layer)].container.Get();
        // No destroy flush runs between the clear and this check, so the sprites must leave the
        // container during the call itself.
        EXPECT_EQ(container->ChildCount(), 0);
        EXPECT_EQ(container->LocalPosition().x, 0.0f);
    }
}

// A fill that repeats until the area is covered would never finish when no sprite can be placed.
// The call has to give up on the layer after a single warning.
TEST_F(ParallaxTest, InitialFillOfALayerWithoutSpritesEnds) {
    _parallax->layers[0].sprites.clear();
    LogCapture log;
    _parallax->SpawnInitialObjects();
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(Sprites().empty());
}

TEST_F(ParallaxTest, InstalledRendererFactoryIsUsed) {
    struct OtherRenderer : engine::Component {
        std::string Sprite;
    };
    // The factory is static and so applies to every InfiniteParallax, including those in later
    // tests.
    InfiniteParallax::SetSpriteRendererFactory([](engine::GameObject& o, const engine::AssetId& sprite, int,
                                                  const std::string&) -> engine::Component* {
        auto& r = o.AddComponent<OtherRenderer>();
        r.Sprite = sprite.Id;
        return &r;
    });
    _parallax->StartParallax();
    Frame();
    // Passing null restores the default renderer. This comes before the assertions because a
    // failing ASSERT returns early and would leave the factory installed.
    InfiniteParallax::SetSpriteRendererFactory(nullptr);
    ASSERT_EQ(Sprites().size(), 1u);
    EXPECT_NE(dynamic_cast<OtherRenderer*>(Sprites()[0]), nullptr);
}

}  // namespace

namespace {

TEST(ParallaxContent, LoadsLayersWithTheirContainerAndRuns) {
    // The loader finds components by their type name, so the types must be registered before the
    // JSON is loaded.
    RegisterVisualTypes();
    const auto json = engine::Json::parse(R"({
        "name": "World", "components": [ { "type": "InfiniteParallax", "spawnPositionX": 12,
            "layers": [ { "speed": 1, "sprites": ["cloud"], "scale": 2, "container": "Sky",
                          "orderInLayer": -5, "sortingLayer": "Back" } ] } ],
        "children": [ { "name": "Sky" } ] })");
    engine::Scene scene;
    std::vector<std::string> errors;
    auto* world = engine::LoadObjectTree(scene, json, "world.json", errors);
    ASSERT_NE(world, nullptr) << (errors.empty() ? "" : errors.front());
    auto* parallax = world->GetComponent<InfiniteParallax>();
    ASSERT_NE(parallax, nullptr);
    ASSERT_EQ(parallax->layers.size(), 1u);
    // The name "Sky" in the content resolves to the transform of the child with that name.
    EXPECT_EQ(parallax->layers[0].container.Get(), &world->Find("Sky")->GetTransform());
    EXPECT_FLOAT_EQ(parallax->layers[0].baseDistanceBetweenObjects, 5.0f);  // default kept
    parallax->StartParallax();
    engine::Time::Reset();
    engine::Time::BeginFrame(0.1f);
    scene.Update();
    ASSERT_EQ(world->Find("Sky")->ChildCount(), 1);
    auto* sprite = world->Find("Sky")->Child(0).GetComponent<ParallaxSprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Sprite.Id, "cloud");
    EXPECT_EQ(sprite->SortingOrder, -5);
    // The authored spawnPositionX of 12 replaces the default spawn line at 20.
    EXPECT_NEAR(sprite->GetTransform().Position().x, 12.0f, 1e-4f);
    engine::Time::Reset();
}

}  // namespace

namespace {

// The original has already spawned a sprite when it is copied, so its list holds a live reference
// that must not carry over. Otherwise clearing the copy would destroy the original's sprite.
TEST(ParallaxContent, ACopyOwnsItsContainersAndNoneOfTheOriginalsSprites) {
    RegisterVisualTypes();
    engine::Time::Reset();
    engine::Scene scene;
    auto& world = scene.CreateObject("World");
    auto& sky = scene.CreateObject("Sky", &world);
    auto& parallax = world.AddComponent<InfiniteParallax>();
    ParallaxLayer layer;
    layer.speed = 1.0f;
    layer.sprites = {{"cloud"}};
    layer.container = &sky.GetTransform();
    parallax.layers = {layer};
    parallax.StartParallax();
    engine::Time::BeginFrame(0.1f);
    scene.Update();
    ASSERT_EQ(sky.ChildCount(), 1);

    auto& copy = scene.Instantiate(world);
    auto* copied = copy.GetComponent<InfiniteParallax>();
    ASSERT_NE(copied, nullptr);
    // A reference to an object inside the copied tree is redirected to its counterpart, so the two
    // backgrounds scroll separate containers.
    EXPECT_EQ(copied->layers[0].container.Get(), &copy.Find("Sky")->GetTransform());
    for (const auto& list : copied->spawnedObjects) EXPECT_TRUE(list.empty());
    copied->ClearAllObjects();
    EXPECT_EQ(sky.ChildCount(), 1) << "clearing the copy leaves the original's sprites alone";
    // These tests have no fixture to tidy up, so shared time is reset by hand.
    engine::Time::Reset();
}

}  // namespace

namespace {

// The text before # names an object and the text after it a component type, so each reference
// leads to the InfiniteParallax on a different child.
TEST(ParallaxContent, TheWorldsParallaxProviderReachesBothLayers) {
    RegisterBridgeTypes();
    RegisterVisualTypes();
    const auto json = engine::Json::parse(R"({
        "name": "World", "components": [
            { "type": "ParallaxMonoProvider", "Value": { "Value": "Ground#InfiniteParallax",
                                                         "SkyLayer": "Sky#InfiniteParallax" } } ],
        "children": [
            { "name": "Ground", "components": [ { "type": "InfiniteParallax", "layers": [ { "sprites": ["rock"] } ] } ] },
            { "name": "Sky", "components": [ { "type": "InfiniteParallax", "spawnPositionX": 30 } ] } ] })");
    engine::Scene scene;
    std::vector<std::string> errors;
    auto* world = engine::LoadObjectTree(scene, json, "world.json", errors);
    ASSERT_NE(world, nullptr) << (errors.empty() ? "" : errors.front());
    auto* provider = world->GetComponent<ParallaxMonoProvider>();
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->Value.Value.Get(), world->Find("Ground")->GetComponent<InfiniteParallax>());
    ASSERT_NE(provider->Value.SkyLayer.Get(), nullptr);
    // 30 differs from the default of 20, which proves that the sky reference reached the component
    // authored on Sky.
    EXPECT_EQ(provider->Value.SkyLayer->spawnPositionX, 30.0f);
}

}  // namespace
