/*
 * Scans the text once for '<'...'>' pairs, turns a body that reads as a known tag into a Tag, and
 * collects the text between tags as runs. The parser holds the bold depth, the stack of open
 * colours and the finished runs. Text before a tag must be emitted before the tag is applied,
 * since a run takes the style that is current at that moment. Stripping reuses the same parse and
 * joins the runs' text.
 */
#include "engine/render/rich_text.h"

#include <cctype>
#include <optional>

#include "engine/render/renderer.h"

namespace engine {

namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// UTF-8 bytes give where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view s) {
    // Needs two characters, so a lone quote is not taken as both ends of a pair.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

std::optional<Color> TagColor(std::string_view value) {
    value = Unquote(value);
    if (value.empty() || value.front() != '#') return std::nullopt;
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    return ParseHexColor(value);
}

std::optional<int> TagIndex(std::string_view value) {
    value = Unquote(value);
    // Six digits at most keeps the result at or below 999999, so the sum below cannot overflow an
    // int.
    if (value.empty() || value.size() > 6) return std::nullopt;
    int n = 0;
    for (char c : value) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

// One recognised tag.
struct Tag {
    enum class Kind { BoldOn, BoldOff, ColorOn, ColorOff, Sprite } What;
    Color Value;
    int Index = 0;
};

// Names are matched in lower case, but values are cut from the original body; both have the same
// length, so the offsets 6 and 7 fit either.
std::optional<Tag> ReadTag(std::string_view body) {
    std::string tag = Lower(body);
    if (tag == "b") return Tag{Tag::Kind::BoldOn, {}, 0};
    if (tag == "/b") return Tag{Tag::Kind::BoldOff, {}, 0};
    if (tag == "/color") return Tag{Tag::Kind::ColorOff, {}, 0};
    std::string_view value;
    if (tag.rfind("color=", 0) == 0)
        value = body.substr(6);
    else if (!tag.empty() && tag[0] == '#')
        value = body;
    if (!value.empty()) {
        auto c = TagColor(value);
        if (!c) return std::nullopt;
        return Tag{Tag::Kind::ColorOn, *c, 0};
    }
    if (tag.rfind("sprite=", 0) == 0) {
        auto index = TagIndex(body.substr(7));
        if (!index) return std::nullopt;
        return Tag{Tag::Kind::Sprite, {}, *index};
    }
    return std::nullopt;
}

struct Parser {
    Color Base;
    int BoldDepth = 0;
    std::vector<Color> Colors;
    std::vector<RichRun> Runs;

    Color Current() const { return Colors.empty() ? Base : Colors.back(); }
    void Emit(std::string_view text) {
        if (text.empty()) return;
        Color c = Current();
        bool bold = BoldDepth > 0;
        // Joins text to the last run when the style is equal, so "a<b></b>b" gives one run "ab".
        if (!Runs.empty() && !Runs.back().IsSprite() && Runs.back().Color == c && Runs.back().Bold == bold) {
            Runs.back().Text += text;
            return;
        }
        Runs.push_back({std::string(text), c, bold, -1});
    }
    void Apply(const Tag& tag) {
        switch (tag.What) {
            case Tag::Kind::BoldOn:
                ++BoldDepth;
                break;
            case Tag::Kind::BoldOff:
                if (BoldDepth > 0) --BoldDepth;
                break;
            case Tag::Kind::ColorOn: {
                Color c = tag.Value;
                // Uses the base alpha, not that of the enclosing colour, so nested colours do not
                // fade twice: base 0.5 and tag 0.5 give 0.25 at any depth.
                c.a *= Base.a;
                Colors.push_back(c);
                break;
            }
            case Tag::Kind::ColorOff:
                if (!Colors.empty()) Colors.pop_back();
                break;
            case Tag::Kind::Sprite:
                Runs.push_back({"", Current(), BoldDepth > 0, tag.Index});
                break;
        }
    }
};

}  // namespace

std::vector<RichRun> ParseRichText(std::string_view text, Color baseColor, bool baseBold) {
    Parser p;
    p.Base = baseColor;
    p.BoldDepth = baseBold ? 1 : 0;
    size_t plainFrom = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        size_t nextOpen = text.find('<', i + 1);
        // With no '>' left no further tag can close; the final Emit takes the rest as text.
        if (close == std::string_view::npos) break;
        if (nextOpen != std::string_view::npos && nextOpen < close) {
            i = nextOpen;  // "a < b <b>": the first '<' is text
            continue;
        }
        // An unknown tag leaves plainFrom where it was, so its brackets stay in the text.
        if (auto tag = ReadTag(text.substr(i + 1, close - i - 1))) {
            p.Emit(text.substr(plainFrom, i - plainFrom));
            p.Apply(*tag);
            plainFrom = close + 1;
        }
        i = close + 1;
    }
    p.Emit(text.substr(plainFrom));
    return p.Runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (auto& run : ParseRichText(text)) out += run.Text;
    return out;
}

}  // namespace engine
