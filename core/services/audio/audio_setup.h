#pragma once
// What the entry object needs before it creates the audio service: an output and the clips.
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/synth.h"

namespace Client {

// The device output for a windowed run (the silent recording output, with a logged error, when
// no device opens); the recording output for a headless run.
std::unique_ptr<engine::audio::AudioBackend> CreateAudioBackend(bool headless);

// Loads every clip of <contentFolder>/audio/clips for the backend: synthesised once and then kept
// in the per-user data folder's clip_cache, or, for a backend that plays nothing, only checked.
// False, with an error that names the file and the clip, on bad content.
bool LoadAudioClips(const std::string& contentFolder, const engine::audio::AudioBackend& backend,
                    engine::audio::ClipLibrary& clips, std::string* error);

}  // namespace Client
