#pragma once
// A small synthesiser that turns a JSON recipe into a clip, so sounds ship as text.
//
// A recipe is an object:
//   "sampleRate" (default 22050), "gain" (master gain, default 1),
//   "duration" (seconds; default: where the last layer ends; set it on loops so they repeat evenly),
//   "layers": [ layer, ... ] mixed together, then clamped to [-1, 1].
// A layer is one voice:
//   "wave": "sine" | "square" | "triangle" | "saw" | "noise",
//   "start" (s, default 0), "gain" (default 1), "duty" (square only, default 0.5),
//   envelope "attack", "decay", "sustain" (level 0..1), "release" (defaults 0.005, 0, 1, 0.01),
//   "lowpass" and "lowpassEnd" (Hz, an optional one-pole filter swept over each note),
//   and either a single note: "duration" with "freq" and "freqEnd" (an exponential sweep;
//   noise needs no frequency), or a sequence: "notes" (note names such as "C4", "F#5", "Bb3",
//   numbers in Hz, or "-" for a rest; for noise any non-rest token is a hit), "step" (s between
//   notes), "noteLength" (default step), "repeat" (default 1) and "bend" (semitones each note
//   glides by, default 0).
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/json.h"

namespace engine::audio {

inline constexpr float MaxClipSeconds = 60.0f;
// Changes whenever the synthesiser's output does, so that samples kept by an older one are not used.
inline constexpr int SynthVersion = 2;
// Bounds of what a recipe may ask for, so that no recipe keeps the start busy: the samples of one
// clip (a minute at 48 kHz), its layers, and the rendering work of a whole set of clips (every
// sample of every note of every layer; the shipped clips need about a quarter of it, and the
// costliest kind of note renders it in about a second).
inline constexpr std::size_t MaxClipSamples = 60 * 48000;
inline constexpr std::size_t MaxClipLayers = 16;
inline constexpr std::uint64_t MaxRenderWork = 20'000'000;

// The clip of a recipe, or nothing and an error that names the field ("layers[1].wave: ...").
// workLeft, when given, is the rendering work the clip may still take; a clip that needs more is
// refused, and what it takes is subtracted. Without it a clip may take MaxRenderWork.
std::optional<AudioClip> SynthesizeClip(const std::string& name, const Json& recipe, std::string* error,
                                        std::uint64_t* workLeft = nullptr);

// The frequency of a note name ("A4" is 440 Hz), or nothing when the text is not a note.
std::optional<double> NoteFrequency(std::string_view note);

// Every clip of the game by id, synthesised once when loaded.
class ClipLibrary {
public:
    struct Options {
        // False: the recipes are checked but no samples are made (for a backend that plays
        // nothing); the clips then have their names and rates and no samples.
        bool RenderSamples = true;
        // Where rendered samples are kept between starts (see ClipCache); empty: nowhere.
        std::string CacheFolder;
    };
    void SetOptions(Options options) { _options = std::move(options); }

    // Reads every *.json file of the folder (in name order); each is an object from clip id to recipe.
    // Stops at the first bad file or recipe with an error naming the file and the clip. All the
    // clips added to one library share MaxRenderWork.
    bool LoadFolder(const std::string& folder, std::string* error);
    bool Add(const std::string& id, const Json& recipe, std::string* error);

    std::shared_ptr<const AudioClip> Find(const std::string& id) const;
    const std::map<std::string, std::shared_ptr<const AudioClip>>& Clips() const { return _clips; }
    // How the samples were had: synthesised here, or read from the cache folder.
    int RenderedCount() const { return _rendered; }
    int FromCacheCount() const { return _fromCache; }

private:
    Options _options;
    std::map<std::string, std::shared_ptr<const AudioClip>> _clips;
    int _rendered = 0, _fromCache = 0;
    bool _cacheWriteFailed = false;
    std::uint64_t _workLeft = MaxRenderWork;
};

}  // namespace engine::audio
