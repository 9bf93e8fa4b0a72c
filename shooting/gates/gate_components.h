#pragma once
// The multiplying gate's state and requests: which projectiles a gate has copied, and one copy
// still to make.
#include <vector>

#include "engine/core/math.h"
#include "engine/ecs/entity.h"

namespace Client {

// On the gate: every projectile it has copied, and its copies, which it never copies again.
struct AlreadyMultiplied {
    std::vector<engine::ecs::Entity> Value;
};

// One copy to make, on a new entity: at the donor's x and the gate's height, flying on with
// the donor's velocity.
struct CreateMultiProjectileRequest {
    engine::ecs::Entity MultiGateEntity;
    engine::Vector3 DonorPosition;
    engine::Vector2 DonorVelocity;
};

// On a copy: the direction it was given. Only CurrentDirection is written.
struct Direction {
    engine::Vector3 CurrentDirection;
    std::vector<engine::Vector3> ReflectDirections;
    std::vector<float> Angles;
};

}  // namespace Client
