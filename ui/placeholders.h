#pragma once
// Stand-ins for the interface input systems that are not built yet, at their places in the
// interface group of the update group; the feature that builds the real one removes its
// stand-in from this file.
#include "core/placeholders.h"

namespace Client {
GAME_PLACEHOLDER_SYSTEM(BattleFailedScreenInputSystem, true, false);  // update 14a
GAME_PLACEHOLDER_SYSTEM(WorldCompleteScreenInputSystem, true, false);  // update 14b
}  // namespace Client

namespace Client::ECS::_Core::Input::Systems {
GAME_PLACEHOLDER_SYSTEM(InventoryScreenInputSystem, true, false);  // update 14c
GAME_PLACEHOLDER_SYSTEM(MergeScreenInputSystem, true, false);  // update 14d
}  // namespace Client::ECS::_Core::Input::Systems

namespace Client {
GAME_PLACEHOLDER_SYSTEM(LevelUpScreenInputSystem, true, false);  // update 14e
GAME_PLACEHOLDER_SYSTEM(HeroMetaUpgradeScreenInputSystem, true, false);  // update 14f
GAME_PLACEHOLDER_SYSTEM(ChooseUpgradeScreenInputSystem, true, false);  // update 14g
GAME_PLACEHOLDER_SYSTEM(PauseScreenInputSystem, true, false);  // update 14h
GAME_PLACEHOLDER_SYSTEM(GameScreenInputSystem, true, false);  // update 14i
GAME_PLACEHOLDER_SYSTEM(MainMenuScreenInputSystem, true, false);  // update 14j
GAME_PLACEHOLDER_SYSTEM(SettingScreenInputSystem, true, false);  // update 14k
}  // namespace Client
