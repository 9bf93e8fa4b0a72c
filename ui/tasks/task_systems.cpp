/*
 * Moves a daily task through a cycle of components: a start request leads to a draw, earnings
 * raise the progress entry, a reached goal adds TaskCompleteState, and completion pays the reward
 * and asks for the next draw. The systems call none of each other's methods; they meet through
 * these components and PlayerData.TasksData.
 */
#include "ui/tasks/task_systems.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/player/player_data.h"
#include "data/static/static_data.h"
#include "data/utility/utility.h"
#include "engine/core/log.h"

namespace Client {

namespace {

using TaskGoalData = ::Data::PlayerData::TaskGoalData;

// value + the earning truncated to whole coins, kept within the int range.
int AddWholeCoins(int value, double earning) {
    // Summed as double because an int sum could overflow: 10 and 2.9 give 12, and a huge earning
    // stops at the int limit. NaN must be caught first, since the clamp would let it through to
    // the cast.
    const double sum = static_cast<double>(value) + std::trunc(earning);
    if (std::isnan(sum)) return value;
    return static_cast<int>(std::clamp(sum, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

}  // namespace

// The result points into the TasksData vector, so it holds only until that vector is resized.
TaskGoalData* TaskGoalOf(::Data::PlayerData& player, int id, const char* reader) {
    if (id >= 0 && static_cast<std::size_t>(id) < player.TasksData.size())
        return &player.TasksData[static_cast<std::size_t>(id)];
    engine::Log::Warning(engine::Str(reader, ": TasksData has no entry for task ", id, " (",
                                     player.TasksData.size(), " entries); the task is skipped"));
    return nullptr;
}

void StartTaskSystem::Run() {
    auto& world = GetWorld();
    for (auto e : *_startFilter) {
        const auto& tasks = _data->StaticData->Tasks;
        // Pointers are shuffled, so the records and their table order stay untouched.
        std::vector<const ::Data::TaskData*> table;
        for (const auto& task : tasks) table.push_back(&task);
        const auto shuffled = DevTools::MyTools::Utility::GetShuffleList(table);
        auto& goals = _data->PlayerData->TasksData;
        // With 10 tasks, a limit of 3 and 2 progress entries, 2 tasks are drawn.
        const std::size_t count = std::min({shuffled.size(), TasksPerDraw, goals.size()});
        for (std::size_t i = 0; i < count; ++i) {
            goals[i].Id = shuffled[i]->Id;
            goals[i].IsCompleted = false;
            goals[i].CurrentValue = 0;
        }
        world.Del<StartNextTaskRequest>(e);
    }
}

void InProgressTaskSystem::Run() {
    auto& world = GetWorld();
    for (auto e : *_tasks) {
        const ::Data::TaskData* task = world.Get<CurrentTask>(e).TaskData;
        if (!task) continue;
        TaskGoalData* goal = TaskGoalOf(*_data->PlayerData, task->Id, "InProgressTaskSystem");
        if (!goal) continue;
        if (task->TaskType == Client::Data::TaskType::GetMoney)
            for (auto earning : *_earnings)
                goal->CurrentValue =
                    AddWholeCoins(goal->CurrentValue, world.Get<EarnCoinsEvent>(earning).Value);
        // One earning can pass the goal, hence >=: 95 plus 10 completes a goal of 100.
        if (goal->CurrentValue >= task->GoalValue) world.Add<TaskCompleteState>(e);
    }
}

void CompleteTaskSystem::Init() {
    // The map points into the static table, so the table must not be rebuilt without another Init.
    _tasksById.clear();
    for (const auto& task : _data->StaticData->Tasks) _tasksById.try_emplace(task.Id, &task);
}

void CompleteTaskSystem::Run() {
    auto& world = GetWorld();
    ::Data::PlayerData& player = *_data->PlayerData;
    for (auto e : *_completed) {
        const ::Data::TaskData* task = world.Get<CurrentTask>(e).TaskData;
        if (!task) continue;
        // Both lookups come before the first change, so a skipped task is never half completed; it
        // keeps its components and is met again on the next run.
        const auto record = _tasksById.find(task->Id);
        if (record == _tasksById.end()) {
            engine::Log::Warning(engine::Str("CompleteTaskSystem: no task record has the Id ", task->Id,
                                             "; the task is skipped"));
            continue;
        }
        TaskGoalData* goal = TaskGoalOf(player, task->Id, "CompleteTaskSystem");
        if (!goal) continue;
        goal->IsCompleted = true;
        world.Add<AddCoinsRequest>(world.NewEntity(), AddCoinsRequest{record->second->Reward});
        goal->IsRewardTaken = true;
        player.TodayCompletedTaskCoutner += 1;
        // Goes on the same entity, where StartTaskSystem also needs the timer's done event before
        // it draws.
        world.Add<StartNextTaskRequest>(e);
        // Without this removal the reward would be paid again on the next run.
        world.Del<TaskCompleteState>(e);
        world.Del<CurrentTask>(e);
    }
}

void UiTaskSystem::Run() {
    auto& world = GetWorld();
    for (auto e : *_requests) world.Del<UpdateUITaskRequest>(e);
}

}  // namespace Client
