#include "engine/ui/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"

namespace engine {

Graphic* Selectable::Target() const {
    if (Graphic* g = TargetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsInteractable()) return;
    OnClick.Invoke();
}

float Slider::Clamp(float value) const {
    float lo = std::min(MinValue, MaxValue), hi = std::max(MinValue, MaxValue);
    float v = Mathf::Clamp(value, lo, hi);
    if (WholeNumbers) v = std::round(v);
    return v;
}

void Slider::Set(float value, bool notify) {
    if (!std::isfinite(value)) return;
    float v = Clamp(value);
    if (v == Clamp(_value)) {
        _value = v;
        return;
    }
    _value = v;
    UpdateVisuals();
    if (notify) OnValueChanged.Invoke(v);
}

float Slider::NormalizedValue() const {
    if (MinValue == MaxValue) return 0.0f;
    return Mathf::InverseLerp(MinValue, MaxValue, Value());
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(Mathf::LerpUnclamped(MinValue, MaxValue, Mathf::Clamp01(normalized)));
}

namespace {

int Axis(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
bool Reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
float& On(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

void Slider::UpdateVisuals() {
    int axis = Axis(Direction);
    float n = NormalizedValue();
    if (RectTransform* fill = FillRect.Get()) {
        Vector2 min{0.0f, 0.0f}, max{1.0f, 1.0f};
        if (Reversed(Direction))
            On(min, axis) = 1.0f - n;
        else
            On(max, axis) = n;
        fill->SetAnchors(min, max);
        fill->Apply();
    }
    if (RectTransform* handle = HandleRect.Get()) {
        Vector2 min{0.0f, 0.0f}, max{1.0f, 1.0f};
        float at = Reversed(Direction) ? 1.0f - n : n;
        On(min, axis) = at;
        On(max, axis) = at;
        handle->SetAnchors(min, max);
        handle->Apply();
    }
}

void Slider::FollowPointer(Vector2 screen) {
    // The area the value spans: the handle's parent, else the fill's parent, else the slider.
    RectTransform* area = nullptr;
    if (RectTransform* h = HandleRect.Get()) area = h->ParentRect();
    if (!area)
        if (RectTransform* f = FillRect.Get()) area = f->ParentRect();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    UiRect r = area->Rect();
    Vector2 local = area->LocalPoint({screen.x, screen.y, 0.0f});
    int axis = Axis(Direction);
    float from = axis == 0 ? r.X : r.Y, length = axis == 0 ? r.Width : r.Height;
    if (length <= 0.0f) return;
    float n = Mathf::Clamp01(((axis == 0 ? local.x : local.y) - from) / length);
    if (Reversed(Direction)) n = 1.0f - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    if (!IsInteractable()) return;
    FollowPointer(data.Position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (!IsInteractable()) return;
    FollowPointer(data.Position);
}

}  // namespace engine
