// The object-template and scene readers on any text: they never crash, and they keep a template
// exactly when it loads, or say why not.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/entry/game_session.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/scene/content_loader.h"
#include "engine/scene/scene.h"
#include "fuzz_support.h"

namespace {

struct Setup {
    engine::TemplateLibrary Shipped;  // the game's templates, for trees that start from one

    Setup() {
        engine::Log::SetConsoleEnabled(false);
        Client::RegisterGameTypes();
        std::vector<std::string> errors;
        Shipped.LoadFolder(std::string(GAME_CONTENT_DIR) + "/templates", errors);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setup setup;
    const auto json = engine::ParseJson(std::string(reinterpret_cast<const char*>(data), size));
    if (!json) return 0;

    std::vector<std::string> errors;
    engine::TemplateLibrary templates;
    const bool added = templates.Add("Fuzzed", *json, "fuzzed.json", errors);
    fuzz::Require(added == templates.Has("Fuzzed"), "a template is kept exactly when it loads");
    fuzz::Require(added || !errors.empty(), "a template that does not load says why");

    // The reader alone: a storage scene runs no lifecycle of what it holds.
    errors.clear();
    engine::Scene scene("Fuzzed", engine::Scene::Kind::Storage);
    const bool loaded = engine::LoadSceneJson(scene, *json, "fuzzed.json", errors, &setup.Shipped);
    fuzz::Require(loaded == errors.empty(), "a scene loads exactly when it has no error");
    return 0;
}
