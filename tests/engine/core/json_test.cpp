/*
 * Checks JSON parsing and text file access by the exact errors they give. Parsing from a string
 * reports the bare reason, while reading a file puts the path, and optionally a lead text, in
 * front of it. The fixture gives the file tests a temporary folder that is made before each test
 * and removed after it. Repeated keys are checked both through the call that lists them and still
 * returns the value, and through the strict call that fails.
 */
#include "engine/core/json.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using engine::Json;

class JsonFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder,
        // which TearDown deletes whole.
        _dir = fs::temp_directory_path() / ("core_json_test_" + std::to_string(::getpid()));
        fs::create_directories(_dir);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code form does not throw on a file system error, so a failed clean-up cannot
        // fail the test.
        fs::remove_all(_dir, ec);
    }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (_dir / name).string();
        // EXPECT and not ASSERT, because ASSERT returns without a value and so cannot be used in a
        // function that returns a string.
        EXPECT_TRUE(engine::WriteTextFileAtomic(path, text));
        return path;
    }
    std::string Missing() const { return (_dir / "missing.json").string(); }

private:
    fs::path _dir;
};

TEST(ParseJson, ANumberTooLargeIsAnErrorNotAnException) {
    std::string error;
    // 1e1000 is valid JSON grammar but lies far beyond the largest double, about 1.8e308.
    EXPECT_FALSE(engine::ParseJson("[1e1000]", &error).has_value());
    EXPECT_NE(error.find("number overflow"), std::string::npos) << error;
}

TEST_F(JsonFileTest, ReportsEachFailureOnOneLineNamingTheFile) {
    const std::string garbage = Write("garbage.json", "{ not json");
    const std::string overflow = Write("overflow.json", R"({"a": 1e1000})");
    const struct {
        std::string path;
        const char* lead;
        std::string expectedStart;
    } cases[] = {
        {Missing(), "not valid JSON: ", Missing() + ": cannot be read: No such file or directory"},
        {Missing(), "", Missing() + ": cannot be read: No such file or directory"},
        {garbage, "not valid JSON: ", garbage + ": not valid JSON: [json.exception.parse_error"},
        {garbage, "", garbage + ": [json.exception.parse_error"},
        {overflow, "not valid JSON: ", overflow + ": not valid JSON: [json.exception.out_of_range"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::ReadJsonFile(c.path, &error, c.lead).has_value()) << c.path;
        // rfind with position 0 can only match at the start, so this is a prefix test. The rest of
        // a parser message is left open.
        EXPECT_EQ(error.rfind(c.expectedStart, 0), 0u) << error;
        // A missing file has no parser detail after the system's reason, so here the whole text
        // must match, which also rules out the lead text.
        if (c.expectedStart.ends_with("No such file or directory")) {
            EXPECT_EQ(error, c.expectedStart);
        }

        // The overload taking a list must append one entry and keep what is there, so errors from
        // several files can be gathered in one list.
        std::vector<std::string> errors{"earlier"};
        EXPECT_FALSE(engine::ReadJsonFile(c.path, errors, c.lead).has_value());
        ASSERT_EQ(errors.size(), 2u) << c.path;
        EXPECT_EQ(errors[0], "earlier");
        EXPECT_EQ(errors[1], error);
    }
    EXPECT_FALSE(engine::ReadJsonFile(Missing(), nullptr).has_value());  // no error wanted
}

TEST(ParseJson, ARepeatedMemberNameIsAnErrorNamingTheKeyAndWhereItIs) {
    const struct {
        const char* text;
        std::vector<engine::RepeatedJsonKey> repeats;
    } cases[] = {
        {R"({"a":1,"b":2,"a":3})", {{"", "a"}}},
        {R"({"objects":[{"name":"x"},{"name":"y","components":[{"type":"A"},{"type":"B","type":"C"}]}]})",
         {{"objects[1].components[1]", "type"}}},
        {R"({"a":{"b":{"c":1,"c":2}},"d":[[{"e":0,"e":0}]],"a":0})",
         {{"a.b", "c"}, {"d[0][0]", "e"}, {"", "a"}}},
        {R"([{"k":1},{"k":2}])", {}},
        {R"({"x":{"k":1},"y":{"k":1}})", {}},
    };
    // Repeats come in the order in which the second occurrence is met: in the third case the inner
    // c, then e, then the outer a, which closes the text. Where is the path of the object holding
    // the key, empty for the top level. The same name in two sibling objects is no repeat.
    for (const auto& c : cases) {
        std::vector<engine::RepeatedJsonKey> repeats;
        auto json = engine::ParseJsonListingRepeats(c.text, repeats);
        ASSERT_TRUE(json.has_value()) << c.text;
        ASSERT_EQ(repeats.size(), c.repeats.size()) << c.text;
        for (std::size_t i = 0; i < repeats.size(); ++i) {
            EXPECT_EQ(repeats[i].Where, c.repeats[i].Where) << c.text;
            EXPECT_EQ(repeats[i].Key, c.repeats[i].Key) << c.text;
        }
        std::string error;
        // The strict call fails exactly when the list has entries, and its error is the message of
        // the first one only.
        EXPECT_EQ(engine::ParseJson(c.text, &error).has_value(), c.repeats.empty()) << c.text;
        if (!c.repeats.empty()) {
            EXPECT_EQ(error, c.repeats.front().Message());
        }
    }
    EXPECT_EQ((engine::RepeatedJsonKey{"a.b", "c"}.Message()), "repeated key \"c\" in a.b");
    EXPECT_EQ((engine::RepeatedJsonKey{"", "c"}.Message()), "repeated key \"c\" at the top level");
}

TEST_F(JsonFileTest, ARepeatedKeyInAFileNamesTheFileAndTheKey) {
    const std::string path =
        Write("sprites.json", R"({"sprites":[{"id":"a","color":"#fff","color":"#000"}]})");
    std::string error;
    EXPECT_FALSE(engine::ReadJsonFile(path, &error).has_value());
    EXPECT_EQ(error, path + ": repeated key \"color\" in sprites[0]");
}

TEST_F(JsonFileTest, ReadAndWriteFailuresGiveTheSystemsReason) {
    // A folder where a file is expected reads as "Is a directory".
    const std::string folder = Write("placeholder", "") + "-folder";
    fs::create_directories(folder);
    std::string error;
    EXPECT_FALSE(engine::ReadTextFile(folder, &error).has_value());
    EXPECT_EQ(error, "Is a directory");

    // The folder of the file cannot be made: its own reason is told, not the write's.
    const std::string notAFolder = Write("plain-file", "x");
    // A plain file stands where a parent folder is needed, so making SaveData fails before any
    // write can start.
    EXPECT_FALSE(engine::WriteTextFileAtomic(notAFolder + "/SaveData/save.json", "{}", &error));
    EXPECT_EQ(error.rfind("cannot create the folder " + notAFolder + "/SaveData: ", 0), 0u) << error;
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
}

TEST_F(JsonFileTest, AGoodFileReadsWithoutErrors) {
    const std::string path = Write("good.json", R"({"a": [1, 2]})");
    std::vector<std::string> errors;
    auto json = engine::ReadJsonFile(path, errors);
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ((*json)["a"], Json::array({1, 2}));
    EXPECT_TRUE(errors.empty());
}

}  // namespace
