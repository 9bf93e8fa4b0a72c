/*
 * Saves an object as one JSON file and loads it back without silently losing what the file held. A
 * load parses the text, lets the object overwrite its fields and repair itself, then compares the
 * file with what the object would now write. Text that cannot be parsed is moved aside, and a file
 * whose values were only partly taken is copied first. A file that cannot be read at all sets a
 * flag that blocks saving until a later load clears it.
 */
#include "data/shared/base_data.h"

#include <ctime>
#include <filesystem>

#include "data/shared/save_json.h"
#include "data/utility/utility.h"
#include "engine/core/log.h"

namespace Data::Base {

namespace fs = std::filesystem;
using Client::DevTools::MyTools::Utility;
using engine::Log;
using engine::Str;

namespace {

// The stamp holds no colons or spaces, so it fits into a file name. It is exact to the second
// only, which is why AsideName() also numbers its names.
std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof(buffer), "%Y%m%dT%H%M%SZ", &tm);
    return buffer;
}

// A free name beside the file for what is set aside.
std::string AsideName(const std::string& path) {
    const std::string base = path + ".corrupt-" + UtcStamp();
    std::string target = base;
    std::error_code ec;
    // If the base name is taken, "-1", "-2" and so on are tried. The error code overload does not
    // throw; a failed check counts as a free name and ends the loop.
    for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    return target;
}

// The first few entries joined, then how many more there are.
std::string ListForLog(const std::vector<std::string>& entries) {
    constexpr std::size_t kShown = 20;
    std::string text;
    // With 23 entries the text shows 20 and ends in "; and 3 more".
    for (std::size_t i = 0; i < entries.size() && i < kShown; ++i) text += (i ? "; " : "") + entries[i];
    if (entries.size() > kShown) text += Str("; and ", entries.size() - kShown, " more");
    return text;
}

}  // namespace

std::string MoveDamagedFileAside(const std::string& path) {
    const std::string target = AsideName(path);
    std::error_code ec;
    // The new name lies in the same folder, so the rename stays within one directory. On failure
    // the damaged file keeps its old name, and the empty result lets Load() say so.
    fs::rename(path, target, ec);
    if (ec) {
        Log::Error(Str("Save: could not set the damaged file ", path, " aside: ", ec.message()));
        return "";
    }
    return target;
}

// The copy is written from the text already in memory, so it holds exactly what the load parsed,
// even if the file has changed since.
std::string KeepCopyOfFile(const std::string& path, const std::string& text) {
    const std::string target = AsideName(path);
    std::string error;
    if (!engine::WriteTextFileAtomic(target, text, &error)) {
        Log::Error(Str("Save: could not keep a copy of ", path, ": ", error));
        return "";
    }
    return target;
}

std::string TextForLog(const std::string& text) {
    if (text.size() <= kLoggedTextBytes) return text;
    // UTF-8 continuation bytes have 10 as their top bits. If a three-byte character starts at byte
    // 4095, the cut moves back from 4096 to 4095 and leaves the character out entirely.
    std::size_t cut = kLoggedTextBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    return Str(text.substr(0, cut), "... (", text.size(), " bytes in all)");
}

// Types that return the same FullTypeName() would share one file, so each saved type needs its
// own.
std::string SavedObjectFile::FilePath() const {
    return (fs::path(Utility::GetDataPath()) / (FullTypeName() + ".json")).string();
}

bool SavedObjectFile::Save() {
    if (_fileUnreadable) {
        Log::Error(Str("Save: ", FilePath(),
                       " is not written: it could not be read at the start, and the "
                       "values in memory would replace the progress it holds"));
        return false;
    }
    // The dump is a single line without indentation. The replace handler swaps invalid UTF-8 for
    // the replacement character, where the default handler would throw and abort the save.
    const std::string text = ToJson().dump(-1, ' ', false, engine::OrderedJson::error_handler_t::replace);
    Log::Info(TextForLog(text));
    const std::string path = FilePath();
    // A save that would write what the file already holds writes nothing: those bytes are on the
    // disk, and flushing a write to the disk costs milliseconds (at every quit).
    if (const auto held = engine::ReadTextFile(path); held && *held == text) return true;
    std::string error;
    if (!engine::WriteTextFileAtomic(path, text, &error)) {
        Log::Error(Str("Save: could not write ", path, ": ", error));
        return false;
    }
    return true;
}

LoadResult SavedObjectFile::Load(std::string* error) {
    const std::string path = FilePath();
    // A file that is there but cannot be read is not damaged: it is left alone, and nothing may
    // be saved over it.
    auto unreadable = [&](const std::string& reason) {
        const std::string message = Str("Save: ", path, " cannot be read: ", reason);
        Log::Error(message);
        if (error) *error = message;
        _fileUnreadable = true;
        return LoadResult::Unreadable;
    };
    // Each load starts afresh, so a successful retry allows saving again.
    _fileUnreadable = false;
    std::error_code ec;
    // A missing file leaves the error code clear, while a failed check sets it. Only the first is
    // a normal start without a save.
    if (!fs::exists(path, ec)) return ec ? unreadable(ec.message()) : LoadResult::NoFile;

    std::string reason;
    const auto text = engine::ReadTextFile(path, &reason);
    if (!text) return unreadable(reason);
    Log::Info(TextForLog(*text));

    // Used only before OverwriteFromJson() runs, so the object still has all its earlier values
    // when this returns.
    auto setAside = [&](const std::string& why) {
        const std::string aside = MoveDamagedFileAside(path);
        Log::Error(Str("Save: ", path, " ", why, "; ",
                       aside.empty() ? std::string("it stays in place") : "moved to " + aside,
                       "; starting with the default values"));
        return LoadResult::SetAside;
    };
    std::vector<engine::RepeatedJsonKey> repeats;
    const auto json = engine::ParseOrderedJsonListingRepeats(*text, repeats, &reason);
    if (!json) return setAside(Str("cannot be parsed (", reason, ")"));
    if (!json->is_object()) return setAside(Str("holds ", json->type_name(), " instead of an object"));

    const std::vector<std::string> errors = OverwriteFromJson(*json);
    for (const std::string& e : errors)
        Log::Error(Str("Save: ", path, ": ", e, "; the default value is kept"));
    // The repairs must run before the comparison below, so that values they remove are found as
    // dropped.
    AfterLoad();

    // Whatever of the file the record no longer holds would be gone at the next save: keep the
    // file as it was first.
    std::vector<std::string> dropped;
    for (const auto& repeat : repeats)
        dropped.push_back(Str(repeat.Message(), " (only its last value is kept)"));
    // WrittenJson() is used because ToJson() may change stored lists, and a comparison must leave
    // the object alone.
    for (std::string& value : Client::SaveFormat::ValuesNotKept(*json, WrittenJson()))
        dropped.push_back(std::move(value));
    if (errors.empty() && dropped.empty()) return LoadResult::Loaded;

    const std::string copy = KeepCopyOfFile(path, *text);
    const std::string kept =
        copy.empty() ? std::string("no copy could be kept") : "the file as it was is kept as " + copy;
    // Values that could not be read were logged one by one above, so this line only tells where
    // the copy is.
    if (dropped.empty())
        Log::Error(Str("Save: ", path, ": some values could not be read; ", kept));
    else
        Log::Error(Str("Save: ", path, ": the loaded record drops ", ListForLog(dropped), "; ", kept));
    return LoadResult::LoadedWithErrors;
}

}  // namespace Data::Base
