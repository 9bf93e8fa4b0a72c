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
        _dir = fs::temp_directory_path() / ("core_json_test_" + std::to_string(::getpid()));
        fs::create_directories(_dir);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(_dir, ec);
    }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (_dir / name).string();
        EXPECT_TRUE(engine::WriteTextFileAtomic(path, text));
        return path;
    }
    std::string Missing() const { return (_dir / "missing.json").string(); }

private:
    fs::path _dir;
};

TEST(ParseJson, ANumberTooLargeIsAnErrorNotAnException) {
    std::string error;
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
        {Missing(), "not valid JSON: ", Missing() + ": cannot be read"},
        {Missing(), "", Missing() + ": cannot be read"},
        {garbage, "not valid JSON: ", garbage + ": not valid JSON: [json.exception.parse_error"},
        {garbage, "", garbage + ": [json.exception.parse_error"},
        {overflow, "not valid JSON: ", overflow + ": not valid JSON: [json.exception.out_of_range"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(engine::ReadJsonFile(c.path, &error, c.lead).has_value()) << c.path;
        EXPECT_EQ(error.rfind(c.expectedStart, 0), 0u) << error;
        if (c.expectedStart.ends_with("cannot be read")) {
            EXPECT_EQ(error, c.expectedStart);
        }

        std::vector<std::string> errors{"earlier"};
        EXPECT_FALSE(engine::ReadJsonFile(c.path, errors, c.lead).has_value());
        ASSERT_EQ(errors.size(), 2u) << c.path;
        EXPECT_EQ(errors[0], "earlier");
        EXPECT_EQ(errors[1], error);
    }
    EXPECT_FALSE(engine::ReadJsonFile(Missing(), nullptr).has_value());  // no error wanted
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
