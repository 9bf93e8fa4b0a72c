#pragma once
// Input from SDL: the left mouse button and the first finger on a touch screen drive the one
// pointer; keyboard keys map to Key. Events that are not input go to a handler (the window
// driver takes the window and application events from there).
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>

#include "engine/input/input.h"

namespace engine {

class SdlInput : public InputDevice {
public:
    using EventHandler = std::function<void(const SDL_Event&)>;

    // Window size in pixels, for the y flip and for touch coordinates (0..1 of the window).
    void SetScreenSize(int width, int height) {
        _width = width;
        _height = height;
    }
    void SetOtherEvents(EventHandler handler) { _other = std::move(handler); }

    // Drains SDL's event queue.
    void Poll(InputState& state) override;
    // Applies one event; false when it is not an input event.
    bool HandleEvent(const SDL_Event& event, InputState& state);

    static Key KeyFromSdl(SDL_Keycode code);

private:
    Vector2 FromWindow(float x, float y) const { return {x, static_cast<float>(_height) - y}; }

    int _width = 1, _height = 1;
    bool _fingerActive = false;
    SDL_FingerID _finger = 0;
    EventHandler _other;
};

}  // namespace engine
