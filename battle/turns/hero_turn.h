#pragma once
// The start of the hero's turn when no shooting level comes first. The battle after a ride and
// the hand-back of a level that was not played begin it the same way.
#include "battle/turns/turn_components.h"
#include "core/timers/timer.h"
#include "engine/ecs/world.h"

namespace Client {

// MyTurn with a new empty list, Timer<DelayTimer> = delay and AttackRequest on the hero. False,
// with nothing added, when the hero entity is not alive.
inline bool BeginHeroTurn(engine::ecs::World& world, engine::ecs::Entity hero, float delay) {
    if (!world.IsAlive(hero)) return false;
    world.Add<MyTurn>(hero);
    world.Add<Timer<DelayTimer>>(hero, {delay});
    world.Add<AttackRequest>(hero);
    return true;
}

}  // namespace Client
