/*
 * Drives an animation state machine with hand-picked time steps and checks which state it reports.
 * A typical test calls World.Update() once so the component wakes and looks up its controller by
 * name, then sets parameters and calls Tick with exact seconds, so each result can be worked out
 * from the lengths and durations in kShowHide. The pause test runs whole frames instead, because
 * it needs scaled and unscaled time to differ. The controller library and the clock are shared by
 * the whole process, so the fixture loads or resets them before each test and clears them after
 * it.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene.h"

namespace engine::anim {
namespace {

// Click has two ways out: to Hide while IsShow is false, or to Show once its clip is over, where
// exit time 1.0 means one full length of 0.1 s. A test that wants the way back to Show therefore
// keeps IsShow true. A duration of 0.0 switches state within the tick that sees the condition.
const char* kShowHide = R"({ "controllers": [ {
  "name": "ShowHide",
  "parameters": [ { "name": "IsShow", "type": "Bool" }, { "name": "OnClick", "type": "Trigger" },
                  { "name": "IsAttention", "type": "Trigger" } ],
  "defaultState": "Hide",
  "states": [ { "name": "Hide", "length": 0.25 },
              { "name": "Show", "length": 0.25, "events": [ { "name": "Shown", "time": 0.25 } ] },
              { "name": "Click", "length": 0.1 },
              { "name": "Attention", "length": 0.5, "loop": true, "events": [ { "name": "Beat", "time": 0.1 } ] } ],
  "transitions": [
    { "from": "Hide", "to": "Show", "duration": 0.25, "conditions": [ { "parameter": "IsShow", "value": true } ] },
    { "from": "Show", "to": "Hide", "duration": 0.25, "conditions": [ { "parameter": "IsShow", "value": false } ] },
    { "from": "Click", "to": "Hide", "duration": 0.1, "conditions": [ { "parameter": "IsShow", "value": false } ] },
    { "from": "Any", "to": "Click", "duration": 0.0, "conditions": [ { "parameter": "OnClick" } ] },
    { "from": "Click", "to": "Show", "duration": 0.05, "exitTime": 1.0 },
    { "from": "Show", "to": "Attention", "duration": 0.0, "conditions": [ { "parameter": "IsAttention" } ] } ] } ] })";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        std::vector<std::string> errors;
        ASSERT_TRUE(
            AnimatorControllerLibrary::Instance().LoadJson(ParseJson(kShowHide).value(), "ui.json", errors));
        ASSERT_TRUE(errors.empty());
    }
    void TearDown() override {
        AnimatorControllerLibrary::Instance().Clear();
        Time::Reset();
    }
    // AddComponent runs before the name is stored, so the controller can only be looked up later.
    // Tests that rely on the named controller call World.Update() first.
    Animator& Make(GameObject& o) {
        auto& a = o.AddComponent<Animator>();
        a.Controller = "ShowHide";
        return a;
    }
    // The screen-closing check: layer 0 settled in "Hide".
    static bool ClosedStateReached(const Animator& a) {
        return !a.IsInTransition(0) && a.GetCurrentAnimatorStateInfo(0).IsName("Hide");
    }
    // BeginFrame must come first: it sets the frame's delta, which the components then use in
    // Update.
    void Frames(Scene& scene, float dt, int n) {
        for (int i = 0; i < n; ++i) {
            Time::BeginFrame(dt);
            scene.Update();
        }
    }
    Scene World{"Test"};
};

TEST_F(AnimatorTest, HideIsReachedOnlyAfterTheTransitionTimeOnceIsShowTurnsFalse) {
    auto& o = World.CreateObject("Screen");
    Animator& a = Make(o);
    World.Update();  // wake and start
    EXPECT_TRUE(ClosedStateReached(a));
    a.SetBool("IsShow", true);
    // This tick starts the transition and also spends its 0.1 s on it. The next 0.2 s brings the
    // total to 0.3 s, past the 0.25 s duration, so Show becomes current.
    a.Tick(0.1f);
    EXPECT_TRUE(a.IsInTransition(0));
    EXPECT_FALSE(ClosedStateReached(a));  // still "Hide" by name, but in transition
    a.Tick(0.2f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Show"));

    a.SetBool(Animator::StringToHash("IsShow"), false);
    // A tick of zero seconds still checks conditions, so the transition starts with none of its
    // 0.25 s used. After 0.2 s it is still running, and the last 0.05 s brings it just to its end.
    a.Tick(0.0f);
    EXPECT_TRUE(a.IsInTransition(0));
    a.Tick(0.2f);
    EXPECT_FALSE(ClosedStateReached(a));
    a.Tick(0.05f);
    EXPECT_TRUE(ClosedStateReached(a));
}

TEST_F(AnimatorTest, ShownAgainDuringItsHideTransitionItGoesBackToShow) {
    auto& o = World.CreateObject("Screen");
    Animator& a = Make(o);
    World.Update();
    a.SetBool("IsShow", true);
    a.Tick(0.3f);
    a.SetBool("IsShow", false);
    a.Tick(0.1f);
    // The hide transition is 0.1 s into its 0.25 s and is not interrupted. The new value is kept
    // and acts only once Hide has been reached.
    a.SetBool("IsShow", true);
    a.Tick(0.2f);  // the hide transition ends in "Hide" ...
    a.Tick(0.3f);  // ... which at once heads back to "Show"
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Show"));
}

TEST_F(AnimatorTest, TriggersAreConsumedByTheirTransitionAndExitTimeReturns) {
    auto& o = World.CreateObject("Button");
    Animator& a = Make(o);
    World.Update();
    a.SetBool("IsShow", true);
    a.Tick(0.3f);
    a.SetTrigger("OnClick");
    // Any to Click has no duration, so even a tick of zero seconds both uses the trigger and makes
    // Click current.
    a.Tick(0.0f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Click"));
    a.Tick(0.05f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Click"));  // trigger used up: no restart
    a.Tick(0.05f);                                                  // clip over: back towards Show
    EXPECT_TRUE(a.IsInTransition(0));
    a.Tick(0.05f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Show"));

    a.SetTrigger("OnClick");
    // No tick runs between the set and the reset, so no transition ever sees the trigger.
    a.ResetTrigger("OnClick");
    a.Tick(0.1f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Show"));
}

TEST_F(AnimatorTest, ReactivationResetsToTheDefaultStateAndParameters) {
    auto& o = World.CreateObject("Panel");
    Animator& a = Make(o);
    World.Update();
    a.SetBool("IsShow", true);
    a.Tick(0.5f);
    ASSERT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Show"));
    // Switching the object off and on is enough for the reset. No update or tick follows before
    // the checks, so state and parameters must already be back at their defaults.
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Hide"));
    EXPECT_FALSE(a.GetBool("IsShow"));
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTheGameIsPaused) {
    auto& pauseScreen = World.CreateObject("Pause");
    auto& gameScreen = World.CreateObject("Game");
    Animator& unscaled = Make(pauseScreen);
    unscaled.UpdateMode = AnimatorUpdateMode::UnscaledTime;
    Animator& scaled = Make(gameScreen);
    World.Update();
    // A scale of zero makes the scaled delta zero while the unscaled one keeps its 1/60 s. The 30
    // frames give the unscaled animator 0.5 s, twice what its 0.25 s transition needs.
    Time::SetTimeScale(0.0f);
    unscaled.SetBool("IsShow", true);
    scaled.SetBool("IsShow", true);
    Frames(World, 1.0f / 60.0f, 30);
    EXPECT_TRUE(unscaled.GetCurrentAnimatorStateInfo(0).IsName("Show"));
    // Conditions are checked even when no time passes, so the scaled animator enters the
    // transition and then stays at its very start, with Hide still current.
    EXPECT_TRUE(scaled.IsInTransition(0));
    EXPECT_TRUE(scaled.GetCurrentAnimatorStateInfo(0).IsName("Hide"));
}

TEST_F(AnimatorTest, StateEventsFireAtTheirTimeAndEveryRoundOfALoop) {
    auto& o = World.CreateObject("Merge");
    Animator& a = Make(o);
    World.Update();
    // The listeners hold references to these locals, so the animator must not be ticked after the
    // test body returns.
    int shown = 0, beats = 0;
    a.AddEventListener("Shown", [&] { ++shown; });
    const int beatId = a.AddEventListener("Beat", [&] { ++beats; });
    a.SetBool("IsShow", true);
    a.Tick(0.2f);
    EXPECT_EQ(shown, 0);
    // The Show clip already runs while the transition blends in. After 0.3 s in all it has passed
    // its event at 0.25 s; a clip starting only at the end of the transition would be at 0.05 s
    // and fire nothing.
    a.Tick(0.1f);
    EXPECT_EQ(shown, 1);  // 0.05 s into Show after the transition... at 0.25 s of the Show clip
    a.SetTrigger("IsAttention");
    a.Tick(0.0f);
    ASSERT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Attention"));
    // One long tick must report every round it crosses, not just the last: the clip is 0.5 s long
    // and the tick covers more than two rounds.
    a.Tick(1.2f);  // beats at 0.1, 0.6, 1.1
    EXPECT_EQ(beats, 3);
    a.RemoveEventListener(beatId);
    // This covers 1.2 s to 1.7 s of the loop, where a beat is due at 1.6 s, so an unchanged count
    // shows that the listener is gone.
    a.Tick(0.5f);
    EXPECT_EQ(beats, 3);
    EXPECT_EQ(shown, 1);
}

TEST_F(AnimatorTest, UnknownControllerOrParameterIsReportedAndHarmless) {
    // Must exist before the update that logs the error, or the message would not be captured.
    LogCapture log;
    auto& o = World.CreateObject("Broken");
    auto& a = o.AddComponent<Animator>();
    a.Controller = "Nope";
    World.Update();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown controller 'Nope'"));
    a.SetBool("IsShow", true);
    a.Tick(1.0f);
    // Without a controller the state info still can be asked for, but it matches no state name.
    EXPECT_FALSE(a.GetCurrentAnimatorStateInfo(0).IsName("Hide"));

    Animator& good = Make(World.CreateObject("Good"));
    World.Update();
    good.SetTrigger("Missing");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "does not exist"));
}

// A description made in code is not checked as a file is: a transition that names a parameter or
// a state the description lacks never fires, and the others still do.
TEST_F(AnimatorTest, TransitionsNamingWhatTheDescriptionLacksNeverFire) {
    auto desc = std::make_shared<ControllerDesc>();
    desc->Name = "Code";
    desc->Parameters = {{"Go", ParameterType::Trigger, false}};
    desc->DefaultState = "Idle";
    desc->States = {{"Idle", 1.0f, true, {}}, {"Run", 1.0f, true, {}}};
    // The order matters. With Go set in Idle, the second entry fits before the fourth and uses up
    // the trigger, although its target is missing; the first and third never fit, because of an
    // unknown parameter and an unknown source.
    desc->Transitions = {{"Any", "Run", 0.0f, std::nullopt, {{"Missing", true}}},
                         {"Idle", "Nowhere", 0.0f, std::nullopt, {{"Go", true}}},
                         {"Ghost", "Run", 0.0f, std::nullopt, {{"Go", true}}},
                         {"Idle", "Run", 0.0f, std::nullopt, {{"Go", true}}}};
    Animator& a = Make(World.CreateObject("Code"));
    a.SetController(desc);
    a.Tick(0.1f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // The trigger is taken by the first transition it fits, whose target does not exist.
    a.SetTrigger("Go");
    a.Tick(0.1f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    // Removes the Idle to Nowhere entry. Go now passes over the Ghost entry and reaches Idle to
    // Run, so the missing source does not use up the trigger.
    desc->Transitions.erase(desc->Transitions.begin() + 1);
    a.SetController(desc);
    a.SetTrigger("Go");
    a.Tick(0.1f);
    EXPECT_TRUE(a.GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

TEST_F(AnimatorTest, BadDescriptionsNameTheFileControllerAndProblem) {
    struct Case {
        const char* Json;
        const char* Problem;
    };
    // The controller is called "A" in each case because the loop checks for that name in the
    // message. Only the first error is compared, so where a description has more than one problem,
    // the one listed must be reported first.
    const Case cases[] = {
        {R"({"name":"A","states":[]})", "needs at least one state"},
        {R"({"name":"A","states":[{"name":"S"}],"defaultState":"X"})", "default state 'X' is not a state"},
        {R"({"name":"A","states":[{"name":"S"}],"transitions":[{"from":"S","to":"T","conditions":[]}]})",
         "'T' is not a state"},
        {R"({"name":"A","states":[{"name":"S"}],"transitions":[{"from":"S","to":"S"}]})",
         "needs conditions or an exit time"},
        {R"({"name":"A","states":[{"name":"S"}],"transitions":[{"from":"S","to":"S","conditions":[{"parameter":"P"}]}]})",
         "unknown parameter 'P'"},
        {R"({"name":"A","states":[{"name":"S","length":-1}]})", "\"length\" must be a number of at least 0"},
        {R"({"name":"A","parameters":[{"name":"P","type":"Float"}],"states":[{"name":"S"}]})",
         "type must be \"Bool\" or \"Trigger\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Json);
        std::vector<std::string> errors;
        EXPECT_FALSE(ParseController(ParseJson(c.Json).value(), "anim.json", errors));
        // Has to stop the test here, since front() on an empty vector is undefined.
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find("anim.json: controller 'A': "), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find(c.Problem), std::string::npos) << errors.front();
    }
}

}  // namespace
}  // namespace engine::anim
