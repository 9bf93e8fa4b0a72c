#pragma once
// The small writes every screen makes to the widgets its fields name; a field left empty in the
// content is skipped.
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Client::Infrastructure::UI::BaseUI {

inline void SetActive(const engine::ObjectRef& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// The object of a component.
template <class C>
void SetActive(const engine::Ref<C>& component, bool active) {
    if (C* c = component.Get()) c->GetGameObject().SetActive(active);
}

inline void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.Get()) t->SetText(std::move(text));
}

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
