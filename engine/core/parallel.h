#pragma once
// Independent pieces of work run on helper threads: start-up reads and parses content files side
// by side, and while the main thread does other work. The work must touch nothing shared that is
// not safe to touch from two threads.
#include <cstddef>
#include <functional>
#include <memory>

namespace engine {

// Calls work(i) once for every i in [0, count) on the process's helper threads (at most seven,
// started when first needed and kept for later jobs); Wait() runs the pieces not yet taken on the
// calling thread and returns when all calls have returned. Jobs started earlier are served first.
// If calls throw, the first exception caught is thrown again by Wait(), after every piece begun
// has returned; pieces not begun by then are left out. Destroying the jobs waits for them (an
// exception is then dropped).
class BackgroundJobs {
public:
    BackgroundJobs() = default;
    BackgroundJobs(std::size_t count, std::function<void(std::size_t)> work);
    BackgroundJobs(BackgroundJobs&&) noexcept = default;
    BackgroundJobs& operator=(BackgroundJobs&& other) noexcept;
    ~BackgroundJobs();

    void Wait();

    struct Batch;

private:
    std::shared_ptr<Batch> _batch;
};

}  // namespace engine
