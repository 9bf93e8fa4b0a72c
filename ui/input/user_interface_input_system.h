#pragma once
// The base of the interface-input systems: each is handed the shared data, the screen registry
// and the event bus (the world comes with the group); some also the audio service.
#include "core/services/audio/audio_service.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"
#include "ui/bus/user_interface_event_bus.h"
#include "ui/registry/game_ui.h"

namespace Client {

class UserInterfaceInputSystem : public engine::ecs::System {
protected:
    engine::ecs::Inject<Client::Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameUI> _gameUi{this};
    engine::ecs::Inject<UserInterfaceEventBus> _eventBus{this};
};

class UserInterfaceInputSystemWithAudio : public UserInterfaceInputSystem {
protected:
    engine::ecs::Inject<Client::AudioService> _audioService{this};
};

}  // namespace Client
