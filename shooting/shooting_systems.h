#pragma once
// Every system of the shooting level that the start-up registers, for the group builders: each
// feature's systems header.
#include "shooting/aim/aim_systems.h"
#include "shooting/blocks/block_systems.h"
#include "shooting/field/field_systems.h"
#include "shooting/gates/gate_systems.h"
#include "shooting/level/level_systems.h"
#include "shooting/loot/collect_systems.h"
#include "shooting/loot/loot_systems.h"
#include "shooting/projectiles/projectile_systems.h"
#include "shooting/temperature/temperature_overlay_system.h"
