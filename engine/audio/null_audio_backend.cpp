/*
 * Stands in for a sound device by keeping only bookkeeping. CreateSource hands out the index of a
 * new entry as its id, and the other calls update that entry or the bus levels and append an
 * AudioCall to one log, in the order they arrive. The queries look sources up through Find and
 * answer with a neutral value for an unknown id.
 */
#include "engine/audio/null_audio_backend.h"

#include "engine/core/log.h"

namespace engine::audio {

SourceId NullAudioBackend::CreateSource(std::shared_ptr<const AudioClip> clip, bool loop, AudioBus bus) {
    SourceId id = static_cast<SourceId>(_sources.size());
    _sources.push_back(Source{std::move(clip), loop, bus, false, 0});
    AudioCall call;
    call.What = AudioCall::Kind::CreateSource;
    call.Source = id;
    call.Bus = bus;
    _calls.push_back(call);
    return id;
}

// An unknown id is logged as an error and leaves no entry in the call log. Playing twice without a
// stop adds two plays, as a restart would.
void NullAudioBackend::Play(SourceId source, float volume, float pitch) {
    if (source < 0 || source >= SourceCount()) {
        Log::Error(Str("Audio: play of unknown source ", source));
        return;
    }
    Source& s = _sources[source];
    // No time passes here, so even a source that does not loop counts as playing until Stop is
    // called.
    s.Playing = true;
    ++s.Plays;
    AudioCall call;
    call.What = AudioCall::Kind::Play;
    call.Source = source;
    call.Volume = volume;
    call.Pitch = pitch;
    call.Bus = s.Bus;
    _calls.push_back(call);
}

// A stop is recorded even when the source was not playing.
void NullAudioBackend::Stop(SourceId source) {
    if (source < 0 || source >= SourceCount()) {
        Log::Error(Str("Audio: stop of unknown source ", source));
        return;
    }
    _sources[source].Playing = false;
    AudioCall call;
    call.What = AudioCall::Kind::Stop;
    call.Source = source;
    call.Bus = _sources[source].Bus;
    _calls.push_back(call);
}

bool NullAudioBackend::IsPlaying(SourceId source) const {
    const Source* s = Find(source);
    return s != nullptr && s->Playing;
}

void NullAudioBackend::SetBusLevel(AudioBus bus, float decibels) {
    // The enum value is the index: Music is 0, Effects is 1.
    _busDb[static_cast<int>(bus)] = decibels;
    AudioCall call;
    call.What = AudioCall::Kind::SetBusLevel;
    call.Bus = bus;
    call.Decibels = decibels;
    _calls.push_back(call);
}

// Returns copies in call order, which stay valid after ClearCalls.
std::vector<AudioCall> NullAudioBackend::CallsOf(AudioCall::Kind kind) const {
    std::vector<AudioCall> out;
    for (const auto& c : _calls)
        if (c.What == kind) out.push_back(c);
    return out;
}

int NullAudioBackend::PlayCount(SourceId source) const {
    const Source* s = Find(source);
    return s != nullptr ? s->Plays : 0;
}

const AudioClip* NullAudioBackend::Clip(SourceId source) const {
    const Source* s = Find(source);
    return s != nullptr ? s->Clip.get() : nullptr;
}

bool NullAudioBackend::Loops(SourceId source) const {
    const Source* s = Find(source);
    return s != nullptr && s->Loop;
}

AudioBus NullAudioBackend::BusOf(SourceId source) const {
    const Source* s = Find(source);
    return s != nullptr ? s->Bus : AudioBus::Effects;
}

// The pointer reaches into _sources, so it must not be kept across CreateSource, which may move
// the entries.
const NullAudioBackend::Source* NullAudioBackend::Find(SourceId id) const {
    if (id < 0 || id >= SourceCount()) return nullptr;
    return &_sources[id];
}

}  // namespace engine::audio
