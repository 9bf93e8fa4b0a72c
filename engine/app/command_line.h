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

// A developer option that acts once at the end of a frame: on Name (an object, a request) after
// frame Frame (from 1).
struct FrameOption {
    std::string Name;
    int Frame = 1;
    bool operator==(const FrameOption&) const = default;
};

struct CommandLine {
    bool Help = false;
    bool Headless = false;
    int Frames = -1;  // -1: not given
    std::optional<std::uint32_t> Seed;
    std::string DataDir;
    std::string ContentDir;
    std::string Screenshot;
    // Developer options, all repeatable: objects to show (after the first frame unless a frame
    // is given), taps to make, requests to raise.
    std::vector<FrameOption> Show;
    std::vector<TapOption> Taps;
    std::vector<FrameOption> Raise;
};

// Reads "--name value" and "--name=value"; false with a message naming the option on an error,
// also when the value is missing because the next word is an option.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string* error);
std::string CommandLineUsage(std::string_view program);

}  // namespace engine
