// The screens nothing drives yet, prepared by the registry: the task-info screen's texts, check
// mark, reward button and clamped fill; the loading screen's truncated progress; the offline
// bonus's reward text and its two buttons, which only close it.
#include <gtest/gtest.h>

#include "data/static/records.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "tests/ui/ui_fixture.h"
#include "ui/screens/info/loading_screen.h"
#include "ui/screens/info/offline_bonus_screen.h"
#include "ui/screens/info/task_info_screen.h"

namespace {

// Checks three screens by assigning their parts by hand, feeding them values and reading back
// texts, flags and the fill. For the task and offline bonus screens the parts are assigned first
// and Inject runs afterwards, before any value is fed in. The loading screen is a plain object
// below the registry, and its text appears through the tweens, so that test has to advance them.
// The Player data of the fixture is shared with the screens: the task test writes progress there
// and the bonus test checks that the coins stay the same.
class InfoScreensTest : public ::testing::Test, public ui_test::UiFixture {
protected:
    engine::Text& Label(const std::string& name, engine::GameObject& parent) {
        return scene.CreateObject(name, &parent).AddComponent<engine::Text>();
    }
};

TEST_F(InfoScreensTest, TheTaskShowsItsProgressAndTheCheckOnceItsGoalIsReached) {
    auto& screen = Add<TaskInfoScreen>("TaskInfoScreen", nullptr);
    engine::GameObject& root = screen.GetGameObject();
    screen.getRewardButton = &AddButton("getRewardButton", &root);
    screen.taskDescriptionText = &Label("taskDescriptionText", root);
    screen.currentAndGoalValueText = &Label("currentAndGoalValueText", root);
    screen.checkImageGo = &scene.CreateObject("checkImageGo", &root);
    screen.progressBarFillImage = &scene.CreateObject("fill", &root).AddComponent<engine::Image>();
    // Comes after all the parts are assigned, so that the screen is prepared with its button in
    // place.
    Inject();
    ::Data::TaskData task;
    task.Id = 2;
    task.TaskDescriptionText = "Earn 5 coins";
    task.GoalValue = 5;

    struct Case {
        int current;
        const char* text;
        bool reached;
        float fill;
    };
    // A progress past the goal asks for 1.4; the bar clamps it.
    const std::vector<Case> cases = {{2, "2/5", false, 0.4f}, {5, "5/5", true, 1.0f}, {7, "7/5", true, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The entry is looked up under the task's Id, 2. The first case enters through
        // InitTaskInfo, the later ones through ManualUpdate alone, which must read the changed
        // progress again without being given the task.
        Player.TasksData[2].CurrentValue = c.current;
        if (c.current == 2)
            screen.InitTaskInfo(&task);
        else
            screen.ManualUpdate();
        EXPECT_EQ(screen.taskDescriptionText->GetText(), "Earn 5 coins");
        EXPECT_EQ(screen.currentAndGoalValueText->GetText(), c.text);
        EXPECT_EQ(screen.checkImageGo->ActiveSelf(), c.reached);
        EXPECT_EQ(screen.getRewardButton->ToolkitButton()->Interactable(), c.reached);
        // The fill is current / goal, so 2 / 5 = 0.4.
        EXPECT_FLOAT_EQ(screen.progressBarFillImage->FillAmount(), c.fill);
    }

    // Without a task the update changes nothing.
    auto& idle = Add<TaskInfoScreen>("Idle", nullptr);
    idle.currentAndGoalValueText = &Label("currentAndGoalValueText", idle.GetGameObject());
    // A marker text: if the update wrote anything without a task, this would be gone.
    idle.currentAndGoalValueText->SetText("sample");
    idle.ManualUpdate();
    EXPECT_EQ(idle.currentAndGoalValueText->GetText(), "sample");
}

TEST_F(InfoScreensTest, TheLoadingTextTypesTheWholeProgress) {
    auto& object = scene.CreateObject("LoadingScreen", &RegistryObject());
    auto& loading = object.AddComponent<LoadingScreen>();
    loading.loadingProcessText = &Label("loadingProcessText", object);
    loading.UpdateProgressText(99.9f);
    // The text is typed by a tween, so it needs time: four steps of 0.05 give 0.2 seconds, enough
    // for both characters.
    for (int i = 0; i < 4; ++i) Tweens.Update(0.05f, 0.05f);
    // 99.9 is cut off, not rounded, so the screen does not show 100 before loading is done.
    EXPECT_EQ(loading.loadingProcessText->GetText(), "99");
}

TEST_F(InfoScreensTest, TheOfflineBonusShowsItsCoinsAndBothButtonsOnlyClose) {
    auto& screen = Add<OfflineBonusScreen>("OfflineBonusScreen", nullptr);
    engine::GameObject& root = screen.GetGameObject();
    screen.getRewardButton = &AddButton("getRewardButton", &root);
    screen.hideScreenButton = &AddButton("hideScreenButton", &root);
    screen.rewardMoneyText = &Label("rewardMoneyText", root);
    Inject();
    screen.UpdateRewardText(1500);
    EXPECT_EQ(screen.rewardMoneyText->GetText(), "<sprite=0> 1.50k");
    // Taken before the clicks, so the comparison at the end covers both buttons.
    const double coins = Player.Currency;
    for (auto* button : {screen.getRewardButton.Get(), screen.hideScreenButton.Get()}) {
        // The previous button closed the screen, so it is shown again for the next one.
        screen.SetShowState(true);
        button->ClickEvent.Invoke();
        // No frame passes after the click: the show state has to change at once, whatever the
        // animation still does.
        EXPECT_FALSE(screen.IsScreenShow());
    }
    EXPECT_EQ(Player.Currency, coins);
}

}  // namespace
