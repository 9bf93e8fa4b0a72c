// Floating world texts: the rise, scale and fade timelines, the text and colour, the world
// interface list and the despawn.
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/services/vfx/world_text_service.h"
#include "core/timers/despawn_at_timer_system.h"
#include "core/timers/timer_system.h"
#include "data/shared/shared_data.h"
#include "data/static/balance_data.h"
#include "engine/core/time.h"
#include "engine/tween/tween_manager.h"
#include "tests/core/factory_fixture.h"

namespace factory_test {
namespace {

using Client::DespawnTimer;
using engine::Color;

const Color kTemplateColour{1.0f, 0.0f, 0.0f, 1.0f};

// Labels as the text component would hold them, starting with the template's colour.
class FakeLabels : public Client::IWorldTextLabels {
public:
    struct Label {
        // Empty until SetText is called, which keeps a label that was never written apart from one
        // that was given an empty text.
        std::optional<std::string> Text;
        Color Colour = kTemplateColour;
    };
    void SetText(GameObject& o, const ::WorldUiTextProvider&, const std::string& text) override {
        // The index operator creates the entry on first use, and so does GetColor. An empty map
        // therefore proves that the service neither wrote nor read a label.
        Labels[&o].Text = text;
    }
    Color GetColor(GameObject& o, const ::WorldUiTextProvider&) override { return Labels[&o].Colour; }
    void SetColor(GameObject& o, const ::WorldUiTextProvider&, Color c) override { Labels[&o].Colour = c; }
    std::map<GameObject*, Label> Labels;
};

class FakeScreens : public Client::IWorldUiScreens {
public:
    void AddScreenToWorldUiScreens(GameObject& screen) override { Screens.push_back(&screen); }
    // Holds addresses without owning the objects, so the list is cleared between cases.
    std::vector<GameObject*> Screens;
};

class WorldTextTest : public FactoryFixture {
protected:
    void SetUp() override {
        FactoryFixture::SetUp();
        std::vector<std::string> errors;
        // The scale of 0.8 is where the growing texts start. It differs from both 0 and 1, so a
        // timeline that ignored the template would be noticed.
        ASSERT_TRUE(templates.Add("Text", engine::Json::parse(R"({"name":"Text","scale":0.8,"components":[
            {"type":"MonoEntity"},{"type":"GameObjectMonoProvider"},{"type":"WorldUiTextMonoProvider"}]})"),
                                  "Text.json", errors));
        engine::Time::Reset();
        // Global pointer to a fixture member, cleared again in TearDown while the member still
        // exists.
        engine::tween::TweenManager::SetCurrent(&tweens);
        Build({});
        // The lifetime lies between the ninth and tenth frame of 0.1 s, so small rounding errors
        // in the summed time cannot shift the despawn to another frame.
        balance.HideWorldUiTime = 0.95f;
        shared.BalanceData = &balance;
        texts = std::make_unique<Client::WorldTextService>(shared, *factory, world, screens, labels);
        group.Add<Client::TimerSystem<DespawnTimer>>();
        group.Add<Client::DespawnAtTimerSystem>();
        group.Inject(*factory);
        group.Init();
    }
    void TearDown() override { engine::tween::TweenManager::SetCurrent(nullptr); }
    // One 0.1 s frame: the update group (timers, despawn), then the tweens.
    void Frame() {
        engine::Time::BeginFrame(0.1f);
        // In the frame of the despawn the tweens still run after the destroy has been requested.
        // The object remains in memory until FlushDestroys, so its pointer can be used up to then.
        group.Run();
        tweens.Update(0.1f, 0.1f);
    }

    engine::tween::TweenManager tweens;
    Data::BalanceData balance;
    Client::Data::Core::SharedData shared;
    FakeLabels labels;
    FakeScreens screens;
    std::unique_ptr<Client::WorldTextService> texts;
    engine::ecs::SystemGroup group{world, "texts"};
};

using Create = std::function<Entity(Client::WorldTextService&, Transform*)>;
// Away from the origin, so the rise has to be added to the spawn position to pass.
const Vector3 kAt{2.0f, 1.0f, 0.0f};

TEST_F(WorldTextTest, EachKindFollowsItsRiseAndScaleTimelineAndDespawns) {
    struct Point {
        int Frame;  // tenths of a second since the spawn
        // A negative value means that this quantity is not checked at that point. At 0.3 s the
        // popping text has its scale checked and its rise left out, and at 0.5 s it is the other
        // way round.
        float Scale, Rise;
    };
    // The popping kinds grow from 0 to 1.5 in 0.3 s, are back at 0 by 0.6 s, and have risen 0.3 by
    // 0.5 s. The growing kinds go from the template's 0.8 to 1.5, one in place within 0.5 s, the
    // other while rising by 0.3.
    struct Case {
        const char* Name;
        Create Make;
        std::vector<Point> Timeline;
    } cases[] = {
        {"popping text",
         [](Client::WorldTextService& s, Transform* p) {
             return s.CreateWorldTextWithSinSize("Text", kAt, Quaternion::Identity(), p);
         },
         {{0, 0.0f, 0.0f}, {3, 1.5f, -1}, {5, -1, 0.3f}, {6, 0.0f, 0.3f}, {9, 0.0f, 0.3f}}},
        {"popping text with settings",
         [](Client::WorldTextService& s, Transform* p) {
             return s.CreateWorldTextWithSinSizeAndSettings("Text", "CRIT!", kAt, Quaternion::Identity(), p);
         },
         {{0, 0.0f, 0.0f}, {3, 1.5f, -1}, {5, -1, 0.3f}, {6, 0.0f, 0.3f}, {9, 0.0f, 0.3f}}},
        {"growing text in place",
         [](Client::WorldTextService& s, Transform* p) {
             return s.CreateWorldText("Text", kAt, Quaternion::Identity(), p);
         },
         {{0, 0.8f, 0.0f}, {5, 1.5f, 0.0f}, {9, 1.5f, 0.0f}}},
        {"growing, rising text",
         [](Client::WorldTextService& s, Transform* p) {
             return s.CreateWorldTextWithFade("Text", "gain", kAt, Quaternion::Identity(), p);
         },
         {{0, 0.8f, 0.0f}, {9, 1.5f, 0.3f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        screens.Screens.clear();
        Entity e = c.Make(*texts, nullptr);
        GameObject* object = ObjectOf(e);
        ASSERT_NE(object, nullptr);
        // Checked before the first frame: the text must be in the interface list as soon as it is
        // created, and exactly once.
        EXPECT_EQ(screens.Screens, std::vector<GameObject*>{object});
        int frame = 0;
        for (const Point& p : c.Timeline) {
            // The frame count carries on from point to point, so {5, ...} after {3, ...} runs two
            // more frames. A point at 0 runs none and checks the state right after the spawn.
            for (; frame < p.Frame; ++frame) Frame();
            SCOPED_TRACE(p.Frame);
            Transform& t = object->GetTransform();
            if (p.Scale >= 0) ExpectNear(t.LocalScale(), Vector3::One() * p.Scale);
            if (p.Rise >= 0) ExpectNear(t.Position(), kAt + Vector3::Up() * p.Rise);
        }
        // The timelines above already end at 9, so this does something only for a shorter one.
        for (; frame < 9; ++frame) Frame();
        EXPECT_TRUE(world.IsAlive(e));
        Frame();  // 1.0 s, past the 0.95 s lifetime
        EXPECT_FALSE(world.IsAlive(e));
        EXPECT_TRUE(object->IsDestroyRequested());
        scene.FlushDestroys();
        // Drops tweens that are left over, so none of them runs on a flushed object during the
        // next case.
        tweens.KillAll();
    }
}

TEST_F(WorldTextTest, TextAndColourAreSetAndTheAlphaFadesFromTheColourGiven) {
    struct Case {
        const char* Name;
        bool WithFade;  // CreateWorldTextWithFade instead of the popping text
        std::string Text;
        // Given is passed to the service, and Shown is what the label must hold right after
        // creation. They differ for Color::Clear(), which counts as no colour given and leaves the
        // template's red in place.
        Color Given, Shown;
    } cases[] = {
        {"white text", false, "CRIT!", Color::White(), Color::White()},
        {"transparent black keeps the template's colour", false, "Dodged", Color::Clear(), kTemplateColour},
        {"a half-transparent colour fades from its own alpha", false, "x2", {0, 1, 0, 0.5f}, {0, 1, 0, 0.5f}},
        {"no text gives an empty text", true, "", {0, 0, 1, 1}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The fading kind is called with {} for its text, and the expected result is a text that
        // was set to empty, not one that was never set.
        Entity e = c.WithFade ? texts->CreateWorldTextWithFade("Text", {}, kAt, Quaternion::Identity(),
                                                               nullptr, c.Given)
                              : texts->CreateWorldTextWithSinSizeAndSettings(
                                    "Text", c.Text, kAt, Quaternion::Identity(), nullptr, c.Given);
        GameObject* object = ObjectOf(e);
        ASSERT_NE(object, nullptr);
        // A reference into the map stays valid while the service writes to it, so it follows the
        // label through the frames below.
        const FakeLabels::Label& label = labels.Labels[object];
        EXPECT_EQ(label.Text, c.Text);
        EXPECT_FLOAT_EQ(label.Colour.a, c.Shown.a);
        for (int i = 0; i < 4; ++i) Frame();
        // The fade lasts 0.9 s, so after four frames its progress is 0.4 / 0.9, about 0.44 before
        // easing. The result is scaled by the starting alpha, so the half-transparent case goes
        // from 0.5 to 0 and does not jump to 1 first.
        EXPECT_NEAR(label.Colour.a,
                    c.Shown.a * (1.0f - engine::tween::Evaluate(engine::tween::DefaultEase(), 0.4f / 0.9f)),
                    1e-4f);
        for (int i = 0; i < 5; ++i) Frame();
        EXPECT_NEAR(label.Colour.a, 0.0f, 1e-5f);
        EXPECT_FLOAT_EQ(label.Colour.r, c.Shown.r);
        EXPECT_FLOAT_EQ(label.Colour.g, c.Shown.g);
        EXPECT_FLOAT_EQ(label.Colour.b, c.Shown.b);
        // The tenth frame passes the lifetime of 0.95 s, so the entity is despawned before the
        // clean-up.
        Frame();
        scene.FlushDestroys();
        tweens.KillAll();
        // The keys are object addresses, and a later object may get the same one, so old entries
        // must not stay.
        labels.Labels.clear();
    }
}

TEST_F(WorldTextTest, PoppingTextLeavesTheLabelToTheCallerAndLandsUnderItsParent) {
    GameObject& worldObject = SpawnWorld();
    GameObject& parent = scene.CreateObject("Canvas");
    Entity e = texts->CreateWorldTextWithSinSize("Text", kAt, Quaternion::Identity(), &parent.GetTransform());
    GameObject* object = ObjectOf(e);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->Parent(), &parent);
    EXPECT_EQ(parent.Parent(), &worldObject);
    // This kind sets no text or colour, and even a read would have added an entry.
    EXPECT_TRUE(labels.Labels.empty());
    EXPECT_TRUE(world.Has<::WorldUiTextProvider>(e));
    EXPECT_TRUE(world.Has<DespawnAtTimerRequest>(e));
    // No frame has run yet, so the timer still holds the full lifetime from the balance data.
    EXPECT_FLOAT_EQ(world.Get<Client::Timer<DespawnTimer>>(e).Value, 0.95f);
}

}  // namespace
}  // namespace factory_test
