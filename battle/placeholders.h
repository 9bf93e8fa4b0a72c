#pragma once
// Stand-ins for the battle systems and event types that are not built yet, at their places in
// the update group; the feature that builds the real one removes its stand-in from this file.
#include "battle/damage/damage_components.h"
#include "battle/turns/turn_components.h"
#include "core/placeholders.h"
#include "engine/ecs/entity.h"

namespace Client {
GAME_PLACEHOLDER_SYSTEM(InitGameStorySystem, false, true);            // update 18
GAME_PLACEHOLDER_SYSTEM(InitRepeatGameStorySystem, false, true);      // update 19
GAME_PLACEHOLDER_SYSTEM(CompleteRepeatGameStorySystem, false, true);  // update 20
GAME_PLACEHOLDER_SYSTEM(ShowWorldCompleteScreenSystem, false, true);  // update 21
}  // namespace Client

namespace Client::ECS::CurrentGame::Mining {
GAME_PLACEHOLDER_SYSTEM(InitCharacterCanvasViewSystem, false, true);  // update 28
}  // namespace Client::ECS::CurrentGame::Mining

namespace Client::ECS::CurrentGame::Mining {
GAME_PLACEHOLDER_SYSTEM(UpdateCharacterCanvasSystem, false, true);  // update 44
}  // namespace Client::ECS::CurrentGame::Mining

namespace Client::ECS::CurrentGame::Damage {
GAME_PLACEHOLDER_SYSTEM(HitFeelingForPlayerSystem, false, true);     // update 46
GAME_PLACEHOLDER_SYSTEM(DamageFeelingForPlayerSystem, false, true);  // update 47
GAME_PLACEHOLDER_SYSTEM(DamageFeelingForEnemySystem, false, true);   // update 48
GAME_PLACEHOLDER_SYSTEM(UpdateDamageWorldUiSystem, false, true);     // update 49
}  // namespace Client::ECS::CurrentGame::Damage

namespace Client {
GAME_PLACEHOLDER_SYSTEM(GetExperienceSystem, false, true);  // update 55
}  // namespace Client

namespace Client {
GAME_PLACEHOLDER_SYSTEM(CheckWorldCompleteSystem, false, true);  // update 61
}  // namespace Client

namespace Client::ECS::CurrentGame::Mining {
GAME_PLACEHOLDER_SYSTEM(HeroCanvasTimerBehaviourSystem, false, true);  // update 65
}  // namespace Client::ECS::CurrentGame::Mining

namespace Client::ECS::CurrentGame::Damage {
GAME_PLACEHOLDER_SYSTEM(BattleHpBarSystem, false, true);  // update 68
}  // namespace Client::ECS::CurrentGame::Damage
