/*
 * Steps coroutines whose frames the runner owns from Start until Finish destroys them. Start and
 * ResumeAll both go through Step, which resumes the coroutine to its next suspension, then
 * finishes the entry or resets its waited time. Stop and StopAll finish an idle entry at once but
 * only flag a running one, which Step finishes after the resume returns. Entries are shared, so
 * one removed from the list during a step stays valid for the code still using it.
 */
#include "engine/routine/routine_runner.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine {

namespace {
std::uint64_t NextRoutineId() {
    static std::uint64_t next = 1;
    return next++;
}
}  // namespace

RoutineRunner::~RoutineRunner() {
    *_alive = false;
    // A routine that is running right now is only flagged here; its Step finds the alive flag
    // cleared and frees the frame itself.
    StopAll();
}

RoutineHandle RoutineRunner::Start(Routine routine) {
    if (!routine.Valid()) return {};
    auto entry = std::make_shared<Entry>();
    entry->Id = NextRoutineId();
    entry->Coroutine = routine.Release();
    _entries.push_back(entry);
    Step(entry);
    return RoutineHandle{entry->Id};
}

void RoutineRunner::Step(const std::shared_ptr<Entry>& entry) {
    // Local copies, because resume() may destroy this runner, and after that no member may be
    // read.
    std::shared_ptr<bool> alive = _alive;
    std::shared_ptr<Entry> keep = entry;
    entry->Running = true;
    entry->Coroutine.resume();
    entry->Running = false;
    if (!*alive) {
        // The runner went away during this step: only the routine's own frame is left to free.
        entry->Coroutine.destroy();
        return;
    }
    if (entry->StopRequested || entry->Coroutine.done()) {
        Finish(entry);
    } else {
        entry->Waited = 0.0;
    }
}

void RoutineRunner::Finish(const std::shared_ptr<Entry>& entry) {
    if (entry->Finished) return;
    entry->Finished = true;
    entry->Coroutine.destroy();
    entry->Coroutine = nullptr;
    _entries.erase(std::find(_entries.begin(), _entries.end(), entry));
}

std::shared_ptr<RoutineRunner::Entry> RoutineRunner::FindEntry(RoutineHandle handle) const {
    if (!handle.Valid()) return nullptr;
    for (const auto& e : _entries) {
        if (e->Id == handle.Id) return e;
    }
    return nullptr;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    std::shared_ptr<Entry> entry = FindEntry(handle);
    if (!entry) return;
    if (entry->Running) {
        entry->StopRequested = true;  // its frame is in use; ended when this step returns
    } else {
        Finish(entry);
    }
}

void RoutineRunner::StopAll() {
    std::vector<std::shared_ptr<Entry>> all = _entries;
    for (const auto& e : all) {
        if (e->Running) {
            e->StopRequested = true;
        } else {
            Finish(e);
        }
    }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    auto entry = FindEntry(handle);
    return entry && !entry->StopRequested;
}

int RoutineRunner::Count() const {
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [](const auto& e) { return !e->StopRequested; }));
}

void RoutineRunner::ResumeAll() {
    std::shared_ptr<bool> alive = _alive;
    const double scaled = Time::DeltaTime();
    const double unscaled = Time::UnscaledDeltaTime();
    std::vector<std::shared_ptr<Entry>> snapshot = _entries;
    for (const auto& entry : snapshot) {
        // The snapshot can hold entries that an earlier step of this same pass stopped or
        // finished.
        if (entry->Finished || entry->Running || entry->StopRequested) continue;
        const Wait& wait = entry->Coroutine.promise().Next;
        switch (wait.WaitKind) {
            case Wait::Kind::Frame:
                break;
            case Wait::Kind::Seconds:
                entry->Waited += scaled;
                // With a Duration of 0.5 and frames of 0.2 s, Waited goes 0.2, 0.4, 0.6, so the
                // routine resumes on the third frame.
                if (entry->Waited < wait.Duration) continue;
                break;
            case Wait::Kind::UnscaledSeconds:
                entry->Waited += unscaled;
                if (entry->Waited < wait.Duration) continue;
                break;
        }
        Step(entry);
        if (!*alive) return;
    }
}

}  // namespace engine
