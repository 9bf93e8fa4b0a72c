#pragma once
// Components of the attacks: who fired a bullet, and which enemies a bullet of the hero's turn
// has already hit.
#include "engine/ecs/entity.h"

namespace Client {

// On a bullet: the character that fired it (its ricochets are drawn from this one's stats).
struct Owner {
    engine::ecs::Entity Value;
};
// On an enemy: a bullet of the hero's current turn hit it, so it is no ricochet target.
struct RicochetedMarker {};

}  // namespace Client
