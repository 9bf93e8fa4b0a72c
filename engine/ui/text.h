#pragma once
// Text labels with rich text and inline sprites, and the sprite sheets those sprites come from.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/json.h"
#include "engine/ui/graphic.h"
#include "engine/render/rich_text.h"

namespace engine {

// Lists of sprite ids by name; a label's <sprite=N> is the N-th id of the label's sheet.
//   { "sheets": [ { "id": "currency", "sprites": ["coin", "crystal"] } ] }
class SpriteSheetLibrary {
public:
    static SpriteSheetLibrary& Instance();

    void Add(std::string id, std::vector<std::string> sprites) {
        _sheets[std::move(id)] = std::move(sprites);
    }
    // Adds the file's sheets; on an error adds nothing and names the file and the entry.
    bool LoadJson(const Json& json, const std::string& source, std::string* error);
    bool LoadFile(const std::string& path, std::string* error);
    // The sprite id at an index of a sheet, or null when there is none.
    const std::string* Find(std::string_view sheet, int index) const;
    void Clear() { _sheets.clear(); }

private:
    std::unordered_map<std::string, std::vector<std::string>> _sheets;
};

enum class TextHAlign { Left, Center, Right };
enum class TextVAlignment { Top, Middle, Bottom };

class Text : public Graphic {
public:
    Text() = default;
    Text(const Text&) = default;

    float FontSize = 36.0f;  // in canvas units
    bool Bold = false;
    bool RichText = true;
    bool WordWrap = false;  // plain texts wrap at the rectangle's width
    TextHAlign HAlign = TextHAlign::Center;
    TextVAlignment VAlign = TextVAlignment::Middle;
    AssetId SpriteAsset;  // the sprite sheet for <sprite=N>

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // The text as read on screen: tags stripped when rich text is on.
    std::string PlainText() const { return RichText ? StripRichText(_text) : _text; }
    // The styled runs drawn (one plain run when rich text is off).
    std::vector<RichRun> Runs() const;
    // The sprite id of an inline sprite, through the label's own sheet; null when missing.
    const std::string* InlineSprite(int index) const;

private:
    std::string _text;
};

}  // namespace engine
