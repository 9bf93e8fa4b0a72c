#pragma once
// Stand-ins for the shooting-level systems and event types that are not built yet, at their
// places in the update and fixed groups; the feature that builds the real one removes its
// stand-in from this file.
#include "core/placeholders.h"
#include "engine/ecs/entity.h"
#include "shooting/blocks/block_components.h"

namespace Client {
GAME_PLACEHOLDER_SYSTEM(CalculateShootingLevelRewardSystem, false, true);          // update 69
GAME_PLACEHOLDER_SYSTEM(GetDropCoinsSystem, true, true);                           // update 73
GAME_PLACEHOLDER_SYSTEM(GetDropItemsSystem, false, true);                          // update 74
GAME_PLACEHOLDER_SYSTEM(DropItemSystem, false, true);                              // update 75
GAME_PLACEHOLDER_SYSTEM(SpawnBlocksSystem, false, true);                           // update 76
GAME_PLACEHOLDER_SYSTEM(UpdateBlocksLevelWithGameTemperatureSystem, false, true);  // update 77
GAME_PLACEHOLDER_SYSTEM(GenerateBlocksSystem, false, true);                        // update 78
GAME_PLACEHOLDER_SYSTEM(RandomMirrorLevelSystem, false, true);                     // update 79
GAME_PLACEHOLDER_SYSTEM(InitBlockSystem, false, true);                             // update 89
GAME_PLACEHOLDER_SYSTEM(InitDynamiteSystem, false, true);                          // update 90
GAME_PLACEHOLDER_SYSTEM(InitSafeSystem, false, true);                              // update 91
GAME_PLACEHOLDER_SYSTEM(InitHealBonusSystem, false, true);                         // update 92
GAME_PLACEHOLDER_SYSTEM(InitOneMoreTurnBonusSystem, false, true);                  // update 93
GAME_PLACEHOLDER_SYSTEM(HitBlockSystem, false, true);                              // update 94
GAME_PLACEHOLDER_SYSTEM(HitHealBonusSystem, false, true);                          // update 95
GAME_PLACEHOLDER_SYSTEM(HitOneMoreTurnSystem, false, true);                        // update 96
GAME_PLACEHOLDER_SYSTEM(HitBlockFeelingSystem, false, true);                       // update 97
GAME_PLACEHOLDER_SYSTEM(BlockLootSystem, false, true);                             // update 98
GAME_PLACEHOLDER_SYSTEM(SafeLootSystem, false, true);                              // update 99
GAME_PLACEHOLDER_SYSTEM(DestroyBlockSystem, false, true);                          // update 100
GAME_PLACEHOLDER_SYSTEM(DynamiteSystem, false, true);                              // update 101
}  // namespace Client
