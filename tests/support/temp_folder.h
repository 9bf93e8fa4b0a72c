#pragma once
// A fresh folder under the system's temporary directory, removed with everything in it when the
// object goes; for data folders and content copies of end-to-end tests.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace test_support {

class TempFolder {
public:
    TempFolder() {
        Path = std::filesystem::temp_directory_path() /
               ("game_e2e_" + std::to_string(::getpid()) + "_" + std::to_string(++_count));
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(Path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path Path;

private:
    static inline int _count = 0;
};

}  // namespace test_support
