// The content checker: the shipped content passes, and each kind of broken table is reported with
// its file, record, field and problem, and a non-zero exit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "data/static/content_loader.h"
#include "engine/core/json.h"
#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;
using Client::Data::ContentReport;
using Client::Data::ContentTables;
using Client::Data::LoadContentTables;

// A copy of the shipped content in a fresh temporary folder, to break one table or template at a
// time.
class ContentCopy {
public:
    // mkdtemp overwrites the XXXXXX in place with the name it picked, so the pattern has to be a
    // writable array and not a pointer to a literal. The folder then already exists, so the copy
    // puts what lies inside GAME_CONTENT_DIR straight into it, giving _root/tables and
    // _root/templates. Without the recursive option those subfolders would be missing.
    ContentCopy() {
        char pattern[] = "/tmp/content_check_XXXXXX";
        _root = mkdtemp(pattern);
        fs::copy(fs::path(GAME_CONTENT_DIR), _root, fs::copy_options::recursive);
    }
    // The error_code overload reports a failed removal through its argument instead of throwing.
    // An exception leaving a destructor would end the whole test program.
    ~ContentCopy() {
        std::error_code ignored;
        fs::remove_all(_root, ignored);
    }
    std::string Root() const { return _root.string(); }

    // Parses the table, lets the change work on the tree by reference and writes the whole tree
    // back. The file has to exist, since the read result is dereferenced at once. Parsing folds a
    // repeated key into one, so a table that must keep such a key is edited as text through Write
    // instead.
    void Edit(const std::string& file, const std::function<void(engine::OrderedJson&)>& change) {
        auto json = engine::OrderedJson::parse(*engine::ReadTextFile(Path(file)));
        change(json);
        Write(file, json.dump(1));
    }
    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the text is on disk before any loader runs.
    void Write(const std::string& file, const std::string& text) { std::ofstream(Path(file)) << text; }
    // A file of the copy named from the content folder ("layers.json").
    void WriteContentFile(const std::string& relative, const std::string& text) {
        std::ofstream(_root / relative) << text;
    }
    // Does for a template what Edit does for a table. The id comes without folder or extension:
    // "Block_3" becomes templates/Block_3.json under the copy's root.
    void EditTemplate(const std::string& id, const std::function<void(engine::OrderedJson&)>& change) {
        const std::string path = (_root / "templates" / (id + ".json")).string();
        auto json = engine::OrderedJson::parse(*engine::ReadTextFile(path));
        change(json);
        std::ofstream(path) << json.dump(1);
    }

private:
    std::string Path(const std::string& file) const { return (_root / "tables" / file).string(); }
    fs::path _root;
};

// File, record and field must match exactly, while the problem only has to contain the given text.
// An empty record or field therefore matches only an error that leaves it empty. Other errors in
// the report are ignored, so a case may cause more than the one it names.
bool HasError(const ContentReport& report, const std::string& file, const std::string& record,
              const std::string& field, const std::string& problem) {
    for (const auto& e : report.Errors)
        if (e.File == file && e.Record == record && e.Field == field &&
            e.Problem.find(problem) != std::string::npos)
            return true;
    return false;
}

// The expected error is used twice: the loader test matches all of its parts through HasError, and
// the program test looks only for the problem text in the printed output.
struct BrokenCase {
    const char* name;
    const char* file;
    // Has to work both on a fresh copy and on one that the earlier cases of the list have already
    // broken, because the program test applies nearly the whole list to a single copy.
    std::function<void(ContentCopy&)> breakIt;
    const char* record;
    const char* field;
    const char* problem;
};

// The order of the list matters. The log test takes entry 2, the missing field, by its index, and
// the program test applies the entries from top to bottom, so put new cases at the end or check
// both uses.
const std::vector<BrokenCase>& BrokenCases() {
    static const std::vector<BrokenCase> cases = {
        {"repeated upgrade type", "upgrades.json",
         [](ContentCopy& c) {
             c.Edit("upgrades.json", [](auto& j) { j["AllUpgrades"][3]["UpgradeType"] = "MaxHp"; });
         },
         "AllUpgrades[3]", "UpgradeType", "repeated key 'MaxHp'"},
        {"unknown item id in a reward", "rewards.json",
         [](ContentCopy& c) {
             // The bad value sits in a nested list. The record names only the top-level element,
             // CompletedRewardLevelData[0], and the rest of the way down, Rewards[1].ItemData, is
             // expected in the field.
             c.Edit("rewards.json", [](auto& j) {
                 j["CompletedRewardLevelData"][0]["Rewards"][1]["ItemData"] = "golden_spur";
             });
         },
         "CompletedRewardLevelData[0]", "Rewards[1].ItemData", "unknown item id 'golden_spur'"},
        {"missing field", "worlds.json",
         [](ContentCopy& c) { c.Edit("worlds.json", [](auto& j) { j["Worlds"][2].erase("OstNum"); }); },
         "Worlds[2]", "OstNum", "missing field"},
        {"wrong type", "balance.json",
         [](ContentCopy& c) {
             c.Edit("balance.json", [](auto& j) { j["BalanceData"]["ReloadTime"] = "fast"; });
         },
         "BalanceData", "ReloadTime", "wrong type: expected a number, found text"},
        {"wrong type in a gear bonus", "gear.json",
         [](ContentCopy& c) {
             // The value stays text, so what fails here is the lookup of the rarity's name. Gear
             // records are labelled with their id after the index.
             c.Edit("gear.json", [](auto& j) { j["Gear"][0]["Bonuses"][2]["Rarity"] = "Shiny"; });
         },
         "Gear[0] 'cowboy_weapon'", "Bonuses[2].Rarity", "unknown value 'Shiny'"},
        {"unknown enumeration value", "gear.json",
         [](ContentCopy& c) { c.Edit("gear.json", [](auto& j) { j["Gear"][0]["SetType"] = "Pirate"; }); },
         "Gear[0] 'cowboy_weapon'", "SetType", "unknown value 'Pirate'"},
        // The gear screen shows a gear record's stat at an item's level and the level after it,
        // up to the mythical maximum, and one bonus per rarity.
        {"gear stat levels short of the one after the mythical maximum", "gear.json",
         [](ContentCopy& c) {
             // Indices start at 0, so erasing entry 41 takes the 42nd level and leaves 41, one
             // short of the 42 needed. The expected label is "Gear 'cowboy_ring'" without an
             // index, unlike the field errors above, and HasError compares it exactly.
             c.Edit("gear.json", [](auto& j) { j["Gear"][1]["BasicStatModifier"].erase(41); });
         },
         "Gear 'cowboy_ring'", "BasicStatModifier", "has 41 levels; needs 42"},
        {"gear bonuses short of one per rarity", "gear.json",
         [](ContentCopy& c) { c.Edit("gear.json", [](auto& j) { j["Gear"][2]["Bonuses"].erase(5); }); },
         "Gear 'cowboy_gloves'", "Bonuses", "needs 6 entries"},
        {"misspelt field", "characters.json",
         [](ContentCopy& c) {
             // Assigning through a key that is not there adds it, so the record keeps its proper
             // fields and gains one unknown field.
             c.Edit("characters.json", [](auto& j) { j["AllEnemies"][1]["Expirience"] = 3; });
         },
         "AllEnemies[1]", "Expirience", "unknown field"},
        {"repeated key inside an object", "static.json",
         [](ContentCopy& c) {
             // A parsed object cannot hold the same key twice, so the second "Common" is spliced
             // into the text. The text comes from the shipped file and overwrites the copy's
             // static.json, so a case that changes the same table has to come after this one or
             // its change is lost.
             c.Write("static.json", [] {
                 auto text = *engine::ReadTextFile(std::string(GAME_CONTENT_DIR) + "/tables/static.json");
                 const std::string from = "\"Common\": \"#9DA3A6\",";
                 // If the shipped file no longer holds this exact text, find returns npos and
                 // replace throws std::out_of_range, so the test fails loudly instead of running
                 // on an unbroken table.
                 return text.replace(text.find(from), from.size(), from + " \"Common\": \"#000000\",");
             }());
         },
         "RarityColors", "Common", "repeated key 'Common'"},
        // As text, so that the repeated key above stays when all cases break one copy.
        {"two card backgrounds for three price tiers", "static.json",
         [](ContentCopy& c) {
             auto text = *engine::ReadTextFile(c.Root() + "/tables/static.json");
             // The comma and line break before the name go with it. Removing the name alone would
             // leave a trailing comma, and the file would fail as invalid JSON before the number
             // of sprites was looked at.
             const std::string dear = ",\n  \"card_dear\"";
             c.Write("static.json", text.replace(text.find(dear), dear.size(), ""));
         },
         "UpgradeCardSprites", "", "needs 3 card sprites"},
        {"repeated item id", "items.json",
         [](ContentCopy& c) { c.Edit("items.json", [](auto& j) { j["Items"][1]["Id"] = "crystal"; }); },
         "Items[1] 'crystal'", "Id", "repeated key 'crystal'"},
        {"an enemy record too few", "characters.json",
         [](ContentCopy& c) { c.Edit("characters.json", [](auto& j) { j["AllEnemies"].erase(2); }); },
         "AllEnemies", "EnemyType", "no enemy of type BossMelee"},
        {"FreeMaxHp with a price", "upgrades.json",
         [](ContentCopy& c) {
             c.Edit("upgrades.json", [](auto& j) {
                 // Guards the fixed index: if the upgrades are reordered, this fails here and
                 // leaves the price alone. ASSERT_EQ returns from the lambda only, so the test
                 // goes on and its search for the error fails too.
                 ASSERT_EQ(j["AllUpgrades"][10]["UpgradeType"], "FreeMaxHp");
                 j["AllUpgrades"][10]["BasePrice"] = 5;
             });
         },
         "AllUpgrades[10]", "BasePrice", "FreeMaxHp must cost 0 at level 0"},
        {"two permanent upgrades for three columns", "meta_upgrades.json",
         [](ContentCopy& c) {
             c.Edit("meta_upgrades.json", [](auto& j) { j["HeroMetaUpgradesModifiers"].erase(2); });
         },
         "HeroMetaUpgradesModifiers", "", "needs at least 3 records (one per column)"},
        {"not JSON", "tasks.json",
         [](ContentCopy& c) { c.Write("tasks.json", "{\"Tasks\": [ {\"Id\": 0,, } ]"); }, "", "",
         "not valid JSON"},
    };
    return cases;
}

TEST(ContentCheck, ShippedContentHasNoErrors) {
    ContentTables tables;
    const auto report = LoadContentTables(GAME_CONTENT_DIR, tables);
    EXPECT_TRUE(report.Ok()) << report.ErrorText();
    // A loader that read nothing would have no errors to report either; the counts show that
    // records were really seen.
    EXPECT_FALSE(report.Counts.empty());
}

// The game's start reads the files on helper threads first: it must report the same.
TEST(ContentCheck, EachBrokenTableIsReportedWhereItIs) {
    for (const auto& c : BrokenCases()) {
        // Each case gets its own copy, so an error left by one case cannot satisfy the next.
        ContentCopy copy;
        c.breakIt(copy);
        ContentTables tables;
        const auto report = LoadContentTables(copy.Root(), tables);
        EXPECT_TRUE(HasError(report, std::string("tables/") + c.file, c.record, c.field, c.problem))
            << c.name << ": got\n"
            << report.ErrorText();
        ContentTables again;
        const auto read = Client::Data::StartReadingContentTables(copy.Root());
        // The complete texts are compared, so the errors must agree in number and order as well as
        // in content. The reading started on the line before is handed over as a plain pointer,
        // and the local variable keeps it alive during the load.
        EXPECT_EQ(LoadContentTables(copy.Root(), again, read.get()).ErrorText(), report.ErrorText())
            << c.name;
    }
}

TEST(ContentCheck, TheGameStartLogsEveryErrorAndStops) {
    ContentCopy copy;
    // Picked by position: entry 2 removes OstNum from Worlds[2]. The expected log line joins file,
    // record, field and problem with colons.
    BrokenCases()[2].breakIt(copy);  // a missing field
    ContentTables tables;
    engine::LogCapture log;
    EXPECT_FALSE(Client::Data::LoadContentTablesOrLog(copy.Root(), tables));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "tables/worlds.json: Worlds[2]: OstNum: missing field"));

    ContentTables good;
    EXPECT_TRUE(Client::Data::LoadContentTablesOrLog(GAME_CONTENT_DIR, good));
}

TEST(ContentCheck, TheGameStartLogsTheFirstTwentyErrorsOfAFileAndCountsTheRest) {
    ContentCopy copy;
    // 30 misspelt fields in one file, two in another.
    copy.Edit("characters.json", [](auto& j) {
        // Adds the keys Wrong0 to Wrong29 to one record, each of them an unknown field and so one
        // error.
        for (int i = 0; i < 30; ++i) j["AllEnemies"][0]["Wrong" + std::to_string(i)] = 1;
    });
    copy.Edit("tasks.json", [](auto& j) {
        j["Tasks"][0]["WrongA"] = 1;
        j["Tasks"][0]["WrongB"] = 1;
    });
    ContentTables tables;
    const ContentReport report = LoadContentTables(copy.Root(), tables);
    // The report itself is not cut: 30 + 2 = 32 errors. The limit of twenty a file applies only to
    // what LoadContentTablesOrLog writes to the log.
    ASSERT_EQ(report.Errors.size(), 32u) << report.ErrorText();

    engine::LogCapture log;
    ContentTables again;
    EXPECT_FALSE(Client::Data::LoadContentTablesOrLog(copy.Root(), again));
    int characters = 0, tasks = 0;
    for (const auto& line : log.Lines()) {
        // Adds 1 for each line that holds the text. The closing line about the 10 errors not shown
        // names the file but not AllEnemies[0], so it does not raise the count above 20.
        characters += line.Text.find("tables/characters.json: AllEnemies[0]") != std::string::npos;
        tasks += line.Text.find("tables/tasks.json: Tasks[0]") != std::string::npos;
    }
    EXPECT_EQ(characters, 20);
    EXPECT_EQ(tasks, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "tables/characters.json: 10 more error(s) not shown (30 in all)"));
    // The total includes the errors that were not printed, so it is 32 and not the 22 lines shown.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "32 error(s) in"));
}

TEST(ContentCheck, AFolderWithoutTablesIsAnError) {
    ContentTables tables;
    const auto report = LoadContentTables("/nonexistent/content", tables);
    // One error for the missing folder, not one for each table that could not be read. The
    // assertion also protects the access to Errors[0] below.
    ASSERT_EQ(report.Errors.size(), 1u);
    EXPECT_NE(report.Errors[0].Problem.find("no tables folder"), std::string::npos);
}

// The developer program itself, built next to the tests.
std::string ToolPath() {
    // Finds the program from the location of the running test: for a test at build/tests/some_test
    // the result is build/tools/content_check. readlink writes no terminating zero, so the string
    // is built from the returned length. An empty result means that the link could not be read or
    // the program is not there, and the callers then skip their test.
    std::array<char, 4096> self{};
    const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (n <= 0) return {};
    const fs::path tool =
        fs::path(std::string(self.data(), n)).parent_path().parent_path() / "tools" / "content_check";
    return fs::exists(tool) ? tool.string() : std::string();
}

// Returns the exit code, or -1 if the command could not be started or did not exit normally. popen
// passes on standard output only, so standard error is merged into it to let the tests search
// both. A line longer than the buffer arrives in pieces that are joined again.
int RunCommand(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 512> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    // pclose waits for the command and returns a wait status, not the exit code, which has to be
    // taken out of it with the macros.
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ContentCheckProgram, ExitsZeroWithCountsOrNonZeroWithEveryError) {
    const std::string tool = ToolPath();
    if (tool.empty()) GTEST_SKIP() << "content_check is not built";
    std::string output;
    EXPECT_EQ(RunCommand(tool + " " + GAME_CONTENT_DIR, output), 0) << output;
    // Tied to the shipped table: adding or removing an upgrade changes this number.
    EXPECT_NE(output.find("AllUpgrades: 24"), std::string::npos) << output;

    // All the cases but one break the same copy, and a single run has to print every one of their
    // problems. This shows that the program does not stop at the first broken table.
    ContentCopy copy;
    for (const auto& c : BrokenCases())
        if (std::string(c.name) != "not JSON") c.breakIt(copy);
    EXPECT_EQ(RunCommand(tool + " " + copy.Root(), output), 1);
    for (const auto& c : BrokenCases()) {
        if (std::string(c.name) == "not JSON") continue;
        EXPECT_NE(output.find(c.problem), std::string::npos) << c.name << "\n" << output;
    }
}

TEST(ContentCheckProgram, ChecksTheTemplatesThatTheGameReads) {
    const std::string tool = ToolPath();
    if (tool.empty()) GTEST_SKIP() << "content_check is not built";
    std::string output;
    ContentCopy shipped;
    // A template the tables name and nobody has authored.
    shipped.Edit("static.json", [](auto& j) { j["PrefabData"]["EmptyPrefab"] = "NotAuthored"; });
    // A template without a file is only a warning, so the exit code stays 0 although the output is
    // not empty.
    EXPECT_EQ(RunCommand(tool + " " + shipped.Root(), output), 0) << output;
    EXPECT_NE(output.find("warning: the tables name the template 'NotAuthored', which has no file "
                          "templates/NotAuthored.json"),
              std::string::npos)
        << "templates not authored yet are listed and pass\n"
        << output;

    // A pooled projectile that lists children, without its trigger provider, and a gun without
    // its dots parent.
    ContentCopy broken;
    // The index points at the trigger provider in the shipped template; if its components are
    // reordered, this must follow. The two changes lead to two separate messages below, one under
    // the pool data and one under the template.
    broken.EditTemplate("Projectile", [](auto& j) {
        j["components"].erase(5);
        j["components"].push_back({{"type", "MonoEntitiesContainer"}});
    });
    broken.EditTemplate("ShootingLevelView",
                        [](auto& j) { j["children"][5]["components"][2]["Value"].erase("CirclesParent"); });
    // A bullet without the visual that turns toward its target.
    broken.EditTemplate("HeroBullet", [](auto& j) { j.erase("children"); });
    EXPECT_EQ(RunCommand(tool + " " + broken.Root(), output), 1) << output;
    // Four messages from three edited templates, since Projectile is broken in two ways. A nested
    // object is named by its path from the root, as in ShootingLevelView/Gun.
    for (const char* problem :
         {"PrefabData.PoolPrefabData: pooled template 'Projectile' carries a MonoEntitiesContainer",
          "templates/Projectile.json: object 'Projectile': has no OnTriggerEnterMonoProvider",
          "templates/ShootingLevelView.json: object 'ShootingLevelView/Gun': "
          "ShootingTrajectoryMonoProvider.CirclesParent is not set",
          "templates/HeroBullet.json: object 'HeroBullet' has no child, the visual that turns toward the "
          "target"})
        EXPECT_NE(output.find(problem), std::string::npos) << problem << "\n" << output;

    // A premade field listed at a price its template does not give, and a block template of the
    // wrong level (which changes the price of every field that holds it: 420 becomes 430).
    ContentCopy fields;
    fields.Edit("static.json", [](auto& j) { j["AllShootingLevelPrices"][0]["SumPrice"] = 10.0; });
    // Both edits meet in the first message: the table says 10, and the price worked out from the
    // templates is already the raised 430. The second message counts from 0, so the block of level
    // 3 is Prefabs[2].
    fields.EditTemplate("Block_3", [](auto& j) { j["components"][2]["Value"]["Level"] = 4; });
    EXPECT_EQ(RunCommand(tool + " " + fields.Root(), output), 1) << output;
    for (const char* problem : {"tables/static.json: AllShootingLevelPrices[0]: SumPrice: is 10; "
                                "templates/ShootingField_01.json gives 430",
                                "templates/Block_3.json: object 'Block_3': BlockMonoProvider.Level is 4; "
                                "AllBlocksData.Prefabs[2] is the block of level 3"})
        EXPECT_NE(output.find(problem), std::string::npos) << problem << "\n" << output;

    // A layer name that the templates use, missing from layers.json.
    ContentCopy noWalls;
    // Replaces the complete list of layers, so names other than these two are gone as well; the
    // test looks for just one of them.
    noWalls.WriteContentFile("layers.json", R"({"Default": 0, "Projectile": 11})");
    EXPECT_EQ(RunCommand(tool + " " + noWalls.Root(), output), 1);
    EXPECT_NE(output.find("unknown layer \"Walls\""), std::string::npos) << output;
}

}  // namespace
