#pragma once
// Stand-ins for the battle systems and event types that are not built yet, at their places in
// the update group; the feature that builds the real one removes its stand-in from this file.
#include "battle/damage/damage_components.h"
#include "battle/turns/turn_components.h"
#include "core/placeholders.h"
#include "engine/ecs/entity.h"
