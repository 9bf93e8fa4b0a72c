#pragma once
// The base of every animated interface element: shown and hidden through its animation
// controller, with the object switched off only once the hide animation has reached its end.
#include <string>

#include "engine/anim/animator.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace Client::Infrastructure::UI::BaseUI {

class UIElement : public engine::Component {
public:
    static inline const std::string IsShowStateName = "Show";
    static inline const std::string IsHideStateName = "Hide";
    // The controller parameter id of the boolean "IsShow".
    static const int IsShow;

    // The animation controller on the same object, taken when the object first wakes.
    engine::Ref<engine::anim::Animator> Animator;

    UIElement() = default;
    UIElement(const UIElement& other) : Component(other) {}

    void Awake() override;
    void OnDestroy() override;

    // Activates the object, then sets "IsShow" true.
    void Show();
    // Sets "IsShow" false and, while the object is active in the hierarchy, starts the routine
    // that switches it off once the controller has reached "Hide".
    void Hide();
    virtual void SetShowState(bool isShow);

    // Where the deactivation routines run: the entry object's runner. Until one is set they go
    // to a process-wide runner that FallbackRoutines() hands out (nothing resumes it by itself).
    static void SetRoutineRunner(engine::IRoutineRunner* runner);
    static engine::IRoutineRunner& Routines();
    static engine::IRoutineRunner& FallbackRoutines();

    // Whether a deactivation routine of this element is still waiting.
    bool IsClosing() const { return _closing; }

private:
    engine::Routine DeactivateRoutine(engine::Ref<UIElement> self);

    engine::RoutineHandle _closeRoutine;
    engine::IRoutineRunner* _closeRunner = nullptr;
    bool _closing = false;
};

}  // namespace Client::Infrastructure::UI::BaseUI
