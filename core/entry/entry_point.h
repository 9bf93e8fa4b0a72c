#pragma once
// The one scene component that starts the game and drives it: it starts the shared data, creates
// the services and the ECS world, builds the three system groups, runs them from the frame and
// physics phases, and tears them down when the scene ends. It is also the game's routine runner.
#include <memory>
#include <string>

#include "core/entry/coroutine_runner.h"
#include "core/entry/system_groups.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/component.h"

namespace engine {
class Application;
class Scene;
class TemplateLibrary;
class HapticsBackend;
namespace audio {
class AudioBackend;
class ClipLibrary;
}  // namespace audio
namespace ecs {
class World;
}
}  // namespace engine

namespace Client {

class AudioService;
class VibrationService;
class GameUI;
class UserInterfaceEventBus;
class CameraService;
class SlowMotionService;
class VfxService;
class WorldTextService;
class SceneWorldTextLabels;
namespace Data::Core {
class SharedData;
}
namespace Factories {
class PoolService;
class CleanService;
class PrefabFactory;
}  // namespace Factories
namespace Infrastructure::Services {
class AnalyticService;
class DebugService;
class TimeManagerService;
}  // namespace Infrastructure::Services

// What the entry object is given by the program before the scene starts: where its frame and
// physics calls come from (none for tests that run the groups themselves) and what its services
// are built on.
struct EntryHost {
    engine::Application* App = nullptr;
    engine::Scene* Scene = nullptr;
    const engine::TemplateLibrary* Templates = nullptr;
    engine::audio::AudioBackend* AudioBackend = nullptr;
    const engine::audio::ClipLibrary* Clips = nullptr;
    engine::HapticsBackend* Haptics = nullptr;
};

class EntryPoint final : public engine::Component, public ICoroutineRunner {
public:
    EntryPoint();
    ~EntryPoint() override;

    // Scene references.
    engine::Ref<Data::Core::SharedData> _data;
    engine::Ref<GameUI> _ui;

    void Attach(const EntryHost& host);

    // The start body: the data start, the time service, then the set-up routine, whose first
    // step runs at once. Runs once; an error ends the start at the failing step and is thrown
    // on (from the set-up routine it is logged, and kept in StartError()).
    void Start() override;
    // The teardown: the update, late and fixed groups, then the world.
    void OnDestroy() override;

    engine::Routine ManualStart();
    void SetTargetFrameRate();
    void ProvideMonoEntitiesFromScene();

    engine::RoutineHandle StartCoroutine(engine::Routine routine) override;
    void StopCoroutine(engine::RoutineHandle handle) override;

    // The frame and physics calls (hooked into the Application when one is attached).
    void RunUpdate();
    void RunLateUpdate();
    void RunFixedUpdate();
    // Once per frame: resumes the routines whose wait is over.
    void ResumeRoutines() { _routines.ResumeAll(); }

    bool IsRunning() const { return _updateSystems != nullptr; }
    const std::string& StartError() const { return _startError; }
    engine::ecs::World* World() const { return _ecsWorld.get(); }
    engine::ecs::SystemGroup* UpdateSystems() const { return _updateSystems.get(); }
    engine::ecs::SystemGroup* LateUpdateSystems() const { return _lateUpdateSystems.get(); }
    engine::ecs::SystemGroup* FixedUpdateSystems() const { return _fixedUpdateSystems.get(); }
    Infrastructure::Services::TimeManagerService* TimeManager() const { return _timeManagerService.get(); }
    Factories::PrefabFactory* Factory() const { return _prefabFactory.get(); }
    AudioService* Audio() const { return _audioService.get(); }

private:
    void SetUp();
    void Teardown();
    void Unhook();

    EntryHost _host;
    bool _started = false;
    std::string _startError;
    engine::RoutineRunner _routines;
    int _updateHook = 0, _lateHook = 0, _fixedHook = 0, _routinesHook = 0;

    std::unique_ptr<Infrastructure::Services::TimeManagerService> _timeManagerService;
    std::unique_ptr<CameraService> _cameraService;
    std::unique_ptr<AudioService> _audioService;
    std::unique_ptr<Infrastructure::Services::AnalyticService> _analyticService;
    std::unique_ptr<Factories::PrefabFactory> _prefabFactory;
    std::unique_ptr<Factories::PoolService> _poolService;
    std::unique_ptr<Factories::CleanService> _cleanService;
    std::unique_ptr<SlowMotionService> _slowMotionService;
    std::unique_ptr<VibrationService> _vibrationService;
    std::unique_ptr<VfxService> _vfxService;
    std::unique_ptr<SceneWorldTextLabels> _worldTextLabels;
    std::unique_ptr<WorldTextService> _worldTextService;
    std::unique_ptr<Infrastructure::Services::DebugService> _debugService;
    std::unique_ptr<UserInterfaceEventBus> _uiEventBus;
    std::unique_ptr<engine::ecs::World> _ecsWorld;
    std::unique_ptr<engine::ecs::SystemGroup> _updateSystems;
    std::unique_ptr<engine::ecs::SystemGroup> _lateUpdateSystems;
    std::unique_ptr<engine::ecs::SystemGroup> _fixedUpdateSystems;
};

void RegisterEntryTypes();

}  // namespace Client
