#pragma once
// The system's requests to end the program (SIGTERM, SIGINT, SIGHUP) end the game the way closing
// the window does: the handler only sets a flag, and the frame loop, reading it, quits after the
// current frame, so the quit listeners run and the save is written.
//
// @warning Nothing else is safe inside a signal handler: the flag is the handler's only work.
namespace engine {

class QuitSignals {
public:
    // Routes the three signals to the flag. Each signal's handler is reset to the default on its
    // first delivery, so a second one ends a game that no longer answers.
    static void Install();
    // Puts the default handlers back and clears the flag.
    static void Uninstall();
    // Whether one of the signals has arrived since Install.
    static bool Received();
};

}  // namespace engine
