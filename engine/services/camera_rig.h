#pragma once
// The virtual-camera rig that drives the main orthographic camera.
//
// A VirtualCamera is a scene component describing one shot: where the camera sits (its own
// object, or a follow target plus an offset), what it centres on (a look-at target) and how much
// it sees. The CameraBrain picks the live shot each frame among the active virtual cameras (the
// highest Priority; on a tie the one activated last) and writes it to the main camera. When the
// live shot changes, the brain blends from what the camera showed last to the new shot over its
// blend time and ease; the very first shot is a cut. CameraImpulseSource components emit short
// shakes that the brain adds on top of the shot.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/scene/type_registry.h"
#include "engine/tween/ease.h"

namespace engine {

// What a shot gives the camera.
struct CameraState {
    Vector3 Position{0.0f, 0.0f, -10.0f};
    float OrthographicSize = 5.0f;
};

// How the brain moves from one live shot to the next; a time of 0 or less cuts.
struct CameraBlendDefinition {
    float Time = 2.0f;
    tween::Ease Ease = tween::Ease::InOutSine;
};

class VirtualCamera : public Component {
public:
    int Priority = 10;
    Ref<Transform> Follow;
    Ref<Transform> LookAt;
    // Added to the follow target's position to place the camera.
    Vector3 FollowOffset{0.0f, 0.0f, -10.0f};
    float OrthographicSize = 5.0f;

    // The position is the follow target's plus FollowOffset, or this object's without a target;
    // a look-at target then sets x and y to its own, so the view is centred on it.
    CameraState State() const;
    // Grows with every activation, so a later activation wins a priority tie.
    std::uint64_t ActivationStamp() const { return _activationStamp; }

    void OnEnable() override;

private:
    std::uint64_t _activationStamp = 0;
};

class CameraImpulseSource : public Component {
public:
    float Duration = 0.3f;    // seconds one impulse lasts
    float Frequency = 12.0f;  // oscillations per second
    float Amplitude = 1.0f;   // gain applied to the impulse's velocity

    // Starts one impulse: the camera swings along velocity, dying out over Duration.
    void GenerateImpulse(Vector3 velocity);
    // Advances the impulses in flight by dt and returns their summed offset now; an impulse
    // that has run its Duration is dropped and adds nothing.
    Vector3 Step(float dt);
    int ActiveImpulseCount() const { return static_cast<int>(_impulses.size()); }

private:
    struct Impulse {
        Vector3 Velocity;
        float Elapsed = 0.0f;
    };
    std::vector<Impulse> _impulses;
};

class CameraBrain : public Component {
public:
    // The camera written each frame; when null, the game's main camera.
    Camera* Output = nullptr;
    CameraBlendDefinition DefaultBlend;

    // Each frame with the scaled frame time.
    void Update() override;
    // One step of dt seconds: choose the live shot, advance the blend, add the shakes, write
    // the camera.
    void ManualUpdate(float dt);

    VirtualCamera* ActiveVirtualCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blending; }
    // 0 at the start of the running blend, 1 when it is complete (also when none runs).
    float BlendProgress() const;
    // The shot written last, without the shake.
    const CameraState& CurrentState() const { return _state; }

private:
    VirtualCamera* ChooseLive() const;

    Ref<VirtualCamera> _live;
    bool _hasState = false;
    bool _blending = false;
    float _blendElapsed = 0.0f;
    CameraState _blendFrom;
    CameraState _state;
};

// Registers the rig's component types for scene content.
void RegisterCameraRigTypes();

}  // namespace engine

ENGINE_REF_TARGET(engine::VirtualCamera, "VirtualCamera");
ENGINE_REF_TARGET(engine::CameraImpulseSource, "CameraImpulseSource");
ENGINE_REF_TARGET(engine::CameraBrain, "CameraBrain");
