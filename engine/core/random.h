#pragma once
// The game's one random stream. Float draws include both bounds; integer draws exclude the
// upper bound. Seedable for deterministic runs, and scriptable for tests.
#include <cstdint>
#include <deque>

#include "engine/core/math.h"

namespace engine {

class Random {
public:
    static void Seed(std::uint32_t seed);
    // A float in [min, max], both included (min when max <= min).
    static float Range(float min, float max);
    // An int in [min, max), the upper bound excluded (min when max <= min).
    static int Range(int min, int max);
    // A float in [0, 1], both included.
    static float Value();
    // A point inside (or on) the unit circle.
    static Vector2 InsideUnitCircle();

    // Scripted draws for tests: while the script holds values, each draw takes the next one
    // instead of the stream (a float draw returns it clamped to its bounds, an int draw
    // returns it truncated and clamped to [min, max - 1]).
    static void PushScript(double value);
    static void ClearScript();
    static std::size_t ScriptLeft();
    // Number of draws made since the last Seed; lets tests check how many draws code made.
    static std::uint64_t DrawCount();
};

// Scripts the random stream for the life of the object and clears the script afterwards.
class ScriptedRandom {
public:
    ScriptedRandom(std::initializer_list<double> values) {
        Random::ClearScript();
        for (double v : values) Random::PushScript(v);
    }
    ~ScriptedRandom() { Random::ClearScript(); }
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;
};

}  // namespace engine
