/*
 * Runs the time-scale ramp as a routine, one step per frame.
 */
#include "core/services/camera/slow_motion_service.h"

#include "engine/core/math.h"
#include "engine/core/time.h"

namespace Client {
namespace {

engine::Routine Ramp(float startValue, float endValue, float time) {
    engine::Time::SetTimeScale(startValue);
    float progress = 0.0f;
    co_yield engine::Wait::Frame();
    while (true) {
        engine::Time::SetTimeScale(startValue + (endValue - startValue) * engine::Mathf::Clamp01(progress));
        // Unscaled time keeps the ramp moving even when the scale reaches 0. With steps of 0.4, a
        // ramp from 1 to 0 sets 1, 0.6 and 0.2, then ends as progress reaches 1.2.
        progress += engine::Time::UnscaledDeltaTime() / time;
        if (!(progress <= 1.0f)) break;
        co_yield engine::Wait::Frame();
    }
}

}  // namespace

SlowMotionService::SlowMotionService(engine::IRoutineRunner& coroutineRunner)
    : _coroutineRunner(coroutineRunner) {}

engine::RoutineHandle SlowMotionService::StartSlowMotion(float startValue, float endValue, float time) {
    return _coroutineRunner.StartRoutine(Ramp(startValue, endValue, time));
}

}  // namespace Client
