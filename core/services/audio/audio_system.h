#pragma once
// Applies the saved music and effects settings shortly after start: its initialisation puts a
// held-back volume request on a new entity, and its run handles it once the delay is over.
#include "core/services/audio/audio_service.h"
#include "core/timers/timer.h"
#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "engine/ecs/ecs.h"

namespace Client {

struct InitVolumeRequest {};

class AudioSystem : public engine::ecs::System {
public:
    static constexpr float StartDelay = 0.5f;

    void Init() override;
    void Run() override;

private:
    engine::ecs::Inject<Data::Core::SharedData> _data{this};
    engine::ecs::Inject<AudioService> _audioService{this};
    engine::ecs::FilterRef<engine::ecs::Inc<InitVolumeRequest>,
                           engine::ecs::Exc<Timer<ECS::CurrentGame::Mining::DelayTimer>>>
        _requests{this};
};

}  // namespace Client
