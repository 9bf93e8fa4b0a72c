#pragma once
// Frame time: scaled and unscaled deltas, the time scale, and totals. The Application writes
// it once per frame (and per fixed step); everything else reads it.
#include <cstdint>

namespace engine {

class Time {
public:
    static float DeltaTime();          // scaled seconds of this frame (the fixed step inside a fixed step)
    static float UnscaledDeltaTime();  // real seconds of this frame
    static float TimeScale();
    static void SetTimeScale(float scale);  // negative values are refused (clamped to 0)
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static double TotalTime();          // scaled seconds since start
    static double UnscaledTotalTime();  // real seconds since start
    static std::uint64_t FrameCount();
    static bool InFixedStep();

    // Driven by the Application.
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedStep(bool inFixed);
    // Back to the start state (tests and a fresh Application).
    static void Reset();
};

}  // namespace engine
