/*
 * Turns JSON recipes into clips in three steps: check the recipe, price its rendering, then render
 * it. ReadRecipe and ReadLayer read the fields and flatten sequences, repeats and rests into lists
 * of timed notes. TakeRenderWork counts the samples those notes will cost and charges them to a
 * budget before a mix buffer exists. SynthesizeClip runs the steps for one clip on its own budget
 * or the caller's, while ClipLibrary charges its clips to one shared budget and may read their
 * samples from a cache instead of rendering. Errors travel back as text that names the offending
 * field.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "engine/audio/clip_cache.h"
#include "engine/core/log.h"

namespace engine::audio {
namespace {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Start already includes the layer's own start offset. A note may reach past the end of the clip;
// NoteSpan cuts it there.
struct Note {
    double Start = 0;   // seconds from the clip's start
    double Length = 0;  // seconds
    double Freq = 0;    // Hz at the note's start (0 for noise)
    double FreqEnd = 0;
};

// One voice: its waveform, envelope and filter settings apply to each of its notes. A Lowpass of 0
// means no filter, and LowpassEnd equal to Lowpass means a fixed cut-off.
struct Layer {
    Wave Kind = Wave::Sine;
    double Gain = 1, Duty = 0.5;
    double Attack = 0.005, Decay = 0, Sustain = 1, Release = 0.01;
    double Lowpass = 0, LowpassEnd = 0;
    std::uint32_t Seed = 1;
    std::vector<Note> Notes;
};

// Reads the fields of one JSON object and remembers whether any failed. A caller can read several
// numbers in a row and test Ok once, because a failed read still returns a usable default. Obj is
// a reference, so the JSON must outlive the reader.
struct Reader {
    const Json& Obj;
    std::string Path;
    std::string* Error;
    bool Ok = true;

    // Keeps only the first error, since later ones may just follow from it. It returns false so
    // that a bool function can fail with a single return. With path "layers[1]" and field "wave"
    // the message starts "layers[1].wave: ".
    bool Fail(const std::string& field, const std::string& what) {
        if (Ok && Error) *Error = Path.empty() ? Str(field, ": ", what) : Str(Path, ".", field, ": ", what);
        Ok = false;
        return false;
    }
    // A finite number within [min, max], or the default when absent.
    double Number(const char* field, double def, double min, double max) {
        auto it = Obj.find(field);
        // The default is not checked against the range, so a default outside it can mark an absent
        // field: lowpass defaults to 0 although its smallest legal value is 1.
        if (it == Obj.end()) return def;
        if (!it->is_number()) return Fail(field, "must be a number"), def;
        double v = it->get<double>();
        if (!std::isfinite(v) || v < min || v > max)
            return Fail(field, Str("must be between ", min, " and ", max)), def;
        return v;
    }
    bool Has(const char* field) const { return Obj.contains(field); }
    // Refuses misspelt fields, which would otherwise be silently replaced by their defaults.
    bool OnlyKeys(const std::set<std::string>& allowed) {
        for (auto it = Obj.begin(); it != Obj.end(); ++it)
            if (!allowed.count(it.key())) return Fail(it.key(), "unknown field");
        return true;
    }
};

std::optional<Wave> ParseWave(const std::string& s) {
    if (s == "sine") return Wave::Sine;
    if (s == "square") return Wave::Square;
    if (s == "triangle") return Wave::Triangle;
    if (s == "saw") return Wave::Saw;
    if (s == "noise") return Wave::Noise;
    return std::nullopt;
}

// Reads the settings shared by both kinds of layer, then fills Notes from either a sequence or a
// single note. On failure the layer may be half filled, so the caller must discard it.
bool ReadLayer(const Json& j, const std::string& path, double sampleRate, Layer& layer, std::string* error) {
    if (!j.is_object()) {
        if (error) *error = path + ": must be an object";
        return false;
    }
    Reader r{j, path, error};
    r.OnlyKeys({"wave", "start", "gain", "duty", "attack", "decay", "sustain", "release", "lowpass",
                "lowpassEnd", "duration", "freq", "freqEnd", "notes", "step", "noteLength", "repeat", "bend",
                "seed"});
    if (!r.Ok) return false;
    auto wave = j.find("wave");
    if (wave == j.end() || !wave->is_string())
        return r.Fail("wave", "missing (sine, square, triangle, saw or noise)");
    auto kind = ParseWave(wave->get<std::string>());
    if (!kind) return r.Fail("wave", Str("unknown wave \"", wave->get<std::string>(), "\""));
    layer.Kind = *kind;
    // Half the sample rate is the highest frequency the samples can carry, 11025 Hz at a rate of
    // 22050. A higher pitch would fold back as a wrong, lower one.
    const double nyquist = sampleRate / 2;
    double start = r.Number("start", 0, 0, MaxClipSeconds);
    layer.Gain = r.Number("gain", 1, 0, 4);
    layer.Duty = r.Number("duty", 0.5, 0.01, 0.99);
    layer.Attack = r.Number("attack", 0.005, 0, MaxClipSeconds);
    layer.Decay = r.Number("decay", 0, 0, MaxClipSeconds);
    layer.Sustain = r.Number("sustain", 1, 0, 1);
    layer.Release = r.Number("release", 0.01, 0, MaxClipSeconds);
    layer.Lowpass = r.Number("lowpass", 0, 1, nyquist);
    // Defaulting to the start cut-off makes the sweep vanish when no end is given.
    layer.LowpassEnd = r.Number("lowpassEnd", layer.Lowpass, 1, nyquist);
    if (r.Has("lowpassEnd") && !r.Has("lowpass")) return r.Fail("lowpassEnd", "needs lowpass");
    layer.Seed = static_cast<std::uint32_t>(r.Number("seed", 1, 1, 4294967295.0));
    const bool noise = layer.Kind == Wave::Noise;

    if (r.Has("notes")) {
        for (const char* single : {"duration", "freq", "freqEnd"})
            if (r.Has(single)) return r.Fail(single, "cannot be used with notes");
        const Json& notes = j["notes"];
        if (!notes.is_array() || notes.empty()) return r.Fail("notes", "must be a non-empty list");
        if (!r.Has("step")) return r.Fail("step", "missing (seconds between notes)");
        // The lower bound of 1 ms, with the length check below, caps a layer at about 60,000 notes
        // however large repeat is.
        double step = r.Number("step", 0.1, 0.001, MaxClipSeconds);
        // A length above the step makes neighbouring notes overlap and add up in the mix; a
        // shorter one leaves a gap between them.
        double length = r.Number("noteLength", step, 0.001, MaxClipSeconds);
        int repeat = static_cast<int>(r.Number("repeat", 1, 1, 1000));
        double bend = r.Number("bend", 0, -48, 48);
        // Stop before the numbers are used: a failed read has returned its default, and the loop
        // would build notes from it.
        if (!r.Ok) return false;
        if (static_cast<double>(notes.size()) * repeat * step > MaxClipSeconds)
            return r.Fail("notes", Str("the sequence is longer than ", MaxClipSeconds, " s"));
        // Twelve semitones double the frequency, so a bend of 12 gives a factor of 2 and a note at
        // 440 Hz glides to 880 Hz.
        const double bendFactor = std::pow(2.0, bend / 12.0);
        for (int rep = 0; rep < repeat; ++rep) {
            for (std::size_t i = 0; i < notes.size(); ++i) {
                const Json& n = notes[i];
                // The time comes from the note's index, not a running sum, so rounding errors do
                // not build up over a long sequence. With start 0.5, step 0.25 and 8 notes, note 2
                // of the second pass begins at 0.5 + (8 + 2) * 0.25 = 3 s.
                double t = start + (static_cast<double>(rep) * notes.size() + i) * step;
                // Spelled out only for an error: a melody has hundreds of notes.
                const auto field = [i] { return Str("notes[", i, "]"); };
                double freq = 0;
                if (n.is_string()) {
                    const std::string& text = n.get_ref<const std::string&>();
                    // A rest adds no note but still takes its step, because the times depend on
                    // the index. A layer of rests alone is valid and has no notes.
                    if (text == "-") continue;
                    if (!noise) {
                        auto f = NoteFrequency(text);
                        if (!f) return r.Fail(field(), Str("\"", text, "\" is not a note"));
                        freq = *f;
                    }
                } else if (n.is_number()) {
                    freq = n.get<double>();
                } else {
                    return r.Fail(field(), "must be a note name, a frequency or \"-\"");
                }
                // Written as a negated test so that a NaN would be refused too.
                if (!noise && !(freq > 0 && freq <= nyquist))
                    return r.Fail(field(), Str("frequency must be between 0 and ", nyquist, " Hz"));
                layer.Notes.push_back(Note{t, length, freq, freq * bendFactor});
            }
        }
        return true;
    }

    // A field of the other form is an error, so that a recipe with a forgotten "notes" does not
    // quietly play one plain note.
    for (const char* seqOnly : {"step", "noteLength", "repeat", "bend"})
        if (r.Has(seqOnly)) return r.Fail(seqOnly, "needs notes");
    if (!r.Has("duration")) return r.Fail("duration", "missing");
    double duration = r.Number("duration", 0.1, 0.001, MaxClipSeconds);
    double freq = 0, freqEnd = 0;
    if (!noise) {
        if (!r.Has("freq")) return r.Fail("freq", "missing");
        freq = r.Number("freq", 440, 1, nyquist);
        freqEnd = r.Number("freqEnd", freq, 1, nyquist);
    } else if (r.Has("freq") || r.Has("freqEnd")) {
        return r.Fail(r.Has("freq") ? "freq" : "freqEnd", "noise has no frequency (use lowpass)");
    }
    if (!r.Ok) return false;
    layer.Notes.push_back(Note{start, duration, freq, freqEnd});
    return true;
}

// Attack, decay to the sustain level, hold, release to 0 at the note's end. Phases longer than
// the note are shortened in proportion, so every note starts and ends silent.
struct Envelope {
    double A, D, R, Length, Sustain, Level;
    // Scales the three phases by one factor when they do not fit. Attack 0.1, decay 0.2 and
    // release 0.1 on a note of 0.2 s total 0.4, so the factor is 0.5 and they become 0.05, 0.1 and
    // 0.05.
    Envelope(const Layer& l, double length) : A(l.Attack), D(l.Decay), R(l.Release), Length(length) {
        double total = A + D + R;
        if (total > length && total > 0) {
            double k = length / total;
            A *= k, D *= k, R *= k;
        }
        Sustain = l.Sustain;
        Level = (D > 0 || l.Sustain < 1) ? l.Sustain : 1;
    }
    // Gives the loudness at t seconds into the note. The tests for a phase above 0 also keep an
    // absent phase from dividing by zero. With attack 0.1, decay 0.2, sustain 0.5, release 0.2 and
    // length 1, the level is 0.5 at 0.05 s, 0.75 at 0.2 s, 0.5 while held and 0.25 at 0.9 s.
    double At(double t) const {
        if (t < 0 || t > Length) return 0;
        if (A > 0 && t < A) return t / A;
        if (D > 0 && t < A + D) return 1 - (1 - Sustain) * (t - A) / D;
        if (R > 0 && t > Length - R) return Level * (Length - t) / R;
        return Level;
    }
};

// Apart from noise, the waves span -1 to 1 over one cycle. The triangle starts at -1, crosses 0 at
// phase 0.25, peaks at 0.5 and falls back. Noise has no phase: Render draws it from its random
// generator and does not call this.
double Oscillator(Wave w, double phase, double duty) {  // phase in [0, 1)
    switch (w) {
        case Wave::Sine:
            return std::sin(2 * std::numbers::pi * phase);
        case Wave::Square:
            return phase < duty ? 1.0 : -1.0;
        case Wave::Triangle:
            return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        case Wave::Saw:
            return 2 * phase - 1;
        case Wave::Noise:
            return 0;
    }
    return 0;
}

// Coefficient of the one-pole low-pass filter at a cut-off frequency.
double LowpassCoefficient(double cutoff, int sampleRate) {
    // The result lies between 0 and 1 and is the share of the gap to the input that the filter
    // closes per sample. A cut-off of 1000 Hz at 22050 Hz gives about 0.25; a higher cut-off moves
    // it towards 1 and lets more through.
    return 1 - std::exp(-2 * std::numbers::pi * cutoff / sampleRate);
}

// The first sample of a note and how many of its samples fall inside a clip of mixSize samples.
std::pair<std::size_t, std::size_t> NoteSpan(const Note& n, int sampleRate, std::size_t mixSize) {
    // At 22050 Hz a note starting at 0.5 s and lasting 0.25 s has first sample 11025 and 5513
    // samples; in a mix of 12000 only 975 remain. The comparison with mixSize comes before the
    // subtraction, which would wrap around for a note starting past the end.
    const auto first = static_cast<std::size_t>(std::llround(n.Start * sampleRate));
    const auto count = static_cast<std::size_t>(std::llround(n.Length * sampleRate));
    return {first, first < mixSize ? std::min(count, mixSize - first) : 0};
}

// The samples Render computes for the layer.
std::uint64_t RenderWork(const Layer& l, int sampleRate, std::size_t mixSize) {
    // Uses the same NoteSpan as Render, so the count equals the passes of Render's inner loop.
    // Keep the two in step, or the budget no longer measures the real work.
    std::uint64_t work = 0;
    for (const Note& n : l.Notes) work += NoteSpan(n, sampleRate, mixSize).second;
    return work;
}

// Adds the layer to the mix rather than overwriting it, so layers and overlapping notes sum. Sums
// may exceed 1 here; RenderRecipe applies the master gain and the clamp.
void Render(const Layer& l, int sampleRate, std::vector<double>& mix) {
    // The generator runs on through all notes of the layer, so repeated noise hits differ from one
    // another, yet the same seed gives the same samples.
    std::uint32_t rng = l.Seed;
    const bool filters = l.Lowpass > 0;
    const bool sweepsFilter = filters && l.LowpassEnd != l.Lowpass;
    // A fixed cut-off needs its coefficient only once; a sweep has to compute the exponential for
    // each sample.
    const double fixedCoefficient = filters ? LowpassCoefficient(l.Lowpass, sampleRate) : 0;
    for (const Note& n : l.Notes) {
        const auto [first, count] = NoteSpan(n, sampleRate, mix.size());
        const Envelope envelope(l, n.Length);
        // Exponential sweeps over the note: each sample multiplies by the same step.
        const double samples = n.Length * sampleRate;
        // The step is the root of the whole ratio: from 440 to 880 Hz over 11025 samples it is
        // 2^(1/11025), about 1.000063. It uses the note's full length, not the cut count, so a
        // note cut off by the clip's end keeps the same speed of sweep.
        const double pitchStep = n.FreqEnd != n.Freq ? std::pow(n.FreqEnd / n.Freq, 1 / samples) : 1;
        const double cutoffStep = sweepsFilter ? std::pow(l.LowpassEnd / l.Lowpass, 1 / samples) : 1;
        double freq = n.Freq, cutoff = l.Lowpass;
        // Oscillator phase and filter memory start afresh with each note, so nothing of an earlier
        // note carries over into it.
        double phase = 0, filtered = 0;
        for (std::size_t i = 0; i < count; ++i) {
            double value;
            if (l.Kind == Wave::Noise) {
                // Xorshift never leaves zero, so the state must not start there; the smallest seed
                // a recipe may give is 1. The division and scaling below map the state to just
                // above -1 up to 1.
                rng ^= rng << 13, rng ^= rng >> 17, rng ^= rng << 5;  // xorshift: the same noise every start
                value = static_cast<double>(rng) / 4294967295.0 * 2 - 1;
            } else {
                value = Oscillator(l.Kind, phase, l.Duty);
                // Phase is accumulated instead of computed from the time, which keeps the wave
                // continuous while the frequency changes. Removing the whole part holds it in the
                // [0, 1) that Oscillator expects.
                phase += freq / sampleRate;
                phase -= std::floor(phase);
                freq *= pitchStep;
            }
            if (filters) {
                double a = sweepsFilter ? LowpassCoefficient(cutoff, sampleRate) : fixedCoefficient;
                // Moves the output part of the way to the input, which smooths fast changes and so
                // dulls high frequencies.
                filtered += a * (value - filtered);
                value = filtered;
                cutoff *= cutoffStep;
            }
            mix[first + i] += value * l.Gain * envelope.At(static_cast<double>(i) / sampleRate);
        }
    }
}

}  // namespace

// Accepts a capital letter, an optional # or b, an optional minus and exactly one octave digit.
// "Bb3" gives s = 10 and midi = 4 * 12 + 10 = 58, about 233.1 Hz.
std::optional<double> NoteFrequency(std::string_view note) {
    static const int semitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2) return std::nullopt;
    char letter = note[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int s = semitone[letter - 'A'];
    std::size_t i = 1;
    if (note[i] == '#')
        ++s, ++i;
    else if (note[i] == 'b')
        --s, ++i;
    if (i >= note.size()) return std::nullopt;
    bool negative = note[i] == '-';
    if (negative) ++i;
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '9') return std::nullopt;
    int octave = (note[i] - '0') * (negative ? -1 : 1);
    // Semitones may leave 0 to 11 without harm: "Cb4" has s = -1 and becomes 59, the same as "B3".
    int midi = (octave + 1) * 12 + s;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

namespace {

// A checked recipe, ready to render.
struct Recipe {
    int SampleRate = 22050;
    double Gain = 1;
    double Duration = 0;
    std::vector<Layer> Layers;

    // At least one sample, so that even a tiny duration gives a non-empty mix.
    std::size_t SampleCount() const {
        return std::max<std::size_t>(1, static_cast<std::size_t>(std::llround(Duration * SampleRate)));
    }
};

// Checks in order of cost: the top-level fields, the number of layers, the layers themselves, and
// last the length, which may depend on where the notes end.
std::optional<Recipe> ReadRecipe(const Json& recipe, std::string* error) {
    if (!recipe.is_object()) {
        if (error) *error = "the recipe must be an object";
        return std::nullopt;
    }
    Reader r{recipe, "", error};
    if (!r.OnlyKeys({"sampleRate", "gain", "duration", "layers"})) return std::nullopt;
    Recipe out;
    out.SampleRate = static_cast<int>(r.Number("sampleRate", 22050, 8000, 96000));
    out.Gain = r.Number("gain", 1, 0, 4);
    out.Duration = r.Number("duration", 0, 0.001, MaxClipSeconds);
    if (!r.Ok) return std::nullopt;
    auto layersIt = recipe.find("layers");
    if (layersIt == recipe.end() || !layersIt->is_array() || layersIt->empty()) {
        r.Fail("layers", "must be a non-empty list");
        return std::nullopt;
    }
    if (layersIt->size() > MaxClipLayers) {
        r.Fail("layers",
               Str("has ", layersIt->size(), " layers, more than the ", MaxClipLayers, " a clip may have"));
        return std::nullopt;
    }
    double end = 0;
    for (std::size_t i = 0; i < layersIt->size(); ++i) {
        Layer layer;
        layer.Seed = static_cast<std::uint32_t>(i + 1) * 2654435761u;
        if (!ReadLayer((*layersIt)[i], Str("layers[", i, "]"), out.SampleRate, layer, error))
            return std::nullopt;
        // The longest reach counts, not the last step: four notes with step 0.5 and noteLength 1
        // end at 1.5 + 1 = 2.5 s.
        for (const Note& n : layer.Notes) end = std::max(end, n.Start + n.Length);
        out.Layers.push_back(std::move(layer));
    }
    if (!recipe.contains("duration")) out.Duration = end;
    // Still needed after the field checks, because a computed end can pass the limit through a
    // late start, or be 0 when the layers hold only rests.
    if (!(out.Duration > 0) || out.Duration > MaxClipSeconds) {
        if (error)
            *error = Str("duration: the clip must last between 0 and ", MaxClipSeconds, " s (it has ",
                         out.Duration, ")");
        return std::nullopt;
    }
    // The limit in seconds is not enough by itself: 60 s at 96000 Hz would be 5,760,000 samples,
    // twice what is allowed. The error names the field that set the length.
    if (out.SampleCount() > MaxClipSamples) {
        r.Fail(recipe.contains("duration") ? "duration" : "layers",
               Str("the clip would have ", out.SampleCount(), " samples (", out.Duration, " s at ",
                   out.SampleRate, " Hz), more than the ", MaxClipSamples, " a clip may have"));
        return std::nullopt;
    }
    return out;
}

// Takes the recipe's rendering work from what is left, or refuses it before any rendering: the
// work is known from the notes.
bool TakeRenderWork(const Recipe& recipe, std::uint64_t& left, std::string* error) {
    std::uint64_t work = 0, heaviest = 0;
    std::size_t heaviestLayer = 0;
    for (std::size_t i = 0; i < recipe.Layers.size(); ++i) {
        const std::uint64_t w = RenderWork(recipe.Layers[i], recipe.SampleRate, recipe.SampleCount());
        work += w;
        if (w > heaviest) heaviest = w, heaviestLayer = i;
    }
    // A refused recipe leaves the budget untouched. The message names the heaviest layer, where
    // shortening helps most.
    if (work > left) {
        if (error)
            *error = Str("layers[", heaviestLayer, "]: the clip needs ", work,
                         " samples of rendering (this layer ", heaviest, "), more than the ", left,
                         " left of the ", MaxRenderWork, " that all clips together may take");
        return false;
    }
    left -= work;
    return true;
}

std::vector<float> RenderRecipe(const Recipe& recipe) {
    std::vector<double> mix(recipe.SampleCount(), 0.0);
    for (const Layer& l : recipe.Layers) Render(l, recipe.SampleRate, mix);
    std::vector<float> samples;
    samples.reserve(mix.size());
    for (double v : mix) samples.push_back(static_cast<float>(std::clamp(v * recipe.Gain, -1.0, 1.0)));
    return samples;
}

}  // namespace

std::optional<AudioClip> SynthesizeClip(const std::string& name, const Json& recipe, std::string* error,
                                        std::uint64_t* workLeft) {
    auto checked = ReadRecipe(recipe, error);
    if (!checked) return std::nullopt;
    // The local budget stands in when the caller passes none, so one code path serves both cases.
    std::uint64_t budget = MaxRenderWork;
    if (!TakeRenderWork(*checked, workLeft ? *workLeft : budget, error)) return std::nullopt;
    AudioClip clip;
    clip.Name = name;
    clip.SampleRate = checked->SampleRate;
    clip.Samples = RenderRecipe(*checked);
    return clip;
}

// The duplicate test comes first, so a repeated id costs no budget. The work is charged even when
// the samples come from the cache or are not made at all, so whether a set of clips is accepted
// does not depend on the cache or the options.
bool ClipLibrary::Add(const std::string& id, const Json& recipe, std::string* error) {
    if (_clips.count(id)) {
        if (error) *error = Str("clip \"", id, "\" is defined twice");
        return false;
    }
    std::string why;
    auto checked = ReadRecipe(recipe, &why);
    if (!checked || !TakeRenderWork(*checked, _workLeft, &why)) {
        if (error) *error = Str("clip \"", id, "\": ", why);
        return false;
    }
    AudioClip clip;
    clip.Name = id;
    clip.SampleRate = checked->SampleRate;
    if (_options.RenderSamples && _options.CacheFolder.empty()) {
        clip.Samples = RenderRecipe(*checked);
        ++_rendered;
    } else if (_options.RenderSamples) {
        ClipCache cache(_options.CacheFolder);
        const std::uint64_t key = ClipCache::KeyOf(id, recipe);
        bool damaged = false;
        // The expected rate and sample count come from the checked recipe, not from the cache.
        // Without usable samples the clip is rendered as if there were no cache.
        if (auto kept = cache.Read(id, key, clip.SampleRate, checked->SampleCount(), &damaged)) {
            clip.Samples = std::move(*kept);
            ++_fromCache;
        } else {
            if (damaged)
                Log::Warning(Str("Audio: the kept samples of clip \"", id, "\" are damaged; rendered again"));
            clip.Samples = RenderRecipe(*checked);
            ++_rendered;
            std::string why;
            // A failed write does not fail the clip, whose samples are already in memory. The flag
            // limits the warning to one per library rather than one per clip.
            if (!cache.Write(id, key, clip, &why) && !_cacheWriteFailed) {
                // Only time is lost: the clips are rendered again at the next start.
                _cacheWriteFailed = true;
                Log::Warning(
                    Str("Audio: cannot keep the rendered clips in ", _options.CacheFolder, ": ", why));
            }
        }
    }
    // Stored last, so a refused clip leaves no entry. Shared ownership lets a holder keep using a
    // clip after the library is gone.
    _clips.emplace(id, std::make_shared<const AudioClip>(std::move(clip)));
    return true;
}

bool ClipLibrary::LoadFolder(const std::string& folder, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        if (error) *error = Str(folder, ": no such folder");
        return false;
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified. Sorting makes it repeatable which clip is charged first and
    // which of two equal ids is reported as the duplicate.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        auto json = ReadJsonFile(file.string(), error);
        if (!json) return false;
        if (!json->is_object()) {
            if (error) *error = Str(file.string(), ": must be a JSON object from clip id to recipe");
            return false;
        }
        std::string why;
        for (auto it = json->begin(); it != json->end(); ++it) {
            // Clips added before a failure stay in the library, so a false result does not mean
            // that it is unchanged.
            if (!Add(it.key(), it.value(), &why)) {
                if (error) *error = Str(file.string(), ": ", why);
                return false;
            }
        }
    }
    return true;
}

// Returns null for an unknown id.
std::shared_ptr<const AudioClip> ClipLibrary::Find(const std::string& id) const {
    auto it = _clips.find(id);
    return it == _clips.end() ? nullptr : it->second;
}

}  // namespace engine::audio
