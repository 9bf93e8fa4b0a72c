/*
 * Brings the game up in a fixed order, passes the frame and physics calls on to the three system
 * groups, and takes everything down again. Attach() has to come before Start(), because SetUp()
 * builds the services from the host's scene, templates and outputs. Start() runs SetUp() inside
 * the first step of a routine, so an error there is kept as text and thrown again once that step
 * is over. After that the hooked phases run the groups and resume waiting routines, until
 * OnDestroy() or the destructor unhooks and tears down.
 */
#include "core/entry/entry_point.h"

#include <stdexcept>

#include "core/bridge/mono_entity.h"
#include "core/factory/clean_service.h"
#include "core/factory/pool_service.h"
#include "core/factory/prefab_factory.h"
#include "core/services/analytics/analytic_service.h"
#include "core/services/audio/audio_service.h"
#include "core/services/camera/camera_service.h"
#include "core/services/camera/scene_data.h"
#include "core/services/camera/slow_motion_service.h"
#include "core/services/debug/debug_service.h"
#include "core/services/time/time_manager_service.h"
#include "core/services/vfx/scene_world_text_labels.h"
#include "core/services/vfx/vfx_service.h"
#include "core/services/vfx/world_text_service.h"
#include "core/services/vibration/vibration_service.h"
#include "data/shared/shared_data.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/ecs/world.h"
#include "engine/scene/type_registry.h"
#include "ui/bus/user_interface_event_bus.h"
#include "ui/kit/ui_element.h"
#include "ui/registry/game_ui.h"

namespace Client {

namespace {
// Turns a null pointer into an exception that names what was absent, so a start with an incomplete
// host ends with a readable message instead of a null dereference.
template <class T>
T& Required(T* p, const char* what) {
    if (!p) throw std::runtime_error(engine::Str("EntryPoint: ", what, " is not set"));
    return *p;
}
}  // namespace

EntryPoint::EntryPoint() = default;

EntryPoint::~EntryPoint() {
    // Both calls do nothing when OnDestroy() has already run, so the destructor also covers an
    // object that was never told of its end.
    Unhook();
    Teardown();
}

void EntryPoint::Attach(const EntryHost& host) {
    // Hooks of an earlier host are removed first; otherwise a second Attach() would run the groups
    // twice per frame and lose the old hook numbers.
    Unhook();
    _host = host;
    if (!host.App) return;
    engine::Application& app = *host.App;
    _fixedHook =
        app.Hooks(engine::Phase::FixedUpdate).Add("EntryPoint fixed group", [this] { RunFixedUpdate(); });
    _updateHook = app.Hooks(engine::Phase::Update).Add("EntryPoint update group", [this] { RunUpdate(); });
    _routinesHook =
        app.Hooks(engine::Phase::Routines).Add("EntryPoint routines", [this] { ResumeRoutines(); });
    _lateHook =
        app.Hooks(engine::Phase::LateUpdate).Add("EntryPoint late group", [this] { RunLateUpdate(); });
}

void EntryPoint::Unhook() {
    if (!_host.App) return;
    engine::Application& app = *_host.App;
    app.Hooks(engine::Phase::FixedUpdate).Remove(_fixedHook);
    app.Hooks(engine::Phase::Update).Remove(_updateHook);
    app.Hooks(engine::Phase::Routines).Remove(_routinesHook);
    app.Hooks(engine::Phase::LateUpdate).Remove(_lateHook);
    // A null App marks the hooks as gone, which makes a repeated Unhook() harmless. The other host
    // pointers stay as they were.
    _host.App = nullptr;
}

void EntryPoint::Start() {
    if (_started) return;
    // Set before the work begins, so a start that failed part way is not tried again by a second
    // call.
    _started = true;
    Data::Core::SharedData& data = Required(_data.Get(), "the shared data reference");
    // 1. The data start (a repeated designer key stops the start here).
    data.ManualStart();
    // 2. The network-time service, which starts its request on this runner.
    _timeManagerService = std::make_unique<Infrastructure::Services::TimeManagerService>(&data, this);
    // 3. The set-up routine; its first step runs inside this call.
    StartCoroutine(ManualStart());
    // The routine's exception does not come out of StartCoroutine(); its stored text is the only
    // way the caller of Start() learns that the set-up failed.
    if (!_startError.empty()) throw std::runtime_error(_startError);
}

engine::Routine EntryPoint::ManualStart() {
    try {
        SetUp();
    } catch (const std::exception& e) {
        _startError = e.what();
        throw;
    }
    // This yield makes the function a coroutine. SetUp() stands before it and therefore completes
    // within the first step, and the routine has nothing left to do when it is resumed.
    co_yield engine::Wait::Frame();
}

void EntryPoint::SetUp() {
    // Start() has already refused a null reference, so this one is used without a check.
    Data::Core::SharedData& data = *_data.Get();
    engine::Scene& scene = Required(_host.Scene, "the scene");
    const engine::TemplateLibrary& templates = Required(_host.Templates, "the template library");

    // 1-2. The world and the three groups.
    _ecsWorld = std::make_unique<engine::ecs::World>();
    SystemGroups groups = CreateSystemGroups(*_ecsWorld);
    _updateSystems = std::move(groups.Update);
    _lateUpdateSystems = std::move(groups.LateUpdate);
    _fixedUpdateSystems = std::move(groups.FixedUpdate);

    // 3. The services, in order.
    _audioService = std::make_unique<AudioService>(data, Required(_host.AudioBackend, "the audio output"),
                                                   Required(_host.Clips, "the audio clips"));
    _vibrationService =
        std::make_unique<VibrationService>(data, Required(_host.Haptics, "the haptics output"));
    _debugService = std::make_unique<Infrastructure::Services::DebugService>();
    _analyticService = std::make_unique<Infrastructure::Services::AnalyticService>(&data);
    // The order of the next services follows their constructor arguments: the clean service takes
    // the pool, the prefab factory takes the world, the pool and the clean service, and the effect
    // and text services take the factory.
    _poolService = std::make_unique<Factories::PoolService>(scene, templates, data);
    _slowMotionService = std::make_unique<SlowMotionService>(*this);
    _cleanService = std::make_unique<Factories::CleanService>(*_poolService);
    if (data.SceneData)
        _cameraService = std::make_unique<CameraService>(data.SceneData->CameraSceneData, *this);
    else
        engine::Log::Warning("EntryPoint: the scene has no SceneData; no camera follows the game state");
    _prefabFactory = std::make_unique<Factories::PrefabFactory>(*_ecsWorld, scene, templates, *_poolService,
                                                                *_cleanService);
    _uiEventBus = std::make_unique<UserInterfaceEventBus>();
    _vfxService = std::make_unique<VfxService>(data, *_prefabFactory, *_ecsWorld);
    // Without a screen registry the world text service is not created, and its pointer in the
    // group objects below stays null.
    if (GameUI* ui = _ui.Get()) {
        _worldTextLabels = std::make_unique<SceneWorldTextLabels>();
        _worldTextService = std::make_unique<WorldTextService>(
            data, *_prefabFactory, *_ecsWorld, static_cast<GameScreensPort&>(*ui), *_worldTextLabels);
    }

    // 4. The screen registry collects and prepares every screen. Interface elements run their
    // routines on this runner.
    Infrastructure::UI::BaseUI::UIElement::SetRoutineRunner(this);
    GameUI* ui = _ui.Get();
    if (ui)
        ui->Inject(&data, _uiEventBus.get(), _timeManagerService.get(), _audioService.get(),
                   _analyticService.get());
    else
        engine::Log::Warning("EntryPoint: the scene has no screen registry");

    // 5-6.
    SetTargetFrameRate();
    ProvideMonoEntitiesFromScene();

    // 7. The nested groups, then each group filled, registered, injected and initialised.
    GroupObjects objects;
    // These are borrowed pointers; this object keeps owning the services. Camera, WorldText and
    // the two interface entries may be null, depending on what the scene holds.
    objects.Runner = this;
    objects.EventBus = _uiEventBus.get();
    objects.Data = &data;
    objects.GameUi = ui;
    objects.Ui = ui;
    objects.SlowMotion = _slowMotionService.get();
    objects.Analytic = _analyticService.get();
    objects.Camera = _cameraService.get();
    objects.Vfx = _vfxService.get();
    objects.WorldText = _worldTextService.get();
    objects.Vibration = _vibrationService.get();
    objects.Debug = _debugService.get();
    objects.Factory = _prefabFactory.get();
    objects.Audio = _audioService.get();
    objects.TimeManager = _timeManagerService.get();
    BuildAndInitialise(*_updateSystems, *_lateUpdateSystems, *_fixedUpdateSystems, *_ecsWorld, objects);
}

void EntryPoint::SetTargetFrameRate() {
    if (!_host.App) return;
    _host.App->SetTargetFrameRate(60);
    _host.App->SetScreenAwake(true);
}

// The leading :: picks the free function of the same name; without it the call would resolve to
// this member. SetUp() must have created the world and checked the scene before this runs.
void EntryPoint::ProvideMonoEntitiesFromScene() {
    ::ProvideMonoEntitiesFromScene(*_host.Scene, *_ecsWorld);
}

engine::RoutineHandle EntryPoint::StartCoroutine(engine::Routine routine) {
    return _routines.Start(std::move(routine));
}

void EntryPoint::StopCoroutine(engine::RoutineHandle handle) {
    _routines.Stop(handle);
}

void EntryPoint::RunUpdate() {
    // The hooks are in place from Attach() on, while the groups exist only between SetUp() and
    // Teardown(), hence the null test here and in the two methods below.
    if (_updateSystems) _updateSystems->Run();
}

void EntryPoint::RunLateUpdate() {
    if (_lateUpdateSystems) _lateUpdateSystems->Run();
}

void EntryPoint::RunFixedUpdate() {
    if (_fixedUpdateSystems) _fixedUpdateSystems->Run();
}

void EntryPoint::OnDestroy() {
    Unhook();
    Teardown();
}

void EntryPoint::Teardown() {
    // The update group doubles as the sign that there is something to tear down. It is reset just
    // below, so a second call ends here.
    if (!_updateSystems) return;
    // Each group is destroyed before the world is released, because the groups were created on
    // that world and their systems may still use it while they shut down.
    _updateSystems->Destroy();
    _updateSystems.reset();
    if (_lateUpdateSystems) _lateUpdateSystems->Destroy();
    _lateUpdateSystems.reset();
    if (_fixedUpdateSystems) _fixedUpdateSystems->Destroy();
    _fixedUpdateSystems.reset();
    _ecsWorld.reset();
    // The interface elements share one runner pointer, which SetUp() pointed at this object;
    // clearing it keeps them from starting routines on a runner that is gone.
    Infrastructure::UI::BaseUI::UIElement::SetRoutineRunner(nullptr);
}

void RegisterEntryTypes() {
    // The two references are filled from outside by these names. Start() refuses an empty _data,
    // while an empty _ui only leaves the game without screens and world texts and logs a warning.
    engine::ComponentRegistry::Instance()
        .Register<EntryPoint>("EntryPoint")
        .Field("_data", &EntryPoint::_data)
        .Field("_ui", &EntryPoint::_ui);
}

}  // namespace Client
