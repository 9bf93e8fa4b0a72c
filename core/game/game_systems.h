#pragma once
// The two ends of a run: the first start (main menu, runtime inventory, the Init state) and the
// game over when the hero dies.
#include "core/game/game_screens_port.h"
#include "core/services/audio/audio_service.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"

// Raised on a new entity at game over; nothing reads or deletes it.
struct GameFailedEvent {};

namespace Client {

struct DeathEvent;

// Update position 1; its initialise operation runs before every other one.
class InitGameSystem final : public engine::ecs::System {
public:
    void Init() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<GameScreensPort> _ui{this};
};

// Update position 54: a dead hero ends the run; an enemy's death is not its business.
class GameOverSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<GameScreensPort> _ui{this};
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<AudioService> _audioService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<DeathEvent>> _filter{this};
};

}  // namespace Client
