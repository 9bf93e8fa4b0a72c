#pragma once
// Ramps the game's time scale over real time.
#include "engine/routine/routine.h"

namespace Client {

class SlowMotionService {
public:
    explicit SlowMotionService(engine::IRoutineRunner& coroutineRunner);

    // Sets the time scale to startValue, then moves it towards endValue once per frame over
    // `time` seconds of unscaled time. The last value set is the one computed just before the
    // ramp's progress passes 1, so the scale stops close to, not exactly at, endValue.
    engine::RoutineHandle StartSlowMotion(float startValue, float endValue, float time);

private:
    engine::IRoutineRunner& _coroutineRunner;
};

}  // namespace Client
