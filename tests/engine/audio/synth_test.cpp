/*
 * Checks the synthesiser that turns JSON recipes into samples, and the library that loads folders
 * of such recipes. Sound is judged by measurement: rising zero crossings give the frequency, and
 * peaks within a time window give the envelope, rests and length. Recipes that are wrong or ask
 * for too much work must fail with an error that names the field, and the library puts the file
 * and clip in front of that text. The folder tests write small files to a temporary folder and
 * load them from there.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using engine::Json;
using engine::audio::AudioClip;
using engine::audio::ClipLibrary;
using engine::audio::NoteFrequency;
using engine::audio::SynthesizeClip;

// Renders a recipe that is expected to be valid. On failure it reports the error and returns an
// empty clip, so callers that index samples rely on the recipe being good.
AudioClip Make(const char* text) {
    std::string error;
    auto clip = SynthesizeClip("test", Json::parse(text), &error);
    EXPECT_TRUE(clip.has_value()) << error;
    return clip ? *clip : AudioClip{};
}

// Rising zero crossings in [from, to) seconds, i.e. the number of periods of a plain tone.
int RisingCrossings(const AudioClip& c, double from, double to) {
    int n = 0;
    auto a = static_cast<std::size_t>(from * c.SampleRate), b = static_cast<std::size_t>(to * c.SampleRate);
    // Starts one past the first sample because each step compares a pair. A tone that begins at
    // zero therefore does not count its own start as a crossing.
    for (std::size_t i = a + 1; i < b && i < c.Samples.size(); ++i)
        if (c.Samples[i - 1] < 0 && c.Samples[i] >= 0) ++n;
    return n;
}

// Largest absolute sample in [from, to) seconds. The part of a window past the end of the clip is
// ignored, and a window wholly past it gives 0.
float Peak(const AudioClip& c, double from, double to) {
    float p = 0;
    auto a = static_cast<std::size_t>(from * c.SampleRate), b = static_cast<std::size_t>(to * c.SampleRate);
    for (std::size_t i = a; i < b && i < c.Samples.size(); ++i) p = std::max(p, std::abs(c.Samples[i]));
    return p;
}

// Each semitone is a factor of 2 to the power 1/12, counted from A4 at 440 Hz. C4 is nine
// semitones lower: 440 * 2^(-9/12) = 261.6256. The octave number changes at C, so Cb4 is the same
// pitch as B3.
TEST(NoteFrequency, NamesMapToEqualTemperament) {
    struct Case {
        const char* Note;
        double Hz;
    } cases[] = {{"A4", 440.0},     {"A5", 880.0},    {"A3", 220.0},     {"C4", 261.6256}, {"C#4", 277.1826},
                 {"Db4", 277.1826}, {"B3", 246.9417}, {"Cb4", 246.9417}, {"E2", 82.4069},  {"G7", 3135.963}};
    for (const auto& c : cases) {
        auto f = NoteFrequency(c.Note);
        ASSERT_TRUE(f.has_value()) << c.Note;
        EXPECT_NEAR(*f, c.Hz, 0.01) << c.Note;
    }
    // In turn: nothing at all, no octave, a letter outside A to G, lower case, a sharp without
    // octave, a two-digit octave, trailing text, and no letter.
    for (const char* bad : {"", "A", "H4", "a4", "A#", "A10", "A4x", "#4"})
        EXPECT_FALSE(NoteFrequency(bad)) << bad;
}

TEST(Synth, ToneHasItsFrequencyLengthAndGain) {
    AudioClip c = Make(R"({"sampleRate": 22050, "layers": [
        {"wave": "sine", "freq": 441, "duration": 0.5, "gain": 0.5, "attack": 0, "release": 0}]})");
    EXPECT_EQ(c.SampleRate, 22050);
    // Half a second at 22050 samples a second.
    EXPECT_EQ(c.Samples.size(), 11025u);
    // 441 Hz for half a second is 220.5 periods, and the start at zero is not counted, which
    // leaves 220.
    EXPECT_NEAR(RisingCrossings(c, 0, 0.5), 220, 1);
    EXPECT_NEAR(Peak(c, 0, 0.5), 0.5f, 0.01f);
}

// The frequency is 200 * 8^t. In the first tenth of a second it averages about 1.1 times 200 Hz,
// so 22 crossings; in the last tenth about 0.9 times 1600 Hz, so 144. A linear sweep would give
// about 27 in the first window and fail.
TEST(Synth, SweepMovesFromStartToEndFrequency) {
    AudioClip c = Make(R"({"layers": [
        {"wave": "square", "freq": 200, "freqEnd": 1600, "duration": 1.0, "attack": 0, "release": 0}]})");
    // Exponential sweep: about 200 Hz near the start, 1600 Hz near the end.
    EXPECT_NEAR(RisingCrossings(c, 0.0, 0.1), 200 * 0.1 * 1.1, 3);
    EXPECT_NEAR(RisingCrossings(c, 0.9, 1.0), 1600 * 0.1 * 0.9, 10);
}

// A square wave stays at full level between its flips, so the peak in a window follows the
// envelope. The attack ends at 0.1 s, the decay at 0.2 s, and the release runs from 0.8 s to the
// end.
TEST(Synth, EnvelopeStartsAndEndsSilentAndHoldsSustain) {
    AudioClip c = Make(R"({"layers": [{"wave": "square", "freq": 300, "duration": 1.0,
        "attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.2}]})");
    EXPECT_LT(std::abs(c.Samples.front()), 0.01f);
    EXPECT_LT(std::abs(c.Samples.back()), 0.01f);
    EXPECT_NEAR(Peak(c, 0.09, 0.11), 1.0f, 0.05f);  // top of the attack
    EXPECT_NEAR(Peak(c, 0.3, 0.7), 0.5f, 0.01f);    // sustain
    // The release falls from 0.5 to 0 in 0.2 s, so with 0.05 s left the level is about 0.125.
    EXPECT_LT(Peak(c, 0.95, 1.0), 0.15f);           // releasing
}

// Three entries played twice fill six steps, starting at 0, 0.25, 0.5, 0.75, 1.0 and 1.25 s. An
// entry may be a note name, a rest, or a plain frequency such as 880.
TEST(Synth, SequencePlacesNotesAndRestsAndRepeats) {
    AudioClip c = Make(R"({"layers": [{"wave": "triangle", "notes": ["A4", "-", 880], "step": 0.25,
        "noteLength": 0.2, "repeat": 2, "attack": 0, "release": 0}]})");
    EXPECT_NEAR(c.Duration(), 0.25 * 5 + 0.2, 0.001);  // the last note ends 0.2 s after its step
    EXPECT_GT(Peak(c, 0.0, 0.2), 0.9f);
    // The window opens after the first note has ended, and a rest adds exact zeros, so the
    // comparison needs no tolerance.
    EXPECT_EQ(Peak(c, 0.26, 0.5), 0.0f);  // the rest
    // The third entry is 880 Hz for 0.2 s, which is 176 periods.
    EXPECT_NEAR(RisingCrossings(c, 0.5, 0.7), 880 * 0.2, 2);
    EXPECT_GT(Peak(c, 0.75, 0.95), 0.9f);  // second round
}

TEST(Synth, DurationFieldFixesTheLoopLength) {
    AudioClip c = Make(R"({"duration": 2.0, "layers": [{"wave": "saw", "freq": 110, "duration": 0.5}]})");
    // Two seconds give 44100 samples because a recipe without a sampleRate uses 22050. The layer
    // ends after half a second and the rest is filled with silence.
    EXPECT_EQ(c.Samples.size(), 44100u);
    EXPECT_EQ(Peak(c, 0.6, 2.0), 0.0f);
}

// The square wave alone reaches 2 * 4 = 8 times full level, so the mix has to be cut to the range
// -1 to 1.
TEST(Synth, MixIsClampedAndNoiseIsRepeatable) {
    const char* loud =
        R"({"gain": 4, "layers": [{"wave": "noise", "duration": 0.3, "lowpass": 4000, "lowpassEnd": 200},
        {"wave": "square", "freq": 100, "duration": 0.3, "gain": 2}]})";
    AudioClip a = Make(loud), b = Make(loud);
    ASSERT_FALSE(a.Samples.empty());
    // Two renders of one recipe must match exactly, so the noise cannot depend on anything left
    // over from an earlier render. Clips kept on disk rely on this.
    EXPECT_EQ(a.Samples, b.Samples);
    for (float v : a.Samples) {
        ASSERT_TRUE(std::isfinite(v));
        ASSERT_LE(std::abs(v), 1.0f);
    }
    EXPECT_EQ(Peak(a, 0.1, 0.2), 1.0f);
}

// Each row has one mistake and a part of the message it must produce. The path in the message
// counts layers and notes from 0, so a mistake in the second layer is reported as layers[1].
TEST(Synth, BadRecipesNameTheField) {
    struct Case {
        const char* Recipe;
        const char* Error;
    } cases[] = {
        {R"([1, 2])", "must be an object"},
        {R"({})", "layers: must be a non-empty list"},
        {R"({"layers": []})", "layers: must be a non-empty list"},
        {R"({"layer": [], "layers": [{"wave": "sine", "freq": 1, "duration": 1}]})", "layer: unknown field"},
        {R"({"layers": [{"freq": 440, "duration": 1}]})", "layers[0].wave: missing"},
        {R"({"layers": [{"wave": "sqr", "freq": 440, "duration": 1}]})",
         "layers[0].wave: unknown wave \"sqr\""},
        {R"({"layers": [{"wave": "sine", "frq": 440, "duration": 1}]})", "layers[0].frq: unknown field"},
        {R"({"layers": [{"wave": "sine", "duration": 1}]})", "layers[0].freq: missing"},
        {R"({"layers": [{"wave": "sine", "freq": 440}]})", "layers[0].duration: missing"},
        {R"({"layers": [{"wave": "sine", "freq": "high", "duration": 1}]})",
         "layers[0].freq: must be a number"},
        {R"({"layers": [{"wave": "sine", "freq": 20000, "duration": 1}]})",
         "layers[0].freq: must be between"},
        {R"({"layers": [{"wave": "sine", "freq": 440, "duration": 61}]})",
         "layers[0].duration: must be between"},
        {R"({"layers": [{"wave": "sine", "freq": 440, "duration": 1, "sustain": 2}]})", "layers[0].sustain"},
        {R"({"layers": [{"wave": "noise", "freq": 440, "duration": 1}]})",
         "layers[0].freq: noise has no frequency"},
        {R"({"layers": [{"wave": "sine", "notes": ["A4"]}]})", "layers[0].step: missing"},
        {R"({"layers": [{"wave": "sine", "notes": [], "step": 0.1}]})",
         "layers[0].notes: must be a non-empty"},
        {R"({"layers": [{"wave": "sine", "notes": ["Z9"], "step": 0.1}]})",
         "layers[0].notes[0]: \"Z9\" is not a note"},
        {R"({"layers": [{"wave": "sine", "notes": ["A4", true], "step": 0.1}]})",
         "layers[0].notes[1]: must be"},
        {R"({"layers": [{"wave": "sine", "notes": ["A4"], "step": 0.1, "freq": 3}]})",
         "layers[0].freq: cannot be used"},
        {R"({"layers": [{"wave": "sine", "notes": ["A4"], "step": 1, "repeat": 100}]})", "longer than 60 s"},
        {R"({"layers": [{"wave": "sine", "freq": 440, "duration": 1, "step": 1}]})",
         "layers[0].step: needs notes"},
        {R"({"layers": [{"wave": "sine", "freq": 440, "duration": 1}, {"wave": "saw", "freq": -1, "duration": 1}]})",
         "layers[1].freq"},
    };
    for (const auto& c : cases) {
        // A new string for each row, so the text of one failure cannot satisfy the next.
        std::string error;
        auto clip = SynthesizeClip("x", Json::parse(c.Recipe), &error);
        EXPECT_FALSE(clip.has_value()) << c.Recipe;
        // Looks for the text anywhere in the message, so the table need not repeat the exact
        // limits that follow "must be between".
        EXPECT_NE(error.find(c.Error), std::string::npos) << c.Recipe << " gave: " << error;
    }
}

// A recipe may pass every field check and still ask for minutes of rendering; it is refused
// before any of it is done.
TEST(Synth, RecipesPastTheBoundsAreRefusedNamingTheField) {
    // Seventeen valid layers, one more than allowed, so the count is the one thing wrong with the
    // recipe.
    std::string seventeen = R"({"layers": [)";
    for (int i = 0; i < 17; ++i)
        seventeen += std::string(i ? "," : "") + R"({"wave": "sine", "freq": 440, "duration": 0.1})";
    seventeen += "]}";
    // 60 s at 96000 samples a second is 5760000 samples. The second recipe states that length
    // itself; the third reaches it with a layer that starts at 45 s and lasts 15 s, so the message
    // names layers instead. In the last one the clip length is allowed, but the overlapping notes
    // make the work many times larger than the clip.
    const struct {
        std::string Recipe;
        const char* Error;
    } cases[] = {
        {seventeen, "layers: has 17 layers, more than the 16"},
        {R"({"sampleRate": 96000, "duration": 60, "layers": [{"wave": "sine", "freq": 440, "duration": 1}]})",
         "duration: the clip would have 5760000 samples"},
        {R"({"sampleRate": 96000, "layers": [{"wave": "noise", "start": 45, "duration": 15}]})",
         "layers: the clip would have 5760000 samples"},
        // A thousand notes of a minute each, one every 60 ms: about three billion samples.
        {R"({"duration": 60, "layers": [{"wave": "sine", "notes": ["A4"], "step": 0.06, "repeat": 1000,
             "noteLength": 60, "lowpass": 900, "lowpassEnd": 40}]})",
         "layers[0]: the clip needs"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(SynthesizeClip("x", Json::parse(c.Recipe), &error).has_value()) << c.Recipe;
        EXPECT_NE(error.find(c.Error), std::string::npos) << c.Recipe << " gave: " << error;
    }
}

TEST(Synth, EachClipTakesItsRenderingWorkFromTheBudgetItIsGiven) {
    // 0.1 s at 10 kHz in two layers: 2000 samples of work.
    const Json recipe =
        Json::parse(R"({"sampleRate": 10000, "layers": [{"wave": "sine", "freq": 440, "duration": 0.1},
                                        {"wave": "noise", "duration": 0.1}]})");
    std::string error;
    // One sample less than the recipe needs, which tests the exact edge of the budget.
    std::uint64_t left = 1999;
    // The last argument points to the work still allowed: a successful render lowers it, so one
    // budget can be shared by many clips.
    EXPECT_FALSE(SynthesizeClip("x", recipe, &error, &left).has_value());
    EXPECT_NE(error.find("layers[0]: the clip needs 2000 samples of rendering"), std::string::npos) << error;
    EXPECT_EQ(left, 1999u) << "a refused clip takes nothing";
    left = 5000;
    ASSERT_TRUE(SynthesizeClip("x", recipe, &error, &left).has_value()) << error;
    // 5000 less the 2000 samples used.
    EXPECT_EQ(left, 3000u);
}

// Gives each test a new folder named after it, removed again at the end, so files from one test
// are not loaded by another.
class ClipFolder : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = std::filesystem::temp_directory_path() /
               ("clips_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }
    // Replaces a file of the same name. The stream closes when the statement ends, so a load right
    // after it reads the full text.
    void Write(const std::string& file, const std::string& text) { std::ofstream(_dir / file) << text; }
    std::filesystem::path _dir;
};

// A small valid recipe, spliced into file texts where the content of the clip does not matter.
constexpr const char* kBeep = R"({"layers": [{"wave": "sine", "freq": 440, "duration": 0.1}]})";

TEST_F(ClipFolder, LoadsEveryJsonFile) {
    // A file is one object whose member names are the clip ids, so a single file can define
    // several clips.
    Write("a.json", std::string(R"({"beep": )") + kBeep + R"(, "boop": )" + kBeep + "}");
    Write("b.json", std::string(R"({"other": )") + kBeep + "}");
    // Not JSON at all: if the library tried to read it, the load would fail.
    Write("notes.txt", "not a recipe");
    ClipLibrary lib;
    std::string error;
    ASSERT_TRUE(lib.LoadFolder(_dir.string(), &error)) << error;
    EXPECT_EQ(lib.Clips().size(), 3u);
    // Two ids come from the first file, so finding the second of them shows that a whole file is
    // read.
    ASSERT_NE(lib.Find("boop"), nullptr);
    EXPECT_EQ(lib.Find("boop")->Name, "boop");
    EXPECT_EQ(lib.Find("missing"), nullptr);
}

TEST_F(ClipFolder, ErrorsNameTheFileAndClip) {
    // A and B are the texts of the two files. An empty object is a valid file without clips, so
    // the error has to come from the other one.
    struct Case {
        const char* A;
        const char* B;
        const char* Error;
    } cases[] = {
        {R"({"beep": 1})", "{}", "a.json: clip \"beep\": the recipe must be an object"},
        {"{ not json", "{}", "a.json: not valid JSON"},
        {"[1]", "{}", "a.json: must be a JSON object"},
        {"{}", R"({"x": {"layers": [{"wave": "bad"}]}})", "b.json: clip \"x\": layers[0].wave"},
    };
    for (const auto& c : cases) {
        Write("a.json", c.A);
        Write("b.json", c.B);
        // A new library for each case, so clips loaded before a failure cannot clash with the ids
        // of the next case.
        ClipLibrary lib;
        std::string error;
        EXPECT_FALSE(lib.LoadFolder(_dir.string(), &error));
        EXPECT_NE(error.find(c.Error), std::string::npos) << error;
    }
    // Both files are valid by themselves and the clash appears when they are loaded together. The
    // message names b.json, as a.json is read first.
    Write("a.json", std::string(R"({"beep": )") + kBeep + "}");
    Write("b.json", std::string(R"({"beep": )") + kBeep + "}");
    ClipLibrary lib;
    std::string error;
    EXPECT_FALSE(lib.LoadFolder(_dir.string(), &error));
    EXPECT_NE(error.find("b.json: clip \"beep\" is defined twice"), std::string::npos) << error;
    // Within one file the repeated id is a repeated member name.
    Write("a.json", std::string(R"({"beep": )") + kBeep + R"(, "beep": )" + kBeep + "}");
    // Emptied so that the error can come from a.json alone.
    Write("b.json", "{}");
    EXPECT_FALSE(ClipLibrary().LoadFolder(_dir.string(), &error));
    EXPECT_NE(error.find("a.json: repeated key \"beep\" at the top level"), std::string::npos) << error;
    // A clip that needs too much rendering names its file.
    Write("a.json", R"({"slow": {"duration": 60, "layers": [{"wave": "sine", "notes": ["A4"], "step": 0.06,
                        "repeat": 1000, "noteLength": 60}]}})");
    EXPECT_FALSE(ClipLibrary().LoadFolder(_dir.string(), &error));
    EXPECT_NE(error.find("a.json: clip \"slow\": layers[0]: the clip needs"), std::string::npos) << error;
    // A folder that does not exist is an error, not an empty library.
    EXPECT_FALSE(lib.LoadFolder((_dir / "nope").string(), &error));
    EXPECT_NE(error.find("no such folder"), std::string::npos);
}

}  // namespace
