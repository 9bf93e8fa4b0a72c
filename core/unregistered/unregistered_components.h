#pragma once
// Components of the general-purpose systems that no group runs: moving by velocity, turning,
// forces and launches, rays, touches, skins, object stacks, paths and character states.
#include <vector>

#include "core/game/character_life_components.h"
#include "engine/core/math.h"
#include "engine/ecs/entity.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace engine {
// The engine's 3D force modes.
enum class ForceMode { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };
// The phase of a touch on the screen.
enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
// One touch as the engine reports it.
struct Touch {
    int FingerId = 0;
    Vector2 Position;
    Vector2 DeltaPosition;
    TouchPhase Phase = TouchPhase::Began;
};
}  // namespace engine

namespace Client {

struct VelocityMoving {
    engine::Ref<engine::Transform> Target;
    float Speed = 0;     // units per second; 0 means 2
    float Accuracy = 0;  // 0 means 0.1
    engine::Vector3 Offset;
};

struct LookingAtRequest {
    engine::Vector3 Target;
    float Accuracy = 0;  // 0 means 0.05
    float Speed = 0;     // turn fraction per frame; 0 means 1
};

struct AddForce {
    engine::Vector3 Direction;
    engine::ForceMode ForceMode = engine::ForceMode::Force;
};
struct AddForceAtPoint {
    engine::Vector3 Direction;
    engine::ForceMode ForceMode = engine::ForceMode::Force;
    engine::Vector3 Point;
};
struct AddExplosionForce {
    engine::Vector3 Point;
    float Radius = 0;
    float Power = 0;
};

struct LaunchRequest {
    engine::Ref<engine::Transform> LaunchPoint;
    engine::Vector2 Force;  // least and greatest push
    bool IsRandomDirection = false;
};
struct LandingCheckRequest {};
struct LandingEvent {};

struct RaycastEvent {
    engine::Ref<engine::GameObject> GameObject;
    engine::Vector3 HitPoint;
};

struct InputTouchData {
    engine::Touch CurrentTouch;  // not written
    engine::TouchPhase TouchPhase = engine::TouchPhase::Began;
    engine::Vector2 MoveTouchStartPosition;
};
struct InputTouchLookData {
    engine::Vector2 LookPosition;
    float CameraPitch = 0;  // not written
};

struct ExplosionRequest {};
struct SkinSelectedMarker {};

struct StartMovingRequest {};
struct StopMovingRequest {};
struct InUseMarker {};

struct IdleState {};
struct GangLeadState {};
struct UseInteractionState {};
struct DrivingState {};
struct ShootingState {};
// DeadState (core/game/character_life_components.h), the marker of a dead character, is a state
// marker here too.

template <class T>
struct SetCharacterStateRequest {};
template <class T>
struct CurrentCharacterState {};

template <class T>
struct CreateEntityWithComponentsAtTimerDoneRequest {
    engine::ecs::Entity BufferEntity;
    bool IsHaveTargetEntity = false;
    engine::ecs::Entity TargetEntity;
};

struct CheckLevelProgressRequest {};

}  // namespace Client

struct TurnOffAtMovingCompleteRequest {};

struct GoToStackObject {};
struct GoFromStackObject {
    engine::Ref<engine::Transform> To;
};
struct StackObject {};

// Names the stack by its entity, so the stack's slot and object lists are read and written in
// one place.
struct ObjectCurrentStack {
    engine::ecs::Entity Stack;
};
