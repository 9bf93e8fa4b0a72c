/*
 * Replays scripted input by poll number. Queue files an event under the current poll count plus a
 * delay, and Poll applies the entry for the current count to the state, erases it and moves the
 * count on. Drag, Tap and KeyPress are built from single events on successive polls.
 */
#include "engine/input/scripted_input.h"

namespace engine {

void ScriptedInput::Queue(const InputEvent& event, std::uint64_t after) {
    // Appending keeps events of the same poll in the order they were queued.
    _events[_polls + after].push_back(event);
}

void ScriptedInput::KeyPress(Key key, std::uint64_t after) {
    KeyDown(key, after);
    KeyUp(key, after + 1);
}

void ScriptedInput::Drag(Vector2 from, Vector2 to, int steps, std::uint64_t after) {
    // Avoids a division by zero below; zero or a negative count becomes one move straight to the
    // end.
    if (steps < 1) steps = 1;
    PointerDown(from, after);
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps, t is 0.25, 0.5, 0.75 and 1 on polls after + 1 to after + 4, and the
        // release comes on after + 5.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        PointerMove(from + (to - from) * t, after + static_cast<std::uint64_t>(i));
    }
    PointerUp(to, after + static_cast<std::uint64_t>(steps) + 1);
}

void ScriptedInput::Tap(Vector2 screen, std::uint64_t after) {
    PointerDown(screen, after);
    PointerUp(screen, after + 1);
}

void ScriptedInput::Poll(InputState& state) {
    auto it = _events.find(_polls);
    if (it != _events.end()) {
        for (const InputEvent& e : it->second) {
            switch (e.Kind) {
                case InputEvent::Type::PointerDown:
                    state.PressPointer(e.Position);
                    break;
                case InputEvent::Type::PointerUp:
                    state.ReleasePointer(e.Position);
                    break;
                case InputEvent::Type::PointerMove:
                    state.MovePointer(e.Position);
                    break;
                case InputEvent::Type::KeyDown:
                    state.PressKey(e.Key);
                    break;
                case InputEvent::Type::KeyUp:
                    state.ReleaseKey(e.Key);
                    break;
            }
        }
        _events.erase(it);
    }
    // Counts polls without events too, so a delay measures frames.
    ++_polls;
}

}  // namespace engine
