/*
 * Writes each log line to stderr, if the console switch and level allow it, and then hands it to
 * every registered sink unfiltered. The sinks, the id counter and the console settings are shared
 * by the whole program, and the Log functions touch them only while holding one recursive lock.
 * LogCapture is built on top as a sink that registers itself when constructed and removes itself
 * when destroyed.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <iostream>
#include <mutex>

namespace engine {
namespace {

struct SinkEntry {
    int Id;
    Log::Sink Fn;
};

// Built on first use, so a sink added during static initialization finds the list ready.
std::vector<SinkEntry>& Sinks() {
    static std::vector<SinkEntry> sinks;
    return sinks;
}
// Lines may come from helper threads (start-up work); a sink is called under the lock, and may
// log or remove itself from there.
std::recursive_mutex& Lock() {
    static std::recursive_mutex lock;
    return lock;
}
// Ids count up and are not reused after a removal, so a stale id cannot remove a newer sink.
int g_nextId = 1;
LogLevel g_consoleLevel = LogLevel::Info;
bool g_consoleEnabled = true;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}

}  // namespace

bool Log::Enabled(LogLevel level) {
    std::lock_guard hold(Lock());
    return (g_consoleEnabled && level >= g_consoleLevel) || !Sinks().empty();
}

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard hold(Lock());
    if (g_consoleEnabled && level >= g_consoleLevel) std::cerr << Prefix(level) << text << '\n';
    // A line nobody reads is neither copied nor handed on.
    if (Sinks().empty()) return;
    LogLine line{level, std::string(text)};
    // The copy also fixes who gets this line: a sink removed meanwhile by an earlier one is still
    // called, and one just added waits for the next line.
    auto snapshot = Sinks();  // a sink may remove itself while being called
    for (auto& s : snapshot) s.Fn(line);
}

int Log::AddSink(Sink sink) {
    std::lock_guard hold(Lock());
    int id = g_nextId++;
    Sinks().push_back({id, std::move(sink)});
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard hold(Lock());
    auto& s = Sinks();
    // An unknown id removes nothing.
    s.erase(std::remove_if(s.begin(), s.end(), [id](const SinkEntry& e) { return e.Id == id; }), s.end());
}

void Log::SetConsoleLevel(LogLevel level) {
    std::lock_guard hold(Lock());
    g_consoleLevel = level;
}

void Log::SetConsoleEnabled(bool enabled) {
    std::lock_guard hold(Lock());
    g_consoleEnabled = enabled;
}

// The sink captures this, which is why the class cannot be copied. _lines is declared before _id,
// so it exists before the sink is registered.
LogCapture::LogCapture() : _id(Log::AddSink([this](const LogLine& l) { _lines.push_back(l); })) {}
LogCapture::~LogCapture() {
    Log::RemoveSink(_id);
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(_lines.begin(), _lines.end(), [&](const LogLine& l) {
        // The search is case-sensitive, and an empty text matches any line of the level.
        return l.Level == level && l.Text.find(text) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& l) { return l.Level == level; }));
}

}  // namespace engine
