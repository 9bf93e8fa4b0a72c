// Linked into every test executable: tests never open a real screen or audio device unless they
// ask for one.
#include <cstdlib>

namespace {
const bool g_env = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace
