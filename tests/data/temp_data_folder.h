#pragma once
// A fresh persistent data folder for one test, removed afterwards.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/paths.h"

class TempDataFolder {
public:
    TempDataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "game-data-XXXXXX").string();
        _root = ::mkdtemp(pattern.data());
        engine::Paths::SetPersistentDataPath(_root);
    }
    ~TempDataFolder() {
        engine::Paths::SetPersistentDataPath("");
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    std::string SaveFolder() const { return _root + "/SaveData"; }
    std::string SaveFile() const { return SaveFolder() + "/Data.PlayerData.json"; }
    void WriteSave(const std::string& text) const {
        std::filesystem::create_directories(SaveFolder());
        engine::WriteTextFileAtomic(SaveFile(), text);
    }
    std::optional<std::string> ReadSave() const { return engine::ReadTextFile(SaveFile()); }
    // Files in the save folder whose name starts with the save file's name and the marker (the
    // temporary files of their writes aside).
    std::vector<std::string> SetAsideFiles() const {
        std::vector<std::string> found;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(SaveFolder(), ec)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("Data.PlayerData.json.corrupt-", 0) == 0 && !name.ends_with(".tmp"))
                found.push_back(e.path().string());
        }
        return found;
    }

private:
    std::string _root;
};
