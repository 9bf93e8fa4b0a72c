#pragma once
// The village's records: a building's designer record, the event of a building being built and
// the stages of building. Nothing raises BuildEvent and nothing reads BuildingStatus yet.
#include <string>
#include <vector>

#include "core/bridge/scene_refs.h"

namespace Client {

// A building's designer record; Price and BuildTimeInSec by building level.
struct BuildingData {
    std::string Id;
    std::vector<int> Price;
    BuildingType Type = BuildingType::Trader;
    std::string Name;
    std::string Description;
    std::vector<float> BuildTimeInSec;
    std::string ViewSprite;
    std::string ActivitySprite;
};

// A building was built or levelled.
struct BuildEvent {
    const BuildingData* Data = nullptr;
};

enum class BuildingStatus { NotStarted = 0, InProgress = 1, Built = 2 };

}  // namespace Client
