/*
 * Keeps shared containers of named actions and runs one by name. ListOptions flattens the
 * containers into a sorted list of pointers, built anew on each call, and Invoke searches that
 * list, so the sort decides which of two equal names wins. The pointers lead into the containers'
 * own vectors and hold good until options are added or cleared or a container goes away.
 */
#include "engine/services/developer_panel.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::services {

DeveloperPanel& DeveloperPanel::Instance() {
    static DeveloperPanel panel;
    return panel;
}

void DeveloperPanel::AddContainer(std::shared_ptr<OptionContainer> container) {
    // Containers are compared by pointer, so two with equal options both stay.
    if (!container || HasContainer(container)) return;
    _containers.push_back(std::move(container));
}

void DeveloperPanel::RemoveContainer(const std::shared_ptr<OptionContainer>& container) {
    std::erase(_containers, container);
}

bool DeveloperPanel::HasContainer(const std::shared_ptr<OptionContainer>& container) const {
    return std::find(_containers.begin(), _containers.end(), container) != _containers.end();
}

std::vector<const DeveloperOption*> DeveloperPanel::ListOptions() const {
    std::vector<const DeveloperOption*> all;
    std::vector<std::string> categories;
    for (const auto& container : _containers) {
        for (const auto& option : container->Options()) {
            all.push_back(&option);
            if (std::find(categories.begin(), categories.end(), option.Category) == categories.end())
                categories.push_back(option.Category);
        }
    }
    // A category ranks by its first appearance: for B, A, B the ranks are B 0 and A 1.
    auto categoryIndex = [&](const DeveloperOption* o) {
        return std::find(categories.begin(), categories.end(), o->Category) - categories.begin();
    };
    std::stable_sort(all.begin(), all.end(), [&](const DeveloperOption* a, const DeveloperOption* b) {
        const auto ca = categoryIndex(a), cb = categoryIndex(b);
        if (ca != cb) return ca < cb;
        return a->SortPriority < b->SortPriority;
    });
    return all;
}

bool DeveloperPanel::Invoke(std::string_view name) {
    for (const DeveloperOption* option : ListOptions()) {
        if (option->Name != name) continue;
        // A copy, so the callback may change the panel while it runs.
        std::function<void()> callback = option->Callback;
        if (callback) callback();
        // The callback may have left the listed pointers dangling, so the loop must not go on.
        return true;
    }
    Log::Warning(Str("Developer panel: no option named \"", name, "\""));
    return false;
}

}  // namespace engine::services
