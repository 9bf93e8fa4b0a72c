#pragma once
// The include ladder of the game's folders, and the check that keeps it. Code depends downward
// only: engine < data < core < battle < shooting < ui < core/entry < app. A game feature folder
// (battle, shooting, ui) may include one above it only for a plain component header (a file named
// *_components.h or *_requests.h: structs of data, no logic), and such a header itself includes
// nothing above core. engine, data and core include nothing above them at all.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace layers {

struct Violation {
    std::string File;  // relative to the root
    int Line = 0;
    std::string Included;
    std::string Why;
    std::string Text() const {
        return File + ":" + std::to_string(Line) + ": includes " + Included + ": " + Why;
    }
};

// The rung of a repository path, or nothing for folders outside the ladder (tests, tools, bench).
inline std::optional<int> Rung(const std::string& path) {
    auto under = [&](const char* folder) { return path.rfind(folder, 0) == 0; };
    if (under("engine/")) return 0;
    if (under("data/")) return 1;
    if (under("core/entry/")) return 6;
    if (under("core/")) return 2;
    if (under("battle/")) return 3;
    if (under("shooting/")) return 4;
    if (under("ui/")) return 5;
    if (under("app/")) return 7;
    return std::nullopt;
}

inline const char* RungName(int rung) {
    static const char* names[] = {"engine", "data", "core", "battle", "shooting", "ui", "core/entry", "app"};
    return names[rung];
}

inline bool IsComponentHeader(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    auto endsWith = [&](const std::string& tail) {
        return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    return endsWith("_components.h") || endsWith("_requests.h");
}

// The violations of one file's quoted includes; path is relative to the repository root.
inline std::vector<Violation> CheckFile(const std::string& path, std::istream& source) {
    std::vector<Violation> found;
    const std::optional<int> rung = Rung(path);
    if (!rung) return found;
    static const std::regex include(R"(^\s*#\s*include\s*\"([^\"]+)\")");
    std::string line;
    int number = 0;
    while (std::getline(source, line)) {
        ++number;
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        const std::string target = m[1];
        const std::optional<int> to = Rung(target);
        if (!to) continue;
        if (IsComponentHeader(path) && *to > 2 && !IsComponentHeader(target)) {
            found.push_back(
                {path, number, target,
                 "a component header includes only engine, data, core or other component headers"});
        } else if (*to > *rung && (*rung <= 2 || !IsComponentHeader(target))) {
            found.push_back(
                {path, number, target,
                 std::string(RungName(*rung)) + " may not include " + RungName(*to) + ", which is above it"});
        }
    }
    return found;
}

// Every violation below root, in path order.
inline std::vector<Violation> CheckTree(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const char* folder : {"engine", "data", "core", "battle", "shooting", "ui", "app"}) {
        if (!fs::is_directory(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
                files.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<Violation> found;
    for (const std::string& file : files) {
        std::ifstream in(root / file);
        for (auto& v : CheckFile(file, in)) found.push_back(std::move(v));
    }
    return found;
}

}  // namespace layers
