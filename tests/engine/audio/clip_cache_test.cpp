// Rendered clips kept between starts: a kept clip equals a fresh one sample for sample, a stale
// or damaged file is rendered again and replaced, a cache that cannot be written costs only
// time, and a library that renders nothing still checks every recipe.
#include "engine/audio/clip_cache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/synth.h"
#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using engine::audio::ClipCache;
using engine::audio::ClipLibrary;

// A sweep, a filtered sweep, noise and a sequence: every path of the synthesiser.
const Json kRecipes = Json::parse(R"({
    "sweep": {"layers": [{"wave": "triangle", "freq": 200, "freqEnd": 900, "duration": 0.3}]},
    "filtered": {"sampleRate": 11025, "gain": 0.8, "layers": [
        {"wave": "saw", "freq": 300, "freqEnd": 150, "duration": 0.2, "lowpass": 2000, "lowpassEnd": 300},
        {"wave": "noise", "duration": 0.1, "lowpass": 800, "gain": 0.3}]},
    "tune": {"layers": [{"wave": "square", "notes": ["C4", "-", "E4", "G4"], "step": 0.05, "repeat": 2}]}
})");

// Gives each test its own empty folder and the helpers to load the recipes through a cache and
// compare them with new renders.
class ClipCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run side by side out of each
        // other's files.
        _root = fs::temp_directory_path() / ("clip_cache_test_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_root);
        fs::create_directories(_root);
        // The path is only named here, not created: the first load makes the folder, and one test
        // puts a plain file in its place.
        _cache = (_root / "clip_cache").string();
    }
    void TearDown() override { fs::remove_all(_root); }

    // A library loaded from kRecipes with the given options.
    std::unique_ptr<ClipLibrary> Load(bool render = true) {
        auto lib = std::make_unique<ClipLibrary>();
        // Options are set before the first Add, because Add is where a clip is rendered or read
        // from the cache.
        lib->SetOptions({render, _cache});
        std::string error;
        for (auto it = kRecipes.begin(); it != kRecipes.end(); ++it)
            EXPECT_TRUE(lib->Add(it.key(), it.value(), &error)) << error;
        return lib;
    }
    // Renders each recipe directly, without the cache, and compares the samples for exact
    // equality. A cache that rounded samples on the way to disk would fail here.
    void ExpectFresh(const ClipLibrary& lib) {
        for (auto it = kRecipes.begin(); it != kRecipes.end(); ++it) {
            auto fresh = engine::audio::SynthesizeClip(it.key(), it.value(), nullptr);
            ASSERT_TRUE(fresh);
            auto clip = lib.Find(it.key());
            // Stops before the pointer is used if the library lacks the clip.
            ASSERT_NE(clip, nullptr) << it.key();
            EXPECT_EQ(clip->SampleRate, fresh->SampleRate) << it.key();
            EXPECT_EQ(clip->Samples, fresh->Samples) << it.key() << " differs from a fresh render";
        }
    }
    std::string PathOf(const std::string& id) const { return ClipCache(_cache).PathOf(id); }

    fs::path _root;
    std::string _cache;
};

// The first library finds no files, renders all three clips and writes them. The second reads the
// same folder and has to render none.
TEST_F(ClipCacheTest, KeptClipsEqualFreshOnesSampleForSample) {
    auto first = Load();
    EXPECT_EQ(first->RenderedCount(), 3);
    EXPECT_EQ(first->FromCacheCount(), 0);
    for (const char* id : {"sweep", "filtered", "tune"}) EXPECT_TRUE(fs::exists(PathOf(id))) << id;
    ExpectFresh(*first);

    auto second = Load();
    EXPECT_EQ(second->RenderedCount(), 0);
    EXPECT_EQ(second->FromCacheCount(), 3);
    ExpectFresh(*second);
}

TEST_F(ClipCacheTest, AChangedRecipeIsRenderedAgain) {
    // The returned library is dropped; the call is there to fill the cache.
    Load();
    Json changed = kRecipes["sweep"];
    // The id stays "sweep" and so does the file path, so only the content of the recipe can tell
    // the cache that the kept clip is stale.
    changed["layers"][0]["freqEnd"] = 1200;
    ClipLibrary lib;
    lib.SetOptions({true, _cache});
    ASSERT_TRUE(lib.Add("sweep", changed, nullptr));
    EXPECT_EQ(lib.RenderedCount(), 1);
    EXPECT_EQ(lib.Find("sweep")->Samples, engine::audio::SynthesizeClip("sweep", changed, nullptr)->Samples);
}

TEST_F(ClipCacheTest, ADamagedFileIsReplacedNotTrusted) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*damage)(std::string& bytes);
    };
    // The cases with ^= flip a single bit and leave the length alone, so a check of the file size
    // would not find them.
    const Case cases[] = {
        {"cut short", [](std::string& b) { b.resize(b.size() / 2); }},
        {"a sample changed", [](std::string& b) { b[40] ^= 0x10; }},
        {"the checksum changed", [](std::string& b) { b.back() ^= 0x01; }},
        {"the sample count changed", [](std::string& b) { b[20] ^= 0x01; }},
        {"not a clip file", [](std::string& b) { b = "hello"; }},
        {"empty", [](std::string& b) { b.clear(); }},
    };
    Load();
    const std::string path = PathOf("filtered");
    const std::string good = *engine::ReadTextFile(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the good bytes, so damage does not add up from one case to the
        // next.
        std::string bytes = good;
        c.damage(bytes);
        // The stream is a temporary that closes at the end of the statement, so the bytes are in
        // the file before the next load reads it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        // Has to exist before the load, or the warning about the damaged file would not be
        // counted.
        engine::LogCapture log;
        auto lib = Load();
        // One damaged file costs one render; the other two clips still come from the cache.
        EXPECT_EQ(lib->RenderedCount(), 1);
        EXPECT_EQ(lib->FromCacheCount(), 2);
        ExpectFresh(*lib);
        EXPECT_EQ(*engine::ReadTextFile(path), good) << "the file is written again";
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    }
}

TEST_F(ClipCacheTest, ACacheThatCannotBeWrittenCostsOnlyTime) {
    // With a plain file at this path the cache folder cannot be created, so every attempt to keep
    // a clip fails.
    std::ofstream(_cache) << "a file where the folder should be";
    engine::LogCapture log;
    auto lib = Load();
    EXPECT_EQ(lib->RenderedCount(), 3);
    ExpectFresh(*lib);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1) << "one line, not one per clip";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "cannot keep the rendered clips"));
}

// With rendering off a clip still has its name in the library and the sample rate from its recipe,
// but no samples, and no cache folder appears.
TEST_F(ClipCacheTest, WithoutRenderingRecipesAreCheckedAndNothingIsMade) {
    auto lib = Load(false);
    EXPECT_EQ(lib->RenderedCount(), 0);
    ASSERT_NE(lib->Find("filtered"), nullptr);
    EXPECT_EQ(lib->Find("filtered")->SampleRate, 11025);
    EXPECT_TRUE(lib->Find("filtered")->Samples.empty());
    EXPECT_FALSE(fs::exists(_cache));
    std::string error;
    // An unknown wave is refused even though nothing would be rendered, so mistakes in recipes
    // show up in runs without sound too.
    EXPECT_FALSE(lib->Add("bad", Json::parse(R"({"layers": [{"wave": "hum"}]})"), &error));
    EXPECT_NE(error.find("layers[0].wave"), std::string::npos) << error;
}

}  // namespace
