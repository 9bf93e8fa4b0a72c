#pragma once
// The current game state and the one before it live in the runtime data. Requests change them
// one by one in the order they were made; each change is announced by an event that the camera
// follows in the same run.
#include "core/state/camera_switch.h"
#include "data/runtime/game_state_type.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"

// Asks for a new game state; raised on a new entity.
struct SetGameStateRequest {
    Client::Data::GameStateType NewGameStateType = Client::Data::GameStateType::None;
};

namespace Client {

// One per applied request, on a new entity; deleted at the end of the update run.
struct GameStateChangedEvent {};

// Update position 3.
class SetGameStateSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::FilterRef<engine::ecs::Inc<SetGameStateRequest>> _filter{this};
};

// Update position 4: battle and shooting states bring their camera live; other states leave the
// live camera alone.
class ChangeCameraByGameStateSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<CameraSwitch> _cameraService{this};
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::FilterRef<engine::ecs::Inc<GameStateChangedEvent>> _filter{this};
};

}  // namespace Client
