/*
 * Feeds hand-built SDL events to SdlInput and checks what arrives in InputState, without opening a
 * window. Mouse and touch drive the same pointer, and positions are turned from SDL's downward y
 * into an upward one using the screen size, which is therefore set before any pointer event.
 * HandleEvent writes into the state it is given, while the tests call BeginFrame themselves to
 * separate one frame's edges from the next.
 */
#include "engine/input/sdl_input.h"

#include <gtest/gtest.h>

namespace {

using engine::InputState;
using engine::Key;
using engine::SdlInput;

// SDL_Event is a union, so only the button part is filled in after zeroing. The last argument is
// the mouse id, which marks the mouse events SDL derives from touches.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    e.button.which = which;
    return e;
}
// SDL gives finger positions as fractions of the window, from 0 to 1, not in pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    return e;
}

TEST(SdlInput, MouseDrivesThePointerWithYUp) {
    SdlInput device;
    device.SetScreenSize(200, 400);
    InputState s;
    s.BeginFrame();
    EXPECT_TRUE(device.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 100), s));
    EXPECT_TRUE(s.PointerDown());
    // The height is 400, so y = 100 from the top becomes 400 - 100 = 300 from the bottom.
    EXPECT_EQ(s.PointerPosition(), engine::Vector2(10, 300));
    s.BeginFrame();
    device.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 10, 100, SDL_BUTTON_RIGHT), s);  // not the pointer
    device.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 10, 100, SDL_BUTTON_RIGHT), s);
    EXPECT_FALSE(s.PointerDown());
    EXPECT_TRUE(s.PointerHeld());
    device.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 20, 0), s);
    EXPECT_TRUE(s.PointerUp());
    EXPECT_EQ(s.PointerPosition(), engine::Vector2(20, 400));
}

TEST(SdlInput, TouchIsTheSamePointerAndItsMouseCopiesAreIgnored) {
    SdlInput device;
    device.SetScreenSize(200, 400);
    InputState s;
    s.BeginFrame();
    device.HandleEvent(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), s);
    // SDL can send such a mouse copy for a touch; handling both would press and release the
    // pointer twice.
    device.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), s);
    EXPECT_TRUE(s.PointerDown());
    // 0.5 of width 200 is 100, and 0.25 of height 400 is 100 from the top, hence 300 from the
    // bottom.
    EXPECT_EQ(s.PointerPosition(), engine::Vector2(100, 300));
    s.BeginFrame();
    device.HandleEvent(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), s);  // a second finger is ignored
    device.HandleEvent(Finger(SDL_FINGERMOTION, 8, 0.9f, 0.9f), s);
    // Only the finger that started the press may end it, so lifting finger 8 leaves the pointer
    // held by finger 7.
    device.HandleEvent(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f), s);
    EXPECT_TRUE(s.PointerHeld());
    EXPECT_FALSE(s.PointerUp());
    EXPECT_EQ(s.PointerPosition(), engine::Vector2(100, 300));
    device.HandleEvent(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), s);
    EXPECT_EQ(s.PointerPosition(), engine::Vector2(100, 200));
    s.BeginFrame();
    // The copied release is ignored as well; the pointer goes up only with the real finger event
    // below.
    device.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 100, 200, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), s);
    EXPECT_FALSE(s.PointerUp());
    device.HandleEvent(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f), s);
    EXPECT_TRUE(s.PointerUp());
}

TEST(SdlInput, KeysMapAndRepeatsDoNotPressAgain) {
    struct Case {
        SDL_Keycode Code;
        Key Expected;
    } cases[] = {{SDLK_a, Key::A},
                 {SDLK_z, Key::Z},
                 {SDLK_0, Key::Alpha0},
                 {SDLK_9, Key::Alpha9},
                 {SDLK_LSHIFT, Key::LeftShift},
                 {SDLK_RSHIFT, Key::RightShift},
                 {SDLK_F12, Key::F12},
                 {SDLK_ESCAPE, Key::Escape},
                 {SDLK_KP_5, Key::None}};
    // The keypad 5 has no key of its own here and maps to None, not to Alpha5.
    for (const Case& c : cases) EXPECT_EQ(SdlInput::KeyFromSdl(c.Code), c.Expected) << c.Code;

    SdlInput device;
    InputState s;
    s.BeginFrame();
    device.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_m), s);
    EXPECT_TRUE(s.KeyDown(Key::M));
    s.BeginFrame();
    // A repeat of 1 marks the event as sent by a key being held, so it must not give a second down
    // edge.
    device.HandleEvent(KeyEvent(SDL_KEYDOWN, SDLK_m, 1), s);
    EXPECT_FALSE(s.KeyDown(Key::M));
    EXPECT_TRUE(s.KeyHeld(Key::M));
    device.HandleEvent(KeyEvent(SDL_KEYUP, SDLK_m), s);
    EXPECT_TRUE(s.KeyUp(Key::M));
}

TEST(SdlInput, OtherEventsAreNotInput) {
    SdlInput device;
    InputState s;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // False tells the caller that the event was not input, so it can be handled elsewhere.
    EXPECT_FALSE(device.HandleEvent(quit, s));
}

}  // namespace
