// Linked into every test executable: tests never open a real screen or audio device, and never
// reach outside this machine, unless they ask for it.
#include <cstdlib>

namespace {
const bool g_env = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("GAME_TIME_ENDPOINT", "off", 0);
    return true;
}();
}  // namespace
