#pragma once
// Drives the interface the way a player would, for tests and headless runs: finds elements by
// path ("Canvas/MainMenu/StartButton"), taps and drags them through the same pointer routing as
// real input, and reads what is shown.
//
// Between the pointer steps of a tap or a drag the driver calls its frame stepper, if one is
// set, so the game runs frames in between as it would for a finger (for a whole Application,
// a stepper that runs one frame); without one the steps follow each other at once.
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {

struct VisibleState {
    bool Found = false;
    bool ActiveInHierarchy = false;
    bool HasAlpha = false;  // a graphic on the object (or, without one, below it) with alpha > 0
    bool OnScreen = false;  // its rectangle overlaps the screen
    bool Visible() const { return Found && ActiveInHierarchy && HasAlpha && OnScreen; }
};

class UiDriver {
public:
    explicit UiDriver(UiSystem& ui, std::function<void()> stepFrame = nullptr)
        : _ui(&ui), _step(std::move(stepFrame)) {}

    // The object at a path from a scene root, or null.
    GameObject* Find(std::string_view path) const;
    // The centre of the element's rectangle on the screen.
    bool ScreenPoint(std::string_view path, Vector2& out) const;
    // Where a finger would tap the element: its centre. False, with the reason in `why` and the
    // log, when the element is missing, not visible, or covered by another element there.
    bool TapPoint(std::string_view path, Vector2& point, std::string* why = nullptr) const;

    // Taps the centre of an element. False, with the reason in `why` and the log, when the
    // element is missing, not visible, or covered by another element there (then nothing is
    // tapped).
    bool Click(std::string_view path, std::string* why = nullptr);
    // A press and release at a screen point.
    void TapAt(Vector2 screen);
    // Presses the element's centre, moves by `delta` pixels in `steps` even steps and releases.
    bool Drag(std::string_view path, Vector2 delta, int steps = 5, std::string* why = nullptr);
    void DragScreen(Vector2 from, Vector2 to, int steps = 5);

    // The text of the label on the object (or the first one below it), tags stripped; empty
    // when there is none.
    std::string ReadText(std::string_view path) const;
    Text* FindText(std::string_view path) const;
    VisibleState Visibility(std::string_view path) const;
    bool IsVisible(std::string_view path) const { return Visibility(path).Visible(); }

private:
    void Step() const {
        if (_step) _step();
    }

    UiSystem* _ui;
    std::function<void()> _step;
};

}  // namespace engine
