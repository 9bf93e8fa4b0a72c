#pragma once
// Touch look input and 3D rays: from an object forward, and from the camera through a tap.
#include "core/bridge/providers.h"
#include "core/unregistered/physics_stand_ins.h"
#include "core/unregistered/unregistered_components.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"
#include "engine/input/input.h"

namespace Client {

// The pointer seen as the first touch; false when no touch exists this frame.
class PointerTouch {
public:
    bool Read(engine::Touch& touch);

private:
    engine::Vector2 _last;
};

class TouchInputSystem : public engine::ecs::System {
public:
    void Init() override;
    void Run() override;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<InputTouchData, InputTouchLookData>> _filter{this};
    PointerTouch _pointer;
};

class RaycastSystem : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::FilterRef<engine::ecs::Inc<::RaycastProvider>> _filter{this};
    engine::ecs::Inject<Physics3D::PhysicsScene3D> _physics{this};
};

class TapScreenRaycastSystem : public engine::ecs::System {
public:
    static constexpr float RayLength = 100.0f;
    void Run() override;

private:
    engine::ecs::Inject<Client::Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Physics3D::PhysicsScene3D> _physics{this};
    // The main camera.
    engine::ecs::Inject<engine::ScreenToWorld> _camera{this};
};

}  // namespace Client
