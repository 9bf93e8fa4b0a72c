#pragma once
// Everything of the ECS layer in one include.
#include "engine/ecs/entity.h"
#include "engine/ecs/filter.h"
#include "engine/ecs/system.h"
#include "engine/ecs/type_name.h"
#include "engine/ecs/world.h"
