/*
 * Connects a toolkit button to the game's own ClickEvent. A toolkit click reaches OnOnClickEvent,
 * which drops it or raises ClickEvent, and the click animation is just one more handler of that
 * event. Start makes both subscriptions and OnDestroy takes them back.
 */
#include "ui/kit/action_button.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "ui/kit/base_screen.h"

namespace Client::Infrastructure::UI::BaseUI {

const int ActionButton::OnClickTriggerName = engine::anim::Animator::StringToHash("OnClick");

void ActionButton::Start() {
    _toolkitButton = GetComponent<engine::Button>();
    if (auto* button = _toolkitButton.Get()) {
        // A lambda cannot be compared with another, so the stored key is what lets OnDestroy
        // remove exactly this listener.
        _toolkitKey = engine::HandlerKey::Named(this, "OnOnClickEvent");
        button->OnClick.Add(_toolkitKey, [this] { OnOnClickEvent(); });
        _listening = true;
    } else {
        engine::Log::Warning(engine::Str("ActionButton: no button on ", GetGameObject().Path()));
    }
    // Subscribed even when no toolkit button was found, so invoking ClickEvent from code still
    // triggers the animation.
    ClickEvent.Add(this, &ActionButton::ClickEventReaction);
}

void ActionButton::OnDestroy() {
    ClickEvent.Remove(this, &ActionButton::ClickEventReaction);
    // The toolkit button may outlive this component; it must not call into it afterwards.
    if (_listening)
        if (auto* button = _toolkitButton.Get()) button->OnClick.Remove(_toolkitKey);
    _listening = false;
    UIElement::OnDestroy();
}

void ActionButton::ClickEventReaction() {
    if (auto* animator = Animator.Get()) animator->SetTrigger(OnClickTriggerName);
}

void ActionButton::OnOnClickEvent() {
    if (IsBelowHiddenScreen()) return;
    ClickEvent.Invoke();
}

bool ActionButton::IsBelowHiddenScreen() const {
    // Climbs from the button's own object to the root, and one screen that is not shown is enough:
    // a shown screen nested in a hidden one still gives true. With no screen on the way the result
    // is false and the tap goes through.
    for (const engine::GameObject* o = &GetGameObject(); o; o = o->Parent())
        for (const BaseScreen* screen : o->GetComponents<BaseScreen>())
            if (!screen->ScreenIsShow()) return true;
    return false;
}

void ActionButton::SetInteractable(bool flag) {
    if (!_toolkitButton) _toolkitButton = GetComponent<engine::Button>();
    auto* button = _toolkitButton.Get();
    if (!button) {
        engine::Log::Warning(engine::Str("ActionButton: no button on ", GetGameObject().Path()));
        return;
    }
    button->SetInteractable(flag);
}

void ActionButton::RemoveAllListeners() {
    // The toolkit listener stays in place, so handlers added to ClickEvent later still receive
    // taps.
    ClickEvent.Clear();
}

void ActionButtonWithText::SetInteractable(bool flag) {
    ActionButton::SetInteractable(flag);
    // Runs even if the base call found no button and only logged a warning.
    for (auto& text : texts)
        if (auto* label = text.Get()) label->Color = flag ? textEnabledColor : textDisabledColor;
}

}  // namespace Client::Infrastructure::UI::BaseUI
