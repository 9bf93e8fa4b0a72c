#pragma once
// Aiming and firing: the pointer drag becomes the gun's aim (the gun turns, the dots follow the
// pull), and a release with enough pull fires the whole drum, the loaded projectile at once and
// the rest one every ReloadTime until none is in hand. While projectiles fly there is no aim.
#include "core/bridge/providers.h"
#include "core/factory/prefab_factory.h"
#include "core/factory/shared_components.h"
#include "core/game/game_screens_port.h"
#include "core/services/audio/audio_service.h"
#include "core/services/debug/debug_service.h"
#include "core/timers/timer.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"
#include "shooting/aim/aim_components.h"

namespace Client {

// The aim's rules, each a plain function of the drag.
namespace AimRules {
// The gun's target z angle for a sideways drag value: 3 degrees per unit, within +-75.
float TargetAngle(float dragX);
// One frame's turn from `current` (degrees in [0, 360)) toward `target` the shortest way round,
// by the share t of the way (clamped to [0, 1]).
float TurnToward(float current, float target, float t);
// Where dot `index` of the aim line sits on the gun: further apart the harder the pull.
engine::Vector3 DotLocalPosition(int index, float pull);
// The dots' scale and whether they show at all.
float DotsScale(float pull);
bool DotsVisible(float pull);
// The release fires only with more pull than this.
constexpr float FirePull = 0.5f;
}  // namespace AimRules

// Update 12a, in any game state: the pointer's down, held and up edges of the frame in world
// units through the main camera.
class InputDragSystem final : public engine::ecs::ReactiveSystem {
public:
    void Init() override;
    void Run() override;

private:
    // The pointer in the world (z = 0), or false (with one error line) without a main camera.
    bool PointerInWorld(engine::Vector3& point);

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::FilterRef<engine::ecs::Inc<JoystickInput, AimJoystickTag>> _inputFilter{this};
    engine::Vector3 _startPosition;
    bool _isDragging = false;
    bool _reportedNoCamera = false;
};

// Update 71: slides the speed-up panel in when its timer runs out while shooting.
class ShowSpeedUpPanelSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::FilterRef<engine::ecs::Inc<TimerDoneEvent<ShowSpeedUpPanelTimer>>> _filter{this};
};

// Update 80, while shooting: the aim from the last drag while nothing flies, and the release.
class ShootingInputSystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    void Release();

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debugService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<JoystickInput, AimJoystickTag>> _inputFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<JoystickInput, AimJoystickTag, OnPointerUpEvent>> _releaseFilter{
        this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ShootingTrajectoryProvider>> _trajectoryFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ShootingViewProvider>> _viewFilter{this};
};

// Update 81: the drum's next projectile each time the reload timer runs out.
class ProjectileReloadSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<Factories::PrefabFactory> _prefabFactory{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debugService{this};
    engine::ecs::FilterRef<
        engine::ecs::Inc<::ShootingViewProvider, ReloadingState, TimerDoneEvent<ReloadingTimer>>>
        _viewFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ShootingTrajectoryProvider>> _trajectoryFilter{this};
};

// Update 82: launches the loaded projectile along the gun.
class ShootProjectileSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    void Launch(engine::ecs::Entity gun, engine::ecs::Entity projectile);
    void PunchGun(engine::GameObject& gunImage);

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<AudioService> _audioService{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debugService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ShootingTrajectoryProvider, ShootRequest>> _gunFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ProjectileProvider>, engine::ecs::Exc<InitedMarker>>
        _loadedFilter{this};
};

// Update 83, while shooting: the dots and the gun follow the aim.
class DrawShootingTrajectorySystem final : public engine::ecs::System {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ShootingTrajectoryProvider, Aim>> _gunFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<::ProjectileProvider>> _projectileFilter{this};
};

}  // namespace Client
