// The rich-text parser on any text: it never crashes, and the runs it makes read as the text
// without its tags.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/rich_text.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string read;
    for (const engine::RichRun& run : engine::ParseRichText(text, engine::Color{0.5f, 0.5f, 0.5f, 0.5f})) {
        fuzz::Require(run.IsSprite() == run.Text.empty(), "a run is text or a sprite");
        read += run.Text;
    }
    fuzz::Require(read == engine::StripRichText(text), "the runs read as the plain text");
    return 0;
}
