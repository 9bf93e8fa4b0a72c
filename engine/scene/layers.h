#pragma once
// The 32 object layers and their names (the names come from content).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"

namespace engine {

class Layers {
public:
    static constexpr int Count = 32;
    // The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    // The layer's name, or "" when it has none.
    static std::string LayerToName(int layer);
    static void SetName(int layer, std::string name);
    // Back to a single named layer, 0 "Default".
    static void Reset();
    // Reads {"Default": 0, "Blocks": 8, ...}; errors name the file and the entry.
    static bool Load(const Json& json, const std::string& file, std::vector<std::string>& errors);
};

}  // namespace engine
