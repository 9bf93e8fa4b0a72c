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
    LoadedWithErrors,  // the file was read, some values could not be taken and kept their current
                       // values; a copy of the file was set aside
    SetAside,          // the file could not be read or parsed; it was moved aside, nothing changed
};

// Reads and writes one object as a JSON file named "<full type name>.json" in the data folder.
// The write goes to a temporary file that is flushed and renamed over the old one.
class SavedObjectFile {
public:
    // The JSON of the object; may refill stored lists first, hence not const.
    virtual engine::OrderedJson ToJson() = 0;
    // Overwrites the fields present in the object. Returns a message for each value that could
    // not be taken (that field keeps its value).
    virtual std::vector<std::string> OverwriteFromJson(const engine::OrderedJson& object) = 0;
    // After a file was read (with or without errors).
    virtual void AfterLoad() {}
    // Namespace and class name joined by a dot.
    virtual std::string FullTypeName() const = 0;

    std::string FilePath() const;
    bool Save();
    LoadResult Load();

protected:
    ~SavedObjectFile() = default;
};

class SaveLoadDataSO : public BaseDataSO, protected SavedObjectFile {
public:
    // Writes the whole object to its file, replacing it; false (and an error in the log) when the
    // write failed. The data folder is created when missing.
    bool SaveData() { return Save(); }
    // Reads the file over the object when it exists (fields the file lacks keep their values).
    LoadResult LoadData() { return Load(); }
    std::string DataFilePath() const { return FilePath(); }
};

// Base of plain data objects that are not assets.
class BaseData : protected SavedObjectFile {
public:
    virtual ~BaseData() = default;
    virtual void ResetData() = 0;
    bool SaveData() { return Save(); }
    LoadResult LoadData() { return Load(); }

protected:
    // Plain data objects save nothing unless they say so.
    engine::OrderedJson ToJson() override { return engine::OrderedJson::object(); }
    std::vector<std::string> OverwriteFromJson(const engine::OrderedJson&) override { return {}; }
    std::string FullTypeName() const override { return "Data.Base.BaseData"; }

    Client::Data::Core::SharedData* SharedData = nullptr;
};

// Moves a damaged file aside (never deletes it) as "<path>.corrupt-<UTC time>"; with keepOriginal
// it copies instead. Returns the new path, or empty when that failed.
std::string SetAsideDamagedFile(const std::string& path, bool keepOriginal);

}  // namespace Data::Base
