#pragma once
// Base of scene objects and components: a generational identity, so that references to a
// destroyed object read as gone instead of dangling.
#include <cstdint>
#include <string>

namespace engine {

// Index plus generation into the process-wide slot table. Zero index is never used.
struct ObjectId {
    uint32_t Index = 0;
    uint32_t Generation = 0;
    bool operator==(const ObjectId&) const = default;
    explicit operator bool() const { return Index != 0; }
};

class Object {
public:
    Object();
    // A copy is a new object with its own identity.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    ObjectId Id() const { return _id; }
    // The live object with this id, or null when it was destroyed (or never existed).
    static Object* Find(ObjectId id);
    // Number of live objects; for tests and leak checks.
    static int LiveCount();

private:
    ObjectId _id;
};

// A weak, generational reference to an object of type T (a GameObject or a component).
// Reads as null once the object is destroyed. T may be an incomplete type where the
// reference is only stored and copied.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}             // NOLINT: lets fields be reset with = nullptr
    Ref(T* object) { Reset(object); }  // NOLINT: implicit from a pointer, like the engine's
    static Ref FromId(ObjectId id) {
        Ref r;
        r._id = id;
        return r;
    }

    void Reset(T* object) {
        if (object)
            _id = static_cast<const Object*>(object)->Id();
        else
            _id = {};
    }
    T* Get() const { return static_cast<T*>(Object::Find(_id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return IsAlive(); }
    bool IsAlive() const { return Object::Find(_id) != nullptr; }
    // True when nothing was ever assigned (as opposed to assigned and destroyed since).
    bool IsEmpty() const { return !_id; }
    ObjectId Id() const { return _id; }

    bool operator==(const Ref& o) const { return _id == o._id; }
    bool operator==(std::nullptr_t) const { return !IsAlive(); }

private:
    ObjectId _id;
};

}  // namespace engine
