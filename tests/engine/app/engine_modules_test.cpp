// The engine modules in their places in the frame: the scene, its routines and its destroys as
// the game hooks them, and the tweens, which the Application advances itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

namespace {

using engine::Application;
using engine::Phase;

// The component, the routine, the tween and the phase hooks all write to this one log, so the
// order of its entries is the order of the calls.
std::vector<std::string> g_trace;

// Logs the component callbacks, so the test can tell the request to destroy an object from the
// moment its OnDestroy runs.
class Tracer : public engine::Component {
public:
    void Start() override { g_trace.push_back("start"); }
    void Update() override { g_trace.push_back("scene update"); }
    void OnDestroy() override { g_trace.push_back("destroyed"); }
};

// The wait stands before the log entry, so starting the routine logs nothing and each later resume
// logs one entry.
engine::Routine EveryFrame() {
    for (;;) {
        co_yield engine::Wait::Frame();
        g_trace.push_back("routine");
    }
}

// A scene and a routine runner hooked into an Application the way the game hooks its own.
struct HookedScene {
    // The hooks capture this, so a HookedScene has to stay at its address and outlive the last
    // frame the Application runs.
    explicit HookedScene(Application& app) {
        app.Hooks(Phase::SceneUpdate).Add("scene", [this] { Scene.Update(); });
        app.Hooks(Phase::Routines).Add("routines", [this] { Routines.ResumeAll(); });
        app.Hooks(Phase::DeferredDestroy).Add("destroys", [this] { Scene.FlushDestroys(); });
    }
    engine::Scene Scene;
    engine::RoutineRunner Routines;
};

std::unique_ptr<Application> MakeApp() {
    engine::AppConfig config;
    config.Headless = true;
    return std::make_unique<Application>(config);
}

TEST(EngineModules, RunInTheirPhasesInFrameOrder) {
    auto app = MakeApp();
    HookedScene game(*app);
    // These are added after the hooks of HookedScene, and hooks of a phase run in the order they
    // were added. That is why "destroyed" comes before "DeferredDestroy" in the expected trace.
    for (Phase p : {Phase::Update, Phase::LateUpdate, Phase::DeferredDestroy})
        app->Hooks(p).Add("trace", [p] { g_trace.emplace_back(engine::PhaseName(p)); });
    engine::GameObject& object = game.Scene.CreateObject("Traced");
    object.AddComponent<Tracer>();
    game.Routines.Start(EveryFrame());
    float value = 0.0f;
    // Ten seconds is far longer than two frames, so the tween is still running in both.
    engine::tween::Value(0.0f, 1.0f, 10.0f, [&](float v) {
        value = v;
        g_trace.push_back("tween");
    });
    app->Hooks(Phase::Update).Add("destroy", [&] {
        // The destroy is asked for in Update of the second frame, yet that frame still logs "scene
        // update": the object lives until FlushDestroys.
        if (engine::Time::FrameCount() == 2) engine::Destroy(&object);
    });
    g_trace.clear();
    app->RunFrames(2);
    // One row per frame. "start" is in the first row alone, just before the first update of the
    // component.
    std::vector<std::string> expected = {
        "Update", "start",        "scene update", "routine", "tween",      "LateUpdate", "DeferredDestroy",
        "Update", "scene update", "routine",      "tween",   "LateUpdate", "destroyed",  "DeferredDestroy"};
    EXPECT_EQ(g_trace, expected);
    EXPECT_GT(value, 0.0f);
    EXPECT_EQ(game.Scene.Find("Traced"), nullptr);
}

TEST(EngineModules, TweensFollowScaledTimeAndStandStillAtTimeScaleZero) {
    auto app = MakeApp();
    float scaled = 0.0f, unscaled = 0.0f;
    engine::tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; });
    // SetUpdate(true) puts this tween on unscaled time, so it keeps moving at time scale zero.
    engine::tween::Value(0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; }).SetUpdate(true);
    app->RunFrames(1);  // the tweens take their first step
    // Both tweens have the same range and length, so this one value is the baseline for both.
    float before = scaled;
    engine::Time::SetTimeScale(0.0f);
    app->RunFrames(10);
    EXPECT_FLOAT_EQ(scaled, before);
    EXPECT_GT(unscaled, before);
    engine::Time::SetTimeScale(1.0f);
    app->RunFrames(10);
    EXPECT_GT(scaled, before);
}

TEST(EngineModules, SceneSpriteRenderersAreDrawnInAWindow) {
    struct Driver : engine::AppDriver {
        bool Open(Application&, std::string*) override { return true; }
        void Poll(Application&, engine::InputState&) override {}
        float FrameDelta() override { return 1.0f / 60.0f; }
        engine::Renderer* FrameRenderer() override { return &Renderer; }
        engine::NullRenderer Renderer;
    };
    auto driver = std::make_unique<Driver>();
    // The driver moves into the Application below; this pointer is kept to read the renderer's
    // counter and is valid while app lives.
    Driver* d = driver.get();
    Application app(engine::AppConfig{}, std::move(driver));
    engine::Scene scene;
    app.Pipeline().AddWorldDrawer("scene sprites", engine::SceneSpriteDrawer(scene, app.Pipeline()));
    scene.CreateObject("Coin").AddComponent<engine::SpriteRenderer>().Sprite = {"coin"};
    app.RunFrames(1);
    ASSERT_EQ(app.Pipeline().LastWorld().Items().size(), 1u);
    EXPECT_GT(d->Renderer.Polygons, 0);
}

}  // namespace
