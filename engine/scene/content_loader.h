#pragma once
// Object trees from content JSON: object templates and the scene.
//
// An object:
//   { "name": "Block", "tag": "Untagged", "layer": "Blocks" (or 0..31), "active": true,
//     "position": [x, y(, z)], "rotation": degrees about z, "scale": [x, y(, z)] or a number,
//     "template": "OtherTemplateId",        (optional: start from a copy of that template)
//     "components": [ { "type": "TypeName", "enabled": true, "<Field>": value, ... } ],
//     "children": [ <object>, ... ] }
// Reference fields hold paths relative to the root of the tree ("View/Icon#SpriteRenderer",
// "#BoxCollider2D", "View", "" for the root itself); asset fields hold ids.
// A scene file: { "name": "Main", "objects": [ <object>, ... ] }; the references of each
// top-level object are relative to that object.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/parallel.h"
#include "engine/scene/scene.h"

namespace engine {

class TemplateLibrary;

// Builds the tree under parent (or as a root). The lifecycle calls of a running scene happen
// once the whole tree is built and its fields are set. On any error the partial tree is
// removed, every problem is appended to errors and the result is null.
GameObject* LoadObjectTree(Scene& scene, const Json& json, const std::string& file,
                           std::vector<std::string>& errors, GameObject* parent = nullptr,
                           const TemplateLibrary* templates = nullptr);

// Object templates by id, held outside any running scene (so they never get calls).
class TemplateLibrary {
public:
    TemplateLibrary();
    ~TemplateLibrary();

    // Adds a template under an id; a template may start from one added before it.
    bool Add(const std::string& id, const Json& json, const std::string& file,
             std::vector<std::string>& errors);
    // The id is the file name without ".json".
    bool LoadFile(const std::string& path, std::vector<std::string>& errors);
    // Every *.json in the folder, in name order; templates that start from another template
    // are loaded after it.
    bool LoadFolder(const std::string& folder, std::vector<std::string>& errors);

    // LoadFolder in two steps: ReadFolder starts reading and parsing the folder's files on helper
    // threads and returns at once; AddFolder waits for them and adds the templates as LoadFolder
    // does. The parsed files are freed on helper threads while the caller goes on; the read
    // waits for that when it is destroyed.
    class FolderRead {
    public:
        struct File {
            std::filesystem::path Path;
            std::optional<Json> Data;
            std::vector<std::string> Errors;
            std::set<std::string> Needs;  // the templates it starts from
        };
        std::string Folder;
        bool Exists = false;
        std::vector<File> Files;  // in name order
        BackgroundJobs Jobs;      // the reads, then the freeing of what was read
    };
    static std::unique_ptr<FolderRead> ReadFolder(const std::string& folder);
    bool AddFolder(FolderRead& read, std::vector<std::string>& errors);

    bool Has(std::string_view id) const { return _templates.find(id) != _templates.end(); }
    const GameObject* Get(std::string_view id) const;
    std::vector<std::string> Ids() const;
    // A new copy of the template in the scene (null, with an error logged, for an unknown id).
    GameObject* Instantiate(std::string_view id, Scene& scene, GameObject* parent = nullptr) const;

private:
    std::unique_ptr<Scene> _storage;
    std::map<std::string, GameObject*, std::less<>> _templates;
};

// Loads the scene file's objects into the scene as roots, in file order.
bool LoadSceneJson(Scene& scene, const Json& json, const std::string& file, std::vector<std::string>& errors,
                   const TemplateLibrary* templates = nullptr);
bool LoadSceneFile(Scene& scene, const std::string& path, std::vector<std::string>& errors,
                   const TemplateLibrary* templates = nullptr);

}  // namespace engine
