#include "data/shared/base_data.h"

#include <ctime>
#include <filesystem>

#include "data/utility/utility.h"
#include "engine/core/log.h"

namespace Data::Base {

namespace fs = std::filesystem;
using Client::DevTools::MyTools::Utility;
using engine::Log;
using engine::Str;

namespace {

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof(buffer), "%Y%m%dT%H%M%SZ", &tm);
    return buffer;
}

}  // namespace

std::string SetAsideDamagedFile(const std::string& path, bool keepOriginal) {
    const std::string base = path + ".corrupt-" + UtcStamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    if (keepOriginal)
        fs::copy_file(path, target, ec);
    else
        fs::rename(path, target, ec);
    if (ec) {
        Log::Error(Str("Save: could not set the damaged file ", path, " aside: ", ec.message()));
        return "";
    }
    return target;
}

std::string SavedObjectFile::FilePath() const {
    return (fs::path(Utility::GetDataPath()) / (FullTypeName() + ".json")).string();
}

bool SavedObjectFile::Save() {
    const std::string text = ToJson().dump(-1, ' ', false, engine::OrderedJson::error_handler_t::replace);
    Log::Info(text);
    const std::string path = FilePath();
    std::string error;
    if (!engine::WriteTextFileAtomic(path, text, &error)) {
        Log::Error(Str("Save: could not write ", path, ": ", error));
        return false;
    }
    return true;
}

LoadResult SavedObjectFile::Load() {
    const std::string path = FilePath();
    std::error_code ec;
    if (!fs::exists(path, ec)) return LoadResult::NoFile;

    auto setAside = [&](const std::string& why) {
        const std::string aside = SetAsideDamagedFile(path, false);
        Log::Error(Str("Save: ", path, " ", why, "; ",
                       aside.empty() ? std::string("it stays in place") : "moved to " + aside,
                       "; starting with the default values"));
        return LoadResult::SetAside;
    };

    const auto text = fs::is_regular_file(path, ec) ? engine::ReadTextFile(path) : std::nullopt;
    if (!text) return setAside("cannot be read");
    Log::Info(*text);

    engine::OrderedJson json;
    try {
        json = engine::OrderedJson::parse(*text);
    } catch (const engine::OrderedJson::exception& e) {
        return setAside(Str("cannot be parsed (", e.what(), ")"));
    }
    if (!json.is_object()) return setAside(Str("holds ", json.type_name(), " instead of an object"));

    const std::vector<std::string> errors = OverwriteFromJson(json);
    LoadResult result = LoadResult::Loaded;
    if (!errors.empty()) {
        for (const std::string& e : errors)
            Log::Error(Str("Save: ", path, ": ", e, "; the default value is kept"));
        // The values that could not be read would be lost at the next save; keep the file as it is.
        const std::string copy = SetAsideDamagedFile(path, true);
        if (!copy.empty()) Log::Error(Str("Save: a copy of the damaged file was kept as ", copy));
        result = LoadResult::LoadedWithErrors;
    }
    AfterLoad();
    return result;
}

}  // namespace Data::Base
