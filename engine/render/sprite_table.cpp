/*
 * Loads sprite definitions from JSON into a table keyed by id, and draws a definition through a
 * Renderer as a filled shape with an optional outline and label. Loading builds a separate map and
 * swaps it in only when the whole list has passed. Unknown ids get a placeholder, kept in a second
 * map so the warning is not repeated at each lookup. Drawing works from the size it is given, not
 * from the definition's own.
 */
#include "engine/render/sprite_table.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

// A missing field counts as success and leaves out at its default. A value that is not a string
// takes the same error path as a malformed colour.
bool ReadColor(const Json& obj, const char* field, Color& out, const std::string& where, std::string* error) {
    if (!obj.contains(field)) return true;
    const Json& v = obj[field];
    std::optional<Color> c = v.is_string() ? ParseHexColor(v.get<std::string>()) : std::nullopt;
    if (!c) {
        if (error)
            *error = Str(where, " field \"", field,
                         "\": expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got ", v.dump());
        return false;
    }
    out = *c;
    return true;
}

// Fills out on top of its defaults, field by field. After a failure out may be half filled, so the
// caller has to discard it.
bool ReadSprite(const Json& s, std::size_t index, const std::string& source, SpriteDef& out,
                std::string* error) {
    // Messages name the sprite by its list index until the id is known, then by the id.
    std::string where = Str(source, ": sprite ", index);
    if (!s.is_object()) {
        if (error) *error = Str(where, ": expected an object");
        return false;
    }
    if (!s.contains("id") || !s["id"].is_string() || s["id"].get<std::string>().empty()) {
        if (error) *error = Str(where, " field \"id\": expected a non-empty string");
        return false;
    }
    out.Id = s["id"].get<std::string>();
    where = Str(source, ": sprite \"", out.Id, "\"");
    if (s.contains("shape")) {
        // A shape that is not a string becomes "", which matches no name and so ends in the error
        // below.
        std::string shape = s["shape"].is_string() ? s["shape"].get<std::string>() : "";
        static const std::pair<const char*, SpriteShape> kShapes[] = {{"rect", SpriteShape::Rect},
                                                                      {"circle", SpriteShape::Circle},
                                                                      {"triangle", SpriteShape::Triangle},
                                                                      {"diamond", SpriteShape::Diamond}};
        auto it =
            std::find_if(std::begin(kShapes), std::end(kShapes), [&](auto& k) { return shape == k.first; });
        if (it == std::end(kShapes)) {
            if (error)
                *error = Str(where, " field \"shape\": expected rect, circle, triangle or diamond, got ",
                             s["shape"].dump());
            return false;
        }
        out.Shape = it->second;
    }
    if (s.contains("size")) {
        const Json& v = s["size"];
        bool ok = v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
        if (ok) out.Size = {v[0].get<float>(), v[1].get<float>()};
        // Written as !(x > 0) so that NaN is refused along with zero and negative sizes.
        if (!ok || !(out.Size.x > 0.0f) || !(out.Size.y > 0.0f) || !std::isfinite(out.Size.x) ||
            !std::isfinite(out.Size.y)) {
            if (error)
                *error = Str(where, " field \"size\": expected [width, height] above 0, got ", v.dump());
            return false;
        }
    }
    if (!ReadColor(s, "color", out.Fill, where, error) ||
        !ReadColor(s, "outline", out.Outline, where, error) ||
        !ReadColor(s, "labelColor", out.LabelColor, where, error))
        return false;
    if (s.contains("label")) {
        if (!s["label"].is_string()) {
            if (error) *error = Str(where, " field \"label\": expected a string, got ", s["label"].dump());
            return false;
        }
        out.Label = s["label"].get<std::string>();
    }
    return true;
}

// Multiplies channel by channel, so a white tint changes nothing and a tint alpha of 0.5 halves
// the opacity.
Color Tinted(Color c, Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

// Counter-clockwise with y pointing up: (1, 0) turned by 90 degrees becomes (0, 1).
Vector2 Rotated(Vector2 v, float degrees) {
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Corners are built around the origin, turned, and then moved to the center; turning them after
// the move would swing the shape around the screen's origin. The outlines are convex, so they can
// be filled as a fan.
void FillShape(Renderer& renderer, SpriteShape shape, Vector2 center, Vector2 size, float rotation,
               Color color) {
    Vector2 h = size * 0.5f;
    switch (shape) {
        case SpriteShape::Rect:
            renderer.FillRect(center, size, color, rotation);
            return;
        case SpriteShape::Circle:
            // Sides less than half a pixel apart count as a true circle, for which rotation makes
            // no difference.
            if (std::fabs(size.x - size.y) < 0.5f) {
                renderer.FillCircle(center, h.x, color);
                return;
            }
            {  // an ellipse
                std::array<Vector2, 32> p;
                for (std::size_t i = 0; i < p.size(); ++i) {
                    float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(p.size());
                    // Stretched to the half sizes before the turn, so the ellipse's axes rotate
                    // with it.
                    p[i] = center + Rotated({std::cos(a) * h.x, std::sin(a) * h.y}, rotation);
                }
                renderer.FillPolygon(p, color);
            }
            return;
        case SpriteShape::Triangle: {
            std::array<Vector2, 3> p = {Vector2{0, h.y}, Vector2{-h.x, -h.y}, Vector2{h.x, -h.y}};
            for (Vector2& v : p) v = center + Rotated(v, rotation);
            renderer.FillPolygon(p, color);
            return;
        }
        case SpriteShape::Diamond: {
            std::array<Vector2, 4> p = {Vector2{0, h.y}, Vector2{-h.x, 0}, Vector2{0, -h.y}, Vector2{h.x, 0}};
            for (Vector2& v : p) v = center + Rotated(v, rotation);
            renderer.FillPolygon(p, color);
            return;
        }
    }
}

}  // namespace

bool SpriteTable::LoadFile(const std::string& path, std::string* error) {
    std::optional<Json> json = ReadJsonFile(path, error);
    if (!json) return false;
    return LoadJson(*json, path, error);
}

bool SpriteTable::LoadJson(const Json& json, const std::string& source, std::string* error) {
    if (!json.is_object() || !json.contains("sprites") || !json["sprites"].is_array()) {
        if (error) *error = Str(source, " field \"sprites\": expected a list of sprites");
        return false;
    }
    std::unordered_map<std::string, SpriteDef> loaded;
    const Json& list = json["sprites"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        SpriteDef sprite;
        if (!ReadSprite(list[i], i, source, sprite, error)) return false;
        // A repeated id fails the load instead of letting one entry silently win.
        if (loaded.count(sprite.Id)) {
            if (error)
                *error = Str(source, ": sprite \"", sprite.Id, "\" field \"id\": the id is listed twice");
            return false;
        }
        loaded.emplace(sprite.Id, std::move(sprite));
    }
    _sprites = std::move(loaded);
    // Placeholders are dropped with the old table, so an id that is still unknown is logged again
    // after a load. References that Get returned earlier are no longer valid from here on.
    _missing.clear();
    return true;
}

// Replaces an existing sprite of the same id without an error, unlike a load. The id is copied
// first because the sprite is moved from on the next line.
void SpriteTable::Add(SpriteDef sprite) {
    std::string id = sprite.Id;
    _sprites[id] = std::move(sprite);
    _missing.erase(id);
}

const SpriteDef* SpriteTable::Find(std::string_view id) const {
    auto it = _sprites.find(std::string(id));
    return it == _sprites.end() ? nullptr : &it->second;
}

// Can add to _missing although it is const. References into the map survive later insertions, so
// the result holds until a load, or until Add supplies that id.
const SpriteDef& SpriteTable::Get(std::string_view id) const {
    if (const SpriteDef* s = Find(id)) return *s;
    std::string key(id);
    auto it = _missing.find(key);
    if (it != _missing.end()) return it->second;
    Log::Warning(Str("sprite \"", key, "\" is not in the sprite table; drawn as a placeholder"));
    SpriteDef placeholder;
    placeholder.Id = key;
    placeholder.Fill = Color::FromBytes(255, 0, 255);
    placeholder.Outline = Color::Black();
    // An empty id would leave the placeholder without a label, so it shows "?".
    placeholder.Label = key.empty() ? "?" : key;
    return _missing.emplace(key, std::move(placeholder)).first->second;
}

void DrawSprite(Renderer& renderer, const SpriteDef& sprite, Vector2 center, Vector2 size, float rotation,
                Color tint, const std::string* label) {
    if (size.x <= 0.0f || size.y <= 0.0f || tint.a <= 0.0f) return;
    if (sprite.Outline.a > 0.0f) {
        // The outline is the full shape in the outline colour, with a smaller fill drawn over it;
        // a translucent fill therefore lets the outline colour show through.
        FillShape(renderer, sprite.Shape, center, size, rotation, Tinted(sprite.Outline, tint));
        // 8% of the shorter side, held between 1 and 4 pixels: a 40 by 20 sprite gets 1.6 and an
        // inner size of 36.8 by 16.8, while 100 by 100 is capped at 4.
        float inset = std::clamp(std::min(size.x, size.y) * 0.08f, 1.0f, 4.0f);
        Vector2 inner{size.x - 2 * inset, size.y - 2 * inset};
        // A sprite 2 pixels wide or less has no room for the fill and shows its outline colour
        // alone.
        if (inner.x > 0 && inner.y > 0)
            FillShape(renderer, sprite.Shape, center, inner, rotation, Tinted(sprite.Fill, tint));
    } else {
        FillShape(renderer, sprite.Shape, center, size, rotation, Tinted(sprite.Fill, tint));
    }
    // A label that is passed but empty still replaces the sprite's own, so it hides the text.
    const std::string& text = label ? *label : sprite.Label;
    if (text.empty()) return;
    // The label fits inside the shape: at most 40% of its height, and narrow enough for its width.
    std::size_t chars = 0;
    // Counts characters, not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
    // skipped, so a two-byte letter counts once.
    for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
    // Takes a character as 0.6 of the font size wide. For five characters in a 100 by 50 shape
    // this gives 90 / 3 = 30, and the height limit of 20 wins.
    float byWidth = size.x * 0.9f / (0.6f * static_cast<float>(std::max<std::size_t>(chars, 1)));
    TextStyle style;
    style.Size = std::min(size.y * 0.4f, byWidth);
    style.Bold = true;
    // The estimate above suits narrow letters; wide ones (bold capitals) are measured and shrunk.
    const float width = renderer.MeasureText(text, style).x;
    // Scales by the overshoot: at size 20, a measured width of 120 against the allowed 90 gives
    // size 15.
    if (width > size.x * 0.9f && width > 0.0f) style.Size *= size.x * 0.9f / width;
    // Tested after the shrinking, so a label that became too small to read is left out.
    if (style.Size < 6.0f) return;
    style.Color = Tinted(sprite.LabelColor, tint);
    renderer.DrawText(text, center, style, rotation);
}

}  // namespace engine
