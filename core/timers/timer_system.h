#pragma once
// One timer system per marker type counts its timers down in scaled frame time.
#include "core/timers/timer.h"
#include "engine/core/time.h"
#include "engine/ecs/system.h"

namespace Client {

template <class T>
class TimerSystem final : public engine::ecs::ReactiveSystem {
public:
    void Run() override {
        auto& world = GetWorld();
        // Last run's done events go first, so each is seen exactly once by every system.
        _doneFilter.Each([&](engine::ecs::Entity e, TimerDoneEvent<T>&) { world.template Del<TimerDoneEvent<T>>(e); });
        _timerFilter.Each([&](engine::ecs::Entity e, Timer<T>& timer) {
            timer.Value -= engine::Time::DeltaTime();
            if (timer.Value <= 0.0f) {
                // The event is added before the timer goes, so a timer-only entity lives on.
                world.template Add<TimerDoneEvent<T>>(e);
                world.template Del<Timer<T>>(e);
            }
        });
    }

private:
    engine::ecs::FilterRef<engine::ecs::Inc<Timer<T>>> _timerFilter{this};
    engine::ecs::FilterRef<engine::ecs::Inc<TimerDoneEvent<T>>> _doneFilter{this};
};

}  // namespace Client
