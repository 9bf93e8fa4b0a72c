// The screen registry: preparing every screen at start-up, the click sound on every button,
// the tutorial screens, the cheat toggle and the world-text list.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/ui/ui_fixture.h"

using namespace ui_test;

namespace {

// Notes each preparation in a journal; may show itself while preparing, and subscribes its
// button the way screens do, removing the same handler first.
class PreparedScreen : public BaseScreen {
public:
    std::vector<std::string>* Journal = nullptr;
    ActionButton* Button = nullptr;
    bool ShowWhilePreparing = false;
    int Taps = 0;
    bool WasActiveWhilePreparing = false;

    // The name goes into the journal first, so the journal shows the order of the calls. The
    // active state is read before SetShowState, so it tells what the registry did to the object
    // and not what the screen did to itself.
    void ManualStart() override {
        Journal->push_back(GetGameObject().Name());
        WasActiveWhilePreparing = GetGameObject().ActiveInHierarchy();
        if (Button) {
            // On the first preparation there is nothing to remove. On a later one this takes off
            // the handler the earlier call added, so a press still counts one tap.
            Button->ClickEvent.Remove(this, &PreparedScreen::Tap);
            Button->ClickEvent.Add(this, &PreparedScreen::Tap);
        }
        if (ShowWhilePreparing) SetShowState(true);
    }
    void Tap() { ++Taps; }
};

class RegistryTest : public ::testing::Test, public UiFixture {
protected:
    // Screens start inactive unless asked otherwise. The journal must be set before Inject,
    // because ManualStart uses the pointer without a check.
    PreparedScreen& Screen(const std::string& name, engine::GameObject* parent = nullptr,
                           bool active = false) {
        auto& s = Add<PreparedScreen>(name, parent, active);
        s.Journal = &Journal;
        return s;
    }
};

TEST_F(RegistryTest, EveryScreenIsPreparedOnceInHierarchyOrderAndLeftInactive) {
    auto& first = Screen("First", nullptr, /*active=*/true);
    auto& group = scene.CreateObject("Group", &RegistryObject());
    // An inactive parent must not hide Nested from the registry; it still has to be prepared
    // between First and SelfShowing.
    group.SetActive(false);
    auto& nested = Screen("Nested", &group);
    auto& selfShowing = Screen("SelfShowing");
    selfShowing.ShowWhilePreparing = true;
    auto& last = Screen("Last");

    Inject();

    EXPECT_EQ(Journal, (std::vector<std::string>{"First", "Nested", "SelfShowing", "Last"}));
    for (PreparedScreen* s : {&first, &nested, &selfShowing, &last}) {
        SCOPED_TRACE(s->GetGameObject().Name());
        EXPECT_FALSE(s->GetGameObject().ActiveSelf());
        EXPECT_EQ(s->GameUi, Registry);
        EXPECT_EQ(s->EventBus, &Bus);
        EXPECT_EQ(s->AudioService, AudioService.get());
        EXPECT_EQ(s->Data, &Shared);
    }
    EXPECT_TRUE(first.WasActiveWhilePreparing);
    // Last was created inactive, so true here means its object was switched on before ManualStart
    // ran. Nested is left out of this check because its parent group is off, and activity in the
    // hierarchy depends on the parents too.
    EXPECT_TRUE(last.WasActiveWhilePreparing);
    EXPECT_EQ(Registry->Screens().size(), 4u);
    EXPECT_TRUE(Registry->IsUiEnabled);
    EXPECT_FALSE(Registry->IsWorldUiEnabled);

    // Nothing was started while preparing: the screens stay off through the first frames.
    Frames(3);
    // SelfShowing is the screen at risk, since it called SetShowState(true) on itself while being
    // prepared.
    EXPECT_FALSE(selfShowing.GetGameObject().ActiveSelf());
}

TEST_F(RegistryTest, PreparingAgainLeavesOneScreenHandlerAndOneClickSound) {
    auto& screen = Screen("Menu");
    auto& button = AddButton("Start", &screen.GetGameObject());
    screen.Button = &button;
    // Subscribed beforehand: the registry still leaves exactly one.
    button.ClickEvent.Add(Registry, &Client::GameUI::PlayClickSound);

    Inject();
    // The second pass meets the subscriptions the first one left, both the screen's own and the
    // click sound.
    Inject();
    screen.SetShowState(true);
    Frame();
    // A single press separates the cases: a handler subscribed twice would give 2 taps or 2
    // sounds.
    button.ToolkitButton()->Press();

    EXPECT_EQ(screen.Taps, 1);
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_EQ(Registry->Buttons().size(), 1u);
}

TEST_F(RegistryTest, AButtonMadeAfterStartUpHasNoClickSound) {
    auto& screen = Screen("Menu");
    Inject();
    screen.SetShowState(true);
    auto& late = AddButton("Late", &screen.GetGameObject());
    Frame();
    late.ToolkitButton()->Press();
    EXPECT_EQ(ClickSounds(), 0);
    // The button's own trigger was set, so the press did arrive. The missing sound comes from the
    // missing subscription and not from a press that was ignored.
    EXPECT_TRUE(late.Animator->GetBool(ActionButton::OnClickTriggerName));
}

TEST_F(RegistryTest, TheCheatToggleTurnsEveryScreenOffThenEveryOneOn) {
    auto& shown = Screen("Shown");
    auto& hidden = Screen("Hidden");
    Inject();
    shown.SetShowState(true);

    // The first call turns everything off because IsUiEnabled is true after Inject.
    Registry->TriggerShowStateAllScreen();
    EXPECT_FALSE(Registry->IsUiEnabled);
    EXPECT_FALSE(shown.GetGameObject().ActiveSelf());
    EXPECT_FALSE(hidden.GetGameObject().ActiveSelf());

    Registry->TriggerShowStateAllScreen();
    EXPECT_TRUE(Registry->IsUiEnabled);
    EXPECT_TRUE(shown.GetGameObject().ActiveSelf());
    // The toggle doesn't restore earlier states: Hidden was never shown before it, yet ends up on
    // like Shown.
    EXPECT_TRUE(hidden.GetGameObject().ActiveSelf());
}

TEST_F(RegistryTest, TutorialScreensAreShownAndHiddenByStep) {
    auto& tutorial = Add<TutorialBaseScreen>("HowToShoot", nullptr, false);
    Registry->tutorialsScreens.Set(Client::TutorialStep::HowToShoot, &tutorial);
    Inject();
    ASSERT_FALSE(tutorial.GetGameObject().ActiveSelf());

    Registry->ShowTutorialScreen(Client::TutorialStep::HowToShoot);
    EXPECT_TRUE(tutorial.GetGameObject().ActiveSelf());
    EXPECT_TRUE(tutorial.ScreenIsShow());
    Registry->HideTutorialScreen(Client::TutorialStep::HowToShoot);
    EXPECT_FALSE(tutorial.ScreenIsShow());
    // Hiding is checked through the screen's state and its animator flag; the test makes no claim
    // about whether the object itself is still active.
    EXPECT_FALSE(tutorial.Animator->GetBool(UIElement::IsShow));

    engine::LogCapture log;
    // No screen was set for CollectBullets, so the lookup fails; the registry reports it in the
    // log and the call still returns.
    Registry->ShowTutorialScreen(Client::TutorialStep::CollectBullets);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no tutorial screen"));
}

// Each world text is held once, and destroyed ones leave the list.
TEST_F(RegistryTest, TheWorldTextListHoldsEachLiveObjectOnce) {
    Inject();
    auto& a = scene.CreateObject("TextA");
    auto& b = scene.CreateObject("TextB");
    auto& gone = scene.CreateObject("Gone");
    // Five additions name three different objects. TextA comes three times but counts once, at the
    // place of its first addition.
    for (engine::GameObject* o : {&a, &b, &a, &gone, &a}) Registry->AddScreenToWorldUiScreens(o);
    EXPECT_EQ(Registry->WorldUiScreens().size(), 3u);

    scene.DestroyImmediate(gone);
    // The destroyed object was never removed by hand. The remaining two keep their order.
    EXPECT_EQ(Registry->WorldUiScreens(), (std::vector<engine::ObjectRef>{&a, &b}));

    // World texts start disabled, unlike the screens, so here the first toggle turns them on and
    // the second turns them off.
    Registry->TriggerShowStateAllWorldUiScreen();
    EXPECT_TRUE(Registry->IsWorldUiEnabled);
    EXPECT_TRUE(a.ActiveSelf());
    Registry->TriggerShowStateAllWorldUiScreen();
    EXPECT_FALSE(a.ActiveSelf());
    EXPECT_FALSE(b.ActiveSelf());

    // One removal is enough although TextA was added three times, because the list holds it once.
    Registry->RemoveScreenToWorldUiScreens(&a);
    EXPECT_EQ(Registry->WorldUiScreens(), (std::vector<engine::ObjectRef>{&b}));
}

}  // namespace
