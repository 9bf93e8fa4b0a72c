#pragma once
// Plays the game's sounds and music by name and sets the music and effects levels.
//
// Every sound the designers list gets one source of its own, made at construction, so a sound
// plays at most once at a time and playing it again restarts it. The music and effects buses
// follow the settings: with a switch on, the bus plays at its slider's level; with it off, the
// bus is silent. Every switch or slider change, and the start-up, goes through that one rule.
#include <cstddef>
#include <string>
#include <vector>

#include "data/static/audio_data.h"
#include "data/static/sounds.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/synth.h"

namespace Client::Data::Core {
class SharedData;
}

namespace Client {

class AudioService {
public:
    // The sounds come from the shared data's audio lists, their clips from the library. Applies
    // the saved settings to both buses at once (the start-up system applies them again later).
    AudioService(Data::Core::SharedData& data, engine::audio::AudioBackend& backend,
                 const engine::audio::ClipLibrary& clips);

    // Plays the named sound with its volume and pitch spread; an unknown name writes the warning
    // "Sound: <name> not found!" and plays nothing.
    void Play(const std::string& soundName);
    void Stop(const std::string& soundName);
    void StopAllSoundtracks();
    void StopAllSounds();

    // The settings' switches and sliders. Each applies the level rule with the other half of the
    // bus's setting read from the player data, so call them after storing the new value there.
    void ToggleMusic(bool on);
    void ToggleEffects(bool on);
    void ChangeMusicVolume(float value);
    void ChangeEffectsVolume(float value);
    // Applies both buses from the four saved settings (switches and sliders); the start-up and
    // the settings screen call it.
    void ApplyVolumeSettings();

    // The level of a slider value: below 0.1 silent (-80 dB), otherwise 20 x log10(value).
    static float SliderToDecibels(float value);
    // What a bus plays at: the slider's level when its switch is on, silent when off.
    static float EffectiveDecibels(bool on, float sliderValue);

    float MusicDecibels() const;
    float EffectsDecibels() const;
    // For tests and tools: the source of a listed sound (an invalid one when not listed).
    engine::audio::AudioSource FindSource(const std::string& soundName) const;
    std::size_t SoundCount() const { return _allSounds.size(); }

private:
    struct Entry {
        const Data::Sound* Sound;
        engine::audio::AudioSource Source;
    };
    Entry* Find(const std::string& soundName);
    const Entry* Find(const std::string& soundName) const;
    void StopRange(std::size_t begin, std::size_t end);
    void SetLevel(engine::audio::AudioBus bus, float decibels);

    Data::Core::SharedData& _data;
    const Data::AudioData& _audioData;
    engine::audio::AudioBackend& _backend;
    std::vector<Entry> _allSounds;  // sounds, soundtrack, interface, shooting level, battle
    std::size_t _soundtrackBegin = 0;
    std::size_t _soundtrackEnd = 0;
};

}  // namespace Client
