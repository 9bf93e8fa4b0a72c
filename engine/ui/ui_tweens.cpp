#include "engine/ui/ui_tweens.h"

#include <cmath>

namespace engine::ui {

namespace {

template <class C>
tween::Tween Keyed(tween::Tween t, C& component) {
    return t.SetTarget(tween::KeyOf(component.GetGameObject()))
        .SetLink(tween::LinkTo(component.GetGameObject()));
}

}  // namespace

tween::Tween ColorTo(Graphic& graphic, Color color, float duration) {
    Ref<Graphic> ref(&graphic);
    return Keyed(tween::ColorTo([ref] { return ref ? ref->Color : Color::White(); },
                                [ref](const Color& c) {
                                    if (ref) ref->Color = c;
                                },
                                color, duration),
                 graphic);
}

tween::Tween FadeTo(Graphic& graphic, float alpha, float duration) {
    Ref<Graphic> ref(&graphic);
    return Keyed(tween::FadeTo([ref] { return ref ? ref->Color : Color::White(); },
                               [ref](const Color& c) {
                                   if (ref) ref->Color = c;
                               },
                               alpha, duration),
                 graphic);
}

tween::Tween FillTo(Image& image, float fill, float duration) {
    Ref<Image> ref(&image);
    return Keyed(tween::To<float>([ref] { return ref ? ref->FillAmount() : 0.0f; },
                                  [ref](const float& v) {
                                      if (ref) ref->SetFillAmount(v);
                                  },
                                  fill, duration),
                 image);
}

tween::Tween AnchorPosTo(RectTransform& rect, Vector2 position, float duration) {
    Ref<RectTransform> ref(&rect);
    return Keyed(tween::To<Vector2>([ref] { return ref ? ref->AnchoredPosition() : Vector2{}; },
                                    [ref](const Vector2& v) {
                                        if (ref) ref->SetAnchoredPosition(v);
                                    },
                                    position, duration),
                 rect);
}

tween::Tween HorizontalNormalizedPosTo(ScrollRect& scroll, float position, float duration) {
    Ref<ScrollRect> ref(&scroll);
    return Keyed(tween::To<float>([ref] { return ref ? ref->HorizontalNormalizedPosition() : 0.0f; },
                                  [ref](const float& v) {
                                      if (ref) ref->SetHorizontalNormalizedPosition(v);
                                  },
                                  position, duration),
                 scroll);
}

tween::Tween VerticalNormalizedPosTo(ScrollRect& scroll, float position, float duration) {
    Ref<ScrollRect> ref(&scroll);
    return Keyed(tween::To<float>([ref] { return ref ? ref->VerticalNormalizedPosition() : 0.0f; },
                                  [ref](const float& v) {
                                      if (ref) ref->SetVerticalNormalizedPosition(v);
                                  },
                                  position, duration),
                 scroll);
}

}  // namespace engine::ui
