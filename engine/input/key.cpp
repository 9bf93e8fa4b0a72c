/*
 * Converts between Key values and their names through one table indexed by the enum's numeric
 * value. The table's order therefore has to match the enum's: a key inserted in only one of them
 * would shift the names of the keys after it.
 */
#include "engine/input/key.h"

#include <array>

namespace engine {
namespace {

// clang-format off
constexpr std::array<std::string_view, KeyCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Backspace", "Tab", "BackQuote", "Minus", "Equals",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// clang-format on

}  // namespace

std::string_view KeyName(Key key) {
    int i = static_cast<int>(key);
    return i >= 0 && i < KeyCount ? kNames[i] : kNames[0];
}

Key KeyFromName(std::string_view name) {
    // Starts at 1 because "None" ends up as Key::None below anyway. The match is exact, so "a"
    // does not find Key::A.
    for (int i = 1; i < KeyCount; ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return Key::None;
}

}  // namespace engine
