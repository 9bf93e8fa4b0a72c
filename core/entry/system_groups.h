#pragma once
// The three system groups of the game: what each holds, in which order, which one-run event
// types it deletes after each run and which objects it is given.
#include <memory>
#include <string>
#include <vector>

#include "engine/ecs/system.h"

namespace Client {
class ICoroutineRunner;
class GameScreensPort;
class GameUI;
class UserInterfaceEventBus;
class CameraSwitch;
class CameraService;
class SlowMotionService;
class VfxService;
class WorldTextService;
class AudioService;
class VibrationService;
namespace Data::Core {
class SharedData;
}
namespace Factories {
class PrefabFactory;
}
namespace Infrastructure::Services {
class AnalyticService;
class DebugService;
class TimeManagerService;
}  // namespace Infrastructure::Services
}  // namespace Client

namespace Client {

inline constexpr const char* UpdateGroupName = " - UPDATE";
inline constexpr const char* LateUpdateGroupName = " - LATE UPDATE";
inline constexpr const char* FixedUpdateGroupName = " - FIXED UPDATE";

// The objects handed to the groups. A null one is left out, so fields of its type stay empty.
// Systems reach the screens through the screens port, which the screen registry carries out in
// the game; it is handed over right before the registry, so that the first match (a test's
// recording stand-in) is the one a system gets.
struct GroupObjects {
    ICoroutineRunner* Runner = nullptr;
    UserInterfaceEventBus* EventBus = nullptr;
    Data::Core::SharedData* Data = nullptr;
    GameUI* GameUi = nullptr;
    GameScreensPort* Ui = nullptr;
    SlowMotionService* SlowMotion = nullptr;
    Infrastructure::Services::AnalyticService* Analytic = nullptr;
    CameraService* Camera = nullptr;
    CameraSwitch* CameraFallback = nullptr;  // handed over when there is no camera service
    VibrationService* Vibration = nullptr;
    VfxService* Vfx = nullptr;
    WorldTextService* WorldText = nullptr;
    Infrastructure::Services::DebugService* Debug = nullptr;
    Factories::PrefabFactory* Factory = nullptr;
    AudioService* Audio = nullptr;
    Infrastructure::Services::TimeManagerService* TimeManager = nullptr;
};

// The nested groups, each a group of its own on the world, filled with its members.
std::unique_ptr<engine::ecs::SystemGroup> InputSystems(engine::ecs::World& world);
std::unique_ptr<engine::ecs::SystemGroup> SpawnSystems(engine::ecs::World& world);
std::unique_ptr<engine::ecs::SystemGroup> MovementSystems(engine::ecs::World& world);
std::unique_ptr<engine::ecs::SystemGroup> TimerSystems(engine::ecs::World& world);
std::unique_ptr<engine::ecs::SystemGroup> UserInterfaceSystems(engine::ecs::World& world);
// The daily tasks' group "TaskSystems". Nothing calls it: the start-up runs no daily tasks.
std::unique_ptr<engine::ecs::SystemGroup> TaskSystems(engine::ecs::World& world);

struct NestedGroups {
    std::unique_ptr<engine::ecs::SystemGroup> Input, Spawn, Movement, Timer, UserInterface;
};
// Built in the order input, spawn, movement, timer, interface.
NestedGroups BuildNestedGroups(engine::ecs::World& world);

// Adds the members of the update group, the nested groups at their positions.
void FillUpdateGroup(engine::ecs::SystemGroup& update, NestedGroups nested);
void RegisterUpdateOneFrames(engine::ecs::SystemGroup& update);
void InjectUpdateGroup(engine::ecs::SystemGroup& update, const GroupObjects& objects);

void FillFixedGroup(engine::ecs::SystemGroup& fixed);
void RegisterFixedOneFrames(engine::ecs::SystemGroup& fixed);
void InjectFixedGroup(engine::ecs::SystemGroup& fixed, const GroupObjects& objects);

// The three groups as the start-up makes them: created with their names, the update group
// filled, registered, injected and initialised, then the late group initialised, then the fixed
// group filled, registered, injected and initialised.
struct SystemGroups {
    std::unique_ptr<engine::ecs::SystemGroup> Update, LateUpdate, FixedUpdate;
};
SystemGroups CreateSystemGroups(engine::ecs::World& world);
void BuildAndInitialise(engine::ecs::SystemGroup& update, engine::ecs::SystemGroup& lateUpdate,
                        engine::ecs::SystemGroup& fixedUpdate, engine::ecs::World& world,
                        const GroupObjects& objects);
inline void BuildAndInitialise(SystemGroups& groups, engine::ecs::World& world, const GroupObjects& objects) {
    BuildAndInitialise(*groups.Update, *groups.LateUpdate, *groups.FixedUpdate, world, objects);
}

}  // namespace Client
