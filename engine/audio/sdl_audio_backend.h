#pragma once
// SDL2_mixer output: one mixer channel per source, channel volume = source volume x bus gain.
// Pitch is applied by resampling the clip when a play asks for a pitch other than the last one;
// it is held within [MinPitch, MaxPitch] so a stray value cannot make a huge buffer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine::audio {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr float MinPitch = 0.1f;
    static constexpr float MaxPitch = 10.0f;
    // Opens the audio device (initialising SDL's audio subsystem); nothing and an error on failure.
    static std::unique_ptr<SdlAudioBackend> Open(std::string* error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    SourceId CreateSource(std::shared_ptr<const AudioClip> clip, bool loop, AudioBus bus) override;
    void Play(SourceId source, float volume, float pitch) override;
    void Stop(SourceId source) override;
    bool IsPlaying(SourceId source) const override;
    void SetBusLevel(AudioBus bus, float decibels) override;
    float BusLevel(AudioBus bus) const override { return _busDb[static_cast<int>(bus)]; }
    int SourceCount() const override { return static_cast<int>(_sources.size()); }
    std::string Name() const override { return "sdl_mixer"; }

    // The mixer channel volume (0..128) a source has now; for tests.
    int ChannelVolume(SourceId source) const;
    int DeviceFrequency() const { return _frequency; }

private:
    SdlAudioBackend(int frequency, std::uint16_t format, int channels);

    struct Source {
        std::shared_ptr<const AudioClip> Clip;
        bool Loop = false;
        AudioBus Bus = AudioBus::Effects;
        float Volume = 1.0f;
        float BuiltPitch = -1.0f;
        std::vector<std::uint8_t> Pcm;  // device-format samples the chunk points into
        Mix_Chunk* Chunk = nullptr;
    };
    bool Valid(SourceId id) const { return id >= 0 && id < SourceCount(); }
    bool Build(Source& s, float pitch);
    void ApplyVolume(SourceId id);

    std::vector<Source> _sources;
    int _frequency;
    std::uint16_t _format;
    int _channels;
    float _busDb[2] = {0.0f, 0.0f};
};

}  // namespace engine::audio
