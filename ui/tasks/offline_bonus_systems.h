#pragma once
// The offline bonus and the daily reset after time away. The start-up creates neither: nothing
// measures the time away or raises the bonus request, and the bonus has no amount.
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"
#include "ui/tasks/task_components.h"

namespace Client {

// Each bonus request becomes a coin request of `reward`, which nothing sets (0).
class OfflineBonusSystem final : public engine::ecs::ReactiveSystem {
public:
    void Init() override {}
    void Run() override;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<GetOfflineBonusRewardRequest>> _requests{this};
    double reward = 0.0;
};

// At initialisation: when the time away exceeds BalanceData.TimeToResetDailyyTasks (hours) and
// the meta tutorial's first step is done, today's task counters reset and a task draw is asked
// for. The time away is not measured (0), so nothing resets.
class OfflineTimeForDailyTasksSystem final : public engine::ecs::System {
public:
    void Init() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
};

}  // namespace Client
