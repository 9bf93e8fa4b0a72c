#pragma once
// Buttons that turn a toolkit click into an ordered list of game handlers plus a click animation.
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/kit/ui_element.h"

namespace Client::Infrastructure::UI::BaseUI {

using OnClickEvent = engine::Event<>;

class ActionButton : public UIElement {
public:
    // The controller parameter id of the trigger "OnClick".
    static const int OnClickTriggerName;

    // The game's handlers of a click; Add subscribes, Remove unsubscribes.
    BaseUI::OnClickEvent ClickEvent;

    ActionButton() = default;
    ActionButton(const ActionButton& other) : UIElement(other) {}

    // First start: hooks the toolkit button's click and the click animation.
    void Start() override;
    void OnDestroy() override;

    // Plays the "OnClick" trigger.
    void ClickEventReaction();
    // Raises ClickEvent; the toolkit button's click listener. A tap on a button below a screen
    // whose show state is false (hidden, or still playing its hide animation) is ignored. The
    // test is made once as the tap arrives, so every handler of a tap that hides the screen
    // still runs, and a second tap on it does nothing.
    virtual void OnOnClickEvent();
    // Whether a screen above this button (or on its own object) is not shown.
    bool IsBelowHiddenScreen() const;
    // Works before the first start too: the toolkit button is looked up when needed.
    virtual void SetInteractable(bool flag);
    // Empties ClickEvent, the click sound and the click animation included.
    void RemoveAllListeners();

    engine::Button* ToolkitButton() const { return _toolkitButton.Get(); }

private:
    engine::Ref<engine::Button> _toolkitButton;
    engine::HandlerKey _toolkitKey;
    bool _listening = false;
};

class ActionButtonWithText : public ActionButton {
public:
    std::vector<engine::Ref<engine::Text>> texts;
    engine::Color textEnabledColor = engine::Color::White();
    engine::Color textDisabledColor = engine::Color::White();

    ActionButtonWithText() = default;
    ActionButtonWithText(const ActionButtonWithText&) = default;

    // The base operation, then every label in the enabled or the disabled colour.
    void SetInteractable(bool flag) override;
};

}  // namespace Client::Infrastructure::UI::BaseUI
