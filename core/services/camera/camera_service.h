#pragma once
// Makes one virtual camera of the scene's rig live per camera type and hands out the main camera.
#include "core/services/camera/scene_data.h"
#include "core/state/camera_switch.h"
#include "engine/routine/routine.h"

namespace Client {

class CameraService : public CameraSwitch {
public:
    CameraService(Data::CameraSceneData& cameraSceneData, engine::IRoutineRunner& coroutineRunner);

    // Deactivates every virtual camera, activates the one of `type` and gives it the targets
    // (null clears them); the rig blends to it by its own settings. A type without a camera is
    // logged as an error and changes nothing.
    void SetCamera(Data::CameraType type, engine::Transform* followTarget, engine::Transform* lookAtTarget);
    // The same with no follow and no look-at target, as the game-state switch asks.
    void SetCamera(Data::CameraType type) override { SetCamera(type, nullptr, nullptr); }
    // The scene's rendering camera, for conversions between screen, viewport and world points.
    engine::Camera* GetCamera() const;
    // Calls SetCamera with the same arguments after `time` seconds of scaled time.
    engine::RoutineHandle SetCameraAtTime(Data::CameraType type, engine::Transform* followTarget,
                                          engine::Transform* lookAtTarget, float time);
    // One impulse of the shake source along the main camera's forward direction.
    void Shake();
    // The virtual camera of the current type; null while none is chosen.
    engine::VirtualCamera* GetCurrentVC() const;

    Data::CameraType CurrentCameraType() const { return _currentCameraType; }
    engine::Transform* CurrentFollowTarget() const { return _currentFollowTarget.Get(); }
    engine::Transform* CurrentLookAtTarget() const { return _currentLookAtTarget.Get(); }

private:
    Data::CameraSceneData& _cameraSceneData;
    engine::IRoutineRunner& _coroutineRunner;
    Data::CameraType _currentCameraType = Data::CameraType::None;
    engine::Ref<engine::Transform> _currentFollowTarget;
    engine::Ref<engine::Transform> _currentLookAtTarget;
};

}  // namespace Client
