#pragma once
// Every system of the battle that the start-up registers, for the group builders: each feature's
// systems header, and the stand-ins of the systems not built yet.
#include "battle/hero/hero_systems.h"
#include "battle/loot/loot_systems.h"
#include "battle/placeholders.h"
#include "battle/upgrades/upgrade_systems.h"
#include "battle/waves/enemy_systems.h"
#include "battle/waves/wave_systems.h"
#include "battle/world/world_systems.h"
