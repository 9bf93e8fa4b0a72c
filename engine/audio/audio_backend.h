#pragma once
// The audio output the game plays through. Each source owns one clip and one output channel, so a
// source plays at most once at a time and playing it again restarts it. Sources feed one of two
// buses (music, effects) whose level in decibels applies to everything on it, playing or not.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine::audio {

enum class AudioBus { Music = 0, Effects = 1 };

// The level of a muted bus, and the floor of every level.
inline constexpr float SilentDecibels = -80.0f;

// Linear gain of a level in decibels; SilentDecibels and below give 0.
float DecibelsToGain(float decibels);
const char* BusName(AudioBus bus);

using SourceId = int;
inline constexpr SourceId NoSource = -1;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // A new source for the clip (an empty or missing clip makes a source that plays silence).
    virtual SourceId CreateSource(std::shared_ptr<const AudioClip> clip, bool loop, AudioBus bus) = 0;
    // Starts the source from the beginning at a volume (0..1, scaled by its bus) and a pitch
    // (playback rate, 1 = as authored). A source already playing restarts.
    virtual void Play(SourceId source, float volume, float pitch) = 0;
    virtual void Stop(SourceId source) = 0;
    virtual bool IsPlaying(SourceId source) const = 0;
    // Sets a bus level in decibels; it applies at once to the sources that are playing.
    virtual void SetBusLevel(AudioBus bus, float decibels) = 0;
    virtual float BusLevel(AudioBus bus) const = 0;
    virtual int SourceCount() const = 0;
    virtual std::string Name() const = 0;
    // Whether the backend plays samples; one that does not is given clips without any.
    virtual bool PlaysSamples() const { return true; }
};

// A playing voice as the game sees it: a source plus the volume and pitch of its next play.
class AudioSource {
public:
    AudioSource() = default;
    AudioSource(AudioBackend* backend, SourceId id) : _backend(backend), _id(id) {}

    float Volume = 1.0f;
    float Pitch = 1.0f;

    bool IsValid() const { return _backend != nullptr && _id != NoSource; }
    SourceId Id() const { return _id; }
    void Play() {
        if (IsValid()) _backend->Play(_id, Volume, Pitch);
    }
    void Stop() {
        if (IsValid()) _backend->Stop(_id);
    }
    bool IsPlaying() const { return IsValid() && _backend->IsPlaying(_id); }

private:
    AudioBackend* _backend = nullptr;
    SourceId _id = NoSource;
};

// The SDL2_mixer output when a device can be opened; otherwise logs why and returns the null
// backend, so the game still runs (silently).
std::unique_ptr<AudioBackend> CreateDeviceAudioBackend();

}  // namespace engine::audio
