#include "engine/core/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace engine {

struct BackgroundJobs::Batch {
    std::function<void(std::size_t)> Work;
    std::size_t Count = 0;
    std::atomic<std::size_t> Next{0};     // the next piece to take
    std::atomic<std::size_t> Retired{0};  // pieces that returned or were left out
    std::atomic<bool> Failed{false};
    std::mutex Lock;
    std::condition_variable AllRetired;
    std::exception_ptr First;

    // Takes the next piece and runs it (or leaves it out after a failure); false when none is left.
    bool RunOne() {
        const std::size_t i = Next.fetch_add(1);
        if (i >= Count) return false;
        if (!Failed.load()) {
            try {
                Work(i);
            } catch (...) {
                std::lock_guard hold(Lock);
                if (!First) First = std::current_exception();
                Failed = true;
            }
        }
        if (Retired.fetch_add(1) + 1 == Count) {
            std::lock_guard hold(Lock);
            AllRetired.notify_all();
        }
        return true;
    }
};

namespace {

// The helper threads. Starting a thread costs far more than a small piece of work, so they are
// started once and wait for jobs; they are never stopped (the process exit ends them).
class HelperPool {
public:
    static HelperPool& Instance() {
        static HelperPool* pool = new HelperPool;
        return *pool;
    }

    void Submit(std::shared_ptr<BackgroundJobs::Batch> batch) {
        std::lock_guard hold(_lock);
        _wanted = std::max(_wanted, std::min(_limit, _threads + batch->Count));
        _queue.push_back(std::move(batch));
        StartOneIfWanted();
        _work.notify_all();
    }

private:
    HelperPool() : _limit(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 7)) {}

    // Called with the lock held. Each new helper starts the next, so that the thread that
    // submits work pays for starting one.
    void StartOneIfWanted() {
        if (_threads >= _wanted || _starting) return;
        _starting = true;
        ++_threads;
        std::thread([this] { Serve(); }).detach();
    }

    void Serve() {
        {
            std::lock_guard hold(_lock);
            _starting = false;
            StartOneIfWanted();
        }
        for (;;) {
            std::shared_ptr<BackgroundJobs::Batch> batch;
            {
                std::unique_lock hold(_lock);
                _work.wait(hold, [this] { return !_queue.empty(); });
                batch = _queue.front();
            }
            if (batch->RunOne()) continue;
            std::lock_guard hold(_lock);
            if (!_queue.empty() && _queue.front() == batch) _queue.pop_front();
        }
    }

    const std::size_t _limit;
    std::mutex _lock;
    std::condition_variable _work;
    std::deque<std::shared_ptr<BackgroundJobs::Batch>> _queue;
    std::size_t _threads = 0;  // started so far
    std::size_t _wanted = 0;
    bool _starting = false;  // a helper is starting and will start the next one wanted
};

}  // namespace

BackgroundJobs::BackgroundJobs(std::size_t count, std::function<void(std::size_t)> work)
    : _batch(std::make_shared<Batch>()) {
    _batch->Work = std::move(work);
    _batch->Count = count;
    if (count > 0) HelperPool::Instance().Submit(_batch);
}

BackgroundJobs& BackgroundJobs::operator=(BackgroundJobs&& other) noexcept {
    if (this != &other) {
        try {
            Wait();
        } catch (...) {
        }
        _batch = std::move(other._batch);
    }
    return *this;
}

BackgroundJobs::~BackgroundJobs() {
    try {
        Wait();
    } catch (...) {
    }
}

void BackgroundJobs::Wait() {
    if (!_batch) return;
    // The caller would only wait: it takes pieces itself while any are left.
    while (_batch->RunOne()) {
    }
    std::unique_lock hold(_batch->Lock);
    _batch->AllRetired.wait(hold, [this] { return _batch->Retired.load() >= _batch->Count; });
    if (_batch->First) std::rethrow_exception(std::exchange(_batch->First, nullptr));
}

}  // namespace engine
