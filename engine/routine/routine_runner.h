#pragma once
// Runs routines: Start runs the first step at once; ResumeAll (once per frame, after the update
// group) resumes every routine whose wait is over. Routines may start and stop routines, also
// themselves, while they run.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/routine.h"

namespace engine {

class RoutineRunner : public IRoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner() override;

    // Runs the routine up to its first wait and returns its handle. A routine that ends in that
    // first step (or an empty one) returns a handle that names nothing running.
    RoutineHandle Start(Routine routine);
    // Stops the routine; a stopped, finished or unknown handle is ignored. A routine stopped while
    // it runs ends at its next wait.
    void Stop(RoutineHandle handle);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    int Count() const;

    // Once per frame: adds this frame's time to the waits and resumes the routines whose wait is
    // over. Routines started during this call wait for the next one.
    void ResumeAll();

    RoutineHandle StartRoutine(Routine routine) override { return Start(std::move(routine)); }
    void StopRoutine(RoutineHandle handle) override { Stop(handle); }

private:
    struct Entry {
        std::uint64_t Id = 0;
        Routine::Handle Coroutine;
        double Waited = 0.0;
        bool Running = false;
        bool StopRequested = false;
        bool Finished = false;
    };
    void Step(const std::shared_ptr<Entry>& entry);
    void Finish(const std::shared_ptr<Entry>& entry);
    std::shared_ptr<Entry> FindEntry(RoutineHandle handle) const;

    std::vector<std::shared_ptr<Entry>> _entries;  // in start order
    // Cleared by the destructor, so a step that destroys its own runner ends safely.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine
