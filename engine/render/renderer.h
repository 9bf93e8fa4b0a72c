#pragma once
// The immediate drawing interface. Everything is in screen space: pixels, origin at the
// bottom-left corner, y up, angles in degrees counter-clockwise. Colours carry alpha and are
// blended over what is already drawn.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct TextStyle {
    float Size = 24.0f;  // pixel height of the font
    engine::Color Color = engine::Color::White();
    TextAlign Align = TextAlign::Center;     // where the anchor sits horizontally
    TextVAlign VAlign = TextVAlign::Middle;  // and vertically
    bool Bold = false;
    float WrapWidth = 0.0f;  // > 0 wraps lines at this width; lines always break at '\n'
};

struct ScreenRect {
    float X = 0, Y = 0, Width = 0, Height = 0;  // bottom-left corner and size
    bool Contains(Vector2 p) const { return p.x >= X && p.x <= X + Width && p.y >= Y && p.y <= Y + Height; }
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual Vector2 ScreenSize() const = 0;
    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0;

    // A convex polygon, points in either winding.
    virtual void FillPolygon(std::span<const Vector2> points, Color color) = 0;
    // Text whose anchor point is placed by the style's alignment; rotation turns it about the anchor.
    virtual void DrawText(std::string_view text, Vector2 anchor, const TextStyle& style,
                          float rotation = 0.0f) = 0;
    // Size in pixels the text takes when drawn with the style.
    virtual Vector2 MeasureText(std::string_view text, const TextStyle& style) = 0;
    // Limits drawing to a rectangle until cleared with nullopt.
    virtual void SetClip(std::optional<ScreenRect> rect) = 0;
    // Writes the last finished frame to a PNG file.
    virtual bool SaveScreenshot(const std::string& path, std::string* error) = 0;

    // Shapes made of polygons.
    void FillRect(Vector2 center, Vector2 size, Color color, float rotation = 0.0f);
    void OutlineRect(Vector2 center, Vector2 size, float thickness, Color color, float rotation = 0.0f);
    void FillCircle(Vector2 center, float radius, Color color);
    void DrawLine(Vector2 from, Vector2 to, float thickness, Color color);
};

// Draws nothing. Counts calls (cheaply) so headless runs can tell that drawing happened, and
// measures text with a fixed average glyph width.
class NullRenderer : public Renderer {
public:
    explicit NullRenderer(Vector2 screenSize = {540.0f, 960.0f}) : _size(screenSize) {}

    void SetScreenSize(Vector2 size) { _size = size; }
    Vector2 ScreenSize() const override { return _size; }
    void BeginFrame(Color) override { ++Frames; }
    void EndFrame() override {}
    void FillPolygon(std::span<const Vector2>, Color) override { ++Polygons; }
    void DrawText(std::string_view, Vector2, const TextStyle&, float) override { ++Texts; }
    Vector2 MeasureText(std::string_view text, const TextStyle& style) override;
    void SetClip(std::optional<ScreenRect>) override {}
    bool SaveScreenshot(const std::string& path, std::string* error) override;

    int Frames = 0, Polygons = 0, Texts = 0;

private:
    Vector2 _size;
};

// "#RRGGBB" or "#RRGGBBAA" (the '#' optional); nothing when malformed.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace engine
