#include "core/services/audio/audio_setup.h"

#include "engine/audio/null_audio_backend.h"

namespace Client {

std::unique_ptr<engine::audio::AudioBackend> CreateAudioBackend(bool headless) {
    if (headless) return std::make_unique<engine::audio::NullAudioBackend>();
    return engine::audio::CreateDeviceAudioBackend();
}

bool LoadAudioClips(const std::string& contentFolder, engine::audio::ClipLibrary& clips, std::string* error) {
    return clips.LoadFolder(contentFolder + "/audio/clips", error);
}

}  // namespace Client
