// Work on helper threads: every piece runs once, a failure reaches the caller after all helpers
// stop, and jobs that are dropped are waited for.
#include "engine/core/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using engine::BackgroundJobs;

TEST(ParallelTest, EveryPieceRunsExactlyOnce) {
    for (std::size_t count : {0u, 1u, 3u, 1000u}) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int>> runs(count);
        BackgroundJobs(count, [&](std::size_t i) { ++runs[i]; }).Wait();
        for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << i;
    }
}

TEST(ParallelTest, AFailureIsThrownByWaitOnceEveryHelperHasStopped) {
    std::atomic<int> running{0}, finished{0};
    BackgroundJobs jobs(64, [&](std::size_t i) {
        ++running;
        if (i == 5) {
            --running;
            throw std::runtime_error("piece 5 failed");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        --running;
        ++finished;
    });
    EXPECT_THROW(
        {
            try {
                jobs.Wait();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "piece 5 failed");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(running.load(), 0);
    // Pieces not started when the failure was seen are left out.
    EXPECT_LT(finished.load(), 64);
    EXPECT_NO_THROW(jobs.Wait());  // reported once
}

TEST(ParallelTest, JobsThatAreDroppedOrReplacedAreWaitedFor) {
    std::atomic<int> finished{0};
    auto slow = [&](std::size_t) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ++finished;
    };
    { BackgroundJobs jobs(4, slow); }
    EXPECT_EQ(finished.load(), 4);
    BackgroundJobs jobs(4, slow);
    jobs = BackgroundJobs(2, slow);  // the first four finish before the next two take their place
    EXPECT_GE(finished.load(), 8);
    jobs.Wait();
    EXPECT_EQ(finished.load(), 10);
}

// The helpers serve jobs in the order they were started; a caller that waits takes its own
// pieces, so it is never held up by helpers busy with earlier work.
TEST(ParallelTest, AWaitingCallerRunsItsOwnPiecesWhileTheHelpersAreBusy) {
    std::atomic<bool> release{false};
    BackgroundJobs busy(64, [&](std::size_t) {
        while (!release) std::this_thread::sleep_for(std::chrono::microseconds(100));
    });
    std::vector<std::thread::id> ranOn;
    BackgroundJobs mine(3, [&](std::size_t) { ranOn.push_back(std::this_thread::get_id()); });
    mine.Wait();
    EXPECT_EQ(ranOn, std::vector<std::thread::id>(3, std::this_thread::get_id()));
    release = true;
    busy.Wait();
}

}  // namespace
