#pragma once
// The clips a booted game has started, read from its recording audio backend.
#include <string>
#include <vector>

#include "core/entry/game_session.h"
#include "engine/audio/null_audio_backend.h"

namespace test_support {

// The names of the clips the game has started, in order; empty without a recording backend.
inline std::vector<std::string> PlayedClips(Client::GameSession& session) {
    std::vector<std::string> names;
    auto* audio = dynamic_cast<engine::audio::NullAudioBackend*>(&session.Audio());
    if (!audio) return names;
    for (const auto& call : audio->CallsOf(engine::audio::AudioCall::Kind::Play))
        if (const auto* clip = audio->Clip(call.Source)) names.push_back(clip->Name);
    return names;
}

}  // namespace test_support
