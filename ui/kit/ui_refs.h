#pragma once
// Small writes through the references screens and widgets hold, each doing nothing when the
// referenced object is gone or was never authored (optional parts of a widget).
#include <string>

#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Client::Infrastructure::UI::BaseUI {

inline void SetActive(const engine::ObjectRef& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Switches the object the component sits on.
template <class C>
void SetActive(const engine::Ref<C>& component, bool active) {
    if (C* c = component.Get()) c->GetGameObject().SetActive(active);
}

inline void SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (engine::Text* t = label.Get()) t->SetText(std::move(text));
}

inline void SetSprite(const engine::Ref<engine::Image>& image, const std::string& sprite) {
    if (engine::Image* i = image.Get()) i->Sprite = engine::AssetId{sprite};
}

}  // namespace Client::Infrastructure::UI::BaseUI
