#include "core/services/audio/audio_system.h"

#include "data/shared/shared_data.h"

namespace Client {

void AudioSystem::Init() {
    auto& world = GetWorld();
    auto e = world.NewEntity();
    world.Add(e, Timer<ECS::CurrentGame::Mining::DelayTimer>{StartDelay});
    world.Add(e, InitVolumeRequest{});
}

void AudioSystem::Run() {
    auto& world = GetWorld();
    for (auto e : _requests) {
        world.Del<InitVolumeRequest>(e);
        // Each applies its switch together with the slider, so the start-up plays what the
        // settings show.
        _audioService->ChangeMusicVolume(_data->PlayerData->MusicVolume);
        _audioService->ChangeEffectsVolume(_data->PlayerData->EffectsVolume);
    }
}

}  // namespace Client
