/*
 * Both bases fetch the component from their own object in Start before calling Init, so a subclass
 * can already use it there.
 */
#include "ui/kit/base_views.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace Client::Infrastructure::UI::BaseUI {

void BaseText::Start() {
    _text = GetComponent<engine::Text>();
    Init();
}

void BaseText::UpdateText(const std::string& value) {
    // Before Start the reference is still empty, so an early text is dropped with a warning.
    if (auto* label = _text.Get())
        label->SetText(value);
    else
        engine::Log::Warning(engine::Str("BaseText: no label on ", GetGameObject().Path()));
}

void EcsBaseActionButtonView::Start() {
    _button = GetComponent<engine::Button>();
    if (auto* b = _button.Get()) {
        _key = engine::HandlerKey::Named(this, "OnClickAction");
        b->OnClick.Add(_key, [this] { OnClickAction(); });
    }
    // Init runs without a button too, so button() may return null in it.
    Init();
}

void EcsBaseActionButtonView::OnDestroy() {
    if (auto* b = _button.Get()) b->OnClick.Remove(_key);
    UIElement::OnDestroy();
}

}  // namespace Client::Infrastructure::UI::BaseUI
