#pragma once
// Every system of the battle that the start-up registers, for the group builders: each feature's
// systems header.
#include "battle/attack/enemy_attack_systems.h"
#include "battle/attack/hero_attack_systems.h"
#include "battle/canvas/canvas_systems.h"
#include "battle/damage/damage_systems.h"
#include "battle/death/death_system.h"
#include "battle/experience/experience_systems.h"
#include "battle/feedback/feedback_systems.h"
#include "battle/hero/hero_systems.h"
#include "battle/loot/loot_systems.h"
#include "battle/story/story_systems.h"
#include "battle/turns/turn_systems.h"
#include "battle/upgrades/upgrade_systems.h"
#include "battle/waves/enemy_systems.h"
#include "battle/waves/wave_systems.h"
#include "battle/world/world_systems.h"
