/*
 * Show activates the object and raises the controller's flag; Hide lowers the flag and leaves a
 * routine polling the controller, which switches the object off at the end. Elements share one
 * process-wide runner pointer, but each remembers the runner its own routine was started on. The
 * _closing flag marks a waiting routine and is cleared on each way out where the element still
 * exists.
 */
#include "ui/kit/ui_element.h"

#include "engine/core/log.h"
#include "engine/routine/routine_runner.h"
#include "engine/scene/game_object.h"

namespace Client::Infrastructure::UI::BaseUI {

namespace {
engine::IRoutineRunner* g_runner = nullptr;
}

const int UIElement::IsShow = engine::anim::Animator::StringToHash("IsShow");

void UIElement::SetRoutineRunner(engine::IRoutineRunner* runner) {
    g_runner = runner;
}

engine::IRoutineRunner& UIElement::FallbackRoutines() {
    static engine::RoutineRunner fallback;
    return fallback;
}

engine::IRoutineRunner& UIElement::Routines() {
    return g_runner ? *g_runner : FallbackRoutines();
}

void UIElement::Awake() {
    Animator = GetComponent<engine::anim::Animator>();
}

void UIElement::OnDestroy() {
    // Stopped on the runner that started it, which may no longer be the one Routines() returns if
    // SetRoutineRunner was called since.
    if (_closing && _closeRunner) _closeRunner->StopRoutine(_closeRoutine);
    _closing = false;
}

void UIElement::Show() {
    GetGameObject().SetActive(true);
    if (auto* animator = Animator.Get()) animator->SetBool(IsShow, true);
}

void UIElement::Hide() {
    auto* animator = Animator.Get();
    if (!animator) {
        // Nothing to play: an element without a controller is switched off at once.
        if (GetGameObject().ActiveInHierarchy()) GetGameObject().SetActive(false);
        return;
    }
    animator->SetBool(IsShow, false);
    // An inactive object would make the routine end at its first check, so none is started.
    if (!animator->GetGameObject().ActiveInHierarchy()) return;
    // One waiting routine per element is enough: a second hide would watch the same state.
    if (_closing && _closeRunner) _closeRunner->StopRoutine(_closeRoutine);
    _closing = true;
    _closeRunner = &Routines();
    _closeRoutine = _closeRunner->StartRoutine(DeactivateRoutine(engine::Ref<UIElement>(this)));
}

void UIElement::SetShowState(bool isShow) {
    if (isShow)
        Show();
    else
        Hide();
}

engine::Routine UIElement::DeactivateRoutine(engine::Ref<UIElement> self) {
    bool closedStateReached = false;
    bool wantToClose = true;
    while (true) {
        auto* animator = self ? self->Animator.Get() : nullptr;
        // Like any routine of a scene object, it ends with the object: destroyed, or switched off
        // by someone else meanwhile.
        if (!animator || !self->GetGameObject().ActiveInHierarchy()) break;
        // During a transition the earlier answer is kept. For example, passes that see "Show" and
        // then the transition leave it false; the first settled pass in "Hide" makes it true, and
        // the object goes off one frame later.
        if (!animator->IsInTransition(0))
            closedStateReached = animator->GetCurrentAnimatorStateInfo(0).IsName(IsHideStateName);
        // A pass that finds "IsShow" true again ends the routine after the next frame without
        // switching the object off.
        wantToClose = !animator->GetBool(IsShow);
        co_await engine::Wait::Frame();
        // The element may be destroyed during the wait, so the reference is tested again before a
        // member is touched.
        if (!self) co_return;
        if (closedStateReached || !wantToClose) {
            self->_closing = false;
            if (wantToClose) {
                if (auto* a = self->Animator.Get()) a->GetGameObject().SetActive(false);
            }
            co_return;
        }
    }
    if (self) self->_closing = false;
}

}  // namespace Client::Infrastructure::UI::BaseUI
