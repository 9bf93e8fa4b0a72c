/*
 * Turns a screen kind into the text that RecordingScreens puts at the start of its SetShowState
 * lines.
 */
#include "core/game/screen_ports.h"

namespace Client {

// Returns string literals, so the pointer stays valid for the whole program and must not be freed.
const char* ScreenKindName(ScreenKind screen) {
    // Without a default case, compilers that check enum switches can warn when a new kind has no
    // name.
    switch (screen) {
        case ScreenKind::GameScreen:
            return "GameScreen";
        case ScreenKind::MainMenuScreen:
            return "MainMenuScreen";
        case ScreenKind::SelectWorldScreen:
            return "SelectWorldScreen";
        case ScreenKind::SettingScreen:
            return "SettingScreen";
        case ScreenKind::ChooseUpgradeScreen:
            return "ChooseUpgradeScreen";
        case ScreenKind::PauseScreen:
            return "PauseScreen";
        case ScreenKind::BattleFailedScreen:
            return "BattleFailedScreen";
        case ScreenKind::WorldCompleteScreen:
            return "WorldCompleteScreen";
        case ScreenKind::LevelUpScreen:
            return "LevelUpScreen";
        case ScreenKind::HeroMetaUpgradeScreen:
            return "HeroMetaUpgradeScreen";
        case ScreenKind::InventoryScreen:
            return "InventoryScreen";
        case ScreenKind::MergeScreen:
            return "MergeScreen";
        case ScreenKind::SuccessMergeScreen:
            return "SuccessMergeScreen";
        case ScreenKind::TaskInfoScreen:
            return "TaskInfoScreen";
    }
    // Reached only by a value that matches no case, such as a number cast to ScreenKind.
    return "?";
}

}  // namespace Client
