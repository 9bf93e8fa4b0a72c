/*
 * Stores each rendered clip as one binary file: a header, the float samples, then a checksum over
 * both. KeyOf hashes what the sound depends on, Write stores that key in the header, and Read
 * returns samples only when key, rate, length and checksum all agree. Numbers are stored in the
 * machine's own byte order, as they lie in memory.
 */
#include "engine/audio/clip_cache.h"

#include <cctype>
#include <cstring>
#include <filesystem>

#include "engine/audio/synth.h"

namespace engine::audio {

namespace {

constexpr char kMagic[8] = {'R', 'S', 'C', 'L', 'I', 'P', '0', '1'};

// Copied to and from the file byte for byte, so changing a field's order or size changes the file
// format. The fields fill 24 bytes without padding.
struct Header {
    char Magic[8];
    std::uint64_t Key;
    std::uint32_t SampleRate;
    std::uint32_t SampleCount;
};

// The 64-bit FNV-1a hash; the multiplication is meant to wrap around. It serves both as the clip
// key and as the file checksum, so changing it makes all kept files unreadable.
std::uint64_t Fnv1a(const void* data, std::size_t size, std::uint64_t hash = 14695981039346656037ull) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

std::uint64_t ClipCache::KeyOf(const std::string& id, const Json& recipe) {
    // The dump of a JSON object lists its keys sorted, so equal recipes give equal text.
    const std::string text = std::to_string(SynthVersion) + '\n' + id + '\n' + recipe.dump();
    // The line breaks keep the parts apart: without them, version 1 with id "2x" and version 12
    // with id "x" would begin with the same text.
    return Fnv1a(text.data(), text.size());
}

std::string ClipCache::PathOf(const std::string& id) const {
    // Clip ids are content names; anything but letters, digits, '-' and '_' is replaced, and
    // the key inside the file tells two ids apart that come out alike.
    std::string name;
    for (char c : id) name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ? c : '_';
    return (std::filesystem::path(_folder) / (name + ".clip")).string();
}

std::optional<std::vector<float>> ClipCache::Read(const std::string& id, std::uint64_t key, int sampleRate,
                                                  std::size_t sampleCount, bool* damaged) const {
    // Cleared first, so a missing file or one with another key leaves it false.
    if (damaged) *damaged = false;
    auto bytes = ReadTextFile(PathOf(id));
    if (!bytes) return std::nullopt;  // not kept yet
    // Stays all zero when the file is shorter than a header; such a file fails the magic check and
    // ends up reported as damaged.
    Header header{};
    if (bytes->size() >= sizeof(Header)) std::memcpy(&header, bytes->data(), sizeof(Header));
    const bool ours =
        bytes->size() >= sizeof(Header) && std::memcmp(header.Magic, kMagic, sizeof(kMagic)) == 0;
    // Another recipe or synthesiser (or a damaged key, which comes to the same): rendered again.
    if (ours && header.Key != key) return std::nullopt;
    const std::size_t payload = sampleCount * sizeof(float);
    // The size must match exactly: 100 samples need 24 + 400 + 8 = 432 bytes. This is settled
    // before the checksum is read, so that neither the copy nor the hash runs past the end. A
    // matching key with another rate or count also counts as damaged.
    const bool whole = ours && header.SampleRate == static_cast<std::uint32_t>(sampleRate) &&
                       header.SampleCount == sampleCount &&
                       bytes->size() == sizeof(Header) + payload + sizeof(std::uint64_t);
    std::uint64_t checksum = 0;
    if (whole) std::memcpy(&checksum, bytes->data() + sizeof(Header) + payload, sizeof(checksum));
    if (!whole || checksum != Fnv1a(bytes->data(), sizeof(Header) + payload)) {
        if (damaged) *damaged = true;
        return std::nullopt;
    }
    std::vector<float> samples(sampleCount);
    std::memcpy(samples.data(), bytes->data() + sizeof(Header), payload);
    return samples;
}

bool ClipCache::Write(const std::string& id, std::uint64_t key, const AudioClip& clip,
                      std::string* error) const {
    Header header{};
    std::memcpy(header.Magic, kMagic, sizeof(kMagic));
    header.Key = key;
    header.SampleRate = static_cast<std::uint32_t>(clip.SampleRate);
    header.SampleCount = static_cast<std::uint32_t>(clip.Samples.size());
    std::string bytes(sizeof(Header) + clip.Samples.size() * sizeof(float), '\0');
    std::memcpy(bytes.data(), &header, sizeof(Header));
    std::memcpy(bytes.data() + sizeof(Header), clip.Samples.data(), clip.Samples.size() * sizeof(float));
    // Taken before the checksum is appended, so it covers the header and the samples, the same
    // range that Read hashes.
    const std::uint64_t checksum = Fnv1a(bytes.data(), bytes.size());
    bytes.append(reinterpret_cast<const char*>(&checksum), sizeof(checksum));
    return WriteTextFileAtomic(PathOf(id), bytes, error);
}

}  // namespace engine::audio
