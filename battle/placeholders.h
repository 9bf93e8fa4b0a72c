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
GAME_PLACEHOLDER_SYSTEM(HeroChooseEnemySystem, false, true);               // update 30
GAME_PLACEHOLDER_SYSTEM(HeroShootEnemySystem, false, true);                // update 31
GAME_PLACEHOLDER_SYSTEM(HeroEndTurnSystem, false, true);                   // update 32
GAME_PLACEHOLDER_SYSTEM(MeleeEnemyMoveSystem, false, true);                // update 33
GAME_PLACEHOLDER_SYSTEM(MeleeEnemyMoveCompleteSystem, false, true);        // update 34
GAME_PLACEHOLDER_SYSTEM(MeleeEnemyAttackSystem, false, true);              // update 35
GAME_PLACEHOLDER_SYSTEM(MeleeEnemyAttackDelayEndTurnSystem, false, true);  // update 36
GAME_PLACEHOLDER_SYSTEM(RangeEnemyAttackSystem, false, true);              // update 37
GAME_PLACEHOLDER_SYSTEM(BulletHitSystem, false, true);                     // update 38
}  // namespace Client::ECS::CurrentGame::Mining

namespace Client::ECS::CurrentGame::Damage {
GAME_PLACEHOLDER_SYSTEM(CharacterHitSystem, false, true);  // update 40
GAME_PLACEHOLDER_SYSTEM(LifeStealSystem, false, true);     // update 41
GAME_PLACEHOLDER_SYSTEM(StunSystem, false, true);          // update 42
GAME_PLACEHOLDER_SYSTEM(HealSystem, false, true);          // update 43
}  // namespace Client::ECS::CurrentGame::Damage

namespace Client::ECS::CurrentGame::Mining {
GAME_PLACEHOLDER_SYSTEM(UpdateCharacterCanvasSystem, false, true);  // update 44
}  // namespace Client::ECS::CurrentGame::Mining

namespace Client::ECS::CurrentGame::Damage {
GAME_PLACEHOLDER_SYSTEM(DamageCharacterImpactSystem, false, true);   // update 45
GAME_PLACEHOLDER_SYSTEM(HitFeelingForPlayerSystem, false, true);     // update 46
GAME_PLACEHOLDER_SYSTEM(DamageFeelingForPlayerSystem, false, true);  // update 47
GAME_PLACEHOLDER_SYSTEM(DamageFeelingForEnemySystem, false, true);   // update 48
GAME_PLACEHOLDER_SYSTEM(UpdateDamageWorldUiSystem, false, true);     // update 49
}  // namespace Client::ECS::CurrentGame::Damage

namespace Client {
GAME_PLACEHOLDER_SYSTEM(DeathSystem, false, true);          // update 50
GAME_PLACEHOLDER_SYSTEM(GetExperienceSystem, false, true);  // update 55
}  // namespace Client

namespace Client::ECS::CurrentGame::Mining {
GAME_PLACEHOLDER_SYSTEM(EnemyEndTurnSystem, false, true);        // update 56
GAME_PLACEHOLDER_SYSTEM(ChooseEnemyForTurnSystem, false, true);  // update 57
GAME_PLACEHOLDER_SYSTEM(NextRoundStartSystem, false, true);      // update 58
}  // namespace Client::ECS::CurrentGame::Mining

namespace Client {
GAME_PLACEHOLDER_SYSTEM(CheckWorldCompleteSystem, false, true);  // update 61
}  // namespace Client

namespace Client::ECS::CurrentGame::Mining {
GAME_PLACEHOLDER_SYSTEM(HeroCanvasTimerBehaviourSystem, false, true);  // update 65
}  // namespace Client::ECS::CurrentGame::Mining

namespace Client::ECS::CurrentGame::Damage {
GAME_PLACEHOLDER_SYSTEM(PoisonSystem, false, true);       // update 67
GAME_PLACEHOLDER_SYSTEM(BattleHpBarSystem, false, true);  // update 68
}  // namespace Client::ECS::CurrentGame::Damage
