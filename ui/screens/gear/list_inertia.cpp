/*
 * Switches a list's scroll inertia, either at once or after a pause that each new request
 * restarts.
 */
#include "ui/screens/gear/list_inertia.h"

#include "ui/kit/ui_element.h"

namespace Client::Infrastructure::UI::Screens::Equipment {

namespace {

// The reference is taken by value so the suspended routine holds its own copy.
engine::Routine InertiaOn(engine::Ref<engine::ScrollRect> scroll) {
    co_await engine::Wait::Seconds(ListInertia::Pause);
    ListInertia::Set(scroll, true);
}

}  // namespace

void ListInertia::Set(const engine::Ref<engine::ScrollRect>& scroll, bool on) {
    if (engine::ScrollRect* s = scroll.Get()) s->Inertia = on;
}

void ListInertia::OnAfterPause(const engine::Ref<engine::ScrollRect>& scroll) {
    engine::IRoutineRunner& routines = BaseUI::UIElement::Routines();
    // Without this stop, an earlier wait would end the newer pause early.
    routines.StopRoutine(_routine);
    _routine = routines.StartRoutine(InertiaOn(scroll));
}

}  // namespace Client::Infrastructure::UI::Screens::Equipment
