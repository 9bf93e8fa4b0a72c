/*
 * Resolves the data and content folders from two process-wide strings; the data folder is worked
 * out on each call, so a new override takes effect at once.
 */
#include "engine/core/paths.h"

#include <cstdlib>

namespace engine {
namespace {
std::string g_dataOverride;
std::string g_content = "content";
}  // namespace

std::string Paths::PersistentDataPath() {
    if (!g_dataOverride.empty()) return g_dataOverride;
    // A variable set to an empty string counts as unset, here and for HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/ride-and-shoot";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/ride-and-shoot";
    return "./ride-and-shoot-data";
}

void Paths::SetPersistentDataPath(const std::string& path) { g_dataOverride = path; }
std::string Paths::ContentPath() { return g_content; }
void Paths::SetContentPath(const std::string& path) { g_content = path; }

}  // namespace engine
