#pragma once
// Straight-line movement of scene objects by a fixed distance per rendered frame, with an
// arrival event.
#include "engine/core/math.h"
#include "engine/ecs/system.h"

namespace Client {

// On the entity of the object to move.
struct TransformMoving {
    engine::Vector3 Target;  // world space
    float Speed = 0.0f;      // world units per rendered frame; 0 means 2
    float Accuracy = 0.0f;   // arrival distance; 0 means 0.1
};

// Added to the moving entity on arrival; a one-run event of the update group.
struct MovingCompleteEvent {};

// Moves every TransformMoving object toward its target by at most Speed per frame (frame time
// and time scale play no part) and ends the movement once the object is closer than Accuracy.
class TransformMovingSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<TransformMoving>> _movingFilter{this};
};

}  // namespace Client
