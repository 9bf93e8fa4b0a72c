#pragma once
// The daily tasks: a draw of the day's tasks, the progress of the task an entity works on
// (coins earned), its completion with the coin reward, and the task display's refresh. Together
// they form the group "TaskSystems" (EntryPoint's TaskSystems()), which the start-up does not
// add: nothing assigns a CurrentTask or starts the draw's timer, so the chain never advances in
// the game.
//
// PlayerData.TasksData is read by task id in the progress and the completion and written by
// position in the draw; an id past its end is logged and skipped.
#include <unordered_map>

#include "core/bridge/providers.h"
#include "core/currency/currency.h"
#include "core/timers/timer.h"
#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"
#include "ui/tasks/task_components.h"

namespace Client {

inline constexpr const char* TaskSystemsName = "TaskSystems";

// The progress entry of a task id; null, with a log line naming `reader`, when TasksData is too
// short for it.
::Data::PlayerData::TaskGoalData* TaskGoalOf(::Data::PlayerData& player, int id, const char* reader);

// The draw: with the request and its timer's done event, the first entries of TasksData get
// tasks of a shuffled copy of the table, at most three and at most as many as TasksData holds,
// each not completed and at 0; the request is deleted.
class StartTaskSystem final : public engine::ecs::ReactiveSystem {
public:
    // Tasks a draw gives at most.
    static constexpr std::size_t TasksPerDraw = 3;

    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::FilterRef<engine::ecs::Inc<StartNextTaskRequest, TimerDoneEvent<StartTaskTimer>>>
        _startFilter{this};
};

// Progress: a money task adds the coins of every earning of the run, each truncated to whole
// coins; a task at its goal gets TaskCompleteState.
class InProgressTaskSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::FilterRef<engine::ecs::Inc<CurrentTask>> _tasks{this};
    engine::ecs::FilterRef<engine::ecs::Inc<EarnCoinsEvent>> _earnings{this};
};

// Completion, on the hero: the task completed and its reward taken as coins, one more task done
// today, the next draw asked for; the task and its state are deleted.
class CompleteTaskSystem final : public engine::ecs::System {
public:
    void Init() override;
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::FilterRef<engine::ecs::Inc<HeroTagProvider, CurrentTask, TaskCompleteState>> _completed{
        this};
    // The task records by Id (the first of a repeated Id), so a reward is found by the task's Id
    // and not by its place in the table.
    std::unordered_map<int, const ::Data::TaskData*> _tasksById;
};

// The task display's refresh: the request is deleted, nothing else.
class UiTaskSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<UpdateUITaskRequest>> _requests{this};
};

}  // namespace Client
