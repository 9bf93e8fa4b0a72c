#pragma once
// Component types by name: one field description per type, used to load content, to check
// it, to word content errors and to remap references when an object tree is copied.
//
// Registering a type (once, at start-up, from the module that owns it):
//
//     ComponentRegistry::Instance().Register<Spinner>("Spinner")
//         .Field("Speed", &Spinner::Speed)          // int, float, bool, string, vectors, colours,
//         .Field("Target", &Spinner::Target);       // enums, AssetId, Ref<...>, lists, records
//
// A plain record used as a field (a struct member or list element) describes its fields with
// DescribeRecord<T>("Name").Field(...); a record without a description loads from {} only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/scene/game_object.h"

namespace engine {

// An asset (sprite, sound, template, material...) named by id.
struct AssetId {
    std::string Id;
    bool Empty() const { return Id.empty(); }
    bool operator==(const AssetId&) const = default;
};

// Old id to new id, for the references inside a copied tree.
class RefRemap {
public:
    RefRemap() = default;
    explicit RefRemap(const std::vector<std::pair<ObjectId, ObjectId>>& pairs);
    // The counterpart in the copy, or the id itself when it points outside the copied tree.
    ObjectId Map(ObjectId id) const;

private:
    static uint64_t Key(ObjectId id) { return (uint64_t(id.Index) << 32) | id.Generation; }
    std::vector<std::pair<uint64_t, ObjectId>> _map;  // sorted by key
};

// Where a value is being loaded from; words and collects the errors.
struct LoadContext {
    std::string File;
    std::string ObjectPath;      // the object inside the file
    std::string ComponentType;   // empty for the object's own keys
    GameObject* Root = nullptr;  // reference paths are relative to this object
    std::vector<std::string>* Errors = nullptr;

    // "file: object 'Root/View', component BlockMonoProvider, field 'Value.Icon': problem"
    void Error(std::string_view field, std::string_view problem) const;
    // Resolves "Path/To/Object#Type", "#Type" or "Path" to the object (expected "GameObject")
    // or to a component that is an expectedType; reports a broken reference and returns null.
    Object* Resolve(std::string_view field, std::string_view path, std::string_view expectedType) const;
};

// The registered name of a reference's target type. Types that are only forward-declared
// where a reference to them is declared name themselves with ENGINE_REF_TARGET.
template <class T>
struct RefTarget;
template <>
struct RefTarget<GameObject> {
    static std::string Name() { return "GameObject"; }
};
template <>
struct RefTarget<Transform> {
    static std::string Name() { return "Transform"; }
};
#define ENGINE_REF_TARGET(Type, TypeName)              \
    template <>                                        \
    struct engine::RefTarget<Type> {                   \
        static std::string Name() { return TypeName; } \
    }

// Names an enum's values for content; without names an enum loads from its integer.
template <class E>
struct EnumNames {
    static std::vector<std::pair<std::string, int>>& Table() {
        static std::vector<std::pair<std::string, int>> table;
        return table;
    }
};
template <class E>
void RegisterEnumNames(std::vector<std::pair<std::string, E>> names) {
    auto& t = EnumNames<E>::Table();
    t.clear();
    for (auto& [n, v] : names) t.emplace_back(n, static_cast<int>(v));
}

template <class Owner>
struct FieldEntry {
    std::string Name;
    std::string Kind;
    std::function<void(const Json&, Owner&, const LoadContext&, const std::string&)> Load;
    std::function<void(Owner&, const RefRemap&)> Remap;  // empty for a field that holds no references
};

template <class M, class = void>
struct FieldCodec;

// Whether a value of M may hold object references that a copy must point at its own objects;
// the codecs of plain values say they hold none, so copying skips them.
template <class M>
constexpr bool HoldsRefs() {
    if constexpr (requires { FieldCodec<M>::PlainValue; })
        return !FieldCodec<M>::PlainValue;
    else
        return true;
}

// The field description of a plain record.
template <class T>
struct RecordType {
    std::string Name;
    std::vector<FieldEntry<T>> Fields;
    static RecordType& Get() {
        static RecordType r;
        return r;
    }
};

template <class Target, class Owner>
class FieldBuilder {
public:
    explicit FieldBuilder(std::vector<FieldEntry<Owner>>& fields) : _fields(&fields) {}

    template <class M, class Declaring>
    FieldBuilder& Field(std::string name, M Declaring::*member) {
        static_assert(std::is_base_of_v<Declaring, Target>);
        FieldEntry<Owner> e;
        e.Name = name;
        e.Kind = FieldCodec<M>::Kind();
        e.Load = [member](const Json& j, Owner& o, const LoadContext& ctx, const std::string& path) {
            FieldCodec<M>::Load(j, static_cast<Target&>(o).*member, ctx, path);
        };
        if constexpr (HoldsRefs<M>())
            e.Remap = [member](Owner& o, const RefRemap& m) {
                FieldCodec<M>::Remap(static_cast<Target&>(o).*member, m);
            };
        Replace(std::move(e));
        return *this;
    }
    // A field read and written through functions.
    template <class M>
    FieldBuilder& Property(std::string name, std::function<M(const Target&)> get,
                           std::function<void(Target&, const M&)> set) {
        FieldEntry<Owner> e;
        e.Name = name;
        e.Kind = FieldCodec<M>::Kind();
        e.Load = [get, set](const Json& j, Owner& o, const LoadContext& ctx, const std::string& path) {
            M value = get(static_cast<const Target&>(o));
            FieldCodec<M>::Load(j, value, ctx, path);
            set(static_cast<Target&>(o), value);
        };
        if constexpr (HoldsRefs<M>())
            e.Remap = [get, set](Owner& o, const RefRemap& m) {
                M value = get(static_cast<const Target&>(o));
                FieldCodec<M>::Remap(value, m);
                set(static_cast<Target&>(o), value);
            };
        Replace(std::move(e));
        return *this;
    }

private:
    void Replace(FieldEntry<Owner> e) {
        for (auto& f : *_fields)
            if (f.Name == e.Name) {
                f = std::move(e);
                return;
            }
        _fields->push_back(std::move(e));
    }
    std::vector<FieldEntry<Owner>>* _fields;
};

// Starts (or restarts) the description of a record type.
template <class T>
FieldBuilder<T, T> DescribeRecord(std::string name) {
    auto& r = RecordType<T>::Get();
    r.Name = std::move(name);
    r.Fields.clear();
    return FieldBuilder<T, T>(r.Fields);
}

struct ComponentType {
    std::string Name;
    std::type_index Type = typeid(void);
    std::function<std::unique_ptr<Component>()> Create;  // empty: cannot be added from content
    std::function<bool(const Component&)> IsInstance;
    std::vector<FieldEntry<Component>> Fields;

    const FieldEntry<Component>* FindField(std::string_view name) const {
        for (auto& f : Fields)
            if (f.Name == name) return &f;
        return nullptr;
    }
};

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    // Registers (or replaces) a type under a name. Abstract types get no factory; they can
    // still be named as reference targets and in "#Type" paths.
    template <class C>
    FieldBuilder<C, Component> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, C>);
        ComponentType& t = Slot(name, typeid(C));
        if constexpr (std::is_default_constructible_v<C> && !std::is_abstract_v<C>)
            t.Create = [] {
                auto c = std::make_unique<C>();
                Component::DescribeAs<C>(*c);
                return std::unique_ptr<Component>(std::move(c));
            };
        t.IsInstance = [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
        return FieldBuilder<C, Component>(t.Fields);
    }
    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    // The same, found by the address of the type's record first (no hashing of its name).
    const ComponentType* Find(const std::type_info& type) const;
    // The registered name of a type (empty when not registered).
    std::string NameOf(std::type_index type) const;
    // The registered name of a component's own type, else its compiler name.
    std::string NameOf(const Component& c) const;
    bool IsA(const Component& c, std::string_view typeName) const;
    // Creates a component by type name, with its clone support.
    std::unique_ptr<Component> Create(std::string_view name) const;
    // Remaps the described reference fields of a component.
    void Remap(Component& c, const RefRemap& remap) const;
    std::vector<const ComponentType*> Types() const;

private:
    ComponentRegistry();
    ComponentType& Slot(const std::string& name, const std::type_info& type);
    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> _byName;
    // The same by hash, for lookups by name (content names a type for every component and reference);
    // the keys view the map's, which stay where they are.
    std::unordered_map<std::string_view, ComponentType*> _byNameHashed;
    std::unordered_map<std::type_index, ComponentType*> _byType;
    std::unordered_map<const std::type_info*, ComponentType*> _byRecord;
};

template <class T>
struct RefTarget {
    static std::string Name() { return ComponentRegistry::Instance().NameOf(typeid(T)); }
};

// ---- codecs -------------------------------------------------------------------------------
// Load errors name the kind of a wrong value with JsonKindName (engine/core/json.h).

#define ENGINE_SIMPLE_CODEC(Type, KindText)                                                        \
    template <>                                                                                    \
    struct FieldCodec<Type> {                                                                      \
        static constexpr bool PlainValue = true;                                                   \
        static std::string Kind() { return KindText; }                                             \
        static void Load(const Json& j, Type& v, const LoadContext& ctx, const std::string& path); \
        static void Remap(Type&, const RefRemap&) {}                                               \
    };
ENGINE_SIMPLE_CODEC(bool, "bool")
ENGINE_SIMPLE_CODEC(int, "int")
ENGINE_SIMPLE_CODEC(float, "float")
ENGINE_SIMPLE_CODEC(std::string, "string")
ENGINE_SIMPLE_CODEC(Vector2, "Vector2")
ENGINE_SIMPLE_CODEC(Vector3, "Vector3")
ENGINE_SIMPLE_CODEC(Color, "Color")
ENGINE_SIMPLE_CODEC(AssetId, "asset id")
ENGINE_SIMPLE_CODEC(AnimationCurve, "curve")
#undef ENGINE_SIMPLE_CODEC

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr bool PlainValue = true;
    static std::string Kind() { return "enum"; }
    static void Load(const Json& j, E& v, const LoadContext& ctx, const std::string& path) {
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<int>());
            return;
        }
        if (j.is_string())
            for (auto& [name, value] : EnumNames<E>::Table())
                if (name == j.get<std::string>()) {
                    v = static_cast<E>(value);
                    return;
                }
        std::string names;
        for (auto& [name, value] : EnumNames<E>::Table()) names += (names.empty() ? "" : ", ") + name;
        ctx.Error(path, "expected an enum value" +
                            (names.empty() ? std::string(" (integer)") : " (" + names + ")") + ", got " +
                            j.dump());
    }
    static void Remap(E&, const RefRemap&) {}
};

template <class T>
struct FieldCodec<Ref<T>> {
    static std::string Kind() { return "reference to " + RefTarget<T>::Name(); }
    static void Load(const Json& j, Ref<T>& v, const LoadContext& ctx, const std::string& path) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) {
            ctx.Error(path, "expected a reference path (string), got " + JsonKindName(j));
            return;
        }
        Object* o = ctx.Resolve(path, j.get<std::string>(), RefTarget<T>::Name());
        v = o ? Ref<T>::FromId(o->Id()) : Ref<T>();
    }
    static void Remap(Ref<T>& v, const RefRemap& m) { v = Ref<T>::FromId(m.Map(v.Id())); }
};

template <class M>
struct FieldCodec<std::vector<M>> {
    static constexpr bool PlainValue = !HoldsRefs<M>();
    static std::string Kind() { return "list of " + FieldCodec<M>::Kind(); }
    static void Load(const Json& j, std::vector<M>& v, const LoadContext& ctx, const std::string& path) {
        if (!j.is_array()) {
            ctx.Error(path, "expected a list, got " + JsonKindName(j));
            return;
        }
        v.clear();
        for (size_t i = 0; i < j.size(); ++i) {
            M item{};
            FieldCodec<M>::Load(j[i], item, ctx, path + "[" + std::to_string(i) + "]");
            v.push_back(std::move(item));
        }
    }
    static void Remap(std::vector<M>& v, const RefRemap& m) {
        for (auto& item : v) FieldCodec<M>::Remap(item, m);
    }
};

// Any other class: a record with its described fields (none for a tag record).
template <class T, class>
struct FieldCodec {
    static_assert(std::is_class_v<T>, "no content codec for this field type");
    static std::string Kind() {
        auto& name = RecordType<T>::Get().Name;
        return name.empty() ? std::string("record") : "record " + name;
    }
    static void Load(const Json& j, T& v, const LoadContext& ctx, const std::string& path) {
        if (!j.is_object()) {
            ctx.Error(path, "expected " + Kind() + " (an object), got " + JsonKindName(j));
            return;
        }
        auto& fields = RecordType<T>::Get().Fields;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldEntry<T>* field = nullptr;
            for (auto& f : fields)
                if (f.Name == it.key()) field = &f;
            std::string sub = path.empty() ? it.key() : path + "." + it.key();
            if (!field)
                ctx.Error(sub, "unknown field of " + Kind());
            else
                field->Load(it.value(), v, ctx, sub);
        }
    }
    static void Remap(T& v, const RefRemap& m) {
        for (auto& f : RecordType<T>::Get().Fields)
            if (f.Remap) f.Remap(v, m);
    }
};

}  // namespace engine
