#pragma once
// The pointer drag and the aim of the shooting level's gun.
#include "engine/core/math.h"

namespace Client {

// The current drag, on the one input entity. The pointer flag stays set after the first drag,
// and the last drag's values stay until the next one.
struct JoystickInput {
    float JoystickXPosition = 0.0f;  // ten times the sideways drag in world units
    float JoystickYPosition = 0.0f;  // the pull, in world units
    bool IsJoystickPointerDown = false;
};
// Marks the input entity.
struct AimJoystickTag {};
// One-run events of the update group on the input entity: the pointer went down or up.
struct OnPointerDownEvent {};
struct OnPointerUpEvent {};

// On the gun while an aim is shown: x turns the gun, y sets the pull.
struct Aim {
    engine::Vector2 Delta;
};
// On the gun: launch every loaded projectile now.
struct ShootRequest {};
// On the view from the first release on: the drum is firing.
struct ReloadingState {};

}  // namespace Client
