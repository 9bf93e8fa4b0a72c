#include "engine/ui/text.h"

#include "engine/core/log.h"

namespace engine {

SpriteSheetLibrary& SpriteSheetLibrary::Instance() {
    static SpriteSheetLibrary library;
    return library;
}

bool SpriteSheetLibrary::LoadJson(const Json& json, const std::string& source, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = source + ": " + what;
        return false;
    };
    if (!json.is_object() || !json.contains("sheets") || !json["sheets"].is_array())
        return fail("expected an object with a \"sheets\" list");
    std::vector<std::pair<std::string, std::vector<std::string>>> loaded;
    for (size_t i = 0; i < json["sheets"].size(); ++i) {
        const Json& e = json["sheets"][i];
        std::string where = "sheet " + std::to_string(i);
        if (!e.is_object() || !e.contains("id") || !e["id"].is_string())
            return fail(where + ": \"id\" must be a string");
        where = "sheet '" + e["id"].get<std::string>() + "'";
        if (!e.contains("sprites") || !e["sprites"].is_array())
            return fail(where + ": \"sprites\" must be a list of sprite ids");
        std::vector<std::string> sprites;
        for (auto& s : e["sprites"]) {
            if (!s.is_string()) return fail(where + ": \"sprites\" must hold strings, got " + s.dump());
            sprites.push_back(s.get<std::string>());
        }
        loaded.emplace_back(e["id"].get<std::string>(), std::move(sprites));
    }
    for (auto& [id, sprites] : loaded) Add(id, std::move(sprites));
    return true;
}

bool SpriteSheetLibrary::LoadFile(const std::string& path, std::string* error) {
    auto json = ReadJsonFile(path, error, /*parseErrorLead=*/"");
    return json && LoadJson(*json, path, error);
}

const std::string* SpriteSheetLibrary::Find(std::string_view sheet, int index) const {
    auto it = _sheets.find(std::string(sheet));
    if (it == _sheets.end() || index < 0 || index >= static_cast<int>(it->second.size())) return nullptr;
    return &it->second[index];
}

std::vector<RichRun> Text::Runs() const {
    if (RichText) return ParseRichText(_text, Color, Bold);
    if (_text.empty()) return {};
    return {RichRun{_text, Color, Bold, -1}};
}

const std::string* Text::InlineSprite(int index) const {
    const std::string* id = SpriteSheetLibrary::Instance().Find(SpriteAsset.Id, index);
    if (!id) {
        static std::vector<std::string> warned;
        std::string key = SpriteAsset.Id + "#" + std::to_string(index);
        bool seen = false;
        for (auto& w : warned) seen = seen || w == key;
        if (!seen) {
            warned.push_back(key);
            Log::Warning("text '" + GetGameObject().Path() + "': no sprite " + std::to_string(index) +
                         " in sprite sheet '" + SpriteAsset.Id + "'");
        }
    }
    return id;
}

}  // namespace engine
