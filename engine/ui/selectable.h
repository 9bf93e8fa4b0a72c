#pragma once
// Interactive elements: the Selectable base, buttons and sliders.
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Selectable : public Component {
public:
    Selectable() = default;
    Selectable(const Selectable&) = default;

    // The graphic tinted by DisabledColor while not interactable (the one on this object when unset).
    Ref<Graphic> TargetGraphic;
    engine::Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    // Interactable, enabled and active in the hierarchy: only then does it react to the pointer.
    bool IsInteractable() const { return _interactable && IsActiveAndEnabled(); }
    Graphic* Target() const;

private:
    bool _interactable = true;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button&) = default;

    // Raised on a click of an interactable, active button; listeners run in subscription order.
    Event<> OnClick;

    void OnPointerClick(PointerEventData& data) override;
    // Raises OnClick as a click would (still only when interactable and active).
    void Press();
};

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    Slider() = default;
    Slider(const Slider&) = default;

    Ref<RectTransform> FillRect;    // stretched from the start to the value
    Ref<RectTransform> HandleRect;  // placed at the value
    SliderDirection Direction = SliderDirection::LeftToRight;
    float MinValue = 0.0f;
    float MaxValue = 1.0f;
    bool WholeNumbers = false;

    // Raised with the new value, only when the value actually changes.
    Event<float> OnValueChanged;

    float Value() const { return Clamp(_value); }
    // Clamped to the range (and rounded for whole numbers); notifies when it changed.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    // Places the fill and the handle for the current value.
    void UpdateVisuals();

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    bool DragsAtOnce() const override { return true; }

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void FollowPointer(Vector2 screen);

    float _value = 0.0f;
};

}  // namespace engine
