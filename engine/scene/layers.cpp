/*
 * Keeps one process-wide table of layer names, indexed by layer number, with an empty string for a
 * layer without a name. Load goes through the same lookup and setter as other callers and changes
 * the table entry by entry, so valid entries stay even when others fail.
 */
#include "engine/scene/layers.h"

#include <array>

#include "engine/core/log.h"

namespace engine {
namespace {
std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = {"Default"};
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Without this check an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (Names()[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < Count ? Names()[layer] : std::string();
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < Count) Names()[layer] = std::move(name);
}

void Layers::Reset() {
    Names().fill("");
    Names()[0] = "Default";
}

bool Layers::Load(const Json& json, const std::string& file, std::vector<std::string>& errors) {
    // The list may already hold errors from earlier work, so success means that it did not grow.
    size_t before = errors.size();
    if (!json.is_object()) {
        errors.push_back(file + ": expected an object of layer names to numbers");
        return false;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!it.value().is_number_integer() || it.value().get<int>() < 0 || it.value().get<int>() >= Count) {
            errors.push_back(
                Str(file, ": layer '", it.key(), "': expected a number 0..31, got ", it.value().dump()));
            continue;
        }
        int other = NameToLayer(it.key());
        // A name moves instead of being held twice: with "Blocks" on 8, an entry giving it 9
        // clears 8 first. Otherwise NameToLayer would still return 8.
        if (other >= 0 && other != it.value().get<int>()) Names()[other].clear();
        SetName(it.value().get<int>(), it.key());
    }
    return errors.size() == before;
}

}  // namespace engine
