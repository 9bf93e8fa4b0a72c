#pragma once
// The game's routine runner as services and systems see it: start a routine that is resumed once
// per rendered frame or after the wait it yields, and stop it by its handle.
#include <utility>

#include "engine/routine/routine.h"

namespace Client {

class ICoroutineRunner : public engine::IRoutineRunner {
public:
    virtual engine::RoutineHandle StartCoroutine(engine::Routine routine) = 0;
    virtual void StopCoroutine(engine::RoutineHandle handle) = 0;

    engine::RoutineHandle StartRoutine(engine::Routine routine) final {
        return StartCoroutine(std::move(routine));
    }
    void StopRoutine(engine::RoutineHandle handle) final { StopCoroutine(handle); }
};

}  // namespace Client
