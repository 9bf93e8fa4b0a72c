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

// Synthesises every clip of <contentFolder>/audio/clips. False, with an error that names the file
// and the clip, on bad content.
bool LoadAudioClips(const std::string& contentFolder, engine::audio::ClipLibrary& clips, std::string* error);

}  // namespace Client
