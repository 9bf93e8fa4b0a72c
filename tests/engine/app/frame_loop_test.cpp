/*
 * Runs an Application frame by frame and checks the order of its phases, its fixed steps, and when
 * it pauses and quits. Hooks and listeners write to local variables they capture by reference, and
 * the tests compare those records after the frames have run. Most tests build the Application with
 * a driver that has a null renderer, which makes drawing happen without a window; a headless one
 * without a driver draws nothing. RunFrame takes the frame's length in seconds, which makes the
 * fixed step counts predictable, while Run goes on until a frame limit, a quit or a signal ends
 * it.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "engine/app/quit_signals.h"
#include "engine/core/time.h"

namespace {

using engine::AppConfig;
using engine::AppDriver;
using engine::Application;
using engine::Phase;

// A driver that draws into a null renderer, so the Render phase runs as in a window.
class DrawingDriver : public AppDriver {
public:
    bool Open(Application&, std::string*) override { return true; }
    void Poll(Application&, engine::InputState&) override { ++Polls; }
    // The value comes from a field, not a clock, so frame times do not depend on the speed of the
    // machine.
    float FrameDelta() override { return Delta; }
    engine::Renderer* FrameRenderer() override { return &Renderer; }

    engine::NullRenderer Renderer;
    float Delta = 1.0f / 60.0f;
    int Polls = 0;
};

// Headless is forced on, but the driver passed along still supplies a renderer, so the Render
// phase runs.
std::unique_ptr<Application> MakeApp(AppConfig config = {}) {
    config.Headless = true;
    return std::make_unique<Application>(config, std::make_unique<DrawingDriver>());
}

TEST(FrameLoop, RunsThePhasesInOrder) {
    auto app = MakeApp();
    // Two fixed steps in one frame: each runs the fixed hooks and then the physics hooks.
    std::vector<std::string> order;
    // Hooks every phase by its index, so the expected list below has to name each phase that runs
    // in the frame.
    for (int i = 0; i < engine::PhaseCount; ++i) {
        auto phase = static_cast<Phase>(i);
        app->Hooks(phase).Add("order", [&order, phase] { order.emplace_back(engine::PhaseName(phase)); });
    }
    // The drawers run inside the Render phase, before its hooks: world first, then interface, then
    // the "Render" entry.
    app->Pipeline().AddWorldDrawer(
        "w", [&](engine::WorldQueue&, const engine::Camera&) { order.emplace_back("DrawWorld"); });
    app->Pipeline().AddInterfaceDrawer("i", 0,
                                       [&](engine::Renderer&) { order.emplace_back("DrawInterface"); });
    app->RunFrame(0.04f);
    std::vector<std::string> expected = {"Input",         "FixedUpdate", "PhysicsStep",    "FixedUpdate",
                                         "PhysicsStep",   "Update",      "SceneUpdate",    "Routines",
                                         "Tweens",        "Animators",   "LateUpdate",     "DrawWorld",
                                         "DrawInterface", "Render",      "DeferredDestroy"};
    EXPECT_EQ(order, expected);
}

TEST(FrameLoop, HeadlessDrawsNothingAndSkipsTheRenderPhase) {
    AppConfig config;
    config.Headless = true;
    // No driver is passed here, so there is no renderer and the Render phase is skipped.
    Application app(config);
    int render = 0, world = 0, destroy = 0;
    app.Hooks(Phase::Render).Add("r", [&] { ++render; });
    app.Hooks(Phase::DeferredDestroy).Add("d", [&] { ++destroy; });
    app.Pipeline().AddWorldDrawer("w", [&](engine::WorldQueue&, const engine::Camera&) { ++world; });
    app.RunFrames(3);
    EXPECT_EQ(render, 0);
    EXPECT_EQ(world, 0);
    // DeferredDestroy comes after the skipped phase, so three calls show that each frame still ran
    // to its end.
    EXPECT_EQ(destroy, 3);
}

// One row of the table: StepsPerFrame holds the expected count for the frame at the same index in
// FrameDeltas, so both lists need the same length.
struct FixedCase {
    const char* Name;
    float TimeScale;
    std::vector<float> FrameDeltas;
    std::vector<int> StepsPerFrame;
};

// Each frame adds its scaled delta to what the last one left over, and every full 0.02 s runs a
// step. With 0.07 s three steps run and 0.01 s stays; the next 0.01 s completes a fourth. A stall
// of 1 s holds 50 steps: 8 run and the rest are dropped, so the following frame of zero length
// runs none.
TEST(FrameLoop, FixedStepsAccumulateScaledTime) {
    // Fixed step 0.02 s, cap 8 steps a frame.
    const FixedCase cases[] = {
        {"half a step carries over", 1.0f, {0.01f, 0.01f, 0.01f}, {0, 1, 0}},
        {"exactly one step", 1.0f, {0.02f, 0.02f}, {1, 1}},
        {"several steps with a remainder", 1.0f, {0.07f, 0.01f}, {3, 1}},
        {"60 fps frames",
         1.0f,
         {1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f},
         {0, 1, 1, 1, 1, 1}},
        {"double speed", 2.0f, {0.02f, 0.01f}, {2, 1}},
        {"half speed", 0.5f, {0.02f, 0.02f}, {0, 1}},
        {"paused time", 0.0f, {0.02f, 0.5f, 1.0f}, {0, 0, 0}},
        {"a stall is capped and its backlog dropped", 1.0f, {1.0f, 0.0f, 0.02f}, {8, 0, 1}},
    };
    for (const FixedCase& c : cases) {
        // A new Application for each case, so no leftover time passes from one row to the next.
        auto app = MakeApp();
        // The time scale is set through a static call and not on the app, so each case sets its
        // own.
        engine::Time::SetTimeScale(c.TimeScale);
        int steps = 0;
        app->Hooks(Phase::FixedUpdate).Add("count", [&] { ++steps; });
        std::vector<int> got;
        for (float d : c.FrameDeltas) {
            steps = 0;
            app->RunFrame(d);
            got.push_back(steps);
            EXPECT_EQ(app->FixedStepsLastFrame(), steps) << c.Name;
        }
        EXPECT_EQ(got, c.StepsPerFrame) << c.Name;
    }
}

TEST(FrameLoop, FixedStepsSeeTheFixedDeltaWhateverTheTimeScale) {
    auto app = MakeApp();
    engine::Time::SetTimeScale(3.0f);
    std::vector<float> fixedDeltas;
    std::vector<bool> inFixed;
    // A negative start value cannot pass for a real delta if the Update hook does not run.
    float updateDelta = -1;
    app->Hooks(Phase::PhysicsStep).Add("dt", [&] {
        fixedDeltas.push_back(engine::Time::DeltaTime());
        inFixed.push_back(engine::Time::InFixedStep());
    });
    app->Hooks(Phase::Update).Add("dt", [&] { updateDelta = engine::Time::DeltaTime(); });
    app->RunFrame(0.02f);
    ASSERT_EQ(fixedDeltas.size(), 3u);  // 0.06 s of game time
    for (float d : fixedDeltas) EXPECT_FLOAT_EQ(d, 0.02f);
    EXPECT_EQ(inFixed, std::vector<bool>(3, true));
    EXPECT_FLOAT_EQ(updateDelta, 0.06f);
    // The flag is down again once the frame is over, so code outside the fixed steps reads the
    // frame's own delta.
    EXPECT_FALSE(engine::Time::InFixedStep());
}

// In the first frame "once" removes itself and adds "late", then "remover" takes out "victim"
// before its turn. The second frame runs "remover" and "late". Removing "victim" again in that
// frame has no effect.
TEST(FrameLoop, AHookMayRemoveItselfAndHooksAddedDuringARunStartNextFrame) {
    auto app = MakeApp();
    std::vector<std::string> calls;
    int selfId = 0;
    auto& hooks = app->Hooks(Phase::Update);
    // The id is known only after Add returns, so the hook captures the variable by reference and
    // reads it when it runs.
    selfId = hooks.Add("once", [&] {
        calls.push_back("once");
        hooks.Remove(selfId);
        hooks.Add("late", [&] { calls.push_back("late"); });
    });
    // Declared before its hook exists, because "remover" has to be added first to run ahead of
    // "victim".
    int victim = 0;
    hooks.Add("remover", [&] {
        calls.push_back("remover");
        hooks.Remove(victim);
    });
    victim = hooks.Add("victim", [&] { calls.push_back("victim"); });
    app->RunFrame(0.016f);
    app->RunFrame(0.016f);
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "remover", "remover", "late"}));
}

TEST(FrameLoop, ScriptedInputReachesTheInputPhase) {
    auto app = MakeApp();
    std::vector<std::string> seen;
    app->Hooks(Phase::Input).Add("read", [&] {
        if (engine::Input::GetPointerDown()) seen.push_back("down");
        if (engine::Input::GetPointerUp()) seen.push_back("up");
        if (engine::Input::GetKeyDown(engine::Key::C)) seen.push_back("C");
    });
    app->Script().PointerDown({10, 20});
    app->Script().PointerUp({10, 20}, 1);
    app->Script().KeyPress(engine::Key::C, 2);
    // Each query may be true in one frame only: a press reported again in a later frame would add
    // a second entry to the list.
    app->RunFrames(4);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up", "C"}));
}

TEST(AppLifecycle, AHeadlessRunEndsWithOneQuitNotification) {
    AppConfig config;
    config.Headless = true;
    config.Frames = 3;
    Application app(config);
    int quits = 0, updates = 0;
    std::uint64_t framesAtQuit = 0;
    app.QuitListeners().Add("save", [&] {
        ++quits;
        // Reads the counter inside the listener, which shows that the notification comes after the
        // last frame has been counted.
        framesAtQuit = app.FramesRun();
    });
    app.Hooks(Phase::Update).Add("u", [&] { ++updates; });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(framesAtQuit, 3u);
    // Run has already notified the listeners, so a further call must not reach them; a second save
    // on quit would be the result.
    app.NotifyQuit();
    EXPECT_EQ(quits, 1);
}

TEST(AppLifecycle, QuitDuringAFrameEndsTheRunAfterThatFrame) {
    AppConfig config;
    config.Frames = 100;
    Application app(config, std::make_unique<DrawingDriver>());
    int quits = 0, destroys = 0;
    app.QuitListeners().Add("q", [&] { ++quits; });
    app.Hooks(Phase::Update).Add("u", [&] {
        // FramesRun counts finished frames, so it reads 4 during the fifth frame. That frame
        // completes and the run stops at 5 of 100.
        if (app.FramesRun() == 4) app.Quit();
    });
    app.Hooks(Phase::DeferredDestroy).Add("d", [&] { ++destroys; });
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.FramesRun(), 5u);
    EXPECT_EQ(destroys, 5);  // the quitting frame finishes
    EXPECT_EQ(quits, 1);
}

TEST(AppLifecycle, ATerminationSignalEndsTheRunLikeAQuit) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        AppConfig config;
        config.Headless = true;  // no frame limit: only the signal ends the run
        Application app(config);
        int quits = 0;
        app.QuitListeners().Add("save", [&] { ++quits; });
        app.Hooks(Phase::Update).Add("u", [&] {
            // This is the third frame. raise returns after the handler has run, so the rest of the
            // frame goes on with the signal already noted.
            if (app.FramesRun() == 2) ::raise(signal);
        });
        // Must come before the run: the default action of these signals would end the test
        // process.
        engine::QuitSignals::Install();
        EXPECT_EQ(app.Run(), 0) << signal;
        EXPECT_TRUE(engine::QuitSignals::Received());
        // Undone in each round, so the next signal starts with a new Install.
        engine::QuitSignals::Uninstall();
        EXPECT_EQ(app.FramesRun(), 3u) << "the frame of the signal finishes";
        EXPECT_EQ(quits, 1) << signal;
    }
}

TEST(AppLifecycle, AQuitListenerThatFailsMakesTheRunFail) {
    AppConfig config;
    config.Headless = true;
    config.Frames = 2;
    Application app(config);
    // The listener runs after the frames are done, and its exit code still becomes the result of
    // Run, so a failed save can be seen by the caller.
    app.QuitListeners().Add("save", [&] { app.FailExit(1); });
    EXPECT_EQ(app.Run(), 1);
}

TEST(AppLifecycle, PauseListenersHearOnlyChanges) {
    auto app = MakeApp();
    std::vector<bool> heard;
    app->PauseListeners().Add("save", [&](bool paused) { heard.push_back(paused); });
    // Background and focus loss often come together; the game hears one pause.
    for (bool p : {true, true, false, false, true}) app->NotifyPause(p);
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(app->Paused());
}

// The inner scope destroys the Application before the last check, which expects the main camera
// pointer to be cleared and not left dangling.
TEST(AppLifecycle, TheApplicationIsTheMainCameraWhileItLives) {
    {
        auto app = MakeApp();
        EXPECT_EQ(engine::Camera::Main(), &app->MainCamera());
    }
    EXPECT_EQ(engine::Camera::Main(), nullptr);
}

}  // namespace
