#pragma once
// Experience earned in the current world.

namespace Client {

// Add experience to the current world's account (PlayerData.EarnedInCurrentWorldXp).
struct GetExperienceRequest {
    int Value = 0;
};

}  // namespace Client
