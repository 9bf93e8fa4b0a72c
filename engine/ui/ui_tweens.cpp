#include "engine/ui/ui_tweens.h"

#include <cmath>

namespace engine::ui {

namespace {

template <class C>
tween::Tween Keyed(tween::Tween t, C& component) {
    return t.SetTarget(tween::KeyOf(component.GetGameObject()))
        .SetLink(tween::LinkTo(component.GetGameObject()));
}

// Tweens a property of a component from its value at the start to end. Once the component is
// destroyed the property reads as a default value and writes are dropped.
template <class C, class V, class Read, class Write>
tween::Tween PropertyTo(C& component, Read read, Write write, V end, float duration) {
    Ref<C> ref(&component);
    return Keyed(tween::To<V>([ref, read] { return ref ? V((ref.Get()->*read)()) : V{}; },
                              [ref, write](const V& v) {
                                  if (ref) (ref.Get()->*write)(v);
                              },
                              end, duration),
                 component);
}

// The colour of a graphic; white, and not written, once the graphic is destroyed.
tween::Getter<Color> ColorOf(Ref<Graphic> ref) {
    return [ref] { return ref ? ref->Color : Color::White(); };
}
tween::Setter<Color> SetColorOf(Ref<Graphic> ref) {
    return [ref](const Color& c) {
        if (ref) ref->Color = c;
    };
}

}  // namespace

tween::Tween ColorTo(Graphic& graphic, Color color, float duration) {
    Ref<Graphic> ref(&graphic);
    return Keyed(tween::ColorTo(ColorOf(ref), SetColorOf(ref), color, duration), graphic);
}

tween::Tween FadeTo(Graphic& graphic, float alpha, float duration) {
    Ref<Graphic> ref(&graphic);
    return Keyed(tween::FadeTo(ColorOf(ref), SetColorOf(ref), alpha, duration), graphic);
}

tween::Tween FillTo(Image& image, float fill, float duration) {
    return PropertyTo(image, &Image::FillAmount, &Image::SetFillAmount, fill, duration);
}

tween::Tween AnchorPosTo(RectTransform& rect, Vector2 position, float duration) {
    return PropertyTo(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, position,
                      duration);
}

tween::Tween HorizontalNormalizedPosTo(ScrollRect& scroll, float position, float duration) {
    return PropertyTo(scroll, &ScrollRect::HorizontalNormalizedPosition,
                      &ScrollRect::SetHorizontalNormalizedPosition, position, duration);
}

tween::Tween VerticalNormalizedPosTo(ScrollRect& scroll, float position, float duration) {
    return PropertyTo(scroll, &ScrollRect::VerticalNormalizedPosition,
                      &ScrollRect::SetVerticalNormalizedPosition, position, duration);
}

}  // namespace engine::ui
