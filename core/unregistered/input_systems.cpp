/*
 * Turns the pointer into touch data and casts 3D rays, reporting hits as RaycastEvent components.
 * TouchInputSystem creates its entity in Init, and Run feeds that entity from PointerTouch, which
 * carries the last pointer position from one frame to the next. The two ray systems share only the
 * physics scene and the event type: one casts from scene objects and marks their own entities, the
 * other casts on a pointer press and marks a new entity.
 */
#include "core/unregistered/input_systems.h"

#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Client {

using engine::Input;
using engine::TouchPhase;
using engine::Vector2;
using engine::Vector3;

bool PointerTouch::Read(engine::Touch& touch) {
    if (!Input::GetPointerDown() && !Input::GetPointer() && !Input::GetPointerUp()) return false;
    Vector2 position = Input::PointerPosition();
    touch.Position = position;
    if (Input::GetPointerDown()) {
        touch.Phase = TouchPhase::Began;
        // The stored position belongs to the previous gesture, so a new touch starts with no
        // movement.
        touch.DeltaPosition = {};
    } else {
        touch.DeltaPosition = position - _last;
        if (Input::GetPointerUp())
            touch.Phase = TouchPhase::Ended;
        else
            touch.Phase =
                touch.DeltaPosition.SqrMagnitude() > 0.0f ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    _last = position;
    return true;
}

void TouchInputSystem::Init() {
    auto& world = GetWorld();
    auto e = world.NewEntity();
    world.Add<InputTouchData>(e);
    world.Add<InputTouchLookData>(e);
}

void TouchInputSystem::Run() {
    engine::Touch touch;
    if (!_pointer.Read(touch)) return;
    _filter.Each([&](InputTouchData& data, InputTouchLookData& look) {
        data.TouchPhase = touch.Phase;
        if (touch.Phase == TouchPhase::Began) data.MoveTouchStartPosition = touch.Position;
        // A move of (10, 0) in a frame of 0.02 s gives a look step of (0.2, 0).
        if (touch.Phase == TouchPhase::Moved)
            look.LookPosition = touch.DeltaPosition * engine::Time::DeltaTime();
        // Without this reset a finger held still would keep the last look step.
        if (touch.Phase == TouchPhase::Stationary) look.LookPosition = {};
    });
}

void RaycastSystem::Run() {
    auto& world = GetWorld();
    _filter.Each([&](engine::ecs::Entity e, const ::RaycastProvider& ray) {
        const engine::Transform* start = ray.StartRaycastPoint.Get();
        if (!start) return;
        Physics3D::RaycastHit hit;
        // No layer mask is passed, so a collider on any layer can stop the ray.
        if (_physics->Raycast(start->Position(), start->Rotation() * Vector3::Forward(), ray.RaycastLength,
                              hit))
            world.Add<RaycastEvent>(
                e, RaycastEvent{engine::Ref<engine::GameObject>(&hit.Collider->GetGameObject()), hit.Point});
    });
}

void TapScreenRaycastSystem::Run() {
    if (!Input::GetPointerDown()) return;
    if (!_camera) {
        engine::Log::Error("TapScreenRaycastSystem: no main camera");
        return;
    }
    // The camera is orthographic: the ray starts on its plane under the pointer and looks ahead.
    Vector3 origin = _camera->ScreenToWorldPoint(Vector3(Input::PointerPosition()));
    Physics3D::RaycastHit hit;
    if (!_physics->Raycast(origin, Vector3::Forward(), RayLength, hit, _data->StaticData->RaycastMask))
        return;
    auto& world = GetWorld();
    world.Add<RaycastEvent>(
        world.NewEntity(),
        RaycastEvent{engine::Ref<engine::GameObject>(&hit.Collider->GetGameObject()), hit.Point});
}

}  // namespace Client
