#include "engine/ecs/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine::ecs {

namespace detail {

std::string TypeFromSignature(std::string_view signature) {
    std::size_t start = signature.find("T = ");
    if (start == std::string_view::npos) return std::string(signature);
    start += 4;
    // The signature ends with ']' (possibly followed by nothing); a ';' at bracket depth 0 would
    // begin another template parameter's description.
    int depth = 0;
    std::size_t end = start;
    for (; end < signature.size(); ++end) {
        char c = signature[end];
        if (c == '<' || c == '(' || c == '[') ++depth;
        if (c == '>' || c == ')') --depth;
        if (c == ']') {
            if (depth == 0) break;
            --depth;
        }
        if (c == ';' && depth == 0) break;
    }
    return std::string(signature.substr(start, end - start));
}

TypeId NextTypeId() {
    static TypeId next = 1;
    return next++;
}

}  // namespace detail

std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Match the spelling of the compile-time names.
    const std::string anon = "(anonymous namespace)";
    for (std::size_t at = name.find(anon); at != std::string::npos; at = name.find(anon, at)) {
        name.replace(at, anon.size(), "{anonymous}");
    }
    return name;
}

}  // namespace engine::ecs
