/*
 * Makes the lookup of one name block until a test releases it or a time limit passes. The thread
 * doing the lookup and the test's thread meet through two flags under one mutex, and a single
 * condition variable signals changes in both directions. A test waits for the hold to begin, makes
 * its checks and then releases it.
 */
#include "tests/engine/net/hung_resolver.h"

#include <dlfcn.h>
#include <netdb.h>

#include <condition_variable>
#include <cstring>
#include <mutex>

namespace testnet {
namespace {

std::mutex g_mutex;
std::condition_variable g_changed;
bool g_holding = false;
bool g_released = false;

int HoldLookup() {
    std::unique_lock lock(g_mutex);
    g_holding = true;
    // Forgets a release meant for an earlier lookup, which would otherwise end this hold at once.
    g_released = false;
    g_changed.notify_all();
    g_changed.wait_for(lock, HungResolver::kLimit, [] { return g_released; });
    g_holding = false;
    g_changed.notify_all();
    return EAI_AGAIN;
}

}  // namespace

bool HungResolver::WaitUntilHolding(std::chrono::milliseconds timeout) {
    std::unique_lock lock(g_mutex);
    return g_changed.wait_for(lock, timeout, [] { return g_holding; });
}

bool HungResolver::Holding() {
    std::lock_guard lock(g_mutex);
    return g_holding;
}

void HungResolver::Release() {
    std::unique_lock lock(g_mutex);
    g_released = true;
    g_changed.notify_all();
    // Waiting gives up the mutex, which the held lookup needs to wake and clear its flag. With
    // nothing held this returns immediately.
    g_changed.wait_for(lock, kLimit, [] { return !g_holding; });
}

}  // namespace testnet

// Takes the place of the C library's getaddrinfo in this program (libcurl's resolver thread calls
// it); every other name goes on to the real one.
extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** res) {
    if (node && std::strcmp(node, testnet::HungResolver::kName) == 0) return testnet::HoldLookup();
    using Real = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    // RTLD_NEXT skips this definition; calling getaddrinfo by name here would recurse forever.
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "getaddrinfo"));
    return real(node, service, hints, res);
}
