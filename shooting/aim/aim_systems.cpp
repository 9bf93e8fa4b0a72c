/*
 * Turns a pointer drag into the gun's aim, and a release into a run of shots. The drag's values
 * live on one input entity. While the game is in its shooting state they are copied onto the gun
 * as an Aim, which turns the gun and places its dots. A release with enough pull swaps the Aim for
 * a ShootRequest and starts the reload timer; each timeout then spawns a projectile and requests
 * another launch, until none is in hand. The launch has to run after both steps that request it,
 * so that a shot leaves in the same update.
 */
#include "shooting/aim/aim_systems.h"

#include <cmath>
#include <string>

#include "core/bridge/linked_objects.h"
#include "core/services/camera/scene_data.h"
#include "core/tutorial/tutorial_requests.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/balance_data.h"
#include "data/static/sounds.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/tween/scene_tweens.h"
#include "engine/ui/text.h"

namespace Client {

using Data::GameStateType;
using engine::Mathf;
using engine::ecs::Entity;

namespace AimRules {

// A drag value of 10 asks for 30 degrees and 25 reaches the limit. As the stored value is ten
// times the world drag, 2.5 world units sideways turn the gun fully.
float TargetAngle(float dragX) {
    return Mathf::Clamp(3.0f * dragX, -75.0f, 75.0f);
}

float TurnToward(float current, float target, float t) {
    // Repeat brings the difference into one positive turn, and the next line makes anything past
    // half a turn negative. From 350 toward 30 it gives 40, not -320; with t at 0.5 the result is
    // 370, which is left unwrapped because it is the same rotation as 10.
    float d = Mathf::Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return current + d * Mathf::Clamp01(t);
}

engine::Vector3 DotLocalPosition(int index, float pull) {
    // Dot 0 stays at 0.5 whatever the pull, and each gap is 0.5 plus 0.025 times the pull. With a
    // pull of 4 the gaps are 0.6, so dot 2 sits at 1.7.
    return {0.0f, (index + 1) * 0.5f + std::abs(pull) * 0.025f * index, 0.0f};
}

float DotsScale(float pull) {
    // The scale follows the pull only between about 0.86 and 2.43: a pull of 2 gives 0.7, while
    // weaker and stronger ones stay at the limits.
    return Mathf::Clamp(std::abs(pull) * 0.35f, 0.3f, 0.85f);
}

bool DotsVisible(float pull) {
    // This limit is lower than FirePull, so a pull of 0.3 shows the line although letting go would
    // not fire.
    return std::abs(pull) > 0.1f;
}

}  // namespace AimRules

namespace {

// The picture of a projectile: its first child.
engine::Transform* PictureOf(engine::ecs::World& world, Entity projectile) {
    // Null when the entity has no object or the object has no child; callers then leave the
    // picture unturned.
    engine::GameObject* object = ObjectOf(world, projectile);
    return object && object->ChildCount() > 0 ? &object->Child(0).GetTransform() : nullptr;
}

bool IsShooting(const Data::Core::SharedData& data) {
    return data.RuntimeData->CurrentGameStateType == GameStateType::InShooting;
}

void HideDots(engine::ecs::World& world, Entity gun) {
    if (engine::Transform* dots = world.Get<::ShootingTrajectoryProvider>(gun).CirclesParent.Get())
        dots->GetGameObject().SetActive(false);
}

}  // namespace

// ---- the drag (12a) -----------------------------------------------------------------------

void InputDragSystem::Init() {
    auto& world = GetWorld();
    // The pointer flag starts false, so no aim is given before the first drag.
    Entity input = world.NewEntity();
    world.Add<JoystickInput>(input);
    world.Add<AimJoystickTag>(input);
}

// One branch at most runs per entity and frame, the press before the release before the hold. A
// press at world (1, 4) held at (1.5, 2) stores 5 sideways and a pull of -2.
void InputDragSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_inputFilter) {
        engine::Vector3 point;
        if (engine::Input::GetPointerDown()) {
            // The press is announced even when no world point can be found; only the drag then
            // fails to start.
            world.Add<OnPointerDownEvent>(e);
            if (!PointerInWorld(point)) continue;
            _startPosition = point;
            _isDragging = true;
        } else if (engine::Input::GetPointerUp() && _isDragging) {
            // Raised only for a drag that had a start point. The drag values are not updated in
            // this frame, so the release is judged by the last held position.
            world.Add<OnPointerUpEvent>(e);
            _isDragging = false;
        } else if (engine::Input::GetPointer() && _isDragging && PointerInWorld(point)) {
            // The flag is never cleared: every round starts from the last drag.
            world.Get<JoystickInput>(e) = {(point.x - _startPosition.x) * 10.0f, point.y - _startPosition.y,
                                           true};
        }
    }
}

bool InputDragSystem::PointerInWorld(engine::Vector3& point) {
    const engine::Camera* camera = _data->SceneData ? _data->SceneData->CameraSceneData.MainCamera : nullptr;
    if (!camera) {
        // The pointer is read again and again while it is held, so the error is logged for the
        // first failure only.
        if (!_reportedNoCamera)
            engine::Log::Error(
                "InputDragSystem: no main camera in SceneData.CameraSceneData; no drag is read");
        _reportedNoCamera = true;
        return false;
    }
    point = engine::Input::PointerWorldPosition(*camera);
    // Start and current points are both flattened, so the drag is measured in the plane of the
    // level.
    point.z = 0.0f;
    return true;
}

// ---- the speed-up panel (71) --------------------------------------------------------------

void ShowSpeedUpPanelSystem::Run() {
    // A panel timer that runs out after the level's end is dropped by its timer system.
    if (!IsShooting(*_data)) return;
    for (Entity e : *_filter) {
        (void)e;
        // The finished timer is only a signal; nothing is read from its entity.
        _ui->GetGameScreen().ShowSpeedUpPanel();
    }
}

// ---- aim and release (80) -----------------------------------------------------------------

void ShootingInputSystem::Run() {
    if (!IsShooting(*_data)) return;
    auto& world = GetWorld();
    const Entity input = _inputFilter->First();
    const Entity gun = _trajectoryFilter->First();
    // An empty filter yields an entity of generation 0, so without an input entity or a gun there
    // is nothing to aim or release.
    if (input.Generation == 0 || gun.Generation == 0) return;
    const JoystickInput j = world.Get<JoystickInput>(input);
    // The last drag aims again in every frame in which nothing flies.
    if (j.IsJoystickPointerDown && _data->RuntimeData->ProjectilesOnLevel <= 0) {
        // Inversion mirrors only the turn: a drag value of 10 then aims at -30 degrees, with the
        // pull unchanged.
        const float x = _data->BalanceData->InvertedGun ? -j.JoystickXPosition : j.JoystickXPosition;
        world.Add<Aim>(gun, Aim{{x, j.JoystickYPosition}});
    }
    for (Entity e : *_releaseFilter) {
        (void)e;
        // The pull counts in either direction and must exceed the limit, so exactly 0.5 does not
        // fire. The flight check keeps a release from starting a second drum while the first is
        // still in the air.
        if (_data->RuntimeData->ProjectilesOnLevel <= 0 && std::abs(j.JoystickYPosition) > AimRules::FirePull)
            Release();
        HideDots(world, gun);
    }
}

void ShootingInputSystem::Release() {
    auto& world = GetWorld();
    _debugService->LogSystemWork(*this);
    const Entity gun = _trajectoryFilter->First();
    // The request replaces the Aim, so the gun stops following the drag and keeps its angle for
    // the shots that follow.
    world.Add<ShootRequest>(gun);
    world.Del<Aim>(gun);
    if (const Entity view = _viewFilter->First(); view.Generation != 0) {
        world.Add<ReloadingState>(view);
        world.Add<Timer<ReloadingTimer>>(view, {_data->BalanceData->ReloadTime});
    }
    // This timer gets an entity of its own, so it does not depend on the view, which may be absent
    // here.
    world.Add<Timer<ShowSpeedUpPanelTimer>>(world.NewEntity(), {_data->BalanceData->ShowSpeedUpPanelTime});
}

// ---- the drum (81) ------------------------------------------------------------------------

void ProjectileReloadSystem::Run() {
    auto& world = GetWorld();
    for (Entity view : *_viewFilter) {
        _debugService->LogSystemWork(*this);
        // The timer is not set again: the drum is done.
        if (_data->PlayerData->Projectiles <= 0) {
            // With 2 in hand, the first two timeouts fire one each and the third ends the drum
            // here.
            _debugService->LogSystemWork(*this, "_data.PlayerData.Projectiles <= 0");
            return;
        }
        world.Add<Timer<ReloadingTimer>>(view, {_data->BalanceData->ReloadTime});
        const engine::Transform* start = world.Get<::ShootingViewProvider>(view).StartShootingPoint.Get();
        _prefabFactory->Spawn(_data->StaticData->PrefabData.ProjectilePrefab,
                              start ? start->Position() : engine::Vector3{}, engine::Quaternion::Identity());
        // Requested after the spawn, so the launch step that follows has the new projectile to
        // send off.
        if (const Entity gun = _trajectoryFilter->First(); gun.Generation != 0) world.Add<ShootRequest>(gun);
        // Lowered before the launch step runs, so the number written on the gun no longer counts
        // this projectile.
        _data->PlayerData->Projectiles -= 1;
    }
}

// ---- the launch (82) ----------------------------------------------------------------------

void ShootProjectileSystem::Run() {
    auto& world = GetWorld();
    for (Entity gun : *_gunFilter) {
        for (Entity projectile : *_loadedFilter) Launch(gun, projectile);
        // One request launches everything loaded and is then used up, even if nothing was loaded.
        world.Del<ShootRequest>(gun);
    }
}

void ShootProjectileSystem::Launch(Entity gun, Entity projectile) {
    auto& world = GetWorld();
    ::Data::PlayerData& player = *_data->PlayerData;
    ::Data::RuntimeData& runtime = *_data->RuntimeData;
    _debugService->LogSystemWork(*this);
    const auto& trajectory = world.Get<::ShootingTrajectoryProvider>(gun);
    engine::GameObject* gunObject = ObjectOf(world, gun);
    // The shot follows the gun's actual rotation rather than the drag, so it leaves where the gun
    // points even if the turn had not reached its target.
    const engine::Quaternion aim =
        gunObject ? gunObject->GetTransform().Rotation() : engine::Quaternion::Identity();
    if (engine::Transform* picture = PictureOf(world, projectile)) picture->SetRotation(aim);
    if (auto* link = world.TryGet<::RigidbodyProvider>(projectile))
        if (engine::Rigidbody2D* body = link->Value.Get()) {
            // The body may not spin in collisions; only the picture is turned to the aim.
            body->SetFixedRotation(true);
            // The flight direction is the gun's own up axis: at 30 degrees it is about (-0.5,
            // 0.87), then scaled to the projectile speed.
            const engine::Vector3 up = aim * engine::Vector3::Up();
            body->SetVelocity(engine::Vector2(up.x, up.y) * _data->BalanceData->ProjectileSpeed);
        }
    // Every launch asks again until the tutorial has applied the completion.
    const bool* howToShootDone = player.TutrorialStates.Find(Data::TutorialStep::HowToShoot);
    // A step with no entry counts as not done.
    if (!howToShootDone || !*howToShootDone)
        world.Add<::CompleteTutorialRequest>(world.NewEntity(), {Data::TutorialStep::HowToShoot});
    _audioService->Play(Data::Sounds::ProjectileShootSound);
    if (auto* vfx = trajectory.ShootVfx.Get()) vfx->Play();
    if (engine::GameObject* image = trajectory.GunImage.Get()) PunchGun(*image);
    if (engine::Text* text = trajectory.BulletsAmountText.Get())
        text->SetText(std::to_string(player.Projectiles));
    // Any count above zero holds back both the aim and a new release.
    runtime.ProjectilesOnLevel += 1;
    _ui->GetGameScreen().UpdateBulletText();
    _ui->GetGameScreen().UpdateExtraShootsText(runtime.ExtraShoots);
    // Takes the projectile out of the loaded filter, so the next request does not launch it again.
    world.Add<InitedMarker>(projectile);
}

void ShootProjectileSystem::PunchGun(engine::GameObject& gunImage) {
    namespace tween = engine::tween;
    // Punches of one shot start from the rest pose, however close the shots follow each other.
    tween::Rewind(gunImage);
    engine::Transform& t = gunImage.GetTransform();
    tween::PunchScale(t, {0.15f, 0.15f, 0.15f}, 0.15f, 10, 1.0f);
    tween::PunchRotation(t, {-10.0f, 0.0f, 0.0f}, 0.15f, 10, 1.0f);
    tween::PunchPosition(t, {0.0f, -0.5f, 0.0f}, 0.2f, 10, 1.0f).SetEase(engine::tween::Ease::InOutBounce);
}

// ---- the aim line (83) --------------------------------------------------------------------

void DrawShootingTrajectorySystem::Run() {
    if (!IsShooting(*_data)) return;
    auto& world = GetWorld();
    for (Entity gun : *_gunFilter) {
        const engine::Vector2 delta = world.Get<Aim>(gun).Delta;
        const auto& trajectory = world.Get<::ShootingTrajectoryProvider>(gun);
        engine::Transform* dots = trajectory.CirclesParent.Get();
        if (!dots) {
            world.Destroy(gun);
            return;
        }
        for (std::size_t i = 0; i < trajectory.Circles.size(); ++i)
            if (engine::Transform* dot = trajectory.Circles[i].Get())
                dot->SetLocalPosition(AimRules::DotLocalPosition(static_cast<int>(i), delta.y));
        dots->GetGameObject().SetActive(AimRules::DotsVisible(delta.y));
        dots->SetLocalScale(engine::Vector3::One() * AimRules::DotsScale(delta.y));

        engine::GameObject* gunObject = ObjectOf(world, gun);
        if (!gunObject) continue;
        engine::Transform& t = gunObject->GetTransform();
        // The share of the remaining angle turned this frame, so the gun slows as it nears the
        // target. An AimSpeed of 6 at 60 frames a second closes a tenth of the gap each frame.
        const float step = engine::Time::DeltaTime() * _data->BalanceData->AimSpeed;
        t.SetEulerZ(AimRules::TurnToward(t.EulerZ(), AimRules::TargetAngle(delta.x), step));
        // An Aim is given only while nothing flies, so this keeps the waiting projectile's picture
        // in line with the gun.
        for (Entity projectile : *_projectileFilter)
            if (engine::Transform* picture = PictureOf(world, projectile)) picture->SetRotation(t.Rotation());
    }
}

}  // namespace Client
