/*
 * Plays clips through SDL_mixer, with one mixer channel per source, so that a SourceId is also the
 * channel number. Open starts the device and learns its real format; Play then halts the channel,
 * has Build convert the clip for the wanted pitch, sets the volume and starts the chunk. A
 * converted chunk is kept in its source and reused while the pitch stays the same. Source volume
 * and bus level are combined in ApplyVolume, which both Play and SetBusLevel use.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/null_audio_backend.h"
#include "engine/core/log.h"

namespace engine::audio {

// Returns null with a message on failure, after undoing the steps that had succeeded, in reverse
// order.
std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = Str("SDL audio init failed: ", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = Str("opening the audio device failed: ", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may run at other settings than those requested, so the actual ones are read back;
    // Build converts to them.
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
        if (error) *error = Str("querying the audio device failed: ", Mix_GetError());
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Drops the mixer's default channels; CreateSource adds one for each source.
    Mix_AllocateChannels(0);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(frequency, format, channels));
}

SdlAudioBackend::SdlAudioBackend(int frequency, std::uint16_t format, int channels)
    : _frequency(frequency), _format(format), _channels(channels) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Channels are halted first because they may still be reading the chunks freed next.
    Mix_HaltChannel(-1);
    for (auto& s : _sources)
        if (s.Chunk) Mix_FreeChunk(s.Chunk);
    Mix_AllocateChannels(0);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SourceId SdlAudioBackend::CreateSource(std::shared_ptr<const AudioClip> clip, bool loop, AudioBus bus) {
    SourceId id = SourceCount();
    Source s;
    s.Clip = std::move(clip);
    s.Loop = loop;
    s.Bus = bus;
    _sources.push_back(std::move(s));
    // Growing the channel count leaves the channels already playing alone.
    Mix_AllocateChannels(SourceCount());
    // A new channel starts muted; Play sets its real volume.
    Mix_Volume(id, 0);
    return id;
}

// Resamples the clip for the pitch to the device rate, then converts it to the device format.
bool SdlAudioBackend::Build(Source& s, float pitch) {
    // Only a finished chunk is reused. After a failed build there is none, so the next play tries
    // again even at the same pitch.
    if (s.Chunk && s.BuiltPitch == pitch) return true;
    if (s.Chunk) {
        Mix_FreeChunk(s.Chunk);
        s.Chunk = nullptr;
    }
    s.Pcm.clear();
    s.BuiltPitch = pitch;
    // Nothing to play: returns false without logging. The check also keeps in.size() - 1 below
    // from wrapping around on an empty clip.
    if (!s.Clip || s.Clip->Samples.empty() || s.Clip->SampleRate <= 0) return false;

    const auto& in = s.Clip->Samples;
    // A 22050 Hz clip at pitch 1 on a 44100 Hz device gives a step of 0.5, so 5 samples become
    // floor(4 / 0.5) + 1 = 9. At pitch 2 the step is 1 and 5 come out: half as long and an octave
    // higher.
    double step = static_cast<double>(s.Clip->SampleRate) * pitch / _frequency;  // input samples per output
    auto outCount = static_cast<std::size_t>(std::floor((in.size() - 1) / step)) + 1;
    std::vector<float> mono(outCount);
    for (std::size_t i = 0; i < outCount; ++i) {
        // Linear interpolation: with a step of 0.5, output 3 lies at 1.5, halfway between input
        // samples 1 and 2. The indexes are capped so that the last output does not read past the
        // clip.
        double pos = i * step;
        auto k = static_cast<std::size_t>(pos);
        double frac = pos - k;
        float a = in[std::min(k, in.size() - 1)];
        float b = in[std::min(k + 1, in.size() - 1)];
        mono[i] = static_cast<float>(a + (b - a) * frac);
    }

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, _frequency, _format, static_cast<Uint8>(_channels),
                          _frequency) < 0) {
        Log::Error(Str("Audio: cannot convert clip ", s.Clip->Name, ": ", SDL_GetError()));
        return false;
    }
    cvt.len = static_cast<int>(mono.size() * sizeof(float));
    // SDL converts in place, and the data may grow on the way, for example from mono to stereo.
    // The buffer is therefore len_mult times the input size.
    s.Pcm.assign(static_cast<std::size_t>(cvt.len) * std::max(cvt.len_mult, 1), 0);
    std::memcpy(s.Pcm.data(), mono.data(), static_cast<std::size_t>(cvt.len));
    cvt.buf = s.Pcm.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error(Str("Audio: cannot convert clip ", s.Clip->Name, ": ", SDL_GetError()));
        s.Pcm.clear();
        return false;
    }
    // Cut to the bytes actually produced, or the unused rest of the buffer would play as well.
    s.Pcm.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    // The chunk points into Pcm and does not copy it, so Pcm must stay unchanged for as long as
    // the chunk is in use.
    s.Chunk = Mix_QuickLoad_RAW(s.Pcm.data(), static_cast<Uint32>(s.Pcm.size()));
    if (!s.Chunk) {
        Log::Error(Str("Audio: cannot make a chunk for ", s.Clip->Name, ": ", Mix_GetError()));
        s.Pcm.clear();
        return false;
    }
    return true;
}

void SdlAudioBackend::ApplyVolume(SourceId id) {
    const Source& s = _sources[id];
    // A volume of 0.5 on a bus at -20 dB gives 0.5 * 0.1 = 0.05, which is 6 of the mixer's 128
    // steps. A bus above 0 dB can raise a quiet source, but the result is capped at full volume.
    float v = std::clamp(s.Volume, 0.0f, 1.0f) * DecibelsToGain(_busDb[static_cast<int>(s.Bus)]);
    // A NaN passes through clamp unchanged, so it is turned into silence here, before the rounding
    // to an integer.
    if (!std::isfinite(v)) v = 0.0f;
    Mix_Volume(id, std::clamp(static_cast<int>(std::lround(v * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME));
}

void SdlAudioBackend::Play(SourceId source, float volume, float pitch) {
    if (!Valid(source)) {
        Log::Error(Str("Audio: play of unknown source ", source));
        return;
    }
    Source& s = _sources[source];
    // Zero, negative, NaN and infinite pitches play as authored; others are held within the
    // limits. Build divides by a step made from the pitch, so it must be above zero.
    if (!(pitch > 0.0f) || !std::isfinite(pitch)) pitch = 1.0f;
    pitch = std::clamp(pitch, MinPitch, MaxPitch);
    Mix_HaltChannel(source);  // restart, and free the channel before its chunk may be rebuilt
    if (!Build(s, pitch)) return;
    s.Volume = std::isfinite(volume) ? volume : 0.0f;
    ApplyVolume(source);
    // A loop count of -1 repeats until the channel is halted; 0 plays once.
    if (Mix_PlayChannel(source, s.Chunk, s.Loop ? -1 : 0) < 0)
        Log::Error(
            Str("Audio: cannot play ", s.Clip ? s.Clip->Name : std::string("?"), ": ", Mix_GetError()));
}

void SdlAudioBackend::Stop(SourceId source) {
    if (!Valid(source)) {
        Log::Error(Str("Audio: stop of unknown source ", source));
        return;
    }
    Mix_HaltChannel(source);
}

bool SdlAudioBackend::IsPlaying(SourceId source) const {
    return Valid(source) && Mix_Playing(source) != 0;
}

// The level is stored first, because ApplyVolume reads it. Channels on the other bus are left
// alone.
void SdlAudioBackend::SetBusLevel(AudioBus bus, float decibels) {
    _busDb[static_cast<int>(bus)] = decibels;
    for (SourceId id = 0; id < SourceCount(); ++id)
        if (_sources[id].Bus == bus) ApplyVolume(id);
}

// Passing -1 asks the mixer for the volume without changing it. The result is in mixer steps, 0 to
// 128, with the bus level already applied.
int SdlAudioBackend::ChannelVolume(SourceId source) const {
    return Valid(source) ? Mix_Volume(source, -1) : 0;
}

// Never returns null: without a device the caller gets the silent backend and needs no special
// case.
std::unique_ptr<AudioBackend> CreateDeviceAudioBackend() {
    std::string error;
    if (auto sdl = SdlAudioBackend::Open(&error)) return sdl;
    Log::Error(Str("Audio: ", error, "; the game runs without sound"));
    return std::make_unique<NullAudioBackend>();
}

}  // namespace engine::audio
