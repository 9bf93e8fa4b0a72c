/*
 * Switches the live virtual camera by looking up its type in the scene's camera map, and remembers
 * the type and targets last applied. Immediate and delayed switches both end in the three-argument
 * SetCamera, so they share its checks. The map and the main camera belong to the scene data, which
 * must outlive this service.
 */
#include "core/services/camera/camera_service.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace Client {
namespace {

// The targets are held as Ref rather than raw pointers because they may be destroyed during the
// wait; they are resolved only when it ends. The service is held by plain reference, so it must
// still exist then.
engine::Routine SetCameraLater(CameraService& service, Data::CameraType type,
                               engine::Ref<engine::Transform> follow, engine::Ref<engine::Transform> lookAt,
                               float time) {
    co_await engine::Wait::Seconds(time);
    service.SetCamera(type, follow.Get(), lookAt.Get());
}

}  // namespace

CameraService::CameraService(Data::CameraSceneData& cameraSceneData, engine::IRoutineRunner& coroutineRunner)
    : _cameraSceneData(cameraSceneData), _coroutineRunner(coroutineRunner) {}

void CameraService::SetCamera(Data::CameraType type, engine::Transform* followTarget,
                              engine::Transform* lookAtTarget) {
    // Checked first, so an unknown type leaves the live camera as it was.
    const engine::Ref<engine::VirtualCamera>* stored = _cameraSceneData.Cameras.Find(type);
    // Two cases end up null here: no entry for the type, or an entry whose camera has been
    // destroyed. The error text tells them apart.
    engine::VirtualCamera* camera = stored ? stored->Get() : nullptr;
    if (!camera) {
        engine::Log::Error(engine::Str("CameraService: no virtual camera for camera type ",
                                       static_cast<int>(type), stored ? " (its camera is gone)" : ""));
        return;
    }

    _currentCameraType = type;
    _currentFollowTarget = followTarget;
    _currentLookAtTarget = lookAtTarget;

    // The chosen camera is switched off here too and activated after the loop. That order keeps it
    // live even if another type maps to the same camera.
    for (auto& [cameraType, other] : _cameraSceneData.Cameras)
        if (engine::VirtualCamera* vc = other.Get()) vc->GetGameObject().SetActive(false);
    camera->GetGameObject().SetActive(true);
    camera->Follow = followTarget;
    camera->LookAt = lookAtTarget;
}

engine::Camera* CameraService::GetCamera() const {
    return _cameraSceneData.MainCamera;
}

engine::RoutineHandle CameraService::SetCameraAtTime(Data::CameraType type, engine::Transform* followTarget,
                                                     engine::Transform* lookAtTarget, float time) {
    // A later SetCamera call does not cancel this routine; when its time comes, it overrides
    // whichever camera is live.
    return _coroutineRunner.StartRoutine(SetCameraLater(*this, type, followTarget, lookAtTarget, time));
}

void CameraService::Shake() {
    engine::CameraImpulseSource* source = _cameraSceneData.ShakeSource.Get();
    if (!source) {
        engine::Log::Warning("CameraService: the scene has no shake source");
        return;
    }
    // The main camera looks down +z.
    source->GenerateImpulse(engine::Vector3::Forward());
}

engine::VirtualCamera* CameraService::GetCurrentVC() const {
    const engine::Ref<engine::VirtualCamera>* stored = _cameraSceneData.Cameras.Find(_currentCameraType);
    return stored ? stored->Get() : nullptr;
}

}  // namespace Client
