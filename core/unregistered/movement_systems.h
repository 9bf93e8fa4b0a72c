#pragma once
// Moving by body velocity, turning toward a point, switching objects off on arrival and handing
// paths to path walkers.
#include "core/bridge/providers.h"
#include "core/movement/spawn_point_system.h"
#include "core/movement/transform_moving.h"
#include "core/unregistered/unregistered_components.h"
#include "engine/ecs/system.h"

namespace Client {

// The rotation whose forward axis points along forward, with up kept as near as possible to up.
engine::Quaternion LookRotation(engine::Vector3 forward, engine::Vector3 up = engine::Vector3::Up());

class TurnOffAtMovingCompleteSystem : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<::TurnOffAtMovingCompleteRequest, MovingCompleteEvent>> _filter{
        this};
};

class VelocityMovingSystem : public engine::ecs::ReactiveSystem {
public:
    static constexpr float DefaultSpeed = 2.0f;
    static constexpr float DefaultAccuracy = 0.1f;
    void Run() override;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<VelocityMoving>> _filter{this};
};

class LookingAtSystem : public engine::ecs::ReactiveSystem {
public:
    static constexpr float DefaultAccuracy = 0.05f;
    static constexpr float DefaultSpeed = 1.0f;
    void Run() override;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<LookingAtRequest>> _filter{this};
};

class InitPathMovementSystem : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<::PathMovementProvider>> _movingFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::PathProvider>, engine::ecs::Exc<InUseMarker>> _pathFilter{this};
};

}  // namespace Client
