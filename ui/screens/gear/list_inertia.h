#pragma once
// The scroll inertia of a rebuilt item list (the gear and merge screens'): off while the list is
// rebuilt and for a moment after, so the new list does not drift on.
#include "engine/routine/routine.h"
#include "engine/scene/object.h"
#include "engine/ui/scroll_rect.h"

namespace Client::Infrastructure::UI::Screens::Equipment {

class ListInertia {
public:
    // How long the inertia stays off after a refresh.
    static constexpr float Pause = 0.1f;

    static void Set(const engine::Ref<engine::ScrollRect>& scroll, bool on);
    // The inertia on again once the pause is over; a pause still running starts anew. Only for a
    // list that is active: the routine runs on the interface's runner.
    void OnAfterPause(const engine::Ref<engine::ScrollRect>& scroll);

private:
    engine::RoutineHandle _routine;
};

}  // namespace Client::Infrastructure::UI::Screens::Equipment
