// layer_check [ROOT]: lists every include that climbs the folder ladder, as file:line; exits 1
// when there is one.
#include <iostream>

#include "tools/layer_check/layer_rules.h"

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : ".";
    const auto violations = layers::CheckTree(root);
    for (const auto& v : violations) std::cout << v.Text() << "\n";
    if (!violations.empty()) {
        std::cout << violations.size() << " include(s) against the layers\n";
        return 1;
    }
    std::cout << "layers: no include climbs the ladder\n";
    return 0;
}
