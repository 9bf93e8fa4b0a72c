// The daily tasks in the group EntryPoint's TaskSystems() builds, run after the draw's timer and
// the coin system as the currency systems would be placed before them: the draw of at most
// three tasks on its timer's done event only, progress by whole coins, completion with its
// reward on the hero, ids past TasksData skipped; and the offline systems: a bonus of 0 and a
// daily reset that a non-negative reset time never makes.
#include "ui/tasks/task_systems.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/bridge/providers.h"
#include "core/currency/currency.h"
#include "core/entry/system_groups.h"
#include "core/timers/timer_system.h"
#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ecs/world.h"
#include "ui/tasks/offline_bonus_systems.h"

namespace {

using namespace Client;
using engine::ecs::Entity;

// Money tasks with ids 0 to count - 1 in table order; goal 100 x (id + 1), reward 10 x (id + 1).
std::vector<::Data::TaskData> MoneyTasks(int count) {
    // Position and id agree in this table, which Task() relies on. For example, id 1 has goal 200
    // and reward 20.
    std::vector<::Data::TaskData> tasks(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto& task = tasks[static_cast<std::size_t>(i)];
        task.Id = i;
        task.TaskType = Client::Data::TaskType::GetMoney;
        task.GoalValue = 100 * (i + 1);
        task.Reward = 10.0 * (i + 1);
    }
    return tasks;
}

// The draw's timer, the coin system, then the task group; coin earnings last one run.
class TaskGame {
public:
    explicit TaskGame(std::vector<::Data::TaskData> tasks) {
        // The clock is global, so it is reset before each game is built.
        engine::Time::Reset();
        // Shared points at this object's own members, so a TaskGame must stay where it was built
        // and not be copied.
        Shared.PlayerData = &Player;
        Shared.StaticData = &Static;
        Shared.BalanceData = &Balance;
        Static.Tasks = std::move(tasks);
        // The timer comes before the tasks so that a draw sees the done event in the run that
        // raised it, and the coin system before them so that earnings count in the same run.
        Group.Add<TimerSystem<StartTaskTimer>>();
        Group.Add<CalculateCoinsSystem>();
        // The pointer looks into the group that was just added, letting a test list its members.
        Tasks = &static_cast<engine::ecs::SystemGroup&>(Group.Add(TaskSystems(World)));
        // Placed last: the task systems read the coin events first, and only then are they
        // cleared. Anywhere earlier, progress would miss them.
        Group.OneFrame<EarnCoinsEvent>();
        Group.Inject(Shared);
        Group.Init();
    }
    // Each run moves time on by 0.1 seconds; timer lengths in the tests are chosen against this
    // step.
    void Run() {
        engine::Time::BeginFrame(0.1f);
        Group.Run();
    }
    // Puts the component on a new entity of its own, so two calls make two separate requests.
    template <class T>
    Entity Raise(T value = {}) {
        Entity e = World.NewEntity();
        World.Add<T>(e, value);
        return e;
    }
    // The count must not exceed the size of TasksData, as the entries are read without a check.
    std::vector<int> DrawnIds(std::size_t count) const {
        std::vector<int> ids;
        for (std::size_t i = 0; i < count; ++i) ids.push_back(Player.TasksData[i].Id);
        return ids;
    }
    // Looks up by position, which equals the id only while the table is in the order MoneyTasks
    // made it.
    const ::Data::TaskData& Task(int id) const { return Static.Tasks[static_cast<std::size_t>(id)]; }

    ::Data::PlayerData Player;
    Client::Data::StaticData Static;
    ::Data::BalanceData Balance;
    Client::Data::Core::SharedData Shared;
    engine::ecs::World World;
    // Declared after World, since it is built from it and must be destroyed before it.
    engine::ecs::SystemGroup Group{World, "Test"};
    engine::ecs::SystemGroup* Tasks = nullptr;
};

TEST(TaskSystemsTest, TheGroupHoldsTheFourTaskSystemsInOrder) {
    TaskGame game(MoneyTasks(3));
    EXPECT_EQ(game.Tasks->Name(), "TaskSystems");
    std::vector<std::string> names;
    // Full names are compared in member order, so both a missing system and a swapped pair fail.
    for (const auto& member : game.Tasks->Members()) names.push_back(member->FullName());
    EXPECT_EQ(names, (std::vector<std::string>{"Client::StartTaskSystem", "Client::InProgressTaskSystem",
                                               "Client::CompleteTaskSystem", "Client::UiTaskSystem"}));
}

TEST(TaskSystemsTest, ADrawFillsAtMostThreeEntriesAndNoMoreThanTasksDataHolds) {
    struct Case {
        const char* Name;
        int Tasks;
        std::size_t TasksData;
        std::initializer_list<double> Script;  // the shuffle's draws
        std::vector<int> Drawn;                // the ids of the first entries afterwards
    } cases[] = {
        // 0..4 shuffled to 4, 3, 2, 1, 0.
        {"five tasks: three drawn", 5, 5, {4, 3, 2, 3}, {4, 3, 2}},
        {"two tasks: both drawn", 2, 5, {1}, {1, 0}},
        {"five tasks and two entries: two drawn", 5, 2, {4, 3, 2, 3}, {4, 3}},
    };
    for (const Case& c : cases) {
        TaskGame game(MoneyTasks(c.Tasks));
        // Every entry starts with old values under id 9, which no task here has, so a filled entry
        // can be told from one left alone.
        game.Player.TasksData.assign(c.TasksData, {9, true, true, 77});
        // Read as swap partners for positions 0 to 3, the draws 4, 3, 2, 3 swap 0 with 4 and 1
        // with 3 and then change nothing, giving 4, 3, 2, 1, 0. The entries take ids from the
        // front.
        engine::ScriptedRandom random(c.Script);
        Entity request = game.Raise<StartNextTaskRequest>();
        // A timer of 0 is done on the first run, so one run is enough for the draw.
        game.World.Add<Timer<StartTaskTimer>>(request, {0.0f});
        game.Run();
        EXPECT_EQ(game.DrawnIds(c.Drawn.size()), c.Drawn) << c.Name;
        for (std::size_t i = 0; i < c.TasksData; ++i) {
            const auto& entry = game.Player.TasksData[i];
            if (i < c.Drawn.size()) {
                EXPECT_FALSE(entry.IsCompleted) << c.Name << " " << i;
                EXPECT_EQ(entry.CurrentValue, 0) << c.Name << " " << i;
            } else {
                // Entries past the drawn ones aren't cleared: they keep their old id, flags and
                // value.
                EXPECT_EQ(entry, (::Data::PlayerData::TaskGoalData{9, true, true, 77})) << c.Name << " " << i;
            }
        }
        EXPECT_FALSE(game.World.Has<StartNextTaskRequest>(request)) << c.Name;
        // Four draws are used even when only two entries exist, so the whole table is shuffled
        // whatever number of tasks is taken.
        EXPECT_EQ(engine::Random::ScriptLeft(), 0u) << c.Name;
    }
}

TEST(TaskSystemsTest, NoDrawWithoutTheTimersDoneEvent) {
    TaskGame game(MoneyTasks(5));
    const auto before = game.Player.TasksData;
    Entity alone = game.Raise<StartNextTaskRequest>();
    Entity waiting = game.Raise<StartNextTaskRequest>();
    // 0.15 seconds outlasts the first run of 0.1 and ends within the second.
    game.World.Add<Timer<StartTaskTimer>>(waiting, {0.15f});
    game.Run();
    EXPECT_EQ(game.Player.TasksData, before) << "no done event yet";
    EXPECT_TRUE(game.World.Has<StartNextTaskRequest>(alone));
    EXPECT_TRUE(game.World.Has<StartNextTaskRequest>(waiting));
    game.Run();  // the timer runs out
    EXPECT_NE(game.Player.TasksData, before);
    // Only the request whose own timer finished is used up; the done event of one entity doesn't
    // serve the other.
    EXPECT_FALSE(game.World.Has<StartNextTaskRequest>(waiting));
    EXPECT_TRUE(game.World.Has<StartNextTaskRequest>(alone)) << "a request without the timer waits for ever";
}

TEST(TaskSystemsTest, AMoneyTaskProgressesByWholeCoinsCompletesOnTheHeroAndPaysItsReward) {
    TaskGame game(MoneyTasks(3));
    Entity hero = game.Raise<HeroTagProvider>();
    // The component points into the static table, so the table must not be resized while a task is
    // held.
    game.World.Add<CurrentTask>(hero, {&game.Task(1)});  // goal 200, reward 20
    game.Player.TasksData[1] = {1, false, false, 0};

    game.Raise<AddCoinsRequest>({12.7});
    game.Raise<AddCoinsRequest>({150.6});
    game.Run();
    // Adding first and truncating afterwards would give 163, from 163.3.
    EXPECT_EQ(game.Player.TasksData[1].CurrentValue, 162) << "each earning is truncated: 12 + 150";
    EXPECT_FALSE(game.World.Has<TaskCompleteState>(hero));
    // No new coins were requested, so an event that survived the first run would show here as a
    // second increase.
    game.Run();
    EXPECT_EQ(game.Player.TasksData[1].CurrentValue, 162) << "the earnings lasted one run";

    // 162 + 38 reaches 200 exactly; meeting the goal is enough, it needn't be passed.
    game.Raise<AddCoinsRequest>({38.0});
    // This one run carries the task all the way: progress, completion, the reward marked as taken
    // and the next draw requested.
    game.Run();
    const auto& entry = game.Player.TasksData[1];
    EXPECT_EQ(entry.CurrentValue, 200);
    EXPECT_TRUE(entry.IsCompleted);
    EXPECT_TRUE(entry.IsRewardTaken);
    EXPECT_EQ(game.Player.TodayCompletedTaskCoutner, 1);
    EXPECT_FALSE(game.World.Has<CurrentTask>(hero));
    EXPECT_FALSE(game.World.Has<TaskCompleteState>(hero));
    EXPECT_TRUE(game.World.Has<StartNextTaskRequest>(hero)) << "the next draw is asked for";
    // The coin system runs before the task systems, so a reward requested in the last run is only
    // paid in the next one.
    const double coins = game.Player.Currency;
    game.Run();
    EXPECT_DOUBLE_EQ(game.Player.Currency, coins + 20.0) << "the reward arrives through a coin request";
}

TEST(TaskSystemsTest, ATaskAtItsGoalAwayFromTheHeroIsNotCompleted) {
    TaskGame game(MoneyTasks(3));
    Entity holder = game.Raise<CurrentTask>({&game.Task(0)});  // goal 100
    // Already at its goal of 100, so the task is marked complete without any coins earned in this
    // run.
    game.Player.TasksData[0] = {0, false, false, 100};
    game.Run();
    // Reaching the goal marks whichever entity holds the task, but finishing it takes the hero:
    // here the mark stays and the player's entry is unchanged.
    EXPECT_TRUE(game.World.Has<TaskCompleteState>(holder));
    EXPECT_TRUE(game.World.Has<CurrentTask>(holder));
    EXPECT_FALSE(game.Player.TasksData[0].IsCompleted);
}

TEST(TaskSystemsTest, TheRewardIsTheTaskOfThatIdWhereverItStandsInTheTable) {
    auto tasks = MoneyTasks(3);
    std::swap(tasks[0], tasks[2]);  // ids 2, 1, 0
    TaskGame game(std::move(tasks));
    Entity hero = game.Raise<HeroTagProvider>();
    // After the swap, id 0 stands at position 2. A reward looked up by position 0 would be that of
    // id 2, which is 30 and not 10.
    game.World.Add<CurrentTask>(hero, {&game.Static.Tasks[2]});  // id 0: goal 100, reward 10
    game.Player.TasksData[0] = {0, false, false, 100};
    game.Run();
    // The first run completes the task, the second pays the coin request it made.
    game.Run();
    EXPECT_DOUBLE_EQ(game.Player.Currency, 10.0);
    EXPECT_TRUE(game.Player.TasksData[0].IsRewardTaken);
}

TEST(TaskSystemsTest, ATaskIdPastTasksDataIsLoggedAndSkipped) {
    TaskGame game(MoneyTasks(8));
    game.Player.TasksData.resize(5);
    Entity hero = game.Raise<HeroTagProvider>();
    game.World.Add<CurrentTask>(hero, {&game.Task(7)});
    // With the mark set by hand, both the progress step and the completion step meet the id that
    // has no entry.
    game.World.Add<TaskCompleteState>(hero);
    // More than the goal of 800, so the coins alone would be enough to complete the task if it had
    // an entry.
    game.Raise<AddCoinsRequest>({1000.0});
    engine::LogCapture log;
    game.Run();
    game.Run();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "TasksData has no entry for task 7"));
    // The list isn't grown to make room for the id.
    EXPECT_EQ(game.Player.TasksData.size(), 5u);
    EXPECT_EQ(game.Player.TodayCompletedTaskCoutner, 0);
    // Only the earned coins arrive; the task's reward would have made it 1080.
    EXPECT_DOUBLE_EQ(game.Player.Currency, 1000.0) << "no reward";
    EXPECT_TRUE(game.World.Has<CurrentTask>(hero));
}

TEST(TaskSystemsTest, TheTaskDisplayRequestIsOnlyDeleted) {
    TaskGame game(MoneyTasks(3));
    Entity request = game.Raise<UpdateUITaskRequest>({&game.Task(0)});
    game.World.Add<HeroTagProvider>(request);
    const auto before = game.Player.TasksData;
    game.Run();
    EXPECT_FALSE(game.World.Has<UpdateUITaskRequest>(request));
    EXPECT_EQ(game.Player.TasksData, before);
}

TEST(OfflineSystemsTest, TheOfflineBonusIsACoinRequestOfItsUnsetRewardOfZero) {
    TaskGame game(MoneyTasks(3));
    // A separate group on the same world. The game's own group isn't run here, so the coin request
    // stays in the world to be looked at.
    engine::ecs::SystemGroup offline{game.World, "Offline"};
    offline.Add<OfflineBonusSystem>();
    offline.Inject(game.Shared);
    offline.Init();
    // The 2 carried by the claim makes no difference to the amount, which stays 0.
    Entity claim = game.Raise<GetOfflineBonusRewardRequest>({2.0f});
    offline.Run();
    EXPECT_FALSE(game.World.Has<GetOfflineBonusRewardRequest>(claim));
    // The request must exist even though it is worth nothing; without this check the loop below
    // would pass on an empty filter.
    ASSERT_EQ(game.World.CountOf<AddCoinsRequest>(), 1);
    for (Entity e : game.World.Filter<engine::ecs::Inc<AddCoinsRequest>>())
        EXPECT_DOUBLE_EQ(game.World.Get<AddCoinsRequest>(e).Value, 0.0);
}

TEST(OfflineSystemsTest, TheDailyResetNeedsANegativeResetTimeAndTheMetaTutorialsFirstStep) {
    struct Case {
        float Hours;
        bool MetaTutorialDone;
        // The logged comparison, elapsed seconds against the hours times 3600: 24 hours give 86400
        // and -1 gives -3600. The elapsed side is 0, and since the comparison is strict, a reset
        // time of 0 doesn't reset either.
        const char* Line;
        bool Resets;
    } cases[] = {
        {24.0f, true, "0>86400?", false},
        {0.0f, true, "0>0?", false},
        {-1.0f, false, "0>-3600?", false},
        {-1.0f, true, "0>-3600?", true},
    };
    for (const Case& c : cases) {
        TaskGame game(MoneyTasks(3));
        game.Balance.TimeToResetDailyyTasks = c.Hours;
        game.Player.TutrorialStates[TutorialStep::GoToHeroMetaUpgradeScreen] = c.MetaTutorialDone;
        // Both fields start as if today's tasks were finished, so a reset is visible in each of
        // them.
        game.Player.IsTodayTaskCompleted = true;
        game.Player.TodayCompletedTaskCoutner = 3;
        engine::ecs::SystemGroup offline{game.World, "Offline"};
        offline.Add<OfflineTimeForDailyTasksSystem>();
        offline.Inject(game.Shared);
        engine::LogCapture log;
        // The check is made during Init, and the group is never run. The log capture therefore has
        // to exist before this line.
        offline.Init();
        const std::string what = c.Line + std::string(c.MetaTutorialDone ? ", tutorial done" : "");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, c.Line)) << what;
        EXPECT_EQ(game.Player.IsTodayTaskCompleted, !c.Resets) << what;
        EXPECT_EQ(game.Player.TodayCompletedTaskCoutner, c.Resets ? 0 : 3) << what;
        // A reset also asks for a new draw; without one, nothing is requested.
        EXPECT_EQ(game.World.CountOf<StartNextTaskRequest>(), c.Resets ? 1 : 0) << what;
    }
}

}  // namespace
