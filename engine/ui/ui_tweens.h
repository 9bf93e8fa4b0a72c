#pragma once
// Tweens of interface properties. Each one is keyed to the element's object (so
// tween::Kill(obj) and tween::Rewind(obj) cover them with the object's moves and scales) and
// stops silently when the element is destroyed.
#include <string>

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
// Types the label's text over to `end`: at each step the first characters of `end`, as many as
// the progress has reached, followed by what is left of the text it started from. With rich
// text a tag of `end` comes in whole and counts as no character.
tween::Tween TextTo(Text& text, std::string end, float duration, bool richText = true);
// The text TextTo shows at a progress from 0 to 1.
std::string TypedText(const std::string& start, const std::string& end, float progress, bool richText);

}  // namespace engine::ui
