/*
 * Builds the whole environment an AudioService needs, so a test can declare one AudioFixture and
 * start playing sounds. The constructor registers a single clip, fills each sound list with
 * entries that use it, and points Shared at the Player and Audio members. Service() then creates
 * the service on demand from Shared, Backend and the clip library.
 */
#pragma once
// A small audio setup for the service and system tests: player settings, a designer sound list,
// tiny synthesised clips and the recording backend.
#include <memory>

#include "core/services/audio/audio_service.h"
#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/audio/synth.h"

namespace audio_test {

inline Client::Data::Sound MakeSound(const char* name, const char* mixer = "Effects", bool loop = false) {
    Client::Data::Sound s;
    s.name = name;
    s.clip = "beep";
    s.mixer = mixer;
    s.loop = loop;
    return s;
}

class AudioFixture {
public:
    AudioFixture() {
        std::string error;
        _clips.Add("beep",
                   engine::Json::parse(R"({"layers": [{"wave": "sine", "freq": 440, "duration": 0.05}]})"),
                   &error);
        Audio.sounds = {MakeSound("win"), MakeSound("dup")};
        Audio.soundtrackSounds = {MakeSound("ost_main_menu", "Music", true),
                                  MakeSound("ost_world_0", "Music", true)};
        Audio.uiSounds = {MakeSound("ui_click")};
        Audio.shootingLevelSounds = {MakeSound("block_hit")};
        Audio.battleSounds = {MakeSound("hit"), MakeSound("dup")};
        Audio.battleSounds[1].volume = 0.2f;  // the first "dup" wins
        Shared.PlayerData = &Player;
        Shared.AudioData = &Audio;
    }

    // Construction waits for the first call, so a test can still edit Player, Audio or Shared
    // before the service exists. Later calls return the same instance.
    Client::AudioService& Service() {
        if (!_service) _service = std::make_unique<Client::AudioService>(Shared, Backend, _clips);
        return *_service;
    }
    engine::audio::SourceId SourceOf(const char* name) { return Service().FindSource(name).Id(); }

    ::Data::PlayerData Player;
    Client::Data::AudioData Audio;
    Client::Data::Core::SharedData Shared;
    engine::audio::NullAudioBackend Backend;

private:
    engine::audio::ClipLibrary _clips;
    // Declared last so it is destroyed first, while the backend and clips handed to it still
    // exist.
    std::unique_ptr<Client::AudioService> _service;
};

}  // namespace audio_test
