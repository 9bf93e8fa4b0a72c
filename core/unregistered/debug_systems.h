#pragma once
// Debug start-ups and empty systems kept for later use.
#include "core/unregistered/shared_requests.h"
#include "core/unregistered/unregistered_components.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"
#include "engine/routine/routine.h"

namespace Client {

// Starts a shooting debug game: the initial game state and a world spawn.
class InitShootingDebugGameSystem : public engine::ecs::System {
public:
    void Init() override;
};

// Writes the shared data object to the developer log a little after the start.
class DebugSystem : public engine::ecs::System {
public:
    static constexpr float LogDelay = 3.11f;
    void Init() override;
    void Run() override {}

private:
    engine::ecs::Inject<engine::IRoutineRunner> _coroutineRunner{this};
    engine::ecs::Inject<Client::Data::Core::SharedData> _data{this};
};

class TSystem : public engine::ecs::System {
public:
    void Init() override {}
    void Run() override {}
};

class TapToStartLevelSystem : public engine::ecs::System {
public:
    void Run() override {}
};

class LevelProgressSystem : public engine::ecs::System {
public:
    void Run() override {
        for ([[maybe_unused]] auto e : *_filter) {
        }
    }

private:
    engine::ecs::FilterRef<engine::ecs::Inc<CheckLevelProgressRequest>> _filter{this};
};

}  // namespace Client
