/*
 * Holds the table of component types and turns JSON values and reference paths into field values.
 * The FieldCodec loaders check the kind of the JSON value; on a mismatch they report through
 * LoadContext and leave the field as it was. Resolve follows a path from Root and asks the
 * registry whether a component fits the field. For copied trees, RefRemap holds the id pairs and
 * the registry's Remap applies them to the fields of each component. The entries belong to
 * _byName, and the other maps point to them, so Slot must update these together.
 */
#include "engine/scene/type_registry.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

// Map does a binary search, so the pairs must end up sorted by key. The check is one linear pass
// and often saves the sort.
RefRemap::RefRemap(const std::vector<std::pair<ObjectId, ObjectId>>& pairs) {
    _map.reserve(pairs.size());
    for (auto& [from, to] : pairs) _map.emplace_back(Key(from), to);
    // A copy lists each original object and component once; copies are mostly made in id order.
    const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!std::is_sorted(_map.begin(), _map.end(), byKey)) std::sort(_map.begin(), _map.end(), byKey);
}

ObjectId RefRemap::Map(ObjectId id) const {
    const uint64_t key = Key(id);
    // Finds the first larger key, so a match can only be the entry before it. With keys 3, 5 and
    // 9, id 5 stops at 9 and steps back to its match; id 6 steps back to 5 and is returned
    // unchanged.
    auto it = std::upper_bound(_map.begin(), _map.end(), key,
                               [](uint64_t k, const auto& entry) { return k < entry.first; });
    // The test for begin must come first, as there is no entry to step back to. The step also
    // moves it to the entry that is returned on a match.
    return it == _map.begin() || (--it)->first != key ? id : it->second;
}

// Builds a line such as "a.json: object 'Hero', component Sprite, field 'size': expected a
// number", leaving out the component or field when empty. It does not throw, so loading can go on
// and gather further problems.
void LoadContext::Error(std::string_view field, std::string_view problem) const {
    std::string line = File + ": object '" + ObjectPath + "'";
    if (!ComponentType.empty()) line += ", component " + ComponentType;
    if (!field.empty()) line += Str(", field '", field, "'");
    line += Str(": ", problem);
    if (Errors)
        Errors->push_back(line);
    else
        Log::Error(line);
}

Object* LoadContext::Resolve(std::string_view field, std::string_view path,
                             std::string_view expectedType) const {
    std::string_view objectPath = path, typeName;
    // "View/Icon#Sprite" means the Sprite on View/Icon. Without a '#', the field's own type
    // chooses the component.
    if (size_t hash = path.find('#'); hash != std::string_view::npos) {
        objectPath = path.substr(0, hash);
        typeName = path.substr(hash + 1);
    }
    auto broken = [&](const std::string& why) {
        Error(field, Str("broken reference '", path, "': ", why));
        return nullptr;
    };
    if (!Root) return broken("nothing to resolve it against");
    GameObject* object = Root->Find(objectPath);
    if (!object) return broken(Str("no object '", objectPath, "' under '", Root->Name(), "'"));
    // GameObject is not a component type, so it is settled before the registry is asked.
    if (expectedType == "GameObject") {
        if (!typeName.empty()) return broken("a scene object is expected, not a component");
        return object;
    }
    auto& registry = ComponentRegistry::Instance();
    // Qualified because LoadContext has a member named ComponentType that hides the type here.
    const engine::ComponentType* expected = registry.Find(expectedType);
    if (!expected) return broken(Str("the field's type ", expectedType, " is not registered"));
    const engine::ComponentType* wanted = expected;
    if (!typeName.empty()) {
        wanted = registry.Find(typeName);
        if (!wanted) return broken(Str("unknown component type '", typeName, "'"));
    }
    for (int i = 0; i < object->ComponentCount(); ++i) {
        Component& c = object->ComponentAt(i);
        // The first component of the wanted type decides. If it does not fit the field, the
        // reference is broken, even if a later component would fit.
        if (wanted->IsInstance(c)) {
            if (!expected->IsInstance(c)) return broken(Str("a ", wanted->Name, " is not a ", expectedType));
            return &c;
        }
    }
    return broken(
        Str("no ", wanted->Name, " on '", objectPath.empty() ? Root->Name() : std::string(objectPath), "'"));
}

namespace {
void Expect(const LoadContext& ctx, const std::string& path, const char* what, const Json& j) {
    ctx.Error(path, Str("expected ", what, ", got ", JsonKindName(j)));
}
// Writes just the elements present, so the caller's defaults stand for the rest. It may fail after
// writing some, which is why callers pass a temporary array and not the field.
bool Floats(const Json& j, size_t minCount, size_t maxCount, float* out) {
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[i] = j[i].get<float>();
    }
    return true;
}
}  // namespace

void FieldCodec<bool>::Load(const Json& j, bool& v, const LoadContext& ctx, const std::string& path) {
    if (j.is_boolean())
        v = j.get<bool>();
    else
        Expect(ctx, path, "a bool", j);
}
void FieldCodec<int>::Load(const Json& j, int& v, const LoadContext& ctx, const std::string& path) {
    // A value written as 3.0 is a float to the JSON library and is refused.
    if (j.is_number_integer())
        v = j.get<int>();
    else
        Expect(ctx, path, "an integer", j);
}
void FieldCodec<float>::Load(const Json& j, float& v, const LoadContext& ctx, const std::string& path) {
    if (j.is_number())
        v = j.get<float>();
    else
        Expect(ctx, path, "a number", j);
}
void FieldCodec<std::string>::Load(const Json& j, std::string& v, const LoadContext& ctx,
                                   const std::string& path) {
    if (j.is_string())
        v = j.get<std::string>();
    else
        Expect(ctx, path, "a string", j);
}
void FieldCodec<AssetId>::Load(const Json& j, AssetId& v, const LoadContext& ctx, const std::string& path) {
    if (j.is_string())
        v.Id = j.get<std::string>();
    else if (j.is_null())
        v.Id.clear();
    else
        Expect(ctx, path, "an asset id (string)", j);
}
void FieldCodec<Vector2>::Load(const Json& j, Vector2& v, const LoadContext& ctx, const std::string& path) {
    float f[2] = {0, 0};
    if (Floats(j, 2, 2, f))
        v = {f[0], f[1]};
    else
        Expect(ctx, path, "[x, y]", j);
}
void FieldCodec<Vector3>::Load(const Json& j, Vector3& v, const LoadContext& ctx, const std::string& path) {
    float f[3] = {0, 0, 0};
    // [x, y] sets z to 0 and does not keep the field's earlier z.
    if (Floats(j, 2, 3, f))
        v = {f[0], f[1], f[2]};
    else
        Expect(ctx, path, "[x, y] or [x, y, z]", j);
}
void FieldCodec<Color>::Load(const Json& j, Color& v, const LoadContext& ctx, const std::string& path) {
    // Alpha starts at 1, so [r, g, b] gives an opaque colour.
    float f[4] = {1, 1, 1, 1};
    if (Floats(j, 3, 4, f)) {
        v = {f[0], f[1], f[2], f[3]};
        return;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // Length and digits are checked before std::stoi, which would throw on text that is not
        // hexadecimal. Short forms such as "#FFF" are refused.
        if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9) &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            auto byte = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16); };
            // "#FF8000" gives 255, 128 and 0 with alpha 255; nine characters put the alpha at
            // position 7.
            v = Color::FromBytes(byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 255);
            return;
        }
    }
    Expect(ctx, path, "[r, g, b(, a)] or \"#RRGGBB(AA)\"", j);
}

void FieldCodec<AnimationCurve>::Load(const Json& j, AnimationCurve& v, const LoadContext& ctx,
                                      const std::string& path) {
    std::string error;
    // Parsed into a local curve, so a failed parse cannot leave the field half changed.
    AnimationCurve curve;
    if (AnimationCurve::FromJson(j, curve, error))
        v = std::move(curve);
    else
        ctx.Error(path, "not a curve: " + error);
}

ComponentRegistry& ComponentRegistry::Instance() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialization.
    static ComponentRegistry registry;
    return registry;
}

ComponentRegistry::ComponentRegistry() {
    // Transform is entered here so that references and IsA can name it.
    ComponentType& t = Slot("Transform", typeid(Transform));
    t.IsInstance = [](const Component& c) { return dynamic_cast<const Transform*>(&c) != nullptr; };
}

// Registering a name again reuses its entry: pointers handed out earlier stay valid but see the
// new contents. The caller fills in the rest of the returned entry.
ComponentType& ComponentRegistry::Slot(const std::string& name, const std::type_info& type) {
    auto entry = _byName.try_emplace(name).first;
    auto& slot = entry->second;
    if (slot) {
        // Without this the former C++ type would still lead to an entry that now describes another
        // type.
        if (slot->Type != type) _byType.erase(slot->Type);
        // One type can be listed under several record addresses, so the map is searched by entry
        // and not by key.
        std::erase_if(_byRecord, [&](const auto& entry) { return entry.second == slot.get(); });
    } else {
        slot = std::make_unique<ComponentType>();
    }
    *slot = ComponentType{};
    slot->Name = name;
    slot->Type = type;
    _byType[type] = slot.get();
    _byRecord[&type] = slot.get();
    // Uses the key stored in _byName and not the parameter, so a key that merely views the text
    // stays valid after this call.
    _byNameHashed[entry->first] = slot.get();
    return *slot;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = _byNameHashed.find(name);
    return it == _byNameHashed.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::Find(const std::type_info& type) const {
    // A type's record can have a second address (a copy in a shared library); the name decides then.
    auto it = _byRecord.find(&type);
    return it != _byRecord.end() ? it->second : Find(std::type_index(type));
}

std::string ComponentRegistry::NameOf(std::type_index type) const {
    const ComponentType* t = Find(type);
    return t ? t->Name : std::string();
}

std::string ComponentRegistry::NameOf(const Component& c) const {
    const ComponentType* t = Find(typeid(c));
    // An unregistered component falls back to the compiler's own type name, which is fit for
    // messages but differs between platforms. The overload above returns an empty string instead.
    return t ? t->Name : std::string(typeid(c).name());
}

bool ComponentRegistry::IsA(const Component& c, std::string_view typeName) const {
    const ComponentType* t = Find(typeName);
    return t && t->IsInstance && t->IsInstance(c);
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    const ComponentType* t = Find(name);
    // Null covers both an unknown name and a type registered without a way to create it.
    return t && t->Create ? t->Create() : nullptr;
}

void ComponentRegistry::Remap(Component& c, const RefRemap& remap) const {
    // Looks up the component's exact type. When that is not registered, its references stay as the
    // cloner left them.
    if (const ComponentType* t = Find(typeid(c)))
        for (auto& f : t->Fields)
            if (f.Remap) f.Remap(c, remap);
}

std::vector<const ComponentType*> ComponentRegistry::Types() const {
    std::vector<const ComponentType*> out;
    for (auto& [name, t] : _byName) out.push_back(t.get());
    return out;
}

}  // namespace engine
