#include "engine/app/quit_signals.h"

#include <SDL2/SDL.h>
#include <signal.h>

namespace engine {
namespace {

volatile sig_atomic_t g_received = 0;

constexpr int kQuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void OnQuitSignal(int) {
    g_received = 1;
}

void Route(void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    for (int signal : kQuitSignals) sigaction(signal, &action, nullptr);
}

}  // namespace

void QuitSignals::Install() {
    // SDL would otherwise turn SIGINT and SIGTERM (not SIGHUP) into a quit event of its own.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Route(&OnQuitSignal, SA_RESETHAND | SA_RESTART);
}

void QuitSignals::Uninstall() {
    Route(SIG_DFL, 0);
    g_received = 0;
}

bool QuitSignals::Received() {
    return g_received != 0;
}

}  // namespace engine
