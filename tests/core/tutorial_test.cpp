// The tutorial chain: the chain test at start and after completions, interface steps from start
// to click, completion by request, and the guards of a step that is started twice or was left
// unfinished in an earlier session.
#include <gtest/gtest.h>

#include "core/tutorial/tutorial_system.h"
#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/ecs/system.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "ui/registry/game_ui.h"

using Client::Data::TutorialStep;
using ActionButton = Client::Infrastructure::UI::BaseUI::ActionButton;

namespace {

// The steps in chain order. The tests rely on this matching the enum values, where the next step
// is the current value plus one.
constexpr TutorialStep AllSteps[] = {TutorialStep::CollectBullets,
                                     TutorialStep::HowToShoot,
                                     TutorialStep::GoToHeroMetaUpgradeScreen,
                                     TutorialStep::GoToBuyPanelHeroMetaUpgrade,
                                     TutorialStep::BuyHeroMetaUpgrade,
                                     TutorialStep::GoToBackMainMenuScreen};

// Everything a tutorial test needs; a table case builds one of its own.
struct TutorialRig {
    // Each step gets a hidden screen and a table entry that chains it to the next one. Tests then
    // change only the entries they are about.
    TutorialRig() {
        // The shared data points at members of this same rig, so the rig has to stay where it was
        // built.
        shared.StaticData = &tables;
        shared.PlayerData = &player;
        GameObject& uiObject = scene.CreateObject("GameUI");
        gameUi = &uiObject.AddComponent<Client::GameUI>();
        for (TutorialStep step : AllSteps) {
            GameObject& o = scene.CreateObject("Tutorial", &uiObject);
            auto& screen = o.AddComponent<TutorialBaseScreen>();
            o.SetActive(false);
            gameUi->tutorialsScreens.Set(step, engine::Ref<TutorialBaseScreen>(&screen));
            tables.TutorDependenceByStep.Set(step, true);
        }
    }

    using GameObject = engine::GameObject;

    // Builds the update group with the system and runs its initialisation.
    void Start() {
        // Init already runs the chain test, so the player's progress and the table have to be
        // prepared before Start. Elements may be added later, as long as they exist when their
        // step starts.
        group.Add<Client::TutorialSystem>();
        group.Inject(shared).Inject(*gameUi);
        group.Init();
        // The cast holds because the tutorial system is the first system added to the group.
        system = static_cast<Client::TutorialSystem*>(group.Members().front().get());
    }
    void Frame() { group.Run(); }

    bool ScreenShown(TutorialStep step) { return gameUi->tutorialsScreens.At(step)->IsScreenShow(); }
    int StartRequests(TutorialStep step) {
        int n = 0;
        for (auto e : world.Filter<engine::ecs::Inc<Client::StartTutorialRequest>>())
            n += world.Get<Client::StartTutorialRequest>(e).TutorialStep == step;
        return n;
    }
    // Every request gets an entity of its own. On a shared entity a second request would overwrite
    // the first.
    void Complete(TutorialStep step) { world.Add<CompleteTutorialRequest>(world.NewEntity(), {step}); }
    void StartRequest(TutorialStep step) {
        world.Add<Client::StartTutorialRequest>(world.NewEntity(), {step});
    }

    // Plain pointers to what AddElement made. The scene owns the objects, so they last as long as
    // the rig.
    struct Element {
        GameObject* Hand;
        engine::Canvas* Canvas;
        ActionButton* Button;
        engine::ecs::Entity Entity;
    };
    // A tagged scene element of the step, with its own canvas at sorting order 3.
    Element AddElement(TutorialStep step, bool isUi) {
        GameObject& o = scene.CreateObject("Element");
        GameObject& hand = scene.CreateObject("Hand", &o);
        // The hand starts hidden, so a visible one later shows that the step started.
        hand.SetActive(false);
        auto& canvas = o.AddComponent<engine::Canvas>();
        canvas.SortingOrder = 3;
        auto& button = o.AddComponent<ActionButton>();
        engine::ecs::Entity e = world.NewEntity();
        world.Add<TutorialProvider>(
            e, TutorialProvider{step, engine::Ref<GameObject>(&hand), isUi,
                                engine::Ref<engine::Canvas>(&canvas), engine::Ref<ActionButton>(&button), 0});
        return {&hand, &canvas, &button, e};
    }

    engine::Scene scene{"TutorialTest"};
    engine::ecs::World world;
    engine::ecs::SystemGroup group{world, "UpdateSystems"};
    Client::Data::StaticData tables;
    Data::PlayerData player;
    Client::Data::Core::SharedData shared;
    Client::GameUI* gameUi = nullptr;
    Client::TutorialSystem* system = nullptr;
};

// The fixture is itself a rig, so tests use its members directly. Table tests build a fresh rig
// for each case, because the initialisation they examine runs once per rig.
class TutorialTest : public ::testing::Test, public TutorialRig {};

TEST_F(TutorialTest, ChainTestAtStartResumesTheNextStepOnlyWhenTheTableChainsIt) {
    struct Case {
        TutorialStep current;
        bool completed;
        bool chains;
        int expectedNext;  // the step started in the first frame, -1 for none
    };
    // A next step needs three things: the current one is completed, the table chains it, and there
    // is a step after it. Each of the last three cases lacks one of them.
    const Case cases[] = {
        {TutorialStep::HowToShoot, true, true, 2},
        {TutorialStep::HowToShoot, true, false, -1},
        {TutorialStep::CollectBullets, false, true, -1},
        {TutorialStep::GoToBackMainMenuScreen, true, true, -1},  // the last step chains to nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.current));
        TutorialRig fresh;
        fresh.player.CurrentTutorialStep = c.current;
        fresh.player.TutrorialStates[c.current] = c.completed;
        fresh.tables.TutorDependenceByStep.Set(c.current, c.chains);
        fresh.Start();
        // The request is counted before any frame, which shows that the initialisation raised it.
        // Showing the screen is left to the first run.
        int raised = fresh.world.CountOf<Client::StartTutorialRequest>();
        EXPECT_EQ(raised, c.expectedNext < 0 ? 0 : 1);
        fresh.Frame();
        if (c.expectedNext >= 0) {
            auto next = static_cast<TutorialStep>(c.expectedNext);
            EXPECT_TRUE(fresh.ScreenShown(next));
            EXPECT_EQ(fresh.player.CurrentTutorialStep, next);
        }
        // Requests are used up by the run that handles them, so a leftover would start the step
        // again.
        EXPECT_EQ(fresh.world.CountOf<Client::StartTutorialRequest>(), 0);
    }
}

TEST_F(TutorialTest, CompletingAStepStartsTheChainedOneInTheNextRun) {
    tables.TutorDependenceByStep.Set(TutorialStep::HowToShoot, true);
    Start();
    StartRequest(TutorialStep::HowToShoot);
    Frame();
    EXPECT_TRUE(ScreenShown(TutorialStep::HowToShoot));
    EXPECT_EQ(player.CurrentTutorialStep, TutorialStep::HowToShoot);

    // The completion hides the screen and records the step in one run, but the next step is only
    // requested. It is shown a run later, so for one frame no tutorial screen is up.
    Complete(TutorialStep::HowToShoot);
    Frame();
    EXPECT_FALSE(ScreenShown(TutorialStep::HowToShoot));
    EXPECT_TRUE(player.TutrorialStates.At(TutorialStep::HowToShoot));
    EXPECT_EQ(StartRequests(TutorialStep::GoToHeroMetaUpgradeScreen), 1);
    EXPECT_FALSE(ScreenShown(TutorialStep::GoToHeroMetaUpgradeScreen));
    Frame();
    EXPECT_TRUE(ScreenShown(TutorialStep::GoToHeroMetaUpgradeScreen));
    EXPECT_EQ(player.CurrentTutorialStep, TutorialStep::GoToHeroMetaUpgradeScreen);
}

TEST_F(TutorialTest, CompletingAnUnchainedStepStartsNothing) {
    tables.TutorDependenceByStep.Set(TutorialStep::HowToShoot, false);
    Start();
    StartRequest(TutorialStep::HowToShoot);
    Frame();
    Complete(TutorialStep::HowToShoot);
    Frame();
    // The first run handles the completion. The second would show the next step if a request had
    // been raised after all.
    Frame();
    EXPECT_EQ(world.CountOf<Client::StartTutorialRequest>(), 0);
    EXPECT_EQ(player.CurrentTutorialStep, TutorialStep::HowToShoot);
    EXPECT_FALSE(ScreenShown(TutorialStep::GoToHeroMetaUpgradeScreen));
}

TEST_F(TutorialTest, InterfaceStepFromStartToClick) {
    tables.TutorDependenceByStep.Set(TutorialStep::GoToHeroMetaUpgradeScreen, true);
    Start();
    Element ui = AddElement(TutorialStep::GoToHeroMetaUpgradeScreen, true);
    // An element of a different step, to show that only elements tagged with the starting step are
    // touched.
    Element other = AddElement(TutorialStep::BuyHeroMetaUpgrade, true);
    int ownAction = 0;
    // The button's own listener is there before the step begins and has to survive it.
    ui.Button->ClickEvent.Add([&] { ++ownAction; });

    StartRequest(TutorialStep::GoToHeroMetaUpgradeScreen);
    Frame();
    EXPECT_TRUE(ui.Hand->ActiveSelf());
    EXPECT_TRUE(ui.Canvas->OverrideSorting);
    // The step raises the canvas to order 10 so that it draws above the rest, and keeps the old
    // order 3 in the provider to restore it later.
    EXPECT_EQ(ui.Canvas->SortingOrder, 10);
    EXPECT_EQ(world.Get<TutorialProvider>(ui.Entity).SavedSortingOrder, 3);
    // One is the button's own listener, the other was added by the tutorial.
    EXPECT_EQ(ui.Button->ClickEvent.Count(), 2);
    EXPECT_FALSE(other.Hand->ActiveSelf());
    EXPECT_EQ(other.Canvas->SortingOrder, 3);

    // The click completes the step at once, so the checks below need no Frame. The tutorial's
    // listener is removed while the event is being raised, and the button's own action must still
    // run.
    ui.Button->OnOnClickEvent();  // the engine reports the click between runs
    EXPECT_EQ(ownAction, 1);
    EXPECT_TRUE(player.TutrorialStates.At(TutorialStep::GoToHeroMetaUpgradeScreen));
    EXPECT_FALSE(ScreenShown(TutorialStep::GoToHeroMetaUpgradeScreen));
    EXPECT_FALSE(ui.Hand->ActiveSelf());
    EXPECT_FALSE(ui.Canvas->OverrideSorting);
    EXPECT_EQ(ui.Canvas->SortingOrder, 3);
    EXPECT_EQ(ui.Button->ClickEvent.Count(), 1);
    EXPECT_EQ(StartRequests(TutorialStep::GoToBuyPanelHeroMetaUpgrade), 1);

    ui.Button->OnOnClickEvent();  // later clicks are the button's own again
    EXPECT_EQ(ownAction, 2);
    // Still one request: with its listener gone, the tutorial does not see the second click, and
    // the step is not completed twice.
    EXPECT_EQ(StartRequests(TutorialStep::GoToBuyPanelHeroMetaUpgrade), 1);
    Frame();
    EXPECT_TRUE(ScreenShown(TutorialStep::GoToBuyPanelHeroMetaUpgrade));
}

TEST_F(TutorialTest, CompletionByRequestCleansUpLikeAClick) {
    Start();
    Element ui = AddElement(TutorialStep::GoToBuyPanelHeroMetaUpgrade, true);
    // An element outside the interface, tagged with the same step. Its hand has to be shown and
    // hidden along with the other one.
    Element scenePointer = AddElement(TutorialStep::GoToBuyPanelHeroMetaUpgrade, false);
    StartRequest(TutorialStep::GoToBuyPanelHeroMetaUpgrade);
    Frame();
    ASSERT_TRUE(scenePointer.Hand->ActiveSelf());
    ASSERT_EQ(ui.Canvas->SortingOrder, 10);

    Complete(TutorialStep::GoToBuyPanelHeroMetaUpgrade);
    Frame();
    EXPECT_TRUE(player.TutrorialStates.At(TutorialStep::GoToBuyPanelHeroMetaUpgrade));
    EXPECT_FALSE(ui.Hand->ActiveSelf());
    EXPECT_FALSE(scenePointer.Hand->ActiveSelf());
    EXPECT_FALSE(ui.Canvas->OverrideSorting);
    EXPECT_EQ(ui.Canvas->SortingOrder, 3);
    // This button has no listener of its own, so zero means that the tutorial's listener was
    // removed without a click.
    EXPECT_EQ(ui.Button->ClickEvent.Count(), 0);
    // With no active step left, a later start of any step is not taken for a repeat.
    EXPECT_FALSE(system->ActiveStep().has_value());
}

TEST_F(TutorialTest, CompletingAStepThatNeverStartedLeavesItsElementsAlone) {
    Start();
    Element ui = AddElement(TutorialStep::BuyHeroMetaUpgrade, true);
    // Set by hand as a marker: clean-up would clear it and write back a saved order that was never
    // stored.
    ui.Canvas->OverrideSorting = true;
    Complete(TutorialStep::BuyHeroMetaUpgrade);
    Frame();
    // The completion still counts for the player's progress, although the step was never shown.
    EXPECT_TRUE(player.TutrorialStates.At(TutorialStep::BuyHeroMetaUpgrade));
    EXPECT_TRUE(ui.Canvas->OverrideSorting);
    EXPECT_EQ(ui.Canvas->SortingOrder, 3);
}

TEST_F(TutorialTest, StartingTheRunningStepAgainChangesNothing) {
    Start();
    Element ui = AddElement(TutorialStep::GoToHeroMetaUpgradeScreen, true);
    StartRequest(TutorialStep::GoToHeroMetaUpgradeScreen);
    Frame();
    // Two repeats in one run, on top of the step that is already running. Were one carried out,
    // the raised order 10 would be saved over the 3 and a second listener added, and the click
    // would then restore the wrong order.
    StartRequest(TutorialStep::GoToHeroMetaUpgradeScreen);
    StartRequest(TutorialStep::GoToHeroMetaUpgradeScreen);
    Frame();
    EXPECT_EQ(ui.Button->ClickEvent.Count(), 1);
    EXPECT_EQ(world.Get<TutorialProvider>(ui.Entity).SavedSortingOrder, 3);
    ui.Button->OnOnClickEvent();
    EXPECT_EQ(ui.Canvas->SortingOrder, 3);
    EXPECT_EQ(ui.Button->ClickEvent.Count(), 0);
}

TEST_F(TutorialTest, CompletingEveryStepAtOnceStartsTheChainedStepOnce) {
    Start();
    Element last = AddElement(TutorialStep::GoToBackMainMenuScreen, true);
    // Set after Start, so that the chain test in the initialisation does not act on it. This is
    // the fifth step, and the last one follows it.
    player.CurrentTutorialStep = TutorialStep::BuyHeroMetaUpgrade;
    // The requests are added in chain order, which is the order the count of two below depends on.
    for (TutorialStep step : AllSteps) Complete(step);
    Frame();
    for (TutorialStep step : AllSteps) EXPECT_TRUE(player.TutrorialStates.At(step));
    // Each completion ran the chain test on the same current step; it passes from the
    // completion of that step on (the fifth and the sixth).
    EXPECT_EQ(StartRequests(TutorialStep::GoToBackMainMenuScreen), 2);
    // Both requests name the same step. The first starts it and the second finds it running, so
    // there is one listener and the saved order is still 3.
    Frame();
    EXPECT_EQ(last.Button->ClickEvent.Count(), 1);
    EXPECT_EQ(world.Get<TutorialProvider>(last.Entity).SavedSortingOrder, 3);
    EXPECT_EQ(player.CurrentTutorialStep, TutorialStep::GoToBackMainMenuScreen);
    // The last step completed again chains to nothing.
    last.Button->OnOnClickEvent();
    EXPECT_EQ(world.CountOf<Client::StartTutorialRequest>(), 0);
}

TEST_F(TutorialTest, UnfinishedStepOfAnEarlierSessionStartsAgain) {
    struct Case {
        TutorialStep current;
        bool previousDone;
        bool previousChains;
        bool startsAgain;
    };
    const Case cases[] = {
        {TutorialStep::BuyHeroMetaUpgrade, true, true, true},
        {TutorialStep::BuyHeroMetaUpgrade, true, false, false},  // its own starter will raise it
        {TutorialStep::BuyHeroMetaUpgrade, false, true, false},
        {TutorialStep::CollectBullets, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.current));
        TutorialRig fresh;
        // The current step has no completed state, as after a session that ended in the middle of
        // it.
        fresh.player.CurrentTutorialStep = c.current;
        // The first step has no step before it, and taking one from its value would leave the
        // enum.
        if (c.current != TutorialStep::CollectBullets) {
            auto previous = static_cast<TutorialStep>(static_cast<int>(c.current) - 1);
            // The step is raised again only when the one before it is both done and chained to it,
            // since that chain is what would have started it in the first place.
            fresh.player.TutrorialStates[previous] = c.previousDone;
            fresh.tables.TutorDependenceByStep.Set(previous, c.previousChains);
        }
        Element ui = fresh.AddElement(c.current, true);
        fresh.Start();
        fresh.Frame();
        EXPECT_EQ(fresh.ScreenShown(c.current), c.startsAgain);
        // The button has no listener of its own here, so a count of one means the step really
        // started.
        EXPECT_EQ(ui.Button->ClickEvent.Count(), c.startsAgain ? 1 : 0);
    }
}

TEST_F(TutorialTest, MissingTableEntryIsLoggedAndStartsNothing) {
    player.CurrentTutorialStep = TutorialStep::HowToShoot;
    player.TutrorialStates[TutorialStep::HowToShoot] = true;
    // The rig fills in every entry, so this one has to be taken out again. The current step is
    // completed, which makes the chain test look the entry up.
    tables.TutorDependenceByStep.Remove(TutorialStep::HowToShoot);
    // The capture begins before Start, because the lookup happens during the initialisation.
    engine::LogCapture log;
    Start();
    // A missing entry is treated like a step that is not chained, so play goes on without the next
    // tutorial.
    EXPECT_EQ(world.CountOf<Client::StartTutorialRequest>(), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TutorDependenceByStep"));
}

}  // namespace
