#pragma once
// Rich text: a label's text with inline tags, split into styled runs.
//
// Tags: <b>...</b> bold; <color=#RRGGBB>, <color=#RRGGBBAA> and the short <#RRGGBB>,
// <#RRGGBBAA> ... </color> colour; <sprite=N> the N-th sprite of the label's sprite sheet.
// Bold and colour are tracked apart, so mis-nested tags ("<b><#FF0000>x</b>y</color>") end
// each style where its own closing tag is; a closing tag with nothing open is dropped; a tag
// left open runs to the end. Anything else in angle brackets is ordinary text.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct RichRun {
    std::string Text;  // empty for a sprite
    engine::Color Color = engine::Color::White();
    bool Bold = false;
    int Sprite = -1;  // >= 0: an inline sprite, by index in the sprite sheet
    bool IsSprite() const { return Sprite >= 0; }
    bool operator==(const RichRun&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const RichRun& r) {
    if (r.IsSprite()) return o << "<sprite " << r.Sprite << (r.Bold ? " bold " : " ") << r.Color << ">";
    return o << '"' << r.Text << '"' << (r.Bold ? " bold " : " ") << r.Color;
}

// The runs of a text drawn in baseColor. A tag's colour replaces the base colour, its alpha
// multiplied by the base alpha (so fading a label fades its coloured words too).
std::vector<RichRun> ParseRichText(std::string_view text, Color baseColor = Color::White(),
                                   bool baseBold = false);
// The text without its tags (sprites leave nothing), as a player would read it.
std::string StripRichText(std::string_view text);

}  // namespace engine
