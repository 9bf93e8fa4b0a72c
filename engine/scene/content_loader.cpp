/*
 * Builds scene objects and templates from JSON. LoadObjectTree gives one tree to a TreeBuilder,
 * which creates the objects inactive with their components, then loads the component fields, and
 * sets the root's active flag last. TemplateLibrary builds its originals the same way in a storage
 * scene of its own, and trees can start from them by id. A folder is parsed by background jobs,
 * then added so that a template follows those it starts from. Problems go to the caller's error
 * list; a tree, folder or scene counts as loaded when that list did not grow.
 */
#include "engine/scene/content_loader.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "engine/core/log.h"
#include "engine/core/parallel.h"
#include "engine/scene/layers.h"
#include "engine/scene/type_registry.h"

namespace engine {
namespace {

using namespace std::string_view_literals;

// A component waiting for its fields, once the whole tree exists.
struct PendingFields {
    // Looked up again before loading, since the component may be gone by then.
    Ref<Component> Target;
    // Points into the caller's JSON, which must stay unchanged until Build returns.
    const Json* Fields;
    std::string ObjectPath;
    std::string TypeName;
    const ComponentType* Type;
};

// Builds a single tree. BuildObject fills _pending and _rootActive on the way down and Build uses
// them afterwards without resetting them, so each tree needs a builder of its own.
class TreeBuilder {
public:
    TreeBuilder(Scene& scene, const std::string& file, std::vector<std::string>& errors,
                const TemplateLibrary* templates)
        : _scene(scene), _file(file), _errors(errors), _templates(templates) {}

    // Works in two steps: first the objects and components, then the fields, so that fields load
    // with the finished tree at hand in ctx.Root. Errors are counted from the list's size at
    // entry, so problems of earlier trees do not fail this one.
    GameObject* Build(const Json& json, GameObject* parent) {
        size_t before = _errors.size();
        GameObject* root = BuildObject(json, parent, "", true);
        // BuildObject returns null only before it has created its object, so there is nothing to
        // destroy here.
        if (!root) return nullptr;
        LoadContext ctx;
        ctx.File = _file;
        ctx.Root = root;
        ctx.Errors = &_errors;
        for (auto& p : _pending) {
            Component* c = p.Target.Get();
            if (!c) continue;
            ctx.ObjectPath = p.ObjectPath;
            ctx.ComponentType = p.TypeName;
            const ComponentType* type = p.Type;
            for (auto it = p.Fields->begin(); it != p.Fields->end(); ++it) {
                // Already used by AddComponent to pick the component type.
                if (it.key() == "type"sv) continue;
                // Handled here for every component type, so a field named "enabled" never reaches
                // a type's own fields. The root is still inactive, so SetEnabled only stores the
                // flag.
                if (it.key() == "enabled"sv) {
                    if (it.value().is_boolean())
                        c->SetEnabled(it.value().get<bool>());
                    else
                        ctx.Error("enabled", "expected a bool, got " + JsonKindName(it.value()));
                    continue;
                }
                const FieldEntry<Component>* field = type ? type->FindField(it.key()) : nullptr;
                if (!field) {
                    ctx.Error(it.key(), "unknown field of " + p.TypeName);
                    continue;
                }
                field->Load(it.value(), *c, ctx, it.key());
            }
        }
        if (_errors.size() != before) {
            // One error anywhere drops the whole tree, so a caller gets a complete tree or none.
            _scene.DestroyImmediate(*root);
            return nullptr;
        }
        // Done last, so that Awake, OnEnable and the other calls find all objects present and all
        // fields set.
        root->SetActive(_rootActive);
        return root;
    }

private:
    void Error(const std::string& objectPath, const std::string& problem) {
        _errors.push_back(_file + ": object '" + objectPath + "': " + problem);
    }

    // An object's members by what they are, found in one pass over them (a lookup by name would
    // search the members once per name).
    struct ObjectMembers {
        const Json* Name = nullptr;
        const Json* Template = nullptr;
        const Json* Components = nullptr;
        const Json* Children = nullptr;
        std::vector<Json::const_iterator> Others;  // in key order
    };
    static ObjectMembers ReadMembers(const Json& json) {
        ObjectMembers m;
        for (auto it = json.begin(); it != json.end(); ++it) {
            const std::string& key = it.key();
            if (key == "name"sv)
                m.Name = &it.value();
            else if (key == "template"sv)
                m.Template = &it.value();
            else if (key == "components"sv)
                m.Components = &it.value();
            else if (key == "children"sv)
                m.Children = &it.value();
            else
                m.Others.push_back(it);
        }
        return m;
    }

    // Creates one object, then its components, then its children by recursion. Problems found once
    // the object exists are recorded and the work goes on, so one load can report several. The
    // path joins object names with slashes, as in Root/Arm/Hand; it serves the messages and is
    // kept for the field loading later.
    GameObject* BuildObject(const Json& json, GameObject* parent, const std::string& parentPath,
                            bool isRoot) {
        // Names the place while the object's own name is not known: "(root)" for the root,
        // "Root/?" for a child of Root.
        auto where = [&] { return parentPath.empty() ? std::string("(root)") : parentPath + "/?"; };
        if (!json.is_object()) {
            Error(where(), "expected an object, got " + JsonKindName(json));
            return nullptr;
        }
        const ObjectMembers members = ReadMembers(json);
        std::string name = "GameObject";
        if (members.Name) {
            if (members.Name->is_string())
                name = members.Name->get<std::string>();
            else
                Error(where(), "'name' must be a string");
        }
        GameObject* object = nullptr;
        bool active = true;
        if (members.Template) {
            const Json& id = *members.Template;
            // A value that is not a string, a missing library and an unknown id all end as null,
            // and the message below tells a wrong kind from an unknown id.
            const GameObject* original =
                id.is_string() && _templates ? _templates->Get(id.get_ref<const std::string&>()) : nullptr;
            if (!original) {
                Error(parentPath.empty() ? name : parentPath + "/" + name,
                      id.is_string() ? "unknown template '" + id.get<std::string>() + "'"
                                     : "'template' must be a template id (string)");
                return nullptr;
            }
            object = &_scene.InstantiateInactive(*original, parent);
            // The copy is made inactive, so the original's own flag is remembered as the default,
            // which an "active" key below can override.
            active = original->ActiveSelf();
            // Without a "name" key the copy keeps the name it came with, not the "GameObject"
            // default; the path below therefore asks the object for its name.
            if (members.Name) object->SetName(name);
        } else {
            object = &_scene.CreateObject(name, parent);
            object->SetActive(false);  // no calls before the tree is complete
        }
        std::string path = parentPath.empty() ? object->Name() : parentPath + "/" + object->Name();

        for (const auto& it : members.Others) {
            const std::string& key = it.key();
            const Json& v = it.value();
            if (key == "tag"sv) {
                if (v.is_string())
                    object->SetTag(v.get<std::string>());
                else
                    Error(path, "'tag' must be a string");
            } else if (key == "layer"sv) {
                // A layer is given by name or by number. Other kinds become -1 and fail the range
                // check, so 2.5 is reported as an unknown layer.
                int layer = v.is_string() ? Layers::NameToLayer(v.get_ref<const std::string&>())
                                          : (v.is_number_integer() ? v.get<int>() : -1);
                if (layer < 0 || layer >= Layers::Count)
                    Error(path, "unknown layer " + v.dump());
                else
                    object->SetLayer(layer);
            } else if (key == "active"sv) {
                if (v.is_boolean())
                    active = v.get<bool>();
                else
                    Error(path, "'active' must be a bool");
            } else if (key == "position"sv || key == "rotation"sv || key == "scale"sv) {
                LoadPose(key, v, *object, path);
            } else {
                Error(path, "unknown key '" + key + "'");
            }
        }
        // The root's flag waits for Build. Set here, it could start lifecycle calls before the
        // components and children exist.
        if (isRoot)
            _rootActive = active;
        else
            object->SetActive(active);  // under the inactive root: no calls yet

        if (members.Components) {
            const Json& list = *members.Components;
            if (!list.is_array()) {
                Error(path, "'components' must be a list");
            } else {
                for (size_t i = 0; i < list.size(); ++i) AddComponent(list[i], *object, path, i);
            }
        }
        if (members.Children) {
            const Json& list = *members.Children;
            if (!list.is_array()) {
                Error(path, "'children' must be a list");
            } else {
                // A child that fails returns null, which needs no check: its error is in the list,
                // and Build then drops the whole tree.
                for (auto& child : list) BuildObject(child, object, path, false);
            }
        }
        return object;
    }

    // Loads one of the three transform keys. Rotation is a single number, the local z angle;
    // position and scale are vectors. Problems go to the same error list as the rest, so a bad
    // pose also fails the tree.
    void LoadPose(const std::string& key, const Json& v, GameObject& object, const std::string& path) {
        LoadContext ctx;
        ctx.File = _file;
        ctx.ObjectPath = path;
        ctx.Errors = &_errors;
        Transform& t = object.GetTransform();
        if (key == "rotation") {
            float z = 0;
            FieldCodec<float>::Load(v, z, ctx, key);
            t.SetLocalEulerZ(z);
            return;
        }
        Vector3 value = key == "scale" ? Vector3::One() : Vector3::Zero();
        // A single number scales all three axes alike: 2 becomes (2, 2, 2).
        if (key == "scale" && v.is_number()) {
            float s = v.get<float>();
            value = {s, s, s};
        } else {
            FieldCodec<Vector3>::Load(v, value, ctx, key);
            // A two-number scale says nothing about z, so z is set to 1: [2, 3] gives (2, 3, 1).
            if (key == "scale" && v.is_array() && v.size() == 2) value.z = 1;
        }
        if (key == "scale")
            t.SetLocalScale(value);
        else
            t.SetLocalPosition(value);
    }

    // Creates the component but leaves its fields to Build, because they load only when the whole
    // tree exists. Each return before that records an error, so a skipped component still fails
    // the tree. The index appears in messages, counted from 0, as in components[0].
    void AddComponent(const Json& entry, GameObject& object, const std::string& path, size_t index) {
        auto where = [&] { return "components[" + std::to_string(index) + "]"; };
        const auto typeIt = entry.find("type");  // end() for anything but an object
        if (!entry.is_object() || typeIt == entry.end() || !typeIt->is_string()) {
            Error(path, where() + ": expected an object with a \"type\" name");
            return;
        }
        const std::string& typeName = typeIt->get_ref<const std::string&>();
        const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
        if (!type) {
            Error(path, where() + ": unknown component type '" + typeName + "'");
            return;
        }
        // A type can be registered without a way to create it from content.
        if (!type->Create) {
            Error(path, where() + ": component type '" + typeName + "' cannot be added from content");
            return;
        }
        Component& c = object.AddComponent(type->Create());
        // The entry is kept by address and not copied; the path and type name are stored for the
        // messages of the field loading.
        _pending.push_back({Ref<Component>(&c), &entry, path, typeName, type});
    }

    Scene& _scene;
    const std::string& _file;
    std::vector<std::string>& _errors;
    const TemplateLibrary* _templates;
    std::vector<PendingFields> _pending;
    bool _rootActive = true;
};

// Gathers the ids a file starts from, for the load order in AddFolder. It looks where BuildObject
// reads a "template" key, on an object and down its "children", and leaves component fields alone.
// An object from A with a child from B gives A and B; the set drops repeats.
void CollectTemplateIds(const Json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        if (j.contains("template") && j["template"].is_string()) out.insert(j["template"].get<std::string>());
        if (j.contains("children")) CollectTemplateIds(j["children"], out);
    } else if (j.is_array()) {
        for (auto& item : j) CollectTemplateIds(item, out);
    }
}

}  // namespace

// Returns the root, or null when the tree added an error. Without a template library, a "template"
// key in the tree is such an error.
GameObject* LoadObjectTree(Scene& scene, const Json& json, const std::string& file,
                           std::vector<std::string>& errors, GameObject* parent,
                           const TemplateLibrary* templates) {
    return TreeBuilder(scene, file, errors, templates).Build(json, parent);
}

// The library's own scene owns the originals; _templates only points at their roots.
TemplateLibrary::TemplateLibrary() : _storage(std::make_unique<Scene>("Templates", Scene::Kind::Storage)) {}
TemplateLibrary::~TemplateLibrary() = default;

// Passes this library on, so that a template can start from templates added before it.
bool TemplateLibrary::Add(const std::string& id, const Json& json, const std::string& file,
                          std::vector<std::string>& errors) {
    GameObject* root = LoadObjectTree(*_storage, json, file, errors, nullptr, this);
    if (!root) return false;
    // The old template goes only after the new one was built. A failed load thus keeps the old
    // one, and a template may start from the former version under its own id.
    if (auto old = _templates.find(id); old != _templates.end()) _storage->DestroyImmediate(*old->second);
    _templates[id] = root;
    return true;
}

// The id is the file name without folder and extension: props/Door.json becomes Door.
bool TemplateLibrary::LoadFile(const std::string& path, std::vector<std::string>& errors) {
    auto json = ReadJsonFile(path, errors);
    return json && Add(std::filesystem::path(path).stem().string(), *json, path, errors);
}

// Lists the folder here and leaves the parsing to jobs, so the result is ready only after the wait
// in AddFolder. Subfolders are not searched. Files stays in name order, and each file collects its
// own errors, so the order in which jobs end does not show.
std::unique_ptr<TemplateLibrary::FolderRead> TemplateLibrary::ReadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    auto read = std::make_unique<FolderRead>();
    read->Folder = folder;
    std::error_code ec;
    read->Exists = fs::is_directory(folder, ec);
    if (!read->Exists) return read;
    std::vector<fs::path> paths;
    for (auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    // The largest files are started first, so that no helper is left with a large one at the end.
    std::vector<std::pair<std::uintmax_t, std::size_t>> bySize;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        read->Files.push_back({paths[i], std::nullopt, {}, {}});
        // When the size cannot be read, file_size returns the largest value; the file is then just
        // started first.
        bySize.emplace_back(fs::file_size(paths[i], ec), i);
    }
    std::sort(bySize.begin(), bySize.end(), std::greater<>());
    std::vector<std::size_t> order;
    for (auto& entry : bySize) order.push_back(entry.second);
    // Read before the call below, because order is moved into the job there and arguments have no
    // fixed order of evaluation.
    const std::size_t count = order.size();
    // Each job writes only to its own File, so the jobs need no lock, but Files must not be
    // resized while they run. For sizes 10, 50 and 30 the order is 1, 2, 0, so job 0 reads file 1.
    read->Jobs = BackgroundJobs(count, [files = read->Files.data(), order = std::move(order)](std::size_t n) {
        FolderRead::File& f = files[order[n]];
        f.Data = ReadJsonFile(f.Path.string(), f.Errors);
        if (f.Data) CollectTemplateIds(*f.Data, f.Needs);
    });
    return read;
}

bool TemplateLibrary::LoadFolder(const std::string& folder, std::vector<std::string>& errors) {
    return AddFolder(*ReadFolder(folder), errors);
}

// Adds what ReadFolder read and returns false if that brought any error; the templates that did
// load stay in the library. It moves the errors out and drops the parsed data, so a FolderRead can
// be added once only.
bool TemplateLibrary::AddFolder(FolderRead& read, std::vector<std::string>& errors) {
    if (!read.Exists) {
        errors.push_back(read.Folder + ": no such template folder");
        return false;
    }
    // No file's data, errors or needs may be read before its job has ended.
    read.Jobs.Wait();
    struct Item {
        std::string Id, Path;
        const Json* Data;
        const std::set<std::string>* Needs;
    };
    std::vector<Item> items;
    size_t before = errors.size();
    // Errors in name order, as if the files were read one by one.
    for (auto& f : read.Files) {
        for (auto& e : f.Errors) errors.push_back(std::move(e));
        // Items point into read.Files, so they are valid only until the data is reset at the end.
        if (f.Data) items.push_back({f.Path.stem().string(), f.Path.string(), &*f.Data, &f.Needs});
    }
    std::set<std::string> inFolder;
    for (auto& i : items) inFolder.insert(i.Id);
    // Load in name order, but each after the folder's templates it starts from.
    std::vector<bool> done(items.size(), false);
    // Goes over the items until all were tried. If A starts from B, and B from nothing, the first
    // pass skips A and adds B, and the second adds A.
    for (size_t loaded = 0; loaded < items.size();) {
        bool progress = false;
        for (size_t i = 0; i < items.size(); ++i) {
            if (done[i]) continue;
            // A need holds an item back only if this folder has a file for it, the library lacks
            // it and it is not the item itself. Ids from elsewhere are left for Add to find or
            // report.
            bool ready = std::all_of(
                items[i].Needs->begin(), items[i].Needs->end(),
                [&](const std::string& n) { return !inFolder.count(n) || Has(n) || n == items[i].Id; });
            if (!ready) continue;
            // Marked before the result is known, so a template that fails is not tried again.
            done[i] = true;
            ++loaded;
            progress = true;
            Add(items[i].Id, *items[i].Data, items[i].Path, errors);
        }
        // A pass without progress means that the remaining items need each other or one that
        // failed. They are added anyway, so that Add reports the missing templates and the loop
        // ends.
        if (!progress) {
            for (size_t i = 0; i < items.size(); ++i)
                if (!done[i]) {
                    done[i] = true;
                    ++loaded;
                    Add(items[i].Id, *items[i].Data, items[i].Path, errors);
                }
        }
    }
    // The parsed files are large trees of small allocations.
    read.Jobs = BackgroundJobs(read.Files.size(),
                               [files = read.Files.data()](std::size_t i) { files[i].Data.reset(); });
    return errors.size() == before;
}

// Returns null for an unknown id. The pointer ends with the original, which a later Add under the
// same id destroys.
const GameObject* TemplateLibrary::Get(std::string_view id) const {
    auto it = _templates.find(id);
    return it == _templates.end() ? nullptr : it->second;
}

std::vector<std::string> TemplateLibrary::Ids() const {
    std::vector<std::string> ids;
    for (auto& [id, root] : _templates) ids.push_back(id);
    return ids;
}

// Copies the original into the given scene. There is no error list here, so an unknown id is
// logged and gives null.
GameObject* TemplateLibrary::Instantiate(std::string_view id, Scene& scene, GameObject* parent) const {
    const GameObject* original = Get(id);
    if (!original) {
        Log::Error(Str("No object template '", id, "'"));
        return nullptr;
    }
    return &scene.Instantiate(*original, parent);
}

// Each entry of "objects" is loaded as a tree of its own. One that fails is dropped, while those
// before and after it stay in the scene, so a false result can leave a partly filled scene.
bool LoadSceneJson(Scene& scene, const Json& json, const std::string& file, std::vector<std::string>& errors,
                   const TemplateLibrary* templates) {
    size_t before = errors.size();
    if (!json.is_object() || !json.contains("objects") || !json["objects"].is_array()) {
        errors.push_back(file + ": expected { \"objects\": [ ... ] }");
        return false;
    }
    // A "name" is accepted but not used here. An unknown key makes the result false without
    // keeping the objects from loading.
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "name" && it.key() != "objects")
            errors.push_back(file + ": unknown key '" + it.key() + "'");
    for (auto& object : json["objects"]) LoadObjectTree(scene, object, file, errors, nullptr, templates);
    return errors.size() == before;
}

bool LoadSceneFile(Scene& scene, const std::string& path, std::vector<std::string>& errors,
                   const TemplateLibrary* templates) {
    auto json = ReadJsonFile(path, errors);
    // When the file gives no JSON, the scene is left untouched.
    return json && LoadSceneJson(scene, *json, path, errors, templates);
}

}  // namespace engine
