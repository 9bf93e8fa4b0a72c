/*
 * Describes the defeat, world-complete and level-up screens to the component registry, pairing a
 * string name with a pointer to each listed member.
 */
#include "ui/screens/results/result_screen_types.h"

#include "engine/scene/type_registry.h"
#include "ui/screens/results/battle_failed_screen.h"
#include "ui/screens/results/level_up_screen.h"
#include "ui/screens/results/world_complete_screen.h"

namespace Client {

void RegisterResultScreenTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The order of resourcePanels is the order in which ShowRewards fills them, from the first
    // panel on, for this screen and the world-complete one alike.
    registry.Register<BattleFailedScreen>("BattleFailedScreen")
        .Field("restartBattleButton", &BattleFailedScreen::restartBattleButton)
        .Field("leaveButton", &BattleFailedScreen::leaveButton)
        .Field("resourcePanels", &BattleFailedScreen::resourcePanels);
    registry.Register<WorldCompleteScreen>("WorldCompleteScreen")
        .Field("getRewardAndGoToTheMainMenu", &WorldCompleteScreen::getRewardAndGoToTheMainMenu)
        .Field("resourcePanels", &WorldCompleteScreen::resourcePanels);
    // Fill time and delay are constants of LevelUpScreen, so they are not listed as fields.
    registry.Register<LevelUpScreen>("LevelUpScreen")
        .Field("okButton", &LevelUpScreen::okButton)
        .Field("levelText", &LevelUpScreen::levelText)
        .Field("levelProgressBarImage", &LevelUpScreen::levelProgressBarImage);
}

}  // namespace Client
