#pragma once
// Independent pieces of work run on helper threads: start-up reads and parses content files side
// by side, and while the main thread does other work. The work must touch nothing shared that is
// not safe to touch from two threads.
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace engine {

// Calls work(i) once for every i in [0, count) on up to seven helper threads, started at once;
// Wait() returns when all calls have returned. If calls throw, the first exception caught is
// thrown again by Wait(), after every helper has stopped. Destroying the jobs waits for them
// (an exception is then dropped).
class BackgroundJobs {
public:
    BackgroundJobs() = default;
    BackgroundJobs(std::size_t count, std::function<void(std::size_t)> work);
    BackgroundJobs(BackgroundJobs&&) noexcept = default;
    BackgroundJobs& operator=(BackgroundJobs&& other) noexcept;
    ~BackgroundJobs();

    void Wait();

private:
    struct Shared {
        std::function<void(std::size_t)> Work;
        std::size_t Count = 0;
        std::atomic<std::size_t> Next{0};
        std::atomic<bool> Failed{false};
        std::exception_ptr First;
        void Run();
    };
    std::unique_ptr<Shared> _shared;
    std::vector<std::thread> _helpers;
};

}  // namespace engine
