/*
 * Turns press, release and move events into down, held and up flags for one pointer and a set of
 * keys. BeginFrame has to run before a frame's events are fed in, because it wipes the old edges
 * and then delivers the releases held back by the previous frame. A release in the same frame as
 * its press is only marked pending; one that ends an older press takes effect at once.
 */
#include "engine/input/input.h"

namespace engine {

void InputState::BeginFrame() {
    _pointerDown = _pointerUp = false;
    _keysDown.reset();
    _keysUp.reset();
    if (_pointerReleasePending) {
        _pointerReleasePending = false;
        _pointerHeld = false;
        _pointerUp = true;
        _pointerPosition = _pendingReleasePosition;
    }
    if (_keysReleasePending.any()) {
        _keysUp = _keysReleasePending;
        // The held bits drop only now, so a key pressed and released within one frame still reads
        // as held throughout that frame.
        _keysHeld &= ~_keysReleasePending;
        _keysReleasePending.reset();
    }
}

void InputState::PressPointer(Vector2 screen) {
    _pointerPosition = screen;
    if (_pointerHeld) {
        // A new press while a release waits for the next frame: the first press simply goes on.
        _pointerReleasePending = false;
        return;
    }
    _pointerHeld = true;
    _pointerDown = true;
}

void InputState::ReleasePointer(Vector2 screen) {
    if (!_pointerHeld) {
        _pointerPosition = screen;
        return;
    }
    if (_pointerDown) {
        _pointerReleasePending = true;
        _pendingReleasePosition = screen;
        return;
    }
    _pointerPosition = screen;
    _pointerHeld = false;
    _pointerUp = true;
}

void InputState::MovePointer(Vector2 screen) {
    // While a release waits, a move changes only where that release will land, so the reported
    // position stays at the press.
    if (_pointerReleasePending) {
        _pendingReleasePosition = screen;
        return;
    }
    _pointerPosition = screen;
}

void InputState::PressKey(Key key) {
    std::size_t i = Index(key);
    // These values must not reach the bitset, whose test and set throw on an index out of range.
    if (key == Key::None || i >= static_cast<std::size_t>(KeyCount)) return;
    if (_keysHeld.test(i)) {
        _keysReleasePending.reset(i);
        return;
    }
    _keysHeld.set(i);
    _keysDown.set(i);
}

void InputState::ReleaseKey(Key key) {
    std::size_t i = Index(key);
    if (key == Key::None || i >= static_cast<std::size_t>(KeyCount) || !_keysHeld.test(i)) return;
    if (_keysDown.test(i)) {
        _keysReleasePending.set(i);
        return;
    }
    _keysHeld.reset(i);
    _keysUp.set(i);
}

void InputState::ReleaseAll() {
    // A pending release is left alone, since releasing again would overwrite its stored position.
    if (_pointerHeld && !_pointerReleasePending) ReleasePointer(_pointerPosition);
    for (int i = 1; i < KeyCount; ++i)
        if (_keysHeld.test(i)) ReleaseKey(static_cast<Key>(i));
}

InputState& Input::State() {
    static InputState state;
    return state;
}

}  // namespace engine
