// The designer-table reader on any text in place of one of the shipped table files: it never
// crashes and reports what it refuses. The text takes the place of the file whose shipped version
// starts with the same member name (balance.json when none does), so the shipped files seed it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/static/content_loader.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "fuzz_support.h"

namespace {

namespace fs = std::filesystem;

struct Setup {
    fs::path Content;
    std::map<std::string, std::string> FileByFirstKey;

    Setup() {
        engine::Log::SetConsoleEnabled(false);
        Content = fuzz::ScratchFolder() / "content";
        fs::create_directories(Content);
        fs::copy(fs::path(GAME_CONTENT_DIR) / "tables", Content / "tables", fs::copy_options::recursive);
        for (const std::string& name : Client::Data::ContentTableFiles())
            if (auto key = FirstKey(*engine::ReadTextFile(Shipped(name)))) FileByFirstKey.emplace(*key, name);
    }
    static std::string Shipped(const std::string& name) {
        return (fs::path(GAME_CONTENT_DIR) / "tables" / name).string();
    }
    static std::optional<std::string> FirstKey(const std::string& text) {
        std::string ignored;
        std::vector<engine::RepeatedJsonKey> repeats;
        auto json = engine::ParseJsonListingRepeats(text, repeats, &ignored);
        if (!json || !json->is_object() || json->empty()) return std::nullopt;
        return json->begin().key();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string name = "balance.json";
    if (auto key = Setup::FirstKey(text); key && setup.FileByFirstKey.count(*key))
        name = setup.FileByFirstKey[*key];

    const fs::path file = setup.Content / "tables" / name;
    engine::WriteTextFileAtomic(file.string(), text);
    Client::Data::ContentTables tables;
    const Client::Data::ContentReport report =
        Client::Data::LoadContentTables(setup.Content.string(), tables);
    fuzz::Require(report.Ok() || !report.ErrorText().empty(), "refused tables say why");
    engine::WriteTextFileAtomic(file.string(), *engine::ReadTextFile(Setup::Shipped(name)));
    return 0;
}
