/*
 * Keeps the frame clock in file-level variables. BeginFrame turns the real delta into the scaled
 * one and adds each to its total; the fixed-step flag only switches which delta DeltaTime returns.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace engine {
namespace {
float g_delta = 0.0f, g_unscaledDelta = 0.0f, g_scale = 1.0f, g_fixed = 0.02f;
double g_total = 0.0, g_unscaledTotal = 0.0;
std::uint64_t g_frames = 0;
bool g_inFixed = false;
}  // namespace

// Fixed steps already come more often at a higher time scale, so each one counts the plain step.
float Time::DeltaTime() { return g_inFixed ? g_fixed : g_delta; }
float Time::UnscaledDeltaTime() { return g_unscaledDelta; }
float Time::TimeScale() { return g_scale; }
void Time::SetTimeScale(float scale) { g_scale = std::max(0.0f, scale); }
float Time::FixedDeltaTime() { return g_fixed; }
// The floor keeps the step above zero: 0 or a negative value becomes 0.0001.
void Time::SetFixedDeltaTime(float seconds) { g_fixed = std::max(0.0001f, seconds); }
double Time::TotalTime() { return g_total; }
double Time::UnscaledTotalTime() { return g_unscaledTotal; }
std::uint64_t Time::FrameCount() { return g_frames; }
bool Time::InFixedStep() { return g_inFixed; }

void Time::BeginFrame(float unscaledDelta) {
    g_unscaledDelta = std::max(0.0f, unscaledDelta);
    // The scale is read here, so a later SetTimeScale changes the delta only from the next
    // BeginFrame on. At scale 0 the scaled total stands still while the real one runs on.
    g_delta = g_unscaledDelta * g_scale;
    g_total += g_delta;
    g_unscaledTotal += g_unscaledDelta;
    ++g_frames;
}

void Time::SetInFixedStep(bool inFixed) { g_inFixed = inFixed; }

void Time::Reset() {
    g_delta = g_unscaledDelta = 0.0f;
    g_scale = 1.0f;
    g_fixed = 0.02f;
    g_total = g_unscaledTotal = 0.0;
    g_frames = 0;
    g_inFixed = false;
}

}  // namespace engine
