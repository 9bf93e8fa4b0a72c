/*
 * Declares the silent backend and the record it keeps of each call that changes something. Game
 * code drives it through the AudioBackend interface, while tests read the call log and the state
 * of each source directly. The two are kept apart, so clearing the log leaves sources, play counts
 * and bus levels as they were.
 */
#pragma once
// An audio backend that plays nothing and records every call, for headless runs and tests.
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine::audio {

// Only the fields that matter to the kind are filled in; the rest keep their defaults. A
// SetBusLevel call, for example, has NoSource as its source.
struct AudioCall {
    enum class Kind { CreateSource, Play, Stop, SetBusLevel };
    Kind What = Kind::Play;
    SourceId Source = NoSource;
    float Volume = 0.0f;
    float Pitch = 0.0f;
    AudioBus Bus = AudioBus::Effects;
    float Decibels = 0.0f;
};

class NullAudioBackend : public AudioBackend {
public:
    // Buses start at 0 dB.
    NullAudioBackend() = default;

    SourceId CreateSource(std::shared_ptr<const AudioClip> clip, bool loop, AudioBus bus) override;
    void Play(SourceId source, float volume, float pitch) override;
    void Stop(SourceId source) override;
    bool IsPlaying(SourceId source) const override;
    void SetBusLevel(AudioBus bus, float decibels) override;
    float BusLevel(AudioBus bus) const override { return _busDb[static_cast<int>(bus)]; }
    int SourceCount() const override { return static_cast<int>(_sources.size()); }
    std::string Name() const override { return "null"; }
    // Tells callers that clips may come without samples, so nothing needs to be rendered for this
    // backend.
    bool PlaysSamples() const override { return false; }

    // What tests read.
    const std::vector<AudioCall>& Calls() const { return _calls; }
    std::vector<AudioCall> CallsOf(AudioCall::Kind kind) const;
    // PlayCount is not reset by this, since it is counted in the source.
    void ClearCalls() { _calls.clear(); }
    int PlayCount(SourceId source) const;
    const AudioClip* Clip(SourceId source) const;
    bool Loops(SourceId source) const;
    AudioBus BusOf(SourceId source) const;

private:
    struct Source {
        std::shared_ptr<const AudioClip> Clip;
        bool Loop = false;
        AudioBus Bus = AudioBus::Effects;
        bool Playing = false;
        int Plays = 0;
    };
    const Source* Find(SourceId id) const;

    // The index is the SourceId. Entries are never removed, so an id stays valid for the backend's
    // life.
    std::vector<Source> _sources;
    std::vector<AudioCall> _calls;
    float _busDb[2] = {0.0f, 0.0f};
};

}  // namespace engine::audio
