#pragma once
// Experience and world completion: experience earned in a world is collected on the world's
// account; beating the boss completes the world, which advances the world index, banks the
// account's experience and coins, raises the hero's level as far as the experience reaches and
// starts the end scene.
#include "battle/experience/experience_components.h"
#include "battle/waves/wave_components.h"
#include "core/services/debug/debug_service.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/system.h"

namespace Data {
class PlayerData;
class RuntimeData;
}  // namespace Data

namespace Client {

// Raises HeroLevel once for every full step of the experience curve, keeping the remainder as
// Experience, and sets RuntimeData.IsGotLevelUp when a level was gained; the number of levels.
// A step of 0 or less is the curve's cap: the loop ends there, with one log line.
int LevelUp(::Data::PlayerData& player, ::Data::RuntimeData& runtime);

// Update position 55: the experience of the dead goes to the current world's account.
class GetExperienceSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::FilterRef<engine::ecs::Inc<GetExperienceRequest>> _requests{this};
};

// Update position 61, after the wave's completion: the boss battle is won, the world completes.
class CheckWorldCompleteSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override;

private:
    void CompleteWorld();

    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<Infrastructure::Services::DebugService> _debug{this};
    engine::ecs::FilterRef<engine::ecs::Inc<BattleWaveCompleteEvent>> _events{this};
};

}  // namespace Client
