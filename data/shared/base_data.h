#pragma once
// The bases of the data objects: the reference to the shared data object, an overridable reset,
// and whole-object JSON save and load in the data folder for saved objects.
#include <string>
#include <vector>

#include "engine/core/json.h"

namespace Client::Data::Core {
class SharedData;
}

namespace Data::Base {

class BaseDataSO {
public:
    virtual ~BaseDataSO() = default;
    virtual void ResetData() {}

protected:
    Client::Data::Core::SharedData* SharedData = nullptr;
};

enum class LoadResult {
    NoFile,            // nothing to read: the current values stand
    Loaded,            // every value of the file was taken
    LoadedWithErrors,  // the file was read, but some values could not be taken (they kept their
                       // current values) or were dropped by the repairs after the load; a copy of
                       // the file as it was was set aside first
    SetAside,          // the file could not be parsed; it was moved aside, nothing changed
    Unreadable,        // the file exists but cannot be opened or read; it stays as it is and
                       // nothing changed (the caller must not save over it)
};

// Reads and writes one object as a JSON file named "<full type name>.json" in the data folder.
// The write goes to a temporary file that is flushed and renamed over the old one.
class SavedObjectFile {
public:
    // The JSON of the object as a save writes it; may refill stored lists first, hence not const.
    virtual engine::OrderedJson ToJson() = 0;
    // The same JSON, leaving the object as it is (what a load compares with the file it read).
    virtual engine::OrderedJson WrittenJson() const = 0;
    // Overwrites the fields present in the object. Returns a message for each value that could
    // not be taken (that field keeps its value).
    virtual std::vector<std::string> OverwriteFromJson(const engine::OrderedJson& object) = 0;
    // After a file was read (with or without errors).
    virtual void AfterLoad() {}
    // Namespace and class name joined by a dot.
    virtual std::string FullTypeName() const = 0;

    std::string FilePath() const;
    // Refuses (false, with an error) after a load found the file unreadable.
    bool Save();
    // On Unreadable, error (when given) names the file and the system's reason.
    LoadResult Load(std::string* error = nullptr);

protected:
    ~SavedObjectFile() = default;

private:
    bool _fileUnreadable = false;  // the last load could not read the file that is there
};

class SaveLoadDataSO : public BaseDataSO, protected SavedObjectFile {
public:
    // Writes the whole object to its file, replacing it; false (and an error in the log) when the
    // write failed. The data folder is created when missing.
    bool SaveData() { return Save(); }
    // Reads the file over the object when it exists (fields the file lacks keep their values).
    LoadResult LoadData(std::string* error = nullptr) { return Load(error); }
    std::string DataFilePath() const { return FilePath(); }
};

// Base of plain data objects that are not assets.
class BaseData : protected SavedObjectFile {
public:
    virtual ~BaseData() = default;
    virtual void ResetData() = 0;
    bool SaveData() { return Save(); }
    LoadResult LoadData(std::string* error = nullptr) { return Load(error); }

protected:
    // Plain data objects save nothing unless they say so.
    engine::OrderedJson ToJson() override { return engine::OrderedJson::object(); }
    engine::OrderedJson WrittenJson() const override { return engine::OrderedJson::object(); }
    std::vector<std::string> OverwriteFromJson(const engine::OrderedJson&) override { return {}; }
    std::string FullTypeName() const override { return "Data.Base.BaseData"; }

    Client::Data::Core::SharedData* SharedData = nullptr;
};

// Moves a damaged file aside (never deletes it) as "<path>.corrupt-<UTC time>". Returns the new
// path, or empty when that failed.
std::string MoveDamagedFileAside(const std::string& path);
// Keeps the text of a file as it was read beside it, under the same kind of name, written like a
// save (temporary file, flush, rename) so that a crash never leaves a cut-off copy. Returns the
// new path, or empty when that failed.
std::string KeepCopyOfFile(const std::string& path, const std::string& text);

// The text as a log line shows it: whole when short, otherwise its first kLoggedTextBytes and
// its size, so a huge save never floods the log.
inline constexpr std::size_t kLoggedTextBytes = 4096;
std::string TextForLog(const std::string& text);

}  // namespace Data::Base
