// content_check on the battle's and the story scenes' templates and skeleton data: the shipped
// content passes, and each fault the battle or a story scene would trip over is named with its
// file, object and field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/json.h"

namespace {

namespace fs = std::filesystem;

// Finds the tool relative to the running test executable, so the working directory does not
// matter: the first parent_path drops the file name, the second its folder, and
// build/tests/some_test leads to build/tools/content_check. An empty path means the link could not
// be read or no such file exists; the tests skip on it.
fs::path ToolPath() {
    std::array<char, 4096> self{};
    // readlink writes no terminator, so the string below is built from the returned length n.
    const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (n <= 0) return {};
    const fs::path tool =
        fs::path(std::string(self.data(), n)).parent_path().parent_path() / "tools" / "content_check";
    return fs::exists(tool) ? tool : fs::path();
}

// Returns the tool's exit code, or -1 when the pipe did not open or the tool did not exit
// normally. Standard error is merged into output, so a message is found whichever stream it was
// printed to.
int RunCheck(const fs::path& content, std::string& output) {
    output.clear();
    FILE* pipe = popen((ToolPath().string() + " " + content.string() + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    // pclose waits for the command and gives a wait status, not the exit code: an exit with 1
    // typically arrives as 256 and is unpacked below.
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The shipped content in a temporary folder, to break a file at a time.
class ContentCopy {
public:
    ContentCopy() {
        // mkdtemp writes the generated name over the X's, so this must be a writable array rather
        // than a pointer to a literal.
        char pattern[] = "/tmp/battle_content_XXXXXX";
        _root = mkdtemp(pattern);
        fs::copy(GAME_CONTENT_DIR, _root, fs::copy_options::recursive);
    }
    ~ContentCopy() {
        // With an error code remove_all reports a failure instead of throwing out of the
        // destructor.
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }
    const fs::path& Root() const { return _root; }
    void Edit(const std::string& file, const std::function<void(engine::OrderedJson&)>& change) {
        const fs::path path = _root / file;
        // The temporary input stream is closed at the end of this statement, before the same path
        // is truncated for writing. If parsing or the change throws, the file keeps its old text.
        auto json = engine::OrderedJson::parse(std::ifstream(path));
        change(json);
        std::ofstream(path) << json.dump(1);
    }

private:
    fs::path _root;
};

// Returns a reference into the document, so edits through it reach the file. It searches the
// object's own components, not its children's, and throws when the type is absent, so a test
// cannot go on with a fault it never planted.
engine::OrderedJson& ComponentOf(engine::OrderedJson& object, const std::string& type) {
    for (auto& c : object["components"])
        if (c["type"] == type) return c;
    throw std::runtime_error("no " + type);
}

TEST(BattleContentCheck, ShippedContentPassesAndEachFaultIsNamedWhereItIs) {
    if (ToolPath().empty()) GTEST_SKIP() << "content_check is not built";
    std::string output;
    EXPECT_EQ(RunCheck(GAME_CONTENT_DIR, output), 0) << output;
    EXPECT_EQ(output.find("Enemy_"), std::string::npos) << output;

    // All faults go into one copy and one run, so the tool has to carry on past the first and
    // report each.
    ContentCopy copy;
    copy.Edit("templates/World_1.json",
              [](auto& j) { ComponentOf(j, "WorldMonoProvider")["Value"].erase("ParallaxPoint"); });
    // The field stays but holds no points, which is a different message from the "not set" of an
    // erased field.
    copy.Edit("templates/BattleSection_2.json", [](auto& j) {
        ComponentOf(j, "BattlePositionsMonoProvider")["Value"]["Value"] = engine::OrderedJson::array();
    });
    // Index 5 is the sixth animator; five remain, hence "holds 5" in the expected message.
    copy.Edit("templates/Enemy_Range.json",
              [](auto& j) { ComponentOf(j, "CharacterMonoProvider")["Value"]["Animators"].erase(5); });
    copy.Edit("templates/BattleView.json",
              [](auto& j) { ComponentOf(j, "BattleViewMonoProvider")["Value"].erase("RunSectionHandler"); });
    copy.Edit("skeletons.json", [](auto& j) {
        // These faults sit in the shared skeleton file, but are expected under the templates whose
        // objects use the missing animation or skin.
        for (auto& s : j["skeletons"]) {
            if (s["name"] == "Hero") s["animations"].erase("go_ground");
            if (s["name"] == "Enemy") {
                auto& skins = s["skins"];
                for (std::size_t i = 0; i < skins.size(); ++i)
                    if (skins[i] == "Enemy_7") skins.erase(i);
            }
        }
    });
    fs::remove(copy.Root() / "templates" / "RunSection_3.json");

    // Exactly 1 tells reported faults from the -1 of a run that failed.
    EXPECT_EQ(RunCheck(copy.Root(), output), 1) << output;
    // Each entry is matched as a substring, so order and further output do not matter, and
    // EXPECT_NE lets the loop show every missing message.
    for (const char* expected : {
             "templates/World_1.json: object 'World_1': WorldMonoProvider.Value.ParallaxPoint: not set",
             "templates/BattleSection_2.json: object 'BattleSection_2': "
             "BattlePositionsMonoProvider.Value.Value: "
             "no enemy points",
             "templates/Enemy_Range.json: object 'Enemy_Range': CharacterMonoProvider.Value.Animators: holds "
             "5 "
             "animators, one per world type needs 6",
             "templates/BattleView.json: object 'BattleView': "
             "BattleViewMonoProvider.Value.RunSectionHandler: not set",
             "templates/Hero.json: object 'Hero/Body': SkeletonAnimation.SkeletonData: skeleton 'Hero' of "
             "skeletons.json has no animation 'go_ground'",
             "templates/Enemy_Melee.json: object 'Enemy_Melee/Body_2': SkeletonAnimation.SkeletonData: "
             "skeleton "
             "'Enemy' of skeletons.json has no skin 'Enemy_7'",
             "templates/RunSection_3.json: no such template",
         })
        EXPECT_NE(output.find(expected), std::string::npos) << expected << "\n" << output;
}

TEST(BattleContentCheck, TheStoryBossAndTheWeddingPictureAreChecked) {
    if (ToolPath().empty()) GTEST_SKIP() << "content_check is not built";
    ContentCopy copy;
    copy.Edit("templates/StoryBoss.json",
              [](auto& j) { ComponentOf(j, "CharacterMonoProvider")["Value"]["Animators"].erase(5); });
    copy.Edit("skeletons.json", [](auto& j) {
        for (auto& s : j["skeletons"]) {
            if (s["name"] != "StoryBoss") continue;
            // Both faults are in one skeleton, yet each is expected at its own object: the
            // animation at Body_0, the skin at Body_1.
            s["animations"].erase("girl_steal");
            auto& skins = s["skins"];
            for (std::size_t i = 0; i < skins.size(); ++i)
                if (skins[i] == "Enemy_26") skins.erase(i);
        }
    });
    // With the file gone there is no object or field to name, so the expected message has the path
    // alone.
    fs::remove(copy.Root() / "templates" / "Wedding.json");

    std::string output;
    EXPECT_EQ(RunCheck(copy.Root(), output), 1) << output;
    for (const char* expected : {
             "templates/StoryBoss.json: object 'StoryBoss': CharacterMonoProvider.Value.Animators: holds 5 "
             "animators, one per world type needs 6",
             "templates/StoryBoss.json: object 'StoryBoss/Body_0': SkeletonAnimation.SkeletonData: skeleton "
             "'StoryBoss' of skeletons.json has no animation 'girl_steal'",
             "templates/StoryBoss.json: object 'StoryBoss/Body_1': SkeletonAnimation.SkeletonData: skeleton "
             "'StoryBoss' of skeletons.json has no skin 'Enemy_26'",
             "templates/Wedding.json: no such template",
         })
        EXPECT_NE(output.find(expected), std::string::npos) << expected << "\n" << output;
}

}  // namespace
