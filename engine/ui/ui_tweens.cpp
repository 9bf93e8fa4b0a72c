#include "engine/ui/ui_tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/rich_text.h"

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

// The bytes of the character or the rich-text tag at i.
std::size_t UnitLength(const std::string& s, std::size_t i, bool richText) {
    if (richText && s[i] == '<') {
        const std::size_t close = s.find('>', i);
        if (close != std::string::npos) return close - i + 1;
    }
    std::size_t n = 1;
    // A character's continuation bytes go with it.
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

bool IsTag(const std::string& s, std::size_t i, std::size_t length, bool richText) {
    return richText && length > 1 && s[i] == '<';
}

int CharacterCount(const std::string& s, bool richText) {
    int count = 0;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = UnitLength(s, i, richText);
        if (!IsTag(s, i, n, richText)) ++count;
        i += n;
    }
    return count;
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

std::string TypedText(const std::string& start, const std::string& end, float progress, bool richText) {
    const int total = CharacterCount(end, richText);
    const int typed = static_cast<int>(std::lround(std::clamp(progress, 0.0f, 1.0f) * total));
    std::string shown;
    int count = 0;
    std::size_t i = 0;
    while (i < end.size()) {
        const std::size_t n = UnitLength(end, i, richText);
        const bool tag = IsTag(end, i, n, richText);
        if (!tag && count == typed) break;
        shown.append(end, i, n);
        count += tag ? 0 : 1;
        i += n;
    }
    if (typed >= total) return end;
    // What is left of the start text past the typed characters.
    const std::string rest = richText ? StripRichText(start) : start;
    std::size_t at = 0;
    for (int k = 0; k < typed && at < rest.size(); ++k) at += UnitLength(rest, at, false);
    if (at < rest.size()) shown.append(rest, at, std::string::npos);
    return shown;
}

tween::Tween TextTo(Text& text, std::string end, float duration, bool richText) {
    Ref<Text> ref(&text);
    // The start text is read when the tween first runs, as every tween reads its start value.
    auto start = std::make_shared<std::string>();
    return Keyed(tween::To<float>(
                     [ref, start] {
                         *start = ref ? ref->GetText() : std::string();
                         return 0.0f;
                     },
                     [ref, start, end = std::move(end), richText](const float& progress) {
                         if (ref) ref->SetText(TypedText(*start, end, progress, richText));
                     },
                     1.0f, duration),
                 text);
}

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
