/*
 * Gathers pointers to the sounds inside the five lists; growing or clearing a list invalidates
 * them.
 */
#include "data/static/audio_data.h"

namespace Client::Data {

std::vector<const Sound*> AudioData::AllSounds() const {
    std::vector<const Sound*> all;
    for (const auto* list : {&sounds, &soundtrackSounds, &uiSounds, &shootingLevelSounds, &battleSounds})
        for (const Sound& s : *list) all.push_back(&s);
    return all;
}

}  // namespace Client::Data
