#pragma once
// The components of the daily tasks and the offline bonus. The timer marker of the task draw,
// StartTaskTimer, is one of core/timers' markers.
#include "data/static/records.h"

namespace Client {

// The task an entity is working on.
struct CurrentTask {
    const ::Data::TaskData* TaskData = nullptr;
};

// Marker: the current task reached its goal.
struct TaskCompleteState {};

// Marker: draw the next tasks.
struct StartNextTaskRequest {};

// Marker; nothing reads it.
struct CheckNewTaskCompleteStateRequest {};

// Refresh the task display.
struct UpdateUITaskRequest {
    const ::Data::TaskData* TaskData = nullptr;
};

// Claim the offline bonus; Multiplier is not read.
struct GetOfflineBonusRewardRequest {
    float Multiplier = 0.0f;
};

}  // namespace Client
