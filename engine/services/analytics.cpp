/*
 * Passes level reports from a LevelRecord through Analytics::Backend() to the backend installed at
 * that moment, or to the built-in recorder when none is set. Records, recorder and backend pointer
 * share one function-local state, built on first use, so Reset() can clear them together.
 */
#include "engine/services/analytics.h"

namespace engine::services {

namespace {

struct State {
    RecordingAnalyticsBackend Recorder;
    AnalyticsBackend* Backend = nullptr;
    std::map<int, std::unique_ptr<LevelRecord>> Levels;
};

State& Global() {
    static State state;
    return state;
}

}  // namespace

const char* LevelReportName(LevelReport report) {
    switch (report) {
        case LevelReport::Started:
            return "started";
        case LevelReport::Completed:
            return "completed";
        case LevelReport::Failed:
            return "failed";
    }
    return "unknown";
}

std::vector<LevelReport> RecordingAnalyticsBackend::ReportsFor(int levelNumber) const {
    std::vector<LevelReport> out;
    for (const auto& r : _reports) {
        if (r.LevelNumber == levelNumber) out.push_back(r.Report);
    }
    return out;
}

void LevelRecord::Start() {
    Report(LevelReport::Started);
}
void LevelRecord::Complete() {
    Report(LevelReport::Completed);
}
void LevelRecord::Fail() {
    Report(LevelReport::Failed);
}

void LevelRecord::Report(LevelReport report) {
    // Counted before the backend call, so a backend that reads ReportCount() already sees this
    // report included.
    ++_reportCount;
    Analytics::Backend().OnLevelReport(_levelNumber, report);
}

LevelRecord& Analytics::Level(int levelNumber) {
    auto& slot = Global().Levels[levelNumber];
    // The constructor is private and Analytics is a friend, so the record is built here with new;
    // std::make_unique could not reach it.
    if (!slot) slot.reset(new LevelRecord(levelNumber));
    return *slot;
}

void Analytics::SetBackend(AnalyticsBackend* backend) {
    Global().Backend = backend;
}

AnalyticsBackend& Analytics::Backend() {
    State& s = Global();
    return s.Backend ? *s.Backend : s.Recorder;
}

RecordingAnalyticsBackend& Analytics::DefaultRecorder() {
    return Global().Recorder;
}

void Analytics::Reset() {
    State& s = Global();
    // Destroys the records, so references returned earlier by Level() dangle and must be fetched
    // again.
    s.Levels.clear();
    s.Recorder.Clear();
    s.Backend = nullptr;
}

}  // namespace engine::services
