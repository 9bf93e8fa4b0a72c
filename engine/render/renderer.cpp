/*
 * Rectangles, outlines, circles and lines are all reduced here to convex polygons and passed to
 * FillPolygon, so a concrete renderer gets these shapes by implementing that one call. The null
 * renderer estimates text sizes arithmetically, without a font, and hex colour strings are parsed
 * into Color values.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Counter-clockwise with y up: (1, 0) turned by 90 degrees becomes (0, 1).
Vector2 Rotate(Vector2 v, float degrees) {
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void Renderer::FillRect(Vector2 center, Vector2 size, Color color, float rotation) {
    Vector2 h = size * 0.5f;
    std::array<Vector2, 4> p = {Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}, Vector2{h.x, h.y},
                                Vector2{-h.x, h.y}};
    // Corners are turned while still relative to the origin and only then moved, so the rectangle
    // spins about its own centre.
    for (Vector2& v : p) v = center + (rotation != 0.0f ? Rotate(v, rotation) : v);
    FillPolygon(p, color);
}

void Renderer::OutlineRect(Vector2 center, Vector2 size, float thickness, Color color, float rotation) {
    // Four bands inside the rectangle's edge, so the outline never grows the shape.
    float t = std::min({thickness, size.x * 0.5f, size.y * 0.5f});
    if (t <= 0.0f) return;
    Vector2 h = size * 0.5f;
    // The side bands are shorter by 2t because the top and bottom bands already cover the corners;
    // drawing those twice would show in a translucent colour.
    struct Band {
        Vector2 offset, size;
    } bands[] = {{{0, h.y - t * 0.5f}, {size.x, t}},
                 {{0, -h.y + t * 0.5f}, {size.x, t}},
                 {{-h.x + t * 0.5f, 0}, {t, size.y - 2 * t}},
                 {{h.x - t * 0.5f, 0}, {t, size.y - 2 * t}}};
    for (const Band& b : bands) FillRect(center + Rotate(b.offset, rotation), b.size, color, rotation);
}

void Renderer::FillCircle(Vector2 center, float radius, Color color) {
    if (radius <= 0.0f) return;
    // Larger circles get more sides, within limits: radius 8 gives 12, radius 40 gives 30 and
    // radius 200 gives 64.
    int segments = std::clamp(static_cast<int>(radius * 0.75f), 12, 64);
    std::vector<Vector2> p(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
        p[static_cast<std::size_t>(i)] = center + Vector2{std::cos(a), std::sin(a)} * radius;
    }
    FillPolygon(p, color);
}

void Renderer::DrawLine(Vector2 from, Vector2 to, float thickness, Color color) {
    Vector2 d = to - from;
    float len = d.Magnitude();
    // A zero length has no direction and would divide by zero below.
    if (len <= 0.0f || thickness <= 0.0f) return;
    // n is perpendicular to the line and half the thickness long: from (0, 0) to (10, 0) with
    // thickness 4 it is (0, 2), giving corners at y = 2 and y = -2.
    Vector2 n = Vector2{-d.y, d.x} / len * (thickness * 0.5f);
    std::array<Vector2, 4> p = {from + n, to + n, to - n, from - n};
    FillPolygon(p, color);
}

Vector2 NullRenderer::MeasureText(std::string_view text, const TextStyle& style) {
    int lines = 1, column = 0, widest = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            ++lines;
            column = 0;
        } else if ((c & 0xC0) != 0x80) {  // count code points, not UTF-8 continuation bytes
            widest = std::max(widest, ++column);
        }
    }
    float width = static_cast<float>(widest) * style.Size * 0.55f;
    if (style.WrapWidth > 0.0f && width > style.WrapWidth) {
        // Wrapping is estimated from the widest line alone: a width of 250 wrapped at 100 adds 2
        // lines and reports 100. Empty text still counts as one line.
        lines += static_cast<int>(width / style.WrapWidth);
        width = style.WrapWidth;
    }
    return {width, static_cast<float>(lines) * style.Size * 1.17f};
}

bool NullRenderer::SaveScreenshot(const std::string&, std::string* error) {
    if (error) *error = "nothing is drawn without a window";
    return false;
}

std::optional<Color> ParseHexColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    // Only these two lengths pass, so the loop below can read digits in pairs without running past
    // the end.
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour: "FF8000" becomes 255, 128, 0, 255.
    int bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i / 2] = hi * 16 + lo;
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace engine
