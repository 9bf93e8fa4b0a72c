#pragma once
// A sound held in memory: mono float samples in [-1, 1] at a given sample rate.
#include <string>
#include <vector>

namespace engine::audio {

struct AudioClip {
    std::string Name;
    int SampleRate = 22050;
    std::vector<float> Samples;

    float Duration() const { return SampleRate > 0 ? static_cast<float>(Samples.size()) / SampleRate : 0.0f; }
};

}  // namespace engine::audio
