#pragma once
// Components that the battle and the shooting level both write on their entities.

namespace Client {

// The level of an enemy or a block.
struct EntityLevel {
    int Value = 0;
};

// The entity finished its set-up step.
struct InitedMarker {};

}  // namespace Client
