/*
 * Checks that reports made on level records, fetched by number, reach whichever recorder is in
 * force. A scoped recorder collects them while it lives; without one they go to the built-in
 * recorder, which the second test reads directly.
 */
#include <gtest/gtest.h>

#include "engine/services/analytics.h"

namespace {

using engine::services::Analytics;
using engine::services::LevelReport;
using engine::services::LevelReportEntry;
using engine::services::ScopedAnalyticsRecorder;

TEST(Analytics, LevelRecordIsCreatedOnceAndReportsKeepTheirOrder) {
    ScopedAnalyticsRecorder recorder;
    auto& level2 = Analytics::Level(2);
    EXPECT_EQ(&Analytics::Level(2), &level2);
    EXPECT_EQ(level2.LevelNumber(), 2);
    level2.Start();
    Analytics::Level(2).Fail();
    Analytics::Level(3).Start();
    Analytics::Level(2).Start();
    Analytics::Level(2).Complete();
    EXPECT_EQ(recorder.ReportsFor(2),
              (std::vector<LevelReport>{LevelReport::Started, LevelReport::Failed, LevelReport::Started,
                                        LevelReport::Completed}));
    // Reports of different levels share one list in call order: level 2 started, level 2 failed,
    // level 3 started, so index 2 holds level 3.
    EXPECT_EQ(recorder.Reports()[2], (LevelReportEntry{3, LevelReport::Started}));
    EXPECT_EQ(level2.ReportCount(), 4);
}

TEST(Analytics, WithoutABackendTheBuiltInRecorderKeepsReports) {
    // The backend is static state, so reports left from earlier would spoil the count of 1.
    Analytics::Reset();
    Analytics::Level(0).Start();
    EXPECT_EQ(Analytics::DefaultRecorder().Reports().size(), 1u);
    {
        ScopedAnalyticsRecorder recorder;  // starts from a clean slate
        EXPECT_TRUE(Analytics::DefaultRecorder().Reports().empty());
        Analytics::Level(0).Fail();
        EXPECT_EQ(recorder.Reports().size(), 1u);
        EXPECT_TRUE(Analytics::DefaultRecorder().Reports().empty());
    }
    EXPECT_EQ(&Analytics::Backend(), &Analytics::DefaultRecorder());
}

}  // namespace
