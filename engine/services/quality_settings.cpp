/*
 * Holds the current quality level, a count of sets and one listener in a single function-local
 * static, shared by the static methods.
 */
#include "engine/services/quality_settings.h"

#include <algorithm>

namespace engine::services {

namespace {
struct State {
    int Level = 1;
    int Sets = 0;
    std::function<void(int, bool)> Listener;
};
State& Global() {
    static State state;
    return state;
}
}  // namespace

int QualitySettings::GetQualityLevel() {
    return Global().Level;
}

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
    State& s = Global();
    // With LevelCount 2, a level of 5 becomes 1 and -3 becomes 0.
    s.Level = std::clamp(level, 0, LevelCount - 1);
    ++s.Sets;
    // Level and count are stored first, so a listener that reads them sees the new values.
    if (s.Listener) s.Listener(s.Level, applyExpensiveChanges);
}

const char* QualitySettings::LevelName(int level) {
    return level <= 0 ? "Low" : "High";
}

int QualitySettings::SetCount() {
    return Global().Sets;
}

void QualitySettings::SetListener(std::function<void(int, bool)> listener) {
    Global().Listener = std::move(listener);
}

void QualitySettings::Reset() {
    Global() = State{};
}

}  // namespace engine::services
