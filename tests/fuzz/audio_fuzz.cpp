// The audio recipe reader on any text, as one recipe or as a clip file (an object from clip id to
// recipe, so the shipped files seed it): it never crashes, never takes more than its rendering
// budget, and a clip it makes is within its bounds, every sample finite and in [-1, 1].
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/audio/synth.h"
#include "engine/core/json.h"
#include "fuzz_support.h"

namespace {

void Synthesize(const engine::Json& recipe, std::uint64_t& left) {
    const std::uint64_t before = left;
    std::string error;
    const auto clip = engine::audio::SynthesizeClip("fuzzed", recipe, &error, &left);
    fuzz::Require(clip.has_value() == error.empty(), "a refused recipe says why, a made clip has no error");
    fuzz::Require(left <= before, "the work taken comes out of the budget");
    if (!clip) return;
    fuzz::Require(!clip->Samples.empty() && clip->Samples.size() <= engine::audio::MaxClipSamples,
                  "a clip has samples, within the bound");
    for (float v : clip->Samples)
        fuzz::Require(std::isfinite(v) && std::fabs(v) <= 1.0f, "samples are finite in [-1, 1]");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto json = engine::ParseJson(std::string(reinterpret_cast<const char*>(data), size));
    if (!json) return 0;
    // A small budget keeps each run short; the bounds are checked the same way.
    std::uint64_t left = 2'000'000;
    if (json->is_object() && !json->contains("layers")) {
        for (const auto& [id, recipe] : json->items()) Synthesize(recipe, left);
    } else {
        Synthesize(*json, left);
    }
    return 0;
}
