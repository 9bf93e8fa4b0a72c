#pragma once
// Rendered clips kept between starts, so that the synthesiser runs once per recipe instead of at
// every boot. One file per clip in a folder (the per-user data folder's clip_cache): the samples,
// the key they were rendered for (a hash of the clip id, the recipe and SynthVersion) and a
// checksum. A missing file, one of another key, or a damaged one reads as nothing, so the clip is
// rendered again and its file rewritten (atomically: a crash mid-write leaves no half file).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/json.h"

namespace engine::audio {

class ClipCache {
public:
    explicit ClipCache(std::string folder) : _folder(std::move(folder)) {}

    static std::uint64_t KeyOf(const std::string& id, const Json& recipe);
    std::string PathOf(const std::string& id) const;

    // The kept samples when the file is whole and was written for this key, rate and length.
    // `damaged` tells a file that exists but cannot be trusted from one that is missing or stale.
    std::optional<std::vector<float>> Read(const std::string& id, std::uint64_t key, int sampleRate,
                                           std::size_t sampleCount, bool* damaged = nullptr) const;
    bool Write(const std::string& id, std::uint64_t key, const AudioClip& clip, std::string* error) const;

private:
    std::string _folder;
};

}  // namespace engine::audio
