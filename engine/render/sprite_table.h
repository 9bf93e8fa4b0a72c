#pragma once
// The sprite table: every sprite id the content names, drawn as a coloured shape with a label.
//
//   { "sprites": [ { "id": "coin", "shape": "circle", "size": [0.5, 0.5], "color": "#F2C14E",
//                    "outline": "#8A6A1F", "label": "$", "labelColor": "#3B2A00" } ] }
//
// "shape" is rect, circle, triangle or diamond; "size" is in world units at scale 1; colours
// are "#RRGGBB" or "#RRGGBBAA". Only "id" is required.
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/json.h"
#include "engine/render/renderer.h"

namespace engine {

enum class SpriteShape { Rect, Circle, Triangle, Diamond };

struct SpriteDef {
    std::string Id;
    SpriteShape Shape = SpriteShape::Rect;
    Vector2 Size{1.0f, 1.0f};
    Color Fill = Color::White();
    Color Outline = Color::Clear();
    std::string Label;
    Color LabelColor = Color::White();
};

class SpriteTable {
public:
    // Replaces the table with the file's sprites; on an error keeps the old table and names the
    // file, the sprite and the field in the message.
    bool LoadFile(const std::string& path, std::string* error);
    bool LoadJson(const Json& json, const std::string& source, std::string* error);
    void Add(SpriteDef sprite);

    const SpriteDef* Find(std::string_view id) const;
    // The sprite, or a magenta placeholder labelled with the id (logged once per unknown id).
    const SpriteDef& Get(std::string_view id) const;
    std::size_t Count() const { return _sprites.size(); }

private:
    std::unordered_map<std::string, SpriteDef> _sprites;
    mutable std::unordered_map<std::string, SpriteDef> _missing;
};

// Draws a sprite in screen space: the shape fills `size` pixels around `center`, tinted, with the
// outline and the label (or `label` when it is not null) fitted inside.
void DrawSprite(Renderer& renderer, const SpriteDef& sprite, Vector2 center, Vector2 size,
                float rotation = 0.0f, Color tint = Color::White(), const std::string* label = nullptr);

}  // namespace engine
