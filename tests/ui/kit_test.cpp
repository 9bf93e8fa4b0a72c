// The interface kit: show and hide through the controller, the deactivation after "Hide",
// button clicks and their handler order, and the small records.
#include <gtest/gtest.h>

#include "engine/tween/scene_tweens.h"
#include "tests/ui/ui_fixture.h"
#include "ui/kit/ui_records.h"

using namespace ui_test;
using Client::Infrastructure::UI::BaseUI::ActionButtonWithText;
using Client::Infrastructure::UI::BaseUI::GrayscaleColorImageUiElement;
using Client::Infrastructure::UI::BaseUI::MovablePanel;

namespace {

// A screen that notes its listeners in a journal.
class JournalScreen : public BaseScreen {
public:
    // Must point to a journal before the first show or hide, because both listeners write through
    // it unchecked.
    std::vector<std::string>* Journal = nullptr;
    // Safe to run more than once: removing first keeps a single subscription. This matters because
    // MakeScreen calls it directly and tests that go on to Inject have it run again; without the
    // removal each show would be noted twice.
    void ManualStart() override {
        onShowScreen.Remove(this, &JournalScreen::Shown);
        onShowScreen.Add(this, &JournalScreen::Shown);
        onHideScreen.Remove(this, &JournalScreen::Hidden);
        onHideScreen.Add(this, &JournalScreen::Hidden);
    }
    void Shown() { Journal->push_back("show"); }
    void Hidden() { Journal->push_back("hide"); }
};

class KitTest : public ::testing::Test, public UiFixture {
protected:
    // Sets the journal before ManualStart, so the listeners have somewhere to write from their
    // first call. Without a hide state the controller has no "Hide" to reach, which one test uses
    // to keep the closing routine waiting.
    JournalScreen& MakeScreen(bool active = true, bool withHideState = true) {
        auto& s = Add<JournalScreen>("Screen", nullptr, active, withHideState);
        s.Journal = &Journal;
        s.ManualStart();
        return s;
    }
    // Name of the state that the element's animator is in on layer 0.
    static std::string State(const UIElement& e) { return e.Animator->GetCurrentAnimatorStateInfo(0).Name; }
};

TEST_F(KitTest, HideSwitchesTheObjectOffOnlyOnceTheControllerReachesHide) {
    auto& screen = MakeScreen();
    screen.SetShowState(true);
    // Enough frames for the show transition to finish, so that the hide starts from a settled
    // "Show".
    Frames(10);
    ASSERT_EQ(State(screen), "Show");

    screen.SetShowState(false);
    // No frame has run since the hide, so both listeners must have been called inside
    // SetShowState.
    EXPECT_EQ(Journal, (std::vector<std::string>{"show", "hide"}));
    EXPECT_FALSE(screen.ScreenIsShow());
    EXPECT_FALSE(screen.Animator->GetBool(UIElement::IsShow));
    // The listeners ran before any of the animation; the object is still there to play it.
    EXPECT_TRUE(screen.GetGameObject().ActiveSelf());

    int frames = 0;
    // The limit of 20 frames keeps a hide that never finishes from hanging the test; the check
    // after the loop then fails instead.
    while (screen.GetGameObject().ActiveSelf() && frames < 20) {
        EXPECT_TRUE(screen.IsClosing());
        Frame();
        ++frames;
    }
    EXPECT_FALSE(screen.GetGameObject().ActiveSelf());
    EXPECT_GT(frames, 1) << "switched off before the hide transition had played";
    EXPECT_FALSE(screen.IsClosing());
}

TEST_F(KitTest, ShowingAgainDuringTheHideAnimationKeepsTheScreen) {
    auto& screen = MakeScreen();
    screen.SetShowState(true);
    Frames(10);
    screen.SetShowState(false);
    // One frame into the hide, so the closing routine is already under way when the screen is
    // shown again.
    Frame();
    screen.SetShowState(true);
    // As many frames as the hide test allows for switching off, so a hide that had not been called
    // off would have had its effect by now.
    Frames(20);
    EXPECT_TRUE(screen.GetGameObject().ActiveSelf());
    EXPECT_FALSE(screen.IsClosing());
    EXPECT_TRUE(screen.ScreenIsShow());
    EXPECT_EQ(State(screen), "Show");
}

TEST_F(KitTest, HidingAnInactiveScreenTellsListenersAndLeavesItOff) {
    auto& screen = MakeScreen(/*active=*/false);
    screen.SetShowState(false);
    EXPECT_EQ(Journal, (std::vector<std::string>{"hide"}));
    // An object that is off has no animation to wait for, so no closing routine is started, yet
    // the listener is still told.
    EXPECT_FALSE(screen.IsClosing());
    Frames(5);
    EXPECT_FALSE(screen.GetGameObject().ActiveSelf());
}

TEST_F(KitTest, ShowActivatesAndEveryShowTellsTheListeners) {
    auto& screen = MakeScreen(/*active=*/false);
    screen.SetShowState(true);
    // The state does not change here, but the listeners hear it again: the show event follows each
    // call, not each change.
    screen.SetShowState(true);
    EXPECT_TRUE(screen.GetGameObject().ActiveSelf());
    EXPECT_TRUE(screen.Animator->GetBool(UIElement::IsShow));
    EXPECT_TRUE(screen.IsScreenShow());
    EXPECT_EQ(Journal, (std::vector<std::string>{"show", "show"}));
}

TEST_F(KitTest, WithoutAHideStateTheRoutineWaitsUntilShownAgain) {
    auto& screen = MakeScreen(true, /*withHideState=*/false);
    screen.SetShowState(true);
    Frames(10);
    screen.SetShowState(false);
    // Well beyond the limit of a normal hide, which shows that the routine waits for the state
    // itself and not for a length of time.
    Frames(30);
    EXPECT_TRUE(screen.GetGameObject().ActiveSelf());
    EXPECT_TRUE(screen.IsClosing());
    screen.SetShowState(true);
    Frames(2);  // the pass after the show reads "IsShow" true; the next one ends the routine
    EXPECT_FALSE(screen.IsClosing());
    EXPECT_TRUE(screen.GetGameObject().ActiveSelf());
}

TEST_F(KitTest, ADestroyedElementEndsItsRoutine) {
    auto& screen = MakeScreen();
    screen.SetShowState(true);
    Frames(10);
    screen.SetShowState(false);
    // Makes sure that the closing routine is running; otherwise the zero at the end would prove
    // nothing.
    ASSERT_EQ(Routines.Count(), 1);
    // Destroyed in the middle of the hide. The routine has to notice that its element is gone and
    // end, not go on asking its animator.
    scene.DestroyImmediate(screen.GetGameObject());
    Frames(2);
    EXPECT_EQ(Routines.Count(), 0);
}

// A click runs the screen's handlers in their order, then the click sound, then "OnClick".
TEST_F(KitTest, AClickRunsScreenHandlersThenTheSoundThenTheTrigger) {
    // Both handlers note whether the click trigger was already set when they ran, so the journal
    // shows their order as well as their place before the trigger.
    struct TwoHandlerScreen : BaseScreen {
        ActionButton* Button = nullptr;
        std::vector<std::string>* Journal = nullptr;
        void ManualStart() override {
            Button->ClickEvent.Add(this, "first", [this] { Note("first"); });
            Button->ClickEvent.Add(this, "second", [this] { Note("second"); });
        }
        void Note(const std::string& what) {
            bool trigger = Button->Animator->GetBool(ActionButton::OnClickTriggerName);
            Journal->push_back(what + (trigger ? "+trigger" : ""));
        }
    };
    auto& screen = Add<TwoHandlerScreen>("Screen", nullptr, false);
    auto& button = AddButton("Button", &screen.GetGameObject());
    screen.Button = &button;
    screen.Journal = &Journal;
    // Lets the sound's journal entry carry the same suffix, so a trigger set before the sound
    // would read "sound+trigger".
    Backend.Describe = [&button] {
        return button.Animator->GetBool(ActionButton::OnClickTriggerName) ? "+trigger" : "";
    };
    // Runs the screen's ManualStart, which uses Button, so the button and the journal have to be
    // assigned before this.
    Inject();

    screen.SetShowState(true);
    Frame();  // the button's first start
    button.ToolkitButton()->Press();
    // No entry carries "+trigger", so the trigger was still unset for both handlers and for the
    // sound; the next check finds it set once the click is over.
    EXPECT_EQ(Journal, (std::vector<std::string>{"first", "second", "sound"}));
    EXPECT_TRUE(button.Animator->GetBool(ActionButton::OnClickTriggerName));
}

// A button below a screen whose show state is false takes no tap: from the moment the screen
// hides (its hide animation still playing), and before it was ever shown. The test is made as the
// tap arrives, so every handler of the tap that hides the screen runs, and a second one does not.
TEST_F(KitTest, TapsOnAScreenThatIsNotShownAreIgnored) {
    auto& screen = MakeScreen(false);
    auto& button = AddButton("Close", &screen.GetGameObject());
    // Hangs directly below the registry object with no screen above it, as the counterpart to the
    // button on the screen.
    auto& free = AddButton("Free", &RegistryObject());
    std::vector<std::string> calls;
    // The address of calls serves only as the subscriber's identity, and the name tells its
    // handlers apart.
    button.ClickEvent.Add(&calls, "close", [&] {
        calls.push_back("close");
        screen.SetShowState(false);
    });
    button.ClickEvent.Add(&calls, "after", [&] { calls.push_back("after"); });
    free.ClickEvent.Add(&calls, "free", [&] { calls.push_back("free"); });
    Inject();
    Frame();  // the free button's first start

    free.ToolkitButton()->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"free"})) << "a button below no screen always takes taps";

    // Prepared but never shown: its button may be pressed (the object was switched on directly),
    // but the tap is ignored.
    screen.GetGameObject().SetActive(true);
    Frame();
    button.ToolkitButton()->Press();
    EXPECT_EQ(calls.size(), 1u);
    // The one sound belongs to the free button; the ignored tap must not be heard either.
    EXPECT_EQ(ClickSounds(), 1);

    screen.SetShowState(true);
    Frames(10);
    // This tap hides the screen in its first handler. The show state is false from then on, yet
    // "after" and the click sound still follow, because the state was tested when the tap arrived.
    button.ToolkitButton()->Press();
    button.ToolkitButton()->Press();  // the double tap's second half, during the hide animation
    EXPECT_TRUE(screen.GetGameObject().ActiveSelf()) << "the hide is still playing";
    EXPECT_EQ(calls, (std::vector<std::string>{"free", "close", "after"}));
    EXPECT_EQ(ClickSounds(), 2) << "the click sound of the first tap only";
    EXPECT_TRUE(button.Animator->GetBool(ActionButton::OnClickTriggerName));

    // Shown again while the hide is still playing, and tapped without a frame between: the show
    // state alone decides, not the animation.
    screen.SetShowState(true);
    button.ToolkitButton()->Press();
    // Three entries from before plus "close" and "after" of this tap make five.
    EXPECT_EQ(calls.size(), 5u) << "shown again, it takes taps again";
}

TEST_F(KitTest, AfterRemoveAllListenersAClickIsSilentUntilSomethingSubscribes) {
    auto& screen = MakeScreen(false);
    auto& button = AddButton("Button", &screen.GetGameObject());
    Inject();
    screen.SetShowState(true);
    // The button's first start has to come before the removal, so that its own click handlers are
    // there to be removed.
    Frame();
    // Takes away the button's own sound and animation handlers along with those of others, which
    // is why the next tap has no effect at all.
    button.RemoveAllListeners();
    button.ToolkitButton()->Press();
    EXPECT_EQ(ClickSounds(), 0);
    EXPECT_FALSE(button.Animator->GetBool(ActionButton::OnClickTriggerName));

    int taps = 0;
    button.ClickEvent.Add(&taps, "tap", [&taps] { ++taps; });
    button.ToolkitButton()->Press();
    EXPECT_EQ(taps, 1);
    // A new subscriber gets its taps but does not bring the click sound back.
    EXPECT_EQ(ClickSounds(), 0);
}

TEST_F(KitTest, AHandlerThatUnsubscribesItselfRunsOnceAndTheOthersStillRun) {
    auto& button = AddButton("Button", &RegistryObject());
    Frame();
    std::vector<std::string> calls;
    // A key kept in a variable lets the handler remove itself from inside its own call; the
    // variable has to outlive the subscription because the handler captures it by reference.
    engine::HandlerKey once = engine::HandlerKey::Named(&calls, "once");
    button.ClickEvent.Add(once, [&] {
        calls.push_back("once");
        button.ClickEvent.Remove(once);
        // Subscribed during the raise: first heard at the next one.
        button.ClickEvent.Add(&calls, "late", [&] { calls.push_back("late"); });
    });
    button.ClickEvent.Add(&calls, "always", [&] { calls.push_back("always"); });

    button.ToolkitButton()->Press();
    button.ToolkitButton()->Press();
    // The first tap gives "once" and "always". Removing "once" during the raise must not make it
    // skip "always", and "late" waits for the second tap, where it runs last because it was added
    // last.
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "always", "always", "late"}));
}

// Interactable before the button's first start, and the label colours that follow the flag.
TEST_F(KitTest, SetInteractableFindsTheToolkitButtonAndColoursTheLabels) {
    const engine::Color on{1, 1, 1, 1}, off{0.5f, 0.5f, 0.5f, 1};
    auto& button = AddButton<ActionButtonWithText>("Button", &RegistryObject());
    auto& label = scene.CreateObject("Label", &button.GetGameObject()).AddComponent<engine::Text>();
    button.texts = {&label};
    button.textEnabledColor = on;
    button.textDisabledColor = off;
    // Starts with false so that the very first call already has to change something, then goes
    // both ways to catch a label that is coloured only once.
    for (bool flag : {false, true, false}) {
        SCOPED_TRACE(flag);
        button.SetInteractable(flag);
        EXPECT_EQ(button.GetGameObject().GetComponent<engine::Button>()->Interactable(), flag);
        EXPECT_EQ(label.Color, flag ? on : off);
    }
}

TEST_F(KitTest, GreyingAffectsOnlyTheImageThatWasInitialised) {
    auto& a = scene.CreateObject("A").AddComponent<engine::Image>();
    auto& b = scene.CreateObject("B").AddComponent<engine::Image>();
    GrayscaleColorImageUiElement grey;
    grey.image = &a;
    // Only the image that the element was initialised with may change. The second image is the
    // control: an effect written to a material shared by both would show up there as 1.
    grey.Init();
    grey.EnableGrayscale();
    EXPECT_EQ(a.GetMaterial().GetFloat(engine::Material::EffectAmount), 1.0f);
    EXPECT_EQ(b.GetMaterial().GetFloat(engine::Material::EffectAmount), 0.0f);
    grey.DisableGrayscale();
    EXPECT_EQ(a.GetMaterial().GetFloat(engine::Material::EffectAmount), 0.0f);
}

TEST_F(KitTest, MovingBackWhileSlidingFirstReturnsToWhereTheSlideBegan) {
    auto& panel = scene.CreateObject("Panel");
    auto& start = scene.CreateObject("Start");
    auto& end = scene.CreateObject("End");
    start.GetTransform().SetPosition({-100, 0, 0});
    end.GetTransform().SetPosition({100, 0, 0});
    MovablePanel mover;
    mover.Panel = &panel.GetTransform();
    mover.StartPoint = &start.GetTransform();
    mover.EndPoint = &end.GetTransform();
    mover.SetTime(1.0f);

    // The panel starts at the origin, so this slide runs from 0 to 100 on x.
    mover.MoveToEnd();
    Tweens.Update(0.5f, 0.5f);
    // Proves only that the slide is well under way. The exact place at half time depends on the
    // easing and is left open.
    ASSERT_GT(panel.GetTransform().Position().x, 10.0f);

    mover.MoveToStart();
    // Before any further update the panel is back at 0, where the slide began, and not at the
    // point it had reached. The way to the start runs from there.
    EXPECT_FLOAT_EQ(panel.GetTransform().Position().x, 0.0f);
    Tweens.Update(1.0f, 1.0f);
    // A little past the full second, so that the finished tween is also dropped before the count
    // is checked.
    Tweens.Update(0.1f, 0.1f);
    EXPECT_FLOAT_EQ(panel.GetTransform().Position().x, -100.0f);
    EXPECT_EQ(Tweens.ActiveCount(), 0);

    // Moves the panel away first, because it already stands at the start point and the instant
    // move would otherwise show nothing.
    panel.GetTransform().SetPosition({30, 0, 0});
    mover.InstantMoveToStart();
    EXPECT_FLOAT_EQ(panel.GetTransform().Position().x, -100.0f);
}

}  // namespace

namespace {

using Client::Infrastructure::UI::BaseUI::MainMenuButton;

// The picked tab grows, raises its icon and draws over the others; the others go back.
TEST_F(KitTest, MainMenuTabsRestyleForPickedAndNotPicked) {
    struct Case {
        bool Picked;
        engine::Color ImageColor;
        engine::Vector3 ButtonScale;
        float IconY;  // world height the icon ends at, its parent at the origin
        int SortingOrder;
    };
    const engine::Color on{1, 0.8f, 0, 1}, off{0.3f, 0.3f, 0.3f, 1};
    // The picked tab has to end larger, higher and on sorting order 5, the other at scale 1 and
    // order 1.
    const Case cases[] = {{true, on, {1.2f, 1.2f, 1}, 80.0f, 5}, {false, off, {1, 1, 1}, 40.0f, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Picked);
        auto& tab = AddButton("Tab", &RegistryObject());
        auto& image = tab.GetGameObject().AddComponent<engine::Image>();
        auto& icon = scene.CreateObject("Icon", &tab.GetGameObject()).AddComponent<engine::Image>();
        auto& canvas = tab.GetGameObject().AddComponent<engine::Canvas>();
        auto& mark = scene.CreateObject("Chosen", &tab.GetGameObject());
        // Begins in the opposite state of what is expected, so each case has to switch the mark.
        mark.SetActive(!c.Picked);
        MainMenuButton menu;
        menu.button = &tab;
        menu.image = &image;
        menu.iconImage = &icon;
        menu.canvas = &canvas;
        menu.chooseImage = &mark;
        menu.enabledColor = on;
        menu.disabledColor = off;
        menu.enabledScale = {1.2f, 1.2f, 1};
        menu.iconScale = {1.1f, 1.1f, 1};

        if (c.Picked)
            menu.SetColorToEnable();
        else
            menu.SetColorToDisable();
        // The scale and the icon height are animated: three steps of 0.25 give 0.75 seconds for
        // them to arrive.
        for (int i = 0; i < 3; ++i) Tweens.Update(0.25f, 0.25f);

        EXPECT_EQ(image.Color, c.ImageColor);
        EXPECT_EQ(canvas.SortingOrder, c.SortingOrder);
        EXPECT_EQ(mark.ActiveSelf(), c.Picked);
        EXPECT_FLOAT_EQ(tab.GetTransform().LocalScale().x, c.ButtonScale.x);
        EXPECT_NEAR(icon.GetTransform().Position().y, c.IconY, 1e-3);
        // Clears the tab away before the next case, since both cases run in the same scene.
        scene.DestroyImmediate(tab.GetGameObject());
    }
}

}  // namespace
