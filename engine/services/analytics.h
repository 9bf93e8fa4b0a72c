#pragma once
// The level-progression analytics the game reports to. The library hands out one level record
// per level number (created on first request) and takes start, complete and fail reports on
// it; reports are fire-and-forget. The backend decides what happens to them: the default one
// records them in memory and sends nothing.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::services {

enum class LevelReport { Started, Completed, Failed };

const char* LevelReportName(LevelReport report);  // "started", "completed", "failed"

struct LevelReportEntry {
    int LevelNumber = 0;
    LevelReport Report = LevelReport::Started;
    bool operator==(const LevelReportEntry&) const = default;
};

// Where the reports go.
class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    virtual void OnLevelReport(int levelNumber, LevelReport report) = 0;
};

// Keeps every report in arrival order.
class RecordingAnalyticsBackend : public AnalyticsBackend {
public:
    void OnLevelReport(int levelNumber, LevelReport report) override {
        _reports.push_back({levelNumber, report});
    }
    const std::vector<LevelReportEntry>& Reports() const { return _reports; }
    // The reports for one level number, in order.
    std::vector<LevelReport> ReportsFor(int levelNumber) const;
    void Clear() { _reports.clear(); }

private:
    std::vector<LevelReportEntry> _reports;
};

class LevelRecord {
public:
    int LevelNumber() const { return _levelNumber; }
    void Start();
    void Complete();
    void Fail();
    // Reports made on this record so far.
    int ReportCount() const { return _reportCount; }

private:
    friend class Analytics;
    explicit LevelRecord(int levelNumber) : _levelNumber(levelNumber) {}
    void Report(LevelReport report);
    int _levelNumber;
    int _reportCount = 0;
};

class Analytics {
public:
    // The record for a level number, created on first request; the same object afterwards.
    static LevelRecord& Level(int levelNumber);
    // Sends reports to backend from now on (nothing: back to the built-in recorder). The backend
    // must outlive its use; the caller keeps ownership.
    static void SetBackend(AnalyticsBackend* backend);
    static AnalyticsBackend& Backend();
    // The built-in recorder used while no other backend is set.
    static RecordingAnalyticsBackend& DefaultRecorder();
    // Forgets every level record, empties the built-in recorder and restores it (tests and a
    // fresh Application).
    static void Reset();
};

// Installs a recorder as the backend for the life of the object; for tests.
class ScopedAnalyticsRecorder : public RecordingAnalyticsBackend {
public:
    ScopedAnalyticsRecorder() {
        Analytics::Reset();
        Analytics::SetBackend(this);
    }
    ~ScopedAnalyticsRecorder() override { Analytics::Reset(); }
    ScopedAnalyticsRecorder(const ScopedAnalyticsRecorder&) = delete;
    ScopedAnalyticsRecorder& operator=(const ScopedAnalyticsRecorder&) = delete;
};

}  // namespace engine::services
