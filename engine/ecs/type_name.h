#pragma once
// Full type names ("Client::Timer<Client::DelayTimer>") for components, systems and debug traces.
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine::ecs {

namespace detail {
template <class T>
constexpr const char* RawTypeSignature() {
    return __PRETTY_FUNCTION__;
}
// Cuts the type out of a compiler signature "... [with T = X]" or "... [T = X]".
std::string TypeFromSignature(std::string_view signature);
}  // namespace detail

// Full name of the static type T, namespaces and template arguments included.
template <class T>
const std::string& TypeName() {
    static const std::string name = detail::TypeFromSignature(detail::RawTypeSignature<T>());
    return name;
}

// Full name of a run-time type, in the same spelling as TypeName.
std::string TypeName(const std::type_info& type);

// Dense numbering of component types, shared by every world.
using TypeId = std::uint32_t;

namespace detail {
TypeId NextTypeId();
// Constant-initialised, so reading it needs no guard; 0 means "not numbered yet".
template <class T>
struct TypeSlot {
    static inline TypeId Id = 0;
};
}  // namespace detail

// The type's number (from 1), given at first use. The ECS is used from one thread.
template <class T>
TypeId TypeIdOf() {
    TypeId& id = detail::TypeSlot<T>::Id;
    if (id == 0) [[unlikely]]
        id = detail::NextTypeId();
    return id;
}

}  // namespace engine::ecs
