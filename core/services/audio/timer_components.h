#pragma once
// Countdown components that hold back a request (see the game's timer systems): an entity with
// Timer<DelayTimer> waits; when the countdown ends the timer is replaced by its done event.
// Declared here until the game's timer feature provides them; then this header includes theirs.
namespace Client {

template <class T>
struct Timer {
    float Value = 0.0f;  // seconds left
};

template <class T>
struct TimerDoneEvent {};

namespace ECS::CurrentGame::Mining {
struct DelayTimer {
    float Timer = 0.0f;  // never read
};
}  // namespace ECS::CurrentGame::Mining

}  // namespace Client
