/*
 * Checks the visual helpers: drop tables, float functions, the automatic quality choice, screen
 * components, the anchor tool and their registration by name. Drop tables are driven by scripted
 * random numbers, so each draw has a known result. Components are placed in a scene and moved on
 * by hand, with Time::BeginFrame setting the frame length before Scene::Update where time matters.
 * Time and quality settings are global state, so the tests that use them share a fixture that
 * resets both before and after.
 */
#include "core/visual/visual_tools.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/visual/screen_tools.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_registry.h"
#include "engine/services/quality_settings.h"

namespace {

using Client::Data::Rarity;
using Client::Data::SetType;
using engine::LogCapture;
using engine::LogLevel;
using engine::services::QualitySettings;

TEST(DropTables, NormalizeScalesDownOnlyWhenTheSumIsAboveOne) {
    struct Case {
        std::vector<float> Chances, Expected;
    };
    // In the first case the sum is 1.5, so each 0.5 becomes 1/3, while 0.2 + 0.3 stays as it is.
    // With a negative entry the sum is taken before the floor: -1 + 3 = 2, so 3 / 2 gives 1.5, and
    // -1 / 2 gives -0.5, which is raised to 0.
    const Case cases[] = {
        {{0.5f, 0.5f, 0.5f}, {1.0f / 3, 1.0f / 3, 1.0f / 3}},
        {{0.2f, 0.3f}, {0.2f, 0.3f}},
        {{2.0f, 0.0f}, {1.0f, 0.0f}},
        {{-1.0f, 3.0f}, {0.0f, 1.5f}},  // each floored at 0
        {{}, {}},
    };
    for (const auto& c : cases) {
        DropRaritySettings table;
        for (float chance : c.Chances) table.rarities.push_back({Rarity::Rare, chance});
        table.OnValidate();
        ASSERT_EQ(table.rarities.size(), c.Expected.size());
        for (std::size_t i = 0; i < c.Expected.size(); ++i)
            EXPECT_NEAR(table.rarities[i].dropChance, c.Expected[i], 1e-6f);
    }
}

TEST(DropTables, DrawPicksTheFirstEntryWhoseRunningSumReachesIt) {
    DropRaritySettings table;
    table.rarities = {{Rarity::Uncommon, 0.5f}, {Rarity::Rare, 0.3f}, {Rarity::Epic, 0.2f}};
    // The running sums are 0.5, 0.8 and 1.0. A draw equal to a sum still belongs to that entry, so
    // 0.5 gives Uncommon and 0.51 gives Rare. The draws keep a small distance from 0.8, where
    // float rounding could decide the result.
    const std::pair<double, Rarity> cases[] = {
        {0.0, Rarity::Uncommon}, {0.5, Rarity::Uncommon}, {0.51, Rarity::Rare},
        {0.79, Rarity::Rare},    {0.81, Rarity::Epic},    {1.0, Rarity::Epic},
    };
    for (auto [draw, expected] : cases) {
        // GetRandomDrop takes no generator, so the scripted value has to be in place before the
        // call.
        engine::ScriptedRandom script{draw};
        EXPECT_EQ(table.GetRandomDrop(), expected) << draw;
    }
    // The draw is made over the actual total, not over 1.
    table.rarities = {{Rarity::Uncommon, 2.0f}, {Rarity::Legendary, 2.0f}};
    // The total is 4. A draw of 3.0 passes the first running sum of 2 and is reached by the
    // second, 4, so the result is Legendary.
    engine::ScriptedRandom script{3.0};
    EXPECT_EQ(table.GetRandomDrop(), Rarity::Legendary);
}

TEST(DropTables, NoPositiveTotalIsAnErrorAndGivesTheFirstValue) {
    LogCapture log;
    DropRaritySettings rarities;
    rarities.rarities = {{Rarity::Epic, 0.0f}};
    // The fallback is the first value of the enum, not the first entry of the table: Epic is the
    // sole entry here, yet Common comes back.
    EXPECT_EQ(rarities.GetRandomDrop(), Rarity::Common);
    DropSetSettings sets;
    EXPECT_EQ(sets.GetRandomDrop(), SetType::Cowboy);
    // One error comes from the zero total and one from the empty table. The count is taken before
    // the negative table below is tried.
    ASSERT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(log.Lines()[0].Text, "No valid drop chances are set.");
    const auto drawsBefore = engine::Random::DrawCount();
    sets.rarities = {{SetType::Lava, -1.0f}};
    EXPECT_EQ(sets.GetRandomDrop(), SetType::Cowboy);
    EXPECT_EQ(engine::Random::DrawCount(), drawsBefore);  // nothing drawn
}

TEST(FloatHelpers, RemapAndCompare) {
    EXPECT_FLOAT_EQ(FloatExtensions::Remap(5.0f, 0.0f, 10.0f, 100.0f, 200.0f), 150.0f);
    // -1 lies one full range below the input interval, so the result lies one full output range
    // below 10: 10 - 10 = 0.
    EXPECT_FLOAT_EQ(FloatExtensions::Remap(-1.0f, 0.0f, 1.0f, 10.0f, 20.0f), 0.0f);  // not clamped
    EXPECT_FLOAT_EQ(FloatExtensions::Remap01(2.5f, 0.0f, 10.0f), 0.25f);
    EXPECT_TRUE(FloatExtensions::ApproximatelyEqual(0.3f, 0.3f));
    // The next float after 1 is about 1.2e-7 away, so the default tolerance has to be smaller than
    // that.
    EXPECT_FALSE(FloatExtensions::ApproximatelyEqual(1.0f, std::nextafter(1.0f, 2.0f)));
    // The extra 1e-6 keeps rounding in 1.05f - 1.0f from deciding a case that sits right on the
    // tolerance.
    EXPECT_TRUE(FloatExtensions::ApproximatelyEqual(1.0f, 1.05f, 0.05f + 1e-6f));
    EXPECT_FALSE(FloatExtensions::ApproximatelyEqual(1.0f, 1.2f, 0.1f));
}

// Resets the global clock and quality level on both sides of a test, so a changed time scale or
// level does not reach the next one.
class DynamicResolutionTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        QualitySettings::Reset();
    }
    void TearDown() override {
        engine::Time::Reset();
        QualitySettings::Reset();
    }
    // Runs steady frames until the check is done (bounded); returns the number of frames.
    int RunUntilChecked(DynamicResolution& d, float frameSeconds) {
        int frames = 0;
        // The bound ends the loop when the check never completes, for example with time paused.
        // Callers therefore look at IsCheckDone() or the frame count afterwards.
        while (!d.IsCheckDone() && frames < 100000) {
            engine::Time::BeginFrame(frameSeconds);
            _scene.Update();
            ++frames;
        }
        return frames;
    }
    engine::Scene _scene;
};

TEST_F(DynamicResolutionTest, ChoosesByTheTrueSteadyFrameRate) {
    // 56.5 fps still gives the high level and 54 the low one, so the switch lies between these two
    // rates.
    const std::pair<float, int> cases[] = {{60.0f, 1}, {40.0f, 0}, {47.0f, 0}, {56.5f, 1}, {54.0f, 0}};
    for (auto [fps, level] : cases) {
        // An earlier case may have raised the level to 1, which would otherwise carry over into
        // this one.
        QualitySettings::Reset();
        auto& object = _scene.CreateObject("Quality");
        auto& d = object.AddComponent<DynamicResolution>();
        EXPECT_EQ(QualitySettings::GetQualityLevel(), 0) << "low from creation on";
        RunUntilChecked(d, 1.0f / fps);
        ASSERT_TRUE(d.IsCheckDone());
        EXPECT_EQ(QualitySettings::GetQualityLevel(), level) << fps << " fps";
        EXPECT_NEAR(d.SmoothedFps(), fps, fps * 1e-3f) << "the smoothed rate reads true";
        // All cases share one scene, so the old component must be gone before the next one is
        // updated and sets the level.
        engine::DestroyImmediate(&object);
    }
}

TEST_F(DynamicResolutionTest, SmoothingIsSeededWithTheFirstFrameAndRefreshedOnceASecond) {
    auto& d = _scene.CreateObject("Quality").AddComponent<DynamicResolution>();
    engine::Time::BeginFrame(0.05f);
    _scene.Update();
    EXPECT_FLOAT_EQ(d.deltaTime, 0.05f);
    // The first frame copies its length into the average and starts a one-second timer.
    EXPECT_FLOAT_EQ(d.timer, 1.0f);
    // Within the next second the average does not move.
    for (int i = 0; i < 9; ++i) {
        engine::Time::BeginFrame(0.1f);
        _scene.Update();
        // Nine frames of 0.1 s use up 0.9 s of the timer, so the average keeps its first value.
        EXPECT_FLOAT_EQ(d.deltaTime, 0.05f);
    }
    engine::Time::BeginFrame(0.1f);
    _scene.Update();  // timer below 0 now
    // A refresh moves the average a tenth of the way to the current frame: 0.05 + 0.05 * 0.1 =
    // 0.055.
    EXPECT_FLOAT_EQ(d.deltaTime, 0.05f + (0.1f - 0.05f) * 0.1f);
}

TEST_F(DynamicResolutionTest, CheckWaitsForScaledTimeAndRunsOnce) {
    auto& d = _scene.CreateObject("Quality").AddComponent<DynamicResolution>();
    engine::Time::SetTimeScale(0.0f);
    for (int i = 0; i < 1200; ++i) {  // 20 s of paused frames
        engine::Time::BeginFrame(1.0f / 60);
        _scene.Update();
    }
    // Frames of zero scaled length do not bring the check closer, although the average below is
    // still fed by them.
    EXPECT_FALSE(d.IsCheckDone());
    EXPECT_NEAR(d.SmoothedFps(), 60.0f, 0.1f) << "a paused game is measured by real frame time";
    engine::Time::SetTimeScale(1.0f);
    const int frames = RunUntilChecked(d, 0.5f);
    // The 20 s of paused frames count for nothing. Thirty frames make 15.0 s and are not yet
    // enough, so the check falls in the thirty-first.
    EXPECT_EQ(frames, 31);  // 15.5 s of 0.5 s frames
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    const int sets = QualitySettings::SetCount();
    for (int i = 0; i < 100; ++i) {
        engine::Time::BeginFrame(0.5f);
        _scene.Update();
    }
    // Another 50 s pass without a further write to the quality level, which shows that the check
    // does not repeat.
    EXPECT_EQ(QualitySettings::SetCount(), sets);
}

TEST(ScreenTools, AnimationOffSwitchesItsObjectOff) {
    engine::Scene scene;
    auto& object = scene.CreateObject("Flash");
    object.AddComponent<AnimationOffEvent>().Off();
    EXPECT_FALSE(object.ActiveSelf());
}

TEST(ScreenTools, DontDestroyMarksItsSubtree) {
    engine::Scene scene;
    auto& keep = scene.CreateObject("Music");
    auto& child = scene.CreateObject("Source", &keep);
    auto& other = scene.CreateObject("Level");
    EXPECT_FALSE(DontDestroy::SurvivesSceneLoad(keep));
    keep.AddComponent<DontDestroy>();
    EXPECT_TRUE(DontDestroy::SurvivesSceneLoad(keep));
    // The child has no DontDestroy of its own and was created before the component was added, so
    // the answer must come from its parent at the time of the call.
    EXPECT_TRUE(DontDestroy::SurvivesSceneLoad(child));
    EXPECT_FALSE(DontDestroy::SurvivesSceneLoad(other));
}

TEST(ScreenTools, ParallaxControllerFollowsTheTargetAndWrapsLayers) {
    engine::Scene scene;
    auto& target = scene.CreateObject("Hero");
    auto& near = scene.CreateObject("Near");
    auto& far = scene.CreateObject("Far");
    near.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    far.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    auto& controller = scene.CreateObject("Parallax").AddComponent<ParallaxController>();
    controller.layers = {&near.GetTransform(), &far.GetTransform()};
    // A layer moves by the target's step times its scale, so negative scales send the layers
    // against the target, here the near one four times as fast as the far one.
    controller.parallaxScales = {-1.0f, -0.25f};
    controller.backgroundWidth = 10.0f;

    target.GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
    scene.Update();  // not set up: nothing moves
    EXPECT_EQ(near.GetTransform().Position().x, 0.0f);

    // Init takes the target's present x of 4 as the starting point. The move to 8 is then a step
    // of 4, giving 4 * -1 = -4 for the near layer and 4 * -0.25 = -1 for the far one.
    controller.Init(&target.GetTransform());
    target.GetTransform().SetPosition({8.0f, 0.0f, 0.0f});
    scene.Update();
    EXPECT_FLOAT_EQ(near.GetTransform().Position().x, -4.0f);
    EXPECT_FLOAT_EQ(far.GetTransform().Position().x, -1.0f);
    // The next step is 2, which would take the near layer from -9 to -11, 21 units behind the
    // target, so it is put back at the target's x of 10. Its y returns to 1, undoing the 5 set
    // here. The far layer goes from -1 to -1.5 and, at 11.5 units, is not wrapped.
    near.GetTransform().SetPosition({-9.0f, 5.0f, 0.0f});
    target.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    scene.Update();
    EXPECT_EQ(near.GetTransform().Position(), engine::Vector3(10.0f, 1.0f, 0.0f));  // wrapped, remembered y
    EXPECT_FLOAT_EQ(far.GetTransform().Position().x, -1.5f);
}

TEST(RememberTool, AnchorsAtTheRememberedOffsetAndUndoesOnce) {
    engine::Scene scene;
    auto& parent = scene.CreateObject("Props");
    // Siblings on both sides give the crate index 1, so a parent change that put it at either end
    // would show.
    scene.CreateObject("Before", &parent);
    auto& target = scene.CreateObject("Crate", &parent);
    scene.CreateObject("After", &parent);
    auto& tool = scene.CreateObject("Tool").AddComponent<SimpleRememberTr>();
    tool.m_target = &target;
    target.GetTransform().SetPosition({1.0f, 0.0f, 0.0f});
    tool.RememberPos();
    target.GetTransform().SetPosition({4.0f, 2.0f, 0.0f});
    tool.RememberPos();
    // The offset runs from the first remembered position to the last: (4, 2, 0) - (1, 0, 0).
    EXPECT_EQ(tool.m_offsetByEnd, engine::Vector3(3.0f, 2.0f, 0.0f));

    // The anchor takes over the target's place, both in position and among the siblings. The
    // target becomes its child and is moved back by the offset, from (4, 2, 0) to (1, 0, 0).
    tool.CreateAnchorGO();
    auto* anchor = tool.LastAnchor();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->Name(), "CrateAnchor");
    EXPECT_EQ(anchor->Parent(), &parent);
    EXPECT_EQ(anchor->SiblingIndex(), 1);
    EXPECT_EQ(anchor->GetTransform().Position(), engine::Vector3(4.0f, 2.0f, 0.0f));
    EXPECT_EQ(target.Parent(), anchor);
    EXPECT_EQ(target.GetTransform().Position(), engine::Vector3(1.0f, 0.0f, 0.0f));

    tool.Undo();
    EXPECT_EQ(target.Parent(), &parent);
    EXPECT_EQ(target.SiblingIndex(), 1);
    EXPECT_EQ(target.GetTransform().Position(), engine::Vector3(4.0f, 2.0f, 0.0f));
    // The anchor has to be gone after the flush, which leaves the three original children.
    scene.FlushDestroys();
    EXPECT_EQ(parent.ChildCount(), 3);
    EXPECT_FALSE(tool.CanUndo());

    // The mirror image of the first anchor: the target stays where it is and the anchor is placed
    // at the target's position minus the offset.
    tool.CreateAnchorAtEndPosGO();
    EXPECT_EQ(tool.LastAnchor()->GetTransform().Position(), engine::Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(target.GetTransform().Position(), engine::Vector3(4.0f, 2.0f, 0.0f));

    tool.SwapStartAndEnd();
    // Swapping the two remembered positions turns the sign of the offset: (1, 0, 0) - (4, 2, 0).
    EXPECT_EQ(tool.m_offsetByEnd, engine::Vector3(-3.0f, -2.0f, 0.0f));
    tool.Clear();
    EXPECT_TRUE(tool.m_rememberedPositions.empty());
}

TEST(VisualTypes, LoadableByNameWithTheirFields) {
    // The registry is a single shared instance, and the types have to be registered before they
    // can be found or created by name.
    RegisterVisualTypes();
    auto& registry = engine::ComponentRegistry::Instance();
    for (const char* name : {"InfiniteParallax", "DynamicResolution", "DontDestroy", "AnimationOffEvent",
                             "ParallaxController", "ShortcutManager", "SimpleRememberTr"}) {
        ASSERT_NE(registry.Find(name), nullptr) << name;
        EXPECT_NE(registry.Create(name), nullptr) << name;
    }
    EXPECT_NE(registry.Find("InfiniteParallax")->FindField("layers"), nullptr);
    EXPECT_NE(registry.Find("DynamicResolution")->FindField("minFps"), nullptr);
}

}  // namespace
