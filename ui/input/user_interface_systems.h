#pragma once
// The interface-input systems: each subscribes, at initialisation, one handler per event of its
// screen's group on the interface event bus, and turns the taps into requests and player-data
// changes. They have no run step. Together they form the nested group "UserInterfaceSystems" of
// the update group, in the order MakeUserInterfaceSystems adds them.
#include <memory>

#include "core/services/audio/audio_service.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"
#include "ui/bus/user_interface_event_bus.h"
#include "ui/registry/game_ui.h"

namespace Client {

// What every interface-input system is handed: the shared data, the screen registry and the bus
// (the world comes with the group).
class UserInterfaceInputSystem : public engine::ecs::System {
protected:
    engine::ecs::Inject<Client::Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameUI> _gameUi{this};
    engine::ecs::Inject<UserInterfaceEventBus> _eventBus{this};
};

// Also handed the audio service.
class UserInterfaceInputSystemWithAudio : public UserInterfaceInputSystem {
protected:
    engine::ecs::Inject<Client::AudioService> _audioService{this};
};

class BattleFailedScreenInputSystem : public UserInterfaceInputSystem {
public:
    void Init() override {}
};

class WorldCompleteScreenInputSystem : public UserInterfaceInputSystem {
public:
    void Init() override {}
};

class LevelUpScreenInputSystem : public UserInterfaceInputSystem {
public:
    void Init() override {}
};

class HeroMetaUpgradeScreenInputSystem : public UserInterfaceInputSystemWithAudio {
public:
    void Init() override {}
};

class ChooseUpgradeScreenInputSystem : public UserInterfaceInputSystemWithAudio {
public:
    void Init() override {}
};

class PauseScreenInputSystem : public UserInterfaceInputSystemWithAudio {
public:
    void Init() override {}
};

class GameScreenInputSystem : public UserInterfaceInputSystem {
public:
    void Init() override {}
};

class MainMenuScreenInputSystem : public UserInterfaceInputSystemWithAudio {
public:
    void Init() override {}
};

class SettingScreenInputSystem : public UserInterfaceInputSystemWithAudio {
public:
    void Init() override {}
};

}  // namespace Client

namespace Client::ECS::_Core::Input::Systems {

class InventoryScreenInputSystem : public Client::UserInterfaceInputSystem {
public:
    void Init() override {}
};

class MergeScreenInputSystem : public Client::UserInterfaceInputSystem {
public:
    void Init() override {}
};

}  // namespace Client::ECS::_Core::Input::Systems

namespace Client {

inline constexpr const char* UserInterfaceSystemsName = "UserInterfaceSystems";

// The nested group of the eleven interface-input systems, in their update order.
std::unique_ptr<engine::ecs::SystemGroup> MakeUserInterfaceSystems(engine::ecs::World& world);

}  // namespace Client
