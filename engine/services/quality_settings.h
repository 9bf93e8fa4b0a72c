#pragma once
// Graphics quality levels chosen at run time: 0 is the lower, 1 the higher. What a level
// changes is up to the renderer, which reads the current level (and may listen for changes).
#include <functional>
#include <string>

namespace engine::services {

class QualitySettings {
public:
    static constexpr int LevelCount = 2;
    static int GetQualityLevel();
    // Levels outside [0, LevelCount) are clamped. applyExpensiveChanges asks the renderer to
    // apply everything at once rather than on the next natural opportunity.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static const char* LevelName(int level);  // "Low", "High"
    // How many times the level was set (tests and the developer overlay).
    static int SetCount();
    // Told of every set, with the level and the expensive-changes flag.
    static void SetListener(std::function<void(int, bool)> listener);
    // Level 1, no listener, count 0 (tests and a fresh Application).
    static void Reset();
};

}  // namespace engine::services
