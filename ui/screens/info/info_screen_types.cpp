/*
 * Ties the type and field names used in scene content to the members of three screens, so that
 * content can fill their references by name. RegisterInfoScreenTypes has to run before scenes with
 * these types are loaded. The strings have to match the content: when a C++ member is renamed, its
 * string must stay as it is unless the content changes with it.
 */
#include "ui/screens/info/info_screen_types.h"

#include "engine/scene/type_registry.h"
#include "ui/screens/info/loading_screen.h"
#include "ui/screens/info/offline_bonus_screen.h"
#include "ui/screens/info/task_info_screen.h"

namespace Client {

void RegisterInfoScreenTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    registry.Register<LoadingScreen>("LoadingScreen")
        .Field("loadingProcessText", &LoadingScreen::loadingProcessText);
    registry.Register<OfflineBonusScreen>("OfflineBonusScreen")
        .Field("getRewardButton", &OfflineBonusScreen::getRewardButton)
        .Field("hideScreenButton", &OfflineBonusScreen::hideScreenButton)
        .Field("rewardMoneyText", &OfflineBonusScreen::rewardMoneyText);
    // The task it shows is set in code, never in content.
    registry.Register<TaskInfoScreen>("TaskInfoScreen")
        .Field("getRewardButton", &TaskInfoScreen::getRewardButton)
        .Field("taskDescriptionText", &TaskInfoScreen::taskDescriptionText)
        .Field("currentAndGoalValueText", &TaskInfoScreen::currentAndGoalValueText)
        .Field("checkImageGo", &TaskInfoScreen::checkImageGo)
        .Field("progressBarFillImage", &TaskInfoScreen::progressBarFillImage)
        .Field("fullDistance", &TaskInfoScreen::fullDistance);
}

}  // namespace Client
