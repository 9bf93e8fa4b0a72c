/*
 * Chooses the audio output and loads the clips to suit it, so the backend must exist before
 * LoadAudioClips is called.
 */
#include "core/services/audio/audio_setup.h"

#include <filesystem>

#include "engine/audio/null_audio_backend.h"
#include "engine/core/paths.h"

namespace Client {

std::unique_ptr<engine::audio::AudioBackend> CreateAudioBackend(bool headless) {
    if (headless) return std::make_unique<engine::audio::NullAudioBackend>();
    return engine::audio::CreateDeviceAudioBackend();
}

bool LoadAudioClips(const std::string& contentFolder, const engine::audio::AudioBackend& backend,
                    engine::audio::ClipLibrary& clips, std::string* error) {
    engine::audio::ClipLibrary::Options options;
    // Samples are rendered only if the backend plays them. The options must be set before
    // LoadFolder so that they apply to this load.
    options.RenderSamples = backend.PlaysSamples();
    options.CacheFolder =
        (std::filesystem::path(engine::Paths::PersistentDataPath()) / "clip_cache").string();
    clips.SetOptions(options);
    return clips.LoadFolder(contentFolder + "/audio/clips", error);
}

}  // namespace Client
