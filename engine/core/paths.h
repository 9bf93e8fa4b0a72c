#pragma once
// Where the game keeps its files.
#include <string>

namespace engine {

class Paths {
public:
    // The per-user persistent data folder: the override when set, else
    // $XDG_DATA_HOME/ride-and-shoot, else ~/.local/share/ride-and-shoot.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(const std::string& path);  // empty clears the override
    // The designer content folder.
    static std::string ContentPath();
    static void SetContentPath(const std::string& path);
};

}  // namespace engine
