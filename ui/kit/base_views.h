#pragma once
// Small bases for a label view and a plain button view that sit on their own objects.
#include <string>

#include "engine/ui/event.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "ui/kit/ui_element.h"

namespace Client::Infrastructure::UI::BaseUI {

// A label view: takes the label on its object at its first start, then runs Init.
class BaseText : public UIElement {
public:
    BaseText() = default;
    BaseText(const BaseText& other) : UIElement(other) {}

    void Start() override;
    virtual void Init() = 0;
    void UpdateText(const std::string& value);

    engine::Text* GetText() const { return _text.Get(); }

protected:
    engine::Ref<engine::Text> _text;
};

// A button view whose click goes to its own OnClickAction.
class EcsBaseActionButtonView : public UIElement {
public:
    static inline const std::string OnClickTriggerName = "OnClick";

    EcsBaseActionButtonView() = default;
    EcsBaseActionButtonView(const EcsBaseActionButtonView& other) : UIElement(other) {}

    void Start() override;
    void OnDestroy() override;
    virtual void OnClickAction() = 0;
    virtual void Init() = 0;

    engine::Button* button() const { return _button.Get(); }

private:
    engine::Ref<engine::Button> _button;
    engine::HandlerKey _key;
};

}  // namespace Client::Infrastructure::UI::BaseUI
