#pragma once
// The pointer (mouse and touch as one) and the keyboard, as seen by one frame.
//
// Screen space is in pixels with the origin at the bottom-left corner of the window and y up.
// Every press gets a frame of its own: a press and a release that arrive in the same frame
// report the press in that frame and the release in the next, so code that tests "went down"
// before "went up" never misses either.
#include <bitset>

#include "engine/core/math.h"
#include "engine/input/key.h"

namespace engine {

// Turns a screen point into a world point; the main camera provides it.
class ScreenToWorld {
public:
    virtual ~ScreenToWorld() = default;
    virtual Vector3 ScreenToWorldPoint(Vector3 screen) const = 0;
};

class InputState {
public:
    // Starts a frame: clears this frame's edges and applies releases held back from the last one.
    void BeginFrame();

    void PressPointer(Vector2 screen);
    void ReleasePointer(Vector2 screen);
    void MovePointer(Vector2 screen);
    void PressKey(Key key);
    void ReleaseKey(Key key);
    // Lets go of the pointer and every key (their releases show in this frame or the next).
    void ReleaseAll();
    void Reset() { *this = InputState(); }

    bool PointerDown() const { return _pointerDown; }  // went down this frame
    bool PointerHeld() const { return _pointerHeld; }  // is down (including the frame it went down)
    bool PointerUp() const { return _pointerUp; }      // went up this frame
    Vector2 PointerPosition() const { return _pointerPosition; }

    bool KeyDown(Key key) const { return _keysDown.test(Index(key)); }
    bool KeyHeld(Key key) const { return _keysHeld.test(Index(key)); }
    bool KeyUp(Key key) const { return _keysUp.test(Index(key)); }

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    bool _pointerDown = false, _pointerHeld = false, _pointerUp = false;
    bool _pointerReleasePending = false;
    Vector2 _pointerPosition;
    Vector2 _pendingReleasePosition;
    std::bitset<KeyCount> _keysDown, _keysHeld, _keysUp, _keysReleasePending;
};

// The frame's input for the whole game; the Application fills it once per frame.
class Input {
public:
    static bool GetPointerDown() { return State().PointerDown(); }
    static bool GetPointer() { return State().PointerHeld(); }
    static bool GetPointerUp() { return State().PointerUp(); }
    static Vector2 PointerPosition() { return State().PointerPosition(); }
    // The pointer in world space through a camera; z is the camera's plane plus zero distance.
    static Vector3 PointerWorldPosition(const ScreenToWorld& camera) {
        return camera.ScreenToWorldPoint(Vector3(State().PointerPosition()));
    }

    static bool GetKeyDown(Key key) { return State().KeyDown(key); }
    static bool GetKey(Key key) { return State().KeyHeld(key); }
    static bool GetKeyUp(Key key) { return State().KeyUp(key); }

    static InputState& State();
    static void Reset() { State().Reset(); }
};

// A source of input events, polled once at the start of every frame.
class InputDevice {
public:
    virtual ~InputDevice() = default;
    // Called after state.BeginFrame(); feeds this frame's events into the state.
    virtual void Poll(InputState& state) = 0;
};

}  // namespace engine
