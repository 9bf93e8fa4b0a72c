#include "engine/core/parallel.h"

#include <algorithm>
#include <utility>

namespace engine {

void BackgroundJobs::Shared::Run() {
    for (std::size_t i; !Failed.load(std::memory_order_relaxed) && (i = Next.fetch_add(1)) < Count;) {
        try {
            Work(i);
        } catch (...) {
            if (!Failed.exchange(true)) First = std::current_exception();
        }
    }
}

BackgroundJobs::BackgroundJobs(std::size_t count, std::function<void(std::size_t)> work)
    : _shared(std::make_unique<Shared>()) {
    _shared->Work = std::move(work);
    _shared->Count = count;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t helpers = std::min({count, cores, std::size_t{7}});
    _helpers.reserve(helpers);
    for (std::size_t t = 0; t < helpers; ++t)
        _helpers.emplace_back([shared = _shared.get()] { shared->Run(); });
}

BackgroundJobs& BackgroundJobs::operator=(BackgroundJobs&& other) noexcept {
    if (this != &other) {
        try {
            Wait();
        } catch (...) {
        }
        _shared = std::move(other._shared);
        _helpers = std::move(other._helpers);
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
    for (auto& h : _helpers) h.join();
    _helpers.clear();
    if (_shared && _shared->First) std::rethrow_exception(std::exchange(_shared->First, nullptr));
}

}  // namespace engine
