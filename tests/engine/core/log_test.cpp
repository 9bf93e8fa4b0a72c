// The developer log: which lines are printed or handed to sinks, and that a line nobody reads is
// reported as such, so callers can skip building it.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

class LogTest : public ::testing::Test {
protected:
    void TearDown() override { Log::SetConsoleLevel(LogLevel::Info); }
};

TEST_F(LogTest, ALineBelowTheConsoleLevelWithNoSinkIsNotEnabled) {
    Log::SetConsoleLevel(LogLevel::Error);
    EXPECT_FALSE(Log::Enabled(LogLevel::Info));
    EXPECT_FALSE(Log::Enabled(LogLevel::Warning));
    EXPECT_TRUE(Log::Enabled(LogLevel::Error));
    Log::SetConsoleLevel(LogLevel::Info);
    EXPECT_TRUE(Log::Enabled(LogLevel::Info));
}

TEST_F(LogTest, SinksSeeEveryLevelWhateverTheConsolePrints) {
    Log::SetConsoleLevel(LogLevel::Error);
    LogCapture capture;
    EXPECT_TRUE(Log::Enabled(LogLevel::Info));
    Log::Info("quiet");
    Log::Warning("louder");
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].Text, "quiet");
    EXPECT_EQ(capture.Lines()[1].Level, LogLevel::Warning);
}

// Start-up work logs from helper threads: lines written at once from two threads all reach a
// sink, each whole.
TEST_F(LogTest, LinesFromTwoThreadsAllReachTheSinkWhole) {
    Log::SetConsoleLevel(LogLevel::Error);
    LogCapture capture;
    constexpr int kLines = 20000;
    std::atomic<int> ready{0};
    auto write = [&ready](const std::string& text) {
        ready.fetch_add(1);
        while (ready.load() < 2) {
        }
        for (int i = 0; i < kLines; ++i) Log::Info(text);
    };
    std::thread helper(write, std::string(40, 'a'));
    write(std::string(40, 'b'));
    helper.join();
    ASSERT_EQ(capture.Lines().size(), 2u * kLines);
    for (const auto& line : capture.Lines())
        EXPECT_TRUE(line.Text == std::string(40, 'a') || line.Text == std::string(40, 'b'));
}

}  // namespace
