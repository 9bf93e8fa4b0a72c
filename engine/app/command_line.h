#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A developer tap: the element at Path is tapped at its centre, pressed in frame Frame (from 1)
// and released in the next, as a finger would.
struct TapOption {
    std::string Path;
    int Frame = 0;
    bool operator==(const TapOption&) const = default;
};

struct CommandLine {
    bool Help = false;
    bool Headless = false;
    int Frames = -1;  // -1: not given
    std::optional<std::uint32_t> Seed;
    std::string DataDir;
    std::string ContentDir;
    std::string Screenshot;
    // Developer options, both repeatable: objects to show after the first frame, taps to make.
    std::vector<std::string> Show;
    std::vector<TapOption> Taps;
};

// Reads "--name value" and "--name=value"; false with a message naming the option on an error,
// also when the value is missing because the next word is an option.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string* error);
std::string CommandLineUsage(std::string_view program);

}  // namespace engine
