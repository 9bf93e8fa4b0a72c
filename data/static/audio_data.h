#pragma once
// The designers' sound lists. The audio service makes one source per listed sound.
#include <string>
#include <vector>

#include "data/shared/base_data.h"

namespace Client::Data {

// One listed sound. The clip and mixer are ids; the audio service resolves them.
struct Sound {
    std::string name;
    std::string clip;
    float volume = 0.75f;
    float volumeVariance = 0.1f;
    float pitch = 1.0f;
    float pitchVariance = 0.1f;
    bool loop = false;
    std::string mixer;  // "Music" or "Effects"
};

class AudioData : public ::Data::Base::BaseDataSO {
public:
    std::string musicMixer = "Music";
    std::string effectsMixer = "Effects";
    std::vector<Sound> sounds;
    std::vector<Sound> soundtrackSounds;
    std::vector<Sound> uiSounds;
    std::vector<Sound> shootingLevelSounds;
    std::vector<Sound> battleSounds;

    void ResetData() override {}

    // The five lists joined in the order sounds, soundtrack, interface, shooting level, battle.
    std::vector<const Sound*> AllSounds() const;
};

}  // namespace Client::Data
