#pragma once
// One daily task's progress: its description, "current/goal", a check mark and an active reward
// button once the goal is reached, and a bar. Prepared by the screen registry; nothing in the
// game shows it or gives it a task yet.
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ui/kit/action_button.h"
#include "ui/kit/base_screen.h"

namespace Data {
class TaskData;
}

class TaskInfoScreen : public Client::Infrastructure::UI::BaseUI::BaseScreen {
public:
    using ActionButton = Client::Infrastructure::UI::BaseUI::ActionButton;

    engine::Ref<ActionButton> getRewardButton;
    engine::Ref<engine::Text> taskDescriptionText;
    engine::Ref<engine::Text> currentAndGoalValueText;
    engine::ObjectRef checkImageGo;
    engine::Ref<engine::Image> progressBarFillImage;
    const ::Data::TaskData* _currentTaskData = nullptr;
    float fullDistance = 0.0f;  // not used

    TaskInfoScreen() = default;
    TaskInfoScreen(const TaskInfoScreen&) = default;

    void ManualStart() override {}
    void InitTaskInfo(const ::Data::TaskData* taskData);
    // UpdateTaskInfo while a task is set.
    void ManualUpdate();
    void UpdateTaskInfo();
};
