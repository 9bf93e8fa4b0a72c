/*
 * Converts bus levels to linear gain, so 0 dB gives 1 and -20 dB gives 0.1, and names the buses.
 */
#include "engine/audio/audio_backend.h"

#include <cmath>

namespace engine::audio {

float DecibelsToGain(float decibels) {
    if (!(decibels > SilentDecibels)) return 0.0f;  // also catches NaN
    return std::pow(10.0f, decibels / 20.0f);
}

const char* BusName(AudioBus bus) {
    return bus == AudioBus::Music ? "music" : "effects";
}

}  // namespace engine::audio
