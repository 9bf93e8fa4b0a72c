/*
 * Builds one flat list of entries from five authored sound lists, each entry pairing an authored
 * sound with a backend source, and plays or stops them by name. Lookups scan that list, and the
 * soundtracks can be stopped as a group because they form one unbroken index range in it. Switch
 * and slider changes are turned into decibels and meet in SetLevel. Entries point into the shared
 * audio table, so that table must outlive the service and its lists must not be resized.
 */
#include "core/services/audio/audio_service.h"

#include <cmath>
#include <stdexcept>

#include "data/player/player_data.h"
#include "data/shared/shared_data.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace Client {

using engine::audio::AudioBus;
using engine::audio::SilentDecibels;

namespace {

// No null check is needed here: Audio refuses a missing player record before the constructor body
// runs. Looking the record up on each call means current settings are read.
const ::Data::PlayerData& Player(const Data::Core::SharedData& data) {
    return *data.PlayerData;
}
// The service reads both records from its first line on; a start without them stops here with
// its reason instead of crashing later.
const Data::AudioData& Audio(const Data::Core::SharedData& data) {
    if (!data.PlayerData) throw std::runtime_error("AudioService: the shared data has no player record");
    if (!data.AudioData) throw std::runtime_error("AudioService: the shared data has no audio table");
    return *data.AudioData;
}

}  // namespace

// Audio runs in the initialiser list, so missing data throws before a single source has been
// created.
AudioService::AudioService(Data::Core::SharedData& data, engine::audio::AudioBackend& backend,
                           const engine::audio::ClipLibrary& clips)
    : _data(data), _audioData(Audio(data)), _backend(backend) {
    const auto& a = _audioData;
    for (const auto* list :
         {&a.sounds, &a.soundtrackSounds, &a.uiSounds, &a.shootingLevelSounds, &a.battleSounds}) {
        // The list is recognised by its address. With 4 entries in sounds and 3 in
        // soundtrackSounds, the half-open soundtrack range becomes 4 to 7.
        if (list == &a.soundtrackSounds) _soundtrackBegin = _allSounds.size();
        for (const Data::Sound& sound : *list) {
            AudioBus bus = AudioBus::Effects;
            if (sound.mixer == a.musicMixer) {
                bus = AudioBus::Music;
            } else if (sound.mixer != a.effectsMixer) {
                engine::Log::Error(engine::Str("Sound: ", sound.name, " has the unknown mixer \"",
                                               sound.mixer, "\"; it plays on the effects mixer"));
            }
            auto clip = clips.Find(sound.clip);
            if (!clip)
                engine::Log::Error(
                    engine::Str("Sound: ", sound.name, " has no clip \"", sound.clip, "\"; it is silent"));
            // A source is created even without a clip, so the entry stays findable and Play does
            // not report the name as unknown.
            engine::audio::SourceId id = _backend.CreateSource(clip, sound.loop, bus);
            _allSounds.push_back(Entry{&sound, engine::audio::AudioSource(&_backend, id)});
        }
        if (list == &a.soundtrackSounds) _soundtrackEnd = _allSounds.size();
    }
    // From the first frame on, a bus switched off is silent rather than at its start level.
    ApplyVolumeSettings();
}

AudioService::Entry* AudioService::Find(const std::string& soundName) {
    // The first match wins: a later sound with the same name is out of reach by name, though the
    // range stops still cover it.
    for (Entry& e : _allSounds)
        if (e.Sound->name == soundName) return &e;
    return nullptr;
}

const AudioService::Entry* AudioService::Find(const std::string& soundName) const {
    return const_cast<AudioService*>(this)->Find(soundName);
}

void AudioService::Play(const std::string& soundName) {
    Entry* e = Find(soundName);
    if (!e) {
        engine::Log::Warning("Sound: " + soundName + " not found!");
        return;
    }
    const Data::Sound& s = *e->Sound;
    // The variance is the full width of the spread. A volume of 0.5 with variance 0.2 gives r from
    // -0.1 to 0.1, so it plays between 0.45 and 0.55. Pitch gets its own independent draw.
    float r = engine::Random::Range(-s.volumeVariance / 2.0f, s.volumeVariance / 2.0f);
    e->Source.Volume = s.volume * (1.0f + r);
    float p = engine::Random::Range(-s.pitchVariance / 2.0f, s.pitchVariance / 2.0f);
    e->Source.Pitch = s.pitch * (1.0f + p);
    e->Source.Play();
}

void AudioService::Stop(const std::string& soundName) {
    Entry* e = Find(soundName);
    if (!e) {
        engine::Log::Warning("Sound: " + soundName + " not found!");
        return;
    }
    e->Source.Stop();
}

void AudioService::StopRange(std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i)
        if (_allSounds[i].Source.IsValid()) _allSounds[i].Source.Stop();
}

void AudioService::StopAllSoundtracks() {
    StopRange(_soundtrackBegin, _soundtrackEnd);
}

void AudioService::StopAllSounds() {
    StopRange(0, _allSounds.size());
}

float AudioService::SliderToDecibels(float value) {
    if (!(value >= 0.1f)) return SilentDecibels;  // also a value that is not a number
    // A slider at 1 gives 0 dB, at 0.5 about -6 dB and at 0.1 gives -20 dB; just below that the
    // level drops straight to silence.
    return 20.0f * std::log10(value);
}

float AudioService::EffectiveDecibels(bool on, float sliderValue) {
    return on ? SliderToDecibels(sliderValue) : SilentDecibels;
}

void AudioService::SetLevel(AudioBus bus, float decibels) {
    _backend.SetBusLevel(bus, decibels);
}

void AudioService::ToggleMusic(bool on) {
    SetLevel(AudioBus::Music, EffectiveDecibels(on, Player(_data).MusicVolume));
}

void AudioService::ToggleEffects(bool on) {
    SetLevel(AudioBus::Effects, EffectiveDecibels(on, Player(_data).EffectsVolume));
}

void AudioService::ChangeMusicVolume(float value) {
    // Moving the slider while the music switch is off keeps the bus silent, because the switch is
    // read from the player record.
    SetLevel(AudioBus::Music, EffectiveDecibels(Player(_data).IsMusicOn, value));
}

void AudioService::ChangeEffectsVolume(float value) {
    SetLevel(AudioBus::Effects, EffectiveDecibels(Player(_data).IsEffectsOn, value));
}

void AudioService::ApplyVolumeSettings() {
    const auto& p = Player(_data);
    SetLevel(AudioBus::Music, EffectiveDecibels(p.IsMusicOn, p.MusicVolume));
    SetLevel(AudioBus::Effects, EffectiveDecibels(p.IsEffectsOn, p.EffectsVolume));
}

float AudioService::MusicDecibels() const {
    return _backend.BusLevel(AudioBus::Music);
}
float AudioService::EffectsDecibels() const {
    return _backend.BusLevel(AudioBus::Effects);
}

engine::audio::AudioSource AudioService::FindSource(const std::string& soundName) const {
    const Entry* e = Find(soundName);
    return e ? e->Source : engine::audio::AudioSource();
}

}  // namespace Client
