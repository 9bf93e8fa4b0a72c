#pragma once
// Loads the designer tables from the JSON files of a content folder (content/tables/*.json).
// Every problem found is reported with the file, the record, the field and what is wrong; a
// load with any error must not start the game.
#include <string>
#include <utility>
#include <vector>

#include "data/static/audio_data.h"
#include "data/static/balance_data.h"
#include "data/static/static_data.h"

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

// Reads every table file into `tables` and checks the rules the game's readers rely on.
// Keeps going after an error so that one pass reports them all.
ContentReport LoadContentTables(const std::string& contentFolder, ContentTables& tables);

// The same for the game's start: the errors go to the developer log (the first
// kLoggedErrorsPerFile of each file, then their count); false when the start must stop.
inline constexpr std::size_t kLoggedErrorsPerFile = 20;
bool LoadContentTablesOrLog(const std::string& contentFolder, ContentTables& tables);

}  // namespace Client::Data
