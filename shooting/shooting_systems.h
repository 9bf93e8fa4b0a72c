#pragma once
// Every system of the shooting level that the start-up registers, for the group builders: each
// feature's systems header, and the stand-ins of the systems not built yet.
#include "shooting/aim/aim_systems.h"
#include "shooting/gates/gate_systems.h"
#include "shooting/level/level_systems.h"
#include "shooting/placeholders.h"
#include "shooting/projectiles/projectile_systems.h"
#include "shooting/temperature/temperature_overlay_system.h"
