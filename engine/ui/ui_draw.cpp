// Drawing the canvases through the renderer.
#include <algorithm>
#include <cmath>

#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

std::optional<ScreenRect> ToScreen(const std::optional<UiRect>& r) {
    if (!r) return std::nullopt;
    return ScreenRect{r->X, r->Y, r->Width, r->Height};
}

UiRect Cut(const UiRect& a, const UiRect& b) {
    float x0 = std::max(a.X, b.X), y0 = std::max(a.Y, b.Y);
    float x1 = std::min(a.X + a.Width, b.X + b.Width), y1 = std::min(a.Y + a.Height, b.Y + b.Height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// The disabled tint when this graphic stands for a non-interactable selectable on its own
// object or its parent.
Color StateTint(const Graphic& g) {
    const GameObject* objects[2] = {&g.GetGameObject(), g.GetGameObject().Parent()};
    for (const GameObject* o : objects)
        if (o)
            for (Selectable* s : o->GetComponents<Selectable>())
                if (s->Target() == &g) return s->Interactable() ? Color::White() : s->DisabledColor;
    return Color::White();
}

// The image's sprite, its colours greyed as the image's material greys.
SpriteDef ShapeOf(const SpriteTable& sprites, const Image& image) {
    SpriteDef shape = sprites.Get(image.Sprite.Id);
    shape.Fill = image.Greyed(shape.Fill);
    shape.Outline = image.Greyed(shape.Outline);
    shape.LabelColor = image.Greyed(shape.LabelColor);
    return shape;
}

void DrawShape(Renderer& r, const SpriteTable& sprites, const Image& image, UiRect rect, Color tint) {
    if (image.Sprite.Empty())
        r.FillRect(rect.Center(), rect.Size(), tint);
    else
        DrawSprite(r, ShapeOf(sprites, image), rect.Center(), rect.Size(), 0.0f, tint);
}

// The part of a rectangle inside a pie wedge from the centre, as convex pieces of at most 90 degrees.
void FillRadial(Renderer& r, UiRect rect, float amount, float startDeg, bool clockwise, Color color) {
    if (amount <= 0.0f) return;
    Vector2 c = rect.Center();
    float halfW = rect.Width * 0.5f, halfH = rect.Height * 0.5f;
    auto boundary = [&](float deg) {
        float a = deg * Mathf::Deg2Rad;
        Vector2 d{std::cos(a), std::sin(a)};
        float tx = std::fabs(d.x) > 1e-6f ? halfW / std::fabs(d.x) : 1e30f;
        float ty = std::fabs(d.y) > 1e-6f ? halfH / std::fabs(d.y) : 1e30f;
        return c + d * std::min(tx, ty);
    };
    float sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f);
    int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / 90.0f)));
    for (int i = 0; i < pieces; ++i) {
        float a0 = startDeg + sweep * i / pieces, a1 = startDeg + sweep * (i + 1) / pieces;
        std::vector<Vector2> poly{c, boundary(a0)};
        // Rectangle corners that lie strictly inside the wedge.
        const float cornerDeg[4] = {std::atan2(halfH, halfW) * Mathf::Rad2Deg,
                                    180.0f - std::atan2(halfH, halfW) * Mathf::Rad2Deg,
                                    180.0f + std::atan2(halfH, halfW) * Mathf::Rad2Deg,
                                    360.0f - std::atan2(halfH, halfW) * Mathf::Rad2Deg};
        std::vector<std::pair<float, Vector2>> inside;
        float lo = std::min(a0, a1), hi = std::max(a0, a1);
        for (float base : cornerDeg)
            for (float k = -720.0f; k <= 720.0f; k += 360.0f) {
                float a = base + k;
                if (a > lo && a < hi) inside.push_back({a, boundary(a)});
            }
        bool up = a1 > a0;
        std::sort(inside.begin(), inside.end(),
                  [up](auto& x, auto& y) { return up ? x.first < y.first : x.first > y.first; });
        for (auto& p : inside) poly.push_back(p.second);
        poly.push_back(boundary(a1));
        r.FillPolygon(poly, color);
    }
}

void DrawImage(Renderer& r, const SpriteTable& sprites, const Image& image, UiRect rect,
               const std::optional<UiRect>& clip) {
    Color tint = Multiply(image.DrawColor(), StateTint(image));
    if (tint.a <= 0.0f || rect.Width <= 0.0f || rect.Height <= 0.0f) return;
    if (image.Type == ImageType::Simple || image.FillAmount() >= 1.0f) {
        DrawShape(r, sprites, image, rect, tint);
        return;
    }
    float f = image.FillAmount();
    if (f <= 0.0f) return;
    if (image.Method == FillMethod::Radial360) {
        Color color = tint;
        if (!image.Sprite.Empty()) color = Multiply(ShapeOf(sprites, image).Fill, tint);
        float start = image.Origin == FillOrigin::Bottom  ? 270.0f
                      : image.Origin == FillOrigin::Right ? 0.0f
                      : image.Origin == FillOrigin::Top   ? 90.0f
                                                          : 180.0f;
        FillRadial(r, rect, f, start, image.Clockwise, color);
        return;
    }
    UiRect part = rect;
    if (image.Method == FillMethod::Horizontal) {
        part.Width = rect.Width * f;
        if (image.Origin == FillOrigin::Right) part.X = rect.X + rect.Width - part.Width;
    } else {
        part.Height = rect.Height * f;
        if (image.Origin == FillOrigin::Top) part.Y = rect.Y + rect.Height - part.Height;
    }
    UiRect limit = clip ? Cut(*clip, part) : part;
    r.SetClip(ScreenRect{limit.X, limit.Y, limit.Width, limit.Height});
    DrawShape(r, sprites, image, rect, tint);
    r.SetClip(ToScreen(clip));
}

void DrawLabel(Renderer& r, const SpriteTable& sprites, const Text& text, UiRect rect, float pixelScale) {
    float size = text.FontSize * pixelScale;
    if (size < 1.0f || text.Color.a <= 0.0f) return;
    Color stateTint = StateTint(text);
    auto runs = text.Runs();
    if (runs.empty()) return;

    // Plain text that wraps goes to the renderer whole.
    if (text.WordWrap && runs.size() == 1 && !runs[0].IsSprite()) {
        TextStyle style;
        style.Size = size;
        style.Color = Multiply(runs[0].Color, stateTint);
        style.Bold = runs[0].Bold;
        style.WrapWidth = rect.Width;
        style.Align = text.HAlign == TextHAlign::Left    ? TextAlign::Left
                      : text.HAlign == TextHAlign::Right ? TextAlign::Right
                                                         : TextAlign::Center;
        style.VAlign = text.VAlign == TextVAlignment::Top      ? TextVAlign::Top
                       : text.VAlign == TextVAlignment::Bottom ? TextVAlign::Bottom
                                                               : TextVAlign::Middle;
        float x = style.Align == TextAlign::Left    ? rect.X
                  : style.Align == TextAlign::Right ? rect.X + rect.Width
                                                    : rect.Center().x;
        float y = style.VAlign == TextVAlign::Top      ? rect.Y + rect.Height
                  : style.VAlign == TextVAlign::Bottom ? rect.Y
                                                       : rect.Center().y;
        r.DrawText(runs[0].Text, {x, y}, style);
        return;
    }

    // Split the runs into lines at '\n'.
    std::vector<std::vector<RichRun>> lines(1);
    for (auto& run : runs) {
        if (run.IsSprite()) {
            lines.back().push_back(run);
            continue;
        }
        size_t from = 0;
        while (true) {
            size_t nl = run.Text.find('\n', from);
            RichRun piece = run;
            piece.Text = run.Text.substr(from, nl == std::string::npos ? std::string::npos : nl - from);
            if (!piece.Text.empty()) lines.back().push_back(piece);
            if (nl == std::string::npos) break;
            lines.emplace_back();
            from = nl + 1;
        }
    }
    float lineHeight = size * 1.2f;
    float total = lineHeight * static_cast<float>(lines.size());
    float top = text.VAlign == TextVAlignment::Top      ? rect.Y + rect.Height
                : text.VAlign == TextVAlignment::Bottom ? rect.Y + total
                                                        : rect.Center().y + total * 0.5f;
    for (size_t li = 0; li < lines.size(); ++li) {
        std::vector<float> widths;
        float width = 0.0f;
        for (auto& run : lines[li]) {
            TextStyle style;
            style.Size = size;
            style.Bold = run.Bold;
            float w = run.IsSprite() ? size : r.MeasureText(run.Text, style).x;
            widths.push_back(w);
            width += w;
        }
        float x = text.HAlign == TextHAlign::Left    ? rect.X
                  : text.HAlign == TextHAlign::Right ? rect.X + rect.Width - width
                                                     : rect.Center().x - width * 0.5f;
        float y = top - lineHeight * (static_cast<float>(li) + 0.5f);
        for (size_t i = 0; i < lines[li].size(); ++i) {
            const RichRun& run = lines[li][i];
            if (run.IsSprite()) {
                if (const std::string* id = text.InlineSprite(run.Sprite)) {
                    Color tint{1, 1, 1, text.Color.a};
                    DrawSprite(r, sprites.Get(*id), {x + widths[i] * 0.5f, y}, {size, size}, 0.0f,
                               Multiply(tint, stateTint));
                }
            } else {
                TextStyle style;
                style.Size = size;
                style.Bold = run.Bold;
                style.Color = Multiply(run.Color, stateTint);
                style.Align = TextAlign::Left;
                style.VAlign = TextVAlign::Middle;
                r.DrawText(run.Text, {x, y}, style);
            }
            x += widths[i];
        }
    }
}

}  // namespace

void UiSystem::Draw(Renderer& renderer, const SpriteTable& sprites) {
    SetScreenSize(renderer.ScreenSize());
    Layout();
    std::optional<UiRect> active;
    renderer.SetClip(std::nullopt);
    for (auto& entry : DrawOrder()) {
        if (entry.Clip != active) {
            active = entry.Clip;
            renderer.SetClip(ToScreen(active));
        }
        RectTransform* rect = entry.Element->Rect();
        if (!rect) continue;
        UiRect onScreen = ScreenRect(*rect, entry.World);
        if (auto* image = dynamic_cast<Image*>(entry.Element))
            DrawImage(renderer, sprites, *image, onScreen, entry.Clip);
        else if (auto* label = dynamic_cast<Text*>(entry.Element))
            DrawLabel(renderer, sprites, *label, onScreen, PixelScale(label->GetTransform(), entry.World));
    }
    renderer.SetClip(std::nullopt);
}

}  // namespace engine
