/*
 * Turns bonus requests into coin requests, and checks once at initialisation whether the daily
 * task counters should start afresh.
 */
#include "ui/tasks/offline_bonus_systems.h"

#include "core/currency/currency.h"
#include "data/player/player_data.h"
#include "data/static/balance_data.h"
#include "engine/core/log.h"

namespace Client {

void OfflineBonusSystem::Run() {
    auto& world = GetWorld();
    for (auto e : *_requests) {
        world.Add<AddCoinsRequest>(world.NewEntity(), AddCoinsRequest{reward});
        // Deleting the request keeps the next run from paying it again.
        world.Del<GetOfflineBonusRewardRequest>(e);
    }
}

void OfflineTimeForDailyTasksSystem::Init() {
    constexpr double offlineSeconds = 0.0;
    // Hours to seconds: 24 gives 86400.
    const double resetSeconds = static_cast<double>(_data->BalanceData->TimeToResetDailyyTasks) * 3600.0;
    engine::Log::Info(engine::Str(offlineSeconds, ">", resetSeconds, "?"));
    ::Data::PlayerData& player = *_data->PlayerData;
    // Find returns a pointer, null for a step without an entry; that counts as not done.
    const bool* metaTutorial = player.TutrorialStates.Find(TutorialStep::GoToHeroMetaUpgradeScreen);
    if (offlineSeconds > resetSeconds && metaTutorial && *metaTutorial) {
        player.IsTodayTaskCompleted = false;
        player.TodayCompletedTaskCoutner = 0;
        auto& world = GetWorld();
        world.Add<StartNextTaskRequest>(world.NewEntity());
    }
}

}  // namespace Client
