#pragma once
// Loads the designer tables from the JSON files of a content folder (content/tables/*.json).
// Every problem found is reported with the file, the record, the field and what is wrong; a
// load with any error must not start the game.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/static/audio_data.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"
#include "engine/core/json.h"
#include "engine/core/parallel.h"

namespace Client::Data {

struct ContentError {
    std::string File;    // e.g. "tables/upgrades.json"
    std::string Record;  // e.g. "AllUpgrades[3]"; empty for a whole-file problem
    std::string Field;   // e.g. "StatModifier.Type"; empty for a whole-record problem
    std::string Problem;
    std::string ToString() const;
};

struct ContentReport {
    std::vector<ContentError> Errors;
    std::vector<std::pair<std::string, size_t>> Counts;  // table name, record count
    bool Ok() const { return Errors.empty(); }
    std::string ErrorText() const;  // one error a line
    // The errors a line, at most perFile of each file followed by a line that counts the rest.
    std::vector<std::string> ErrorLines(std::size_t perFile) const;
    std::string Summary() const;  // one "table: count" a line
};

struct ContentTables {
    StaticData Static;
    ::Data::BalanceData Balance;
    AudioData Audio;
};

// The files read from <contentFolder>/tables/, in load order.
const std::vector<std::string>& ContentTableFiles();

// A table file as read and parsed, with the problems found on the way (record, field, problem).
struct ParsedFile {
    std::optional<engine::Json> Document;
    std::vector<std::array<std::string, 3>> Problems;
};

// The table files of a content folder, read and parsed on helper threads while the caller goes
// on; the load takes them instead of reading the files itself. Destroying it waits for them.
struct ContentTablesRead {
    std::string ContentFolder;
    std::vector<ParsedFile> Files;  // in ContentTableFiles() order
    engine::BackgroundJobs Jobs;
};
std::unique_ptr<ContentTablesRead> StartReadingContentTables(const std::string& contentFolder);

// Reads every table file into `tables` and checks the rules the game's readers rely on.
// Keeps going after an error so that one pass reports them all. A read of the same folder, if
// given, supplies the parsed files.
ContentReport LoadContentTables(const std::string& contentFolder, ContentTables& tables,
                                ContentTablesRead* read = nullptr);

// The same for the game's start: the errors go to the developer log (the first
// kLoggedErrorsPerFile of each file, then their count); false when the start must stop.
inline constexpr std::size_t kLoggedErrorsPerFile = 20;
bool LoadContentTablesOrLog(const std::string& contentFolder, ContentTables& tables,
                            ContentTablesRead* read = nullptr);

// LoadContentTablesOrLog in two steps, so that the caller can build what does not need the tables
// meanwhile: the files are read into `tables` on a helper thread (nothing may touch `tables` until
// Finish returns), and Finish waits for that, completes the tables on the calling thread, logs the
// errors and returns what LoadContentTablesOrLog returns. Destroying the load waits for the helper.
class ContentTablesLoad {
public:
    ContentTablesLoad(const std::string& contentFolder, ContentTables& tables, ContentTablesRead* read);
    ContentTablesLoad(const ContentTablesLoad&) = delete;
    ContentTablesLoad& operator=(const ContentTablesLoad&) = delete;
    ~ContentTablesLoad();
    bool Finish();

private:
    struct State;
    std::unique_ptr<State> _state;
    engine::BackgroundJobs _jobs;  // destroyed first: it waits for the helper that writes the state
};

}  // namespace Client::Data
