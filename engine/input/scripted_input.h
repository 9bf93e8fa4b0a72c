#pragma once
// Input for headless runs and tests: events scripted per poll (one poll per frame).
//
//   script.PointerDown({100, 200});          // in the next frame
//   script.PointerUp({100, 260}, 3);         // three frames after that
//   script.KeyPress(Key::C);                 // down in the next frame, up in the one after
#include <cstdint>
#include <map>
#include <vector>

#include "engine/input/input.h"

namespace engine {

struct InputEvent {
    enum class Type { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp };
    Type Kind = Type::PointerMove;
    Vector2 Position;
    engine::Key Key = engine::Key::None;
};

class ScriptedInput : public InputDevice {
public:
    // Every helper takes `after`: how many polls to skip first (0 = the next poll).
    void Queue(const InputEvent& event, std::uint64_t after = 0);
    void PointerDown(Vector2 screen, std::uint64_t after = 0) {
        Queue({InputEvent::Type::PointerDown, screen}, after);
    }
    void PointerUp(Vector2 screen, std::uint64_t after = 0) {
        Queue({InputEvent::Type::PointerUp, screen}, after);
    }
    void PointerMove(Vector2 screen, std::uint64_t after = 0) {
        Queue({InputEvent::Type::PointerMove, screen}, after);
    }
    void KeyDown(Key key, std::uint64_t after = 0) { Queue({InputEvent::Type::KeyDown, {}, key}, after); }
    void KeyUp(Key key, std::uint64_t after = 0) { Queue({InputEvent::Type::KeyUp, {}, key}, after); }
    // Down in one poll and up in the next.
    void KeyPress(Key key, std::uint64_t after = 0);
    // Down at `from`, then one move per poll in `steps` even steps to `to`, then up at `to` one
    // poll later. Takes steps + 2 polls.
    void Drag(Vector2 from, Vector2 to, int steps, std::uint64_t after = 0);
    // A press and, one poll later, a release at the same point.
    void Tap(Vector2 screen, std::uint64_t after = 0);

    void Poll(InputState& state) override;

    std::uint64_t Polls() const { return _polls; }
    // True while scripted events wait for a later poll.
    bool Pending() const { return !_events.empty(); }
    void Clear() { _events.clear(); }

private:
    std::uint64_t _polls = 0;
    std::map<std::uint64_t, std::vector<InputEvent>> _events;  // by poll number
};

}  // namespace engine
