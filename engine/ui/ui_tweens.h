#pragma once
// Tweens of interface properties. Each one is keyed to the element's object (so
// tween::Kill(obj) and tween::Rewind(obj) cover them with the object's moves and scales) and
// stops silently when the element is destroyed.
#include "engine/tween/scene_tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

namespace engine::ui {

tween::Tween ColorTo(Graphic& graphic, Color color, float duration);  // images and texts
tween::Tween FadeTo(Graphic& graphic, float alpha, float duration);
tween::Tween FillTo(Image& image, float fill, float duration);
tween::Tween AnchorPosTo(RectTransform& rect, Vector2 position, float duration);
tween::Tween HorizontalNormalizedPosTo(ScrollRect& scroll, float position, float duration);
tween::Tween VerticalNormalizedPosTo(ScrollRect& scroll, float position, float duration);

}  // namespace engine::ui
