// Content: the field descriptions, loading object trees, templates with remapped references,
// and the wording of content errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/content_loader.h"
#include "engine/scene/layers.h"
#include "engine/scene/type_registry.h"

using namespace engine;

namespace {

// FancyPicture can stand in wherever a Picture is wanted, and Blank cannot. The reference tests
// rely on both.
struct Picture : Component {};
struct FancyPicture : Picture {};
struct Blank : Component {};

// The values have a gap, so a loader that stored the position of a name (1 for Moving) instead of
// its value (3) would be noticed.
enum class Mode { Idle = 0, Moving = 3 };

// A plain record, not a component. Its reference shows that resolving and remapping also reach
// into records and into lists of records.
struct Inner {
    int A = 0;
    Ref<GameObject> Target;
};

// Has one field for each kind of value the loader is tested with, including single references,
// lists of references, and records both alone and in a list.
struct Holder : Component {
    int Level = 0;
    float Speed = 0;
    bool Flag = false;
    std::string Label;
    Vector3 Offset;
    Color Tint;
    AssetId Icon;
    Mode State = Mode::Idle;
    Ref<GameObject> Handler;
    Ref<Picture> Background;
    Ref<Transform> Point;
    std::vector<Ref<Transform>> Points;
    Inner Record;
    std::vector<Inner> Records;
    AnimationCurve Curve;
    // Not registered as a field, so content cannot set it. It stays -1 when Awake never ran, would
    // be 0 if Awake ran before the fields were loaded, and otherwise holds the loaded Level.
    int LevelSeenAtAwake = -1;
    void Awake() override { LevelSeenAtAwake = Level; }
};

// The registry is one shared instance and this runs before every test of the fixture, so
// registering the same names again must be accepted. A member left out here would be an unknown
// field to the loader.
void RegisterTestTypes() {
    auto& r = ComponentRegistry::Instance();
    r.Register<Picture>("Picture");
    r.Register<FancyPicture>("FancyPicture");
    r.Register<Blank>("Blank");
    // The enum names and the Inner record are described before Holder, whose State, Record and
    // Records fields use them.
    RegisterEnumNames<Mode>({{"Idle", Mode::Idle}, {"Moving", Mode::Moving}});
    DescribeRecord<Inner>("Inner").Field("A", &Inner::A).Field("Target", &Inner::Target);
    r.Register<Holder>("Holder")
        .Field("Level", &Holder::Level)
        .Field("Speed", &Holder::Speed)
        .Field("Flag", &Holder::Flag)
        .Field("Label", &Holder::Label)
        .Field("Offset", &Holder::Offset)
        .Field("Tint", &Holder::Tint)
        .Field("Icon", &Holder::Icon)
        .Field("State", &Holder::State)
        .Field("Handler", &Holder::Handler)
        .Field("Background", &Holder::Background)
        .Field("Point", &Holder::Point)
        .Field("Points", &Holder::Points)
        .Field("Record", &Holder::Record)
        .Field("Records", &Holder::Records)
        .Field("Curve", &Holder::Curve);
}

// Block uses the short forms too: two numbers for a position leave z at 0, one number for a scale
// sets all three axes, and one number for a rotation turns about z. In a reference, the path
// starts at the object holding the component, the part after # picks a component there, and an
// empty path means that object itself.
const char* kBlock = R"({
  "name": "Block", "tag": "Block", "layer": 8, "position": [1, 2], "rotation": 90, "scale": 2,
  "components": [
    { "type": "Holder", "Level": 3, "Speed": 1.5, "Flag": true, "Label": "hi", "Offset": [1, 2, 3],
      "Tint": "#FF000080", "Icon": "icon_block", "State": "Moving",
      "Handler": "View", "Background": "View/Icon#FancyPicture", "Point": "View/Icon",
      "Points": ["View", "", "View/Icon"],
      "Record": { "A": 7, "Target": "View/Icon" },
      "Records": [ { "A": 1 }, { "Target": "" } ], "Curve": [[0, 0], [1, 2]] },
    { "type": "Blank", "enabled": false } ],
  "children": [
    { "name": "View", "active": false, "children": [
      { "name": "Icon", "components": [ { "type": "FancyPicture" } ] } ] } ]
})";

struct ContentTest : ::testing::Test {
    void SetUp() override { RegisterTestTypes(); }
};

}  // namespace

TEST_F(ContentTest, LoadsEveryFieldKindAndResolvesPaths) {
    // A storage scene holds objects without running them, so what is checked below comes from the
    // loader alone and not from any Awake.
    Scene storage("T", Scene::Kind::Storage);
    std::vector<std::string> errors;
    GameObject* root = LoadObjectTree(storage, Json::parse(kBlock), "block.json", errors);
    // The loader returns null on failure. The first error is printed only if there is one, since
    // front() on an empty vector is undefined.
    ASSERT_TRUE(root) << (errors.empty() ? "" : errors.front());
    GameObject* view = root->Find("View");
    GameObject* icon = root->Find("View/Icon");
    ASSERT_TRUE(view && icon);
    EXPECT_EQ(root->Tag(), "Block");
    EXPECT_EQ(root->Layer(), 8);
    EXPECT_EQ(root->GetTransform().LocalPosition(), Vector3(1, 2, 0));
    EXPECT_NEAR(root->GetTransform().LocalEulerZ(), 90, 1e-3f);
    EXPECT_EQ(root->GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(view->ActiveSelf());

    Holder& h = *root->GetComponent<Holder>();
    EXPECT_EQ(h.Level, 3);
    EXPECT_FLOAT_EQ(h.Speed, 1.5f);
    EXPECT_TRUE(h.Flag);
    EXPECT_EQ(h.Label, "hi");
    EXPECT_EQ(h.Offset, Vector3(1, 2, 3));
    // The last two hex digits of the tint are the alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(h.Tint.a, 128 / 255.0f, 1e-4f);
    EXPECT_EQ(h.Icon.Id, "icon_block");
    EXPECT_EQ(h.State, Mode::Moving);
    EXPECT_EQ(h.Handler.Get(), view);
    // The path asks for a FancyPicture and the field holds a Picture. The derived component is
    // accepted and is the same one a query by the base type finds.
    EXPECT_EQ(h.Background.Get(), icon->GetComponent<Picture>());
    EXPECT_EQ(h.Point.Get(), &icon->GetTransform());
    ASSERT_EQ(h.Points.size(), 3u);
    // The middle entry is an empty path, which gives the holder's own object; as the list is of
    // Transforms, it resolves to that object's Transform.
    EXPECT_EQ(h.Points[1].Get(), &root->GetTransform());
    EXPECT_EQ(h.Record.A, 7);
    EXPECT_EQ(h.Record.Target.Get(), icon);
    ASSERT_EQ(h.Records.size(), 2u);
    // This record names only its Target, which is an empty path and so gives the root.
    EXPECT_EQ(h.Records[1].Target.Get(), root);
    // Halfway between the keys (0, 0) and (1, 2) the curve reads 1.
    EXPECT_NEAR(h.Curve.Evaluate(0.5f), 1.0f, 1e-4f);
    EXPECT_FALSE(root->GetComponent<Blank>()->Enabled());
    // A storage scene never calls the lifecycle.
    EXPECT_EQ(h.LevelSeenAtAwake, -1);
}

// Copies a template twice and checks that every kind of reference, those in lists and records
// included, leads into the copy that holds it. A reference left unmapped would lead into the
// template, or into the other copy.
TEST_F(ContentTest, InstantiatedTemplatePointsAtItsOwnParts) {
    TemplateLibrary library;
    std::vector<std::string> errors;
    ASSERT_TRUE(library.Add("Block", Json::parse(kBlock), "block.json", errors));
    Scene scene;
    GameObject& outside = scene.CreateObject("Outside");
    GameObject* first = library.Instantiate("Block", scene);
    // The second copy goes under a parent and the first stays a root, so remapping is checked for
    // both places.
    GameObject* second = library.Instantiate("Block", scene, &outside);
    ASSERT_TRUE(first && second);
    const GameObject& original = *library.Get("Block");
    for (GameObject* copy : {first, second}) {
        Holder& h = *copy->GetComponent<Holder>();
        GameObject* icon = copy->Find("View/Icon");
        EXPECT_EQ(h.Handler.Get(), copy->Find("View"));
        EXPECT_EQ(h.Background.Get(), icon->GetComponent<Picture>());
        EXPECT_EQ(h.Point.Get(), &icon->GetTransform());
        EXPECT_EQ(h.Points[1].Get(), &copy->GetTransform());
        EXPECT_EQ(h.Record.Target.Get(), icon);
        EXPECT_EQ(h.Records[1].Target.Get(), copy);
        // Awake ran after the fields were in place.
        EXPECT_EQ(h.LevelSeenAtAwake, 3);
    }
    EXPECT_EQ(second->Parent(), &outside);
    EXPECT_NE(first->GetComponent<Holder>()->Handler.Get(), second->GetComponent<Holder>()->Handler.Get());
    // The template itself still points at its own parts.
    EXPECT_EQ(original.GetComponent<Holder>()->Handler.Get(), original.Find("View"));

    // A reference to an object outside the copied tree is kept as it is.
    GameObject& holderObject = scene.CreateObject("H");
    holderObject.AddComponent<Holder>().Handler = &outside;
    // This copies a live object of the scene instead of a library template, and the same rule for
    // references applies.
    GameObject& copy = scene.Instantiate(holderObject);
    EXPECT_EQ(copy.GetComponent<Holder>()->Handler.Get(), &outside);
}

TEST_F(ContentTest, ErrorsNameFileObjectFieldAndProblem) {
    // Each expected string must appear somewhere in the one error that the case gives, so the rest
    // of the wording may change freely.
    struct Case {
        const char* name;
        const char* json;
        std::vector<std::string> expected;
    };
    // Nested fields are named by their full path: a wrong A in the first entry of Records is
    // reported as 'Records[0].A', and an unknown B inside Record as 'Record.B'. Misspelt names
    // such as Levle and Veiw must be repeated exactly as they were written.
    const std::vector<Case> cases = {
        {"unknown type",
         R"({"name":"R","children":[{"name":"C","components":[{"type":"Nope"}]}]})",
         {"bad.json", "object 'R/C'", "unknown component type 'Nope'"}},
        {"unknown field",
         R"({"name":"R","components":[{"type":"Holder","Levle":1}]})",
         {"bad.json", "object 'R'", "component Holder", "field 'Levle'", "unknown field"}},
        {"unknown record field",
         R"({"name":"R","components":[{"type":"Holder","Record":{"B":1}}]})",
         {"field 'Record.B'", "unknown field of record Inner"}},
        {"wrong kind",
         R"({"name":"R","components":[{"type":"Holder","Level":"three"}]})",
         {"field 'Level'", "expected an integer, got a string"}},
        {"wrong kind in list",
         R"({"name":"R","components":[{"type":"Holder","Records":[{"A":1.5}]}]})",
         {"field 'Records[0].A'", "expected an integer"}},
        {"broken path",
         R"({"name":"R","components":[{"type":"Holder","Handler":"Veiw"}]})",
         {"field 'Handler'", "broken reference 'Veiw'", "no object 'Veiw'"}},
        {"missing component",
         R"({"name":"R","components":[{"type":"Holder","Background":"#Picture"}]})",
         {"field 'Background'", "broken reference '#Picture'", "no Picture on 'R'"}},
        {"component where an object is wanted",
         R"({"name":"R","components":[{"type":"Picture"},{"type":"Holder","Handler":"#Picture"}]})",
         {"field 'Handler'", "a scene object is expected"}},
        {"unknown enum name",
         R"({"name":"R","components":[{"type":"Holder","State":"Running"}]})",
         {"field 'State'", "Idle, Moving"}},
        {"not a curve",
         R"({"name":"R","components":[{"type":"Holder","Curve":5}]})",
         {"field 'Curve'", "not a curve"}},
        {"unknown layer", R"({"name":"R","layer":"NoSuchLayer"})", {"object 'R'", "unknown layer"}},
        {"unknown key", R"({"name":"R","colour":1})", {"unknown key 'colour'"}},
        {"unknown template",
         R"({"name":"R","children":[{"template":"Ghost"}]})",
         {"unknown template 'Ghost'"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case keeps the root count below from being affected by earlier
        // cases.
        Scene scene;
        std::vector<std::string> errors;
        EXPECT_EQ(LoadObjectTree(scene, Json::parse(c.json), "bad.json", errors), nullptr);
        EXPECT_EQ(scene.RootCount(), 0);  // nothing half-built is left behind
        // Exactly one error: a single mistake must not bring further errors with it. As an
        // assertion it also guards the errors[0] below.
        ASSERT_EQ(errors.size(), 1u);
        for (auto& part : c.expected) EXPECT_NE(errors[0].find(part), std::string::npos) << errors[0];
    }
}

// Here the referenced component exists but has the wrong type, unlike the missing component above,
// so the message has to name both types.
TEST_F(ContentTest, ReferenceToAComponentOfTheWrongTypeIsRefused) {
    Scene scene;
    std::vector<std::string> errors;
    auto json = Json::parse(
        R"({"name":"R","components":[{"type":"Blank"},{"type":"Holder","Background":"#Blank"}]})");
    EXPECT_EQ(LoadObjectTree(scene, json, "bad.json", errors), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("a Blank is not a Picture"), std::string::npos) << errors[0];
}

TEST_F(ContentTest, EveryErrorOfAFileIsReported) {
    Scene scene;
    std::vector<std::string> errors;
    auto json = Json::parse(
        R"({"name":"R","components":[{"type":"Holder","Level":true,"Speed":"x"},{"type":"Nope"}]})");
    EXPECT_EQ(LoadObjectTree(scene, json, "bad.json", errors), nullptr);
    // Two wrong kinds, Level and Speed, and one unknown type make three: loading goes on past a
    // bad field and past a bad component.
    EXPECT_EQ(errors.size(), 3u);
}

TEST_F(ContentTest, SceneFileWithNestedTemplatesAndLayerNames) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files.
    fs::path dir = fs::temp_directory_path() / ("scene_content_test_" + std::to_string(::getpid()));
    fs::create_directories(dir / "templates");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before anything reads it.
    auto write = [&](const fs::path& p, const char* text) { std::ofstream(p) << text; };
    // "A_Row" starts from "Z_Cell", so the folder must load Z_Cell first despite the name order.
    write(
        dir / "templates" / "A_Row.json",
        R"({"name":"Row","children":[{"template":"Z_Cell","name":"Left"},{"template":"Z_Cell","position":[1,0]}]})");
    write(dir / "templates" / "Z_Cell.json",
          R"({"name":"Cell","layer":"Blocks","components":[{"type":"Holder","Level":2,"Handler":""}]})");
    write(
        dir / "main.json",
        R"({"name":"Main","objects":[{"name":"World","children":[{"template":"A_Row"}]},{"name":"Off","active":false}]})");

    // Layer names are global. They are cleared here and again at the end, so that "Blocks" does
    // not carry over between tests.
    Layers::Reset();
    std::vector<std::string> errors;
    // The layer names have to be loaded before the templates: Z_Cell names its layer "Blocks", and
    // an unknown layer is an error.
    ASSERT_TRUE(Layers::Load(Json::parse(R"({"Blocks": 8})"), "layers.json", errors));
    TemplateLibrary library;
    // The message after << is evaluated only when the check fails, which is when there is an error
    // to take from the front.
    ASSERT_TRUE(library.LoadFolder((dir / "templates").string(), errors)) << errors.front();
    // The ids come back in name order, although Z_Cell had to be built before A_Row.
    EXPECT_EQ(library.Ids(), (std::vector<std::string>{"A_Row", "Z_Cell"}));
    Scene scene;
    ASSERT_TRUE(LoadSceneFile(scene, (dir / "main.json").string(), errors, &library)) << errors.front();
    ASSERT_EQ(scene.RootCount(), 2);
    EXPECT_FALSE(scene.Root(1).ActiveSelf());
    // Paths use object names, not template ids: A_Row makes an object called "Row". The first cell
    // is renamed "Left" where it is used, and the second keeps "Cell" from its template.
    GameObject* left = scene.Find("World/Row/Left");
    GameObject* cell = scene.Find("World/Row/Cell");
    ASSERT_TRUE(left && cell);
    EXPECT_EQ(cell->Layer(), 8);
    // World and Row stand at the origin, so the position given beside the template reference is
    // also the world position.
    EXPECT_EQ(cell->GetTransform().Position(), Vector3(1, 0, 0));
    // The template's empty Handler meant its own object, so each placed copy must point at itself.
    EXPECT_EQ(left->GetComponent<Holder>()->Handler.Get(), left);
    EXPECT_EQ(cell->GetComponent<Holder>()->Handler.Get(), cell);
    // Unlike a storage scene, this one runs Awake, and the Level from the template was already in
    // place by then.
    EXPECT_EQ(cell->GetComponent<Holder>()->LevelSeenAtAwake, 2);

    std::vector<std::string> bad;
    EXPECT_FALSE(LoadSceneFile(scene, (dir / "missing.json").string(), bad));
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_NE(bad[0].find("missing.json: cannot be read"), std::string::npos);
    fs::remove_all(dir);
    Layers::Reset();
}

// The files of a folder are parsed side by side, largest first: what is reported and loaded must
// still follow the names.
TEST_F(ContentTest, AFoldersErrorsFollowTheFileNamesHoweverTheFilesAreRead) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("template_folder_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto write = [&](const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; };
    std::string children;
    // Puts a comma before each child but the first. The 300 children make B_Large by far the
    // largest file of the folder.
    for (int i = 0; i < 300; ++i) children += std::string(i ? "," : "") + R"({"name":"Cell"})";
    // Three of the files are bad in different ways: A_Broken stops in the middle of its JSON,
    // C_Repeats gives one key twice, and E_Unknown parses but names a type that is not registered.
    write("A_Broken.json", R"({"name": )");
    write("B_Large.json", R"({"name":"Large","children":[)" + children + "]}");
    write("C_Repeats.json", R"({"name":"One","name":"Two"})");
    write("D_Small.json", R"({"name":"Small"})");
    write("E_Unknown.json", R"({"name":"U","components":[{"type":"Nope"}]})");

    // Loading in one call and reading first to add later must give the same errors and the same
    // templates.
    for (bool twoSteps : {false, true}) {
        SCOPED_TRACE(twoSteps ? "read, then added" : "loaded");
        TemplateLibrary library;
        std::vector<std::string> errors;
        if (twoSteps) {
            auto read = TemplateLibrary::ReadFolder(dir.string());
            EXPECT_FALSE(library.AddFolder(*read, errors));
        } else {
            EXPECT_FALSE(library.LoadFolder(dir.string(), errors));
        }
        // The errors come in file name order, whether they arose while parsing (A and C) or while
        // building the objects (E).
        ASSERT_EQ(errors.size(), 3u);
        EXPECT_NE(errors[0].find("A_Broken.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[1].find("C_Repeats.json"), std::string::npos) << errors[1];
        EXPECT_NE(errors[2].find("Nope"), std::string::npos) << errors[2];
        // The call reports failure, yet the good files of the folder are still added.
        EXPECT_EQ(library.Ids(), (std::vector<std::string>{"B_Large", "D_Small"}));
        EXPECT_EQ(library.Get("B_Large")->ChildCount(), 300);
    }
    std::vector<std::string> errors;
    TemplateLibrary library;
    // ReadFolder still returns a result for a missing folder, and the problem is reported only
    // when that result is added.
    EXPECT_FALSE(library.AddFolder(*TemplateLibrary::ReadFolder((dir / "nope").string()), errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no such template folder"), std::string::npos);
    fs::remove_all(dir);
}
