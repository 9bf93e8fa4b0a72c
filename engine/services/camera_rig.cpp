/*
 * Moves one output camera by choosing a virtual camera, easing towards its state and adding
 * impulse shake at the final write. CameraBrain::ManualUpdate runs these steps in order, taking
 * the target from VirtualCamera::State() and the shake from CameraImpulseSource::Step(). Sources
 * enter a process-wide list when they receive an impulse, and a brain steps the ones belonging to
 * its own scene. RegisterCameraRigTypes() must run before content naming these components is
 * loaded.
 */
#include "engine/services/camera_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_registry.h"

namespace engine {
namespace {
std::uint64_t g_activationCounter = 0;
// Lets a float sum that stops just short of its end count as finished: with Duration 0.3, an
// Elapsed of 0.299995 already passes the 0.29999 limit.
constexpr float kBlendEpsilon = 1e-5f;

// The sources with impulses in flight, of every scene. A shake once started plays out even when
// its source is switched off, so the brain steps these rather than the active sources.
std::vector<Ref<CameraImpulseSource>>& InFlight() {
    static std::vector<Ref<CameraImpulseSource>> sources;
    return sources;
}

CameraState Lerp(const CameraState& a, const CameraState& b, float t) {
    // Unclamped, so an ease that overshoots carries the shot past b: sizes 5 and 10 at t = 1.1
    // give 10.5.
    return {Vector3::LerpUnclamped(a.Position, b.Position, t),
            a.OrthographicSize + (b.OrthographicSize - a.OrthographicSize) * t};
}
}  // namespace

CameraState VirtualCamera::State() const {
    CameraState state;
    state.OrthographicSize = OrthographicSize;
    if (Transform* follow = Follow.Get())
        state.Position = follow->Position() + FollowOffset;
    else
        state.Position = GetTransform().Position();
    // Applied after the follow position so that z survives: a follow target at (1, 2, 0) with the
    // default offset and a look-at target at (4, 5, 0) give (4, 5, -10).
    if (Transform* lookAt = LookAt.Get()) {
        Vector3 target = lookAt->Position();
        state.Position.x = target.x;
        state.Position.y = target.y;
    }
    return state;
}

void VirtualCamera::OnEnable() {
    // Switching a camera off and on takes a fresh stamp, which moves it ahead of others with equal
    // priority.
    _activationStamp = ++g_activationCounter;
}

void CameraImpulseSource::GenerateImpulse(Vector3 velocity) {
    _impulses.push_back({velocity, 0.0f});
    auto& flying = InFlight();
    // A source is listed once however many impulses it holds; a second entry would step it twice
    // per frame and run its shakes at double speed.
    if (std::find(flying.begin(), flying.end(), Ref<CameraImpulseSource>(this)) == flying.end())
        flying.emplace_back(this);
}

Vector3 CameraImpulseSource::Step(float dt) {
    Vector3 offset = Vector3::Zero();
    std::vector<Impulse> kept;
    for (Impulse impulse : _impulses) {
        impulse.Elapsed += dt;
        // The test for a Duration of 0 or less also keeps the division below from dividing by
        // zero.
        if (Duration <= 0.0f || impulse.Elapsed >= Duration - kBlendEpsilon) continue;
        float decay = 1.0f - impulse.Elapsed / Duration;
        // Halfway through a 0.3 s impulse at frequency 12, decay is 0.5 and the swing is sin of
        // 1.8 turns, about -0.95, so the offset is about -0.48 times the velocity at Amplitude 1.
        float swing = std::sin(2.0f * Mathf::PI * Frequency * impulse.Elapsed);
        offset = offset + impulse.Velocity * (Amplitude * decay * swing);
        kept.push_back(impulse);
    }
    _impulses.swap(kept);
    return offset;
}

void CameraBrain::Update() {
    ManualUpdate(Time::DeltaTime());
}

VirtualCamera* CameraBrain::ChooseLive() const {
    Scene* scene = GetScene();
    if (!scene) return nullptr;
    VirtualCamera* best = nullptr;
    scene->ForEachEnabled<VirtualCamera>([&](VirtualCamera& cam) {
        // With priority and stamp pairs (10, 3), (10, 5) and (5, 9), the second wins: the stamp
        // counts only between equal priorities.
        if (!best || cam.Priority > best->Priority ||
            (cam.Priority == best->Priority && cam.ActivationStamp() > best->ActivationStamp()))
            best = &cam;
    });
    return best;
}

void CameraBrain::ManualUpdate(float dt) {
    VirtualCamera* live = ChooseLive();
    if (live != _live.Get()) {
        // Blend from what the camera showed last, which also covers a change in mid-blend.
        _blending = live && _hasState && DefaultBlend.Time > 0.0f;
        _blendFrom = _state;
        _blendElapsed = 0.0f;
        _live = live;
    }
    // Without a live camera _state keeps the last shot, which is still written below and is where
    // a later camera's blend starts.
    if (live) {
        // Read afresh each step, so a blend homes in on a moving target while _blendFrom stays
        // fixed.
        CameraState target = live->State();
        if (_blending) {
            // The step that starts a blend also advances it: a first dt of 0.5 with a Time of 2
            // gives t = 0.25 at once.
            _blendElapsed += dt;
            float t = _blendElapsed / DefaultBlend.Time;
            if (t >= 1.0f - kBlendEpsilon) {
                _blending = false;
                _state = target;
            } else {
                _state = Lerp(_blendFrom, target, tween::Evaluate(DefaultBlend.Ease, t));
            }
        } else {
            _state = target;
        }
        _hasState = true;
    }

    Vector3 shake = Vector3::Zero();
    auto& flying = InFlight();
    // The index advances only past entries that stay, since erasing shifts the next one into
    // place. Stepping comes before the early return below, so impulses run out even with no camera
    // to write.
    for (std::size_t i = 0; i < flying.size();) {
        CameraImpulseSource* source = flying[i].Get();
        if (source && source->GetScene() != GetScene()) {
            ++i;  // another scene's brain steps it
            continue;
        }
        if (source) shake = shake + source->Step(dt);
        // An entry whose source no longer resolves is dropped by whichever brain meets it first.
        if (!source || source->ActiveImpulseCount() == 0)
            flying.erase(flying.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }

    Camera* camera = Output ? Output : Camera::Main();
    if (!camera || !_hasState) return;
    // Shake goes into the camera but not into _state, so a new blend never starts from a shaken
    // position.
    camera->Position = _state.Position + shake;
    camera->OrthographicSize = _state.OrthographicSize;
}

float CameraBrain::BlendProgress() const {
    if (!_blending) return 1.0f;
    // Share of time elapsed, before easing: 1 s into a 2 s blend reads 0.5 whatever the ease.
    return Mathf::Clamp01(_blendElapsed / DefaultBlend.Time);
}

void RegisterCameraRigTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    std::vector<std::pair<std::string, tween::Ease>> eases;
    // Relies on the Ease values running without gaps from Linear to InOutBounce; one added after
    // InOutBounce would get no content name unless this bound moves.
    for (int i = static_cast<int>(tween::Ease::Linear); i <= static_cast<int>(tween::Ease::InOutBounce);
         ++i) {
        auto ease = static_cast<tween::Ease>(i);
        eases.emplace_back(std::string(tween::EaseName(ease)), ease);
    }
    RegisterEnumNames<tween::Ease>(std::move(eases));
    DescribeRecord<CameraBlendDefinition>("CameraBlendDefinition")
        .Field("Time", &CameraBlendDefinition::Time)
        .Field("Ease", &CameraBlendDefinition::Ease);
    auto& registry = ComponentRegistry::Instance();
    registry.Register<VirtualCamera>("VirtualCamera")
        .Field("Priority", &VirtualCamera::Priority)
        .Field("Follow", &VirtualCamera::Follow)
        .Field("LookAt", &VirtualCamera::LookAt)
        .Field("FollowOffset", &VirtualCamera::FollowOffset)
        .Field("OrthographicSize", &VirtualCamera::OrthographicSize);
    registry.Register<CameraImpulseSource>("CameraImpulseSource")
        .Field("Duration", &CameraImpulseSource::Duration)
        .Field("Frequency", &CameraImpulseSource::Frequency)
        .Field("Amplitude", &CameraImpulseSource::Amplitude);
    // Output is left out because a raw Camera pointer has no content codec; it has to be set from
    // code.
    registry.Register<CameraBrain>("CameraBrain").Field("DefaultBlend", &CameraBrain::DefaultBlend);
}

}  // namespace engine
