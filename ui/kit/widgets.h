#pragma once
// Where an interface element stands once laid out. The small writes through a screen's fields
// are in ui_refs.h.
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ui/kit/ui_refs.h"

namespace Client::Infrastructure::UI::BaseUI {

// Where an object stands now: an interface element and its canvas are laid out first, so an
// element of a screen that has not been drawn since it was switched on reads its place, not a
// stale one.
inline engine::Vector3 LaidOutPosition(const engine::Transform& transform) {
    if (auto* rect = transform.GetGameObject().GetComponent<engine::RectTransform>()) {
        for (const engine::GameObject* o = &transform.GetGameObject(); o; o = o->Parent())
            if (auto* canvas = o->GetComponent<engine::Canvas>();
                canvas && canvas->Enabled() && canvas->IsRootCanvas())
                canvas->Apply();
        rect->Apply();
    }
    return transform.Position();
}

}  // namespace Client::Infrastructure::UI::BaseUI
