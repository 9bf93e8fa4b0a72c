/*
 * Applies state requests to the runtime data and then switches the camera to match. The two
 * systems are linked by an event that carries no state, so the camera system reads the current
 * state from the runtime data and has to run after the requests have been applied.
 */
#include "core/state/game_state.h"

#include "data/runtime/runtime_data.h"
#include "engine/core/log.h"

namespace Client {

namespace {
const char* StateName(Data::GameStateType state) {
    switch (state) {
        case Data::GameStateType::None:
            return "None";
        case Data::GameStateType::Init:
            return "Init";
        case Data::GameStateType::InBattle:
            return "InBattle";
        case Data::GameStateType::InShooting:
            return "InShooting";
        case Data::GameStateType::GameOver:
            return "GameOver";
        case Data::GameStateType::WorldComplete:
            return "WorldComplete";
        case Data::GameStateType::Pause:
            return "Pause";
        case Data::GameStateType::MainMenu:
            return "MainMenu";
    }
    // Reached only by a value outside the listed states, such as a number cast to the enum.
    return "?";
}
}  // namespace

void SetGameStateSystem::Run() {
    auto& world = GetWorld();
    _filter.Each([&](engine::ecs::Entity e, const SetGameStateRequest& request) {
        ::Data::RuntimeData& runtime = *_data->RuntimeData;
        const auto requested = request.NewGameStateType;
        // The old state must be saved before it is overwritten. A request for the state already
        // current is applied too: InBattle during InBattle leaves both fields at InBattle and
        // still raises an event.
        runtime.PreviousGameStateType = runtime.CurrentGameStateType;
        runtime.CurrentGameStateType = requested;
        engine::Log::Info(engine::Str("Game state: ", StateName(runtime.PreviousGameStateType), " -> ",
                                      StateName(requested)));
        engine::ecs::NewEntityWith<GameStateChangedEvent>(world);
        world.Del<SetGameStateRequest>(e);
    });
}

void ChangeCameraByGameStateSystem::Run() {
    for (auto e : *_filter) {
        (void)e;
        // Each event sees the final state, not the one it was raised for: requests for InBattle
        // and then InShooting in one run give two events, and both select ShootingLevel.
        const auto state = _data->RuntimeData->CurrentGameStateType;
        Data::CameraType camera = Data::CameraType::None;
        if (state == Data::GameStateType::InBattle) camera = Data::CameraType::Battle;
        if (state == Data::GameStateType::InShooting) camera = Data::CameraType::ShootingLevel;
        if (camera == Data::CameraType::None) continue;
        if (!_cameraService) {
            engine::Log::Warning("ChangeCameraByGameStateSystem: no camera service; the live camera stays");
            continue;
        }
        _cameraService->SetCamera(camera);
    }
}

}  // namespace Client
