/*
 * Drains SDL's event queue and translates mouse, touch and key events into calls on an InputState,
 * passing the rest to an optional handler. The left button and one finger share the single
 * pointer, so the finger that began a touch is remembered by its id until it lifts. Positions go
 * through FromWindow, which flips y using the height from SetScreenSize; the size starts at 1 by
 * 1, so it has to be set before positions are meaningful.
 */
#include "engine/input/sdl_input.h"

namespace engine {

void SdlInput::Poll(InputState& state) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The handler may be unset, and calling an empty std::function would throw.
        if (!HandleEvent(event, state) && _other) _other(event);
    }
}

bool SdlInput::HandleEvent(const SDL_Event& event, InputState& state) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events; SDL's mouse copies of them would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            // Other buttons are dropped here but still count as input, so the other handler does
            // not see them.
            if (event.button.button != SDL_BUTTON_LEFT) return true;
            Vector2 p = FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN)
                state.PressPointer(p);
            else
                state.ReleasePointer(p);
            return true;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            // While a finger holds the pointer, mouse motion must not pull it elsewhere.
            if (!_fingerActive)
                state.MovePointer(
                    FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // Finger coordinates are fractions of the window: (0.5, 0.25) in an 800 by 600 window
            // becomes (400, 150), and (400, 450) after the flip.
            Vector2 p = FromWindow(event.tfinger.x * static_cast<float>(_width),
                                   event.tfinger.y * static_cast<float>(_height));
            if (event.type == SDL_FINGERDOWN) {
                // Only the first finger down drives the pointer until it lifts.
                if (_fingerActive) return true;
                _fingerActive = true;
                _finger = event.tfinger.fingerId;
                state.PressPointer(p);
            } else if (_fingerActive && event.tfinger.fingerId == _finger) {
                // Only the tracked finger gets here; moves and lifts of other fingers are
                // swallowed.
                if (event.type == SDL_FINGERUP) {
                    _fingerActive = false;
                    state.ReleasePointer(p);
                } else {
                    state.MovePointer(p);
                }
            }
            return true;
        }
        case SDL_KEYDOWN:
            // Without this check, an auto-repeat arriving after ReleaseAll would press the key
            // again.
            if (!event.key.repeat) state.PressKey(KeyFromSdl(event.key.keysym.sym));
            return true;
        case SDL_KEYUP:
            state.ReleaseKey(KeyFromSdl(event.key.keysym.sym));
            return true;
        default:
            return false;
    }
}

Key SdlInput::KeyFromSdl(SDL_Keycode code) {
    // SDL's letter codes are consecutive and Key lists A to Z in the same order, so the offset
    // carries over: SDLK_c is 2 past SDLK_a and gives Key::C. The digits and function keys below
    // rely on the same match.
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
            return Key::Return;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKQUOTE:
            return Key::BackQuote;
        case SDLK_MINUS:
            return Key::Minus;
        case SDLK_EQUALS:
            return Key::Equals;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_LALT:
            return Key::LeftAlt;
        case SDLK_RALT:
            return Key::RightAlt;
        case SDLK_UP:
            return Key::UpArrow;
        case SDLK_DOWN:
            return Key::DownArrow;
        case SDLK_LEFT:
            return Key::LeftArrow;
        case SDLK_RIGHT:
            return Key::RightArrow;
        default:
            // PressKey and ReleaseKey ignore Key::None, so unmapped keys have no effect.
            return Key::None;
    }
}

}  // namespace engine
