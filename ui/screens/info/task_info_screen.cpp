/*
 * Draws one task's progress from the player's data. InitTaskInfo keeps the pointer and draws once,
 * and ManualUpdate draws again on each call, so the screen follows the progress. The screen does
 * not own the task, which has to stay alive while it is set; a null task stops the updates but
 * leaves the last drawing in place.
 */
#include "ui/screens/info/task_info_screen.h"

#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "data/static/records.h"
#include "ui/kit/ui_refs.h"
#include "ui/tasks/task_systems.h"

using Client::Infrastructure::UI::BaseUI::SetActive;
using Client::Infrastructure::UI::BaseUI::SetText;

void TaskInfoScreen::InitTaskInfo(const ::Data::TaskData* taskData) {
    _currentTaskData = taskData;
    UpdateTaskInfo();
}

void TaskInfoScreen::ManualUpdate() {
    if (_currentTaskData) UpdateTaskInfo();
}

void TaskInfoScreen::UpdateTaskInfo() {
    const ::Data::TaskData* task = _currentTaskData;
    if (!task) return;
    const auto* goal = Client::TaskGoalOf(*Data->PlayerData, task->Id, "TaskInfoScreen");
    // A task with no goal record counts as 0 done.
    const int current = goal ? goal->CurrentValue : 0;
    SetText(taskDescriptionText, task->TaskDescriptionText);
    SetText(currentAndGoalValueText, engine::Str(current, "/", task->GoalValue));
    // Going past the goal counts as reached: 12 of 10 shows "12/10" with the check mark and an
    // active button.
    const bool reached = current >= task->GoalValue;
    SetActive(checkImageGo, reached);
    if (ActionButton* button = getRewardButton.Get()) button->SetInteractable(reached);
    // The image clamps its own fill; a goal of 0 counts as reached.
    if (engine::Image* bar = progressBarFillImage.Get())
        bar->SetFillAmount(
            task->GoalValue > 0 ? static_cast<float>(current) / static_cast<float>(task->GoalValue) : 1.0f);
}
