#pragma once
// The game's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct CommandLine {
    bool Help = false;
    bool Headless = false;
    int Frames = -1;  // -1: not given
    std::optional<std::uint32_t> Seed;
    std::string DataDir;
    std::string ContentDir;
    std::string Screenshot;
};

// Reads "--name value" and "--name=value"; false with a message naming the option on an error,
// also when the value is missing because the next word is an option.
bool ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string* error);
std::string CommandLineUsage(std::string_view program);

}  // namespace engine
