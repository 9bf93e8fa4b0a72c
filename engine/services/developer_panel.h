#pragma once
// The in-game developer options panel: containers of named actions. Services register a
// container and add actions to it; the window overlay lists ListOptions() and a headless run
// invokes an action by its display name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::services {

struct DeveloperOption {
    std::string Name;      // display name, also the name it is invoked by
    std::string Category;  // options are listed grouped by category
    int SortPriority = 0;  // lower first within a category
    std::function<void()> Callback;
};

// An ordered set of options that is added to and removed from the panel as a whole.
class OptionContainer {
public:
    void AddOption(DeveloperOption option) { _options.push_back(std::move(option)); }
    void Clear() { _options.clear(); }
    const std::vector<DeveloperOption>& Options() const { return _options; }

private:
    std::vector<DeveloperOption> _options;
};

class DeveloperPanel {
public:
    // The game's one panel.
    static DeveloperPanel& Instance();

    // A container added twice is listed once.
    void AddContainer(std::shared_ptr<OptionContainer> container);
    void RemoveContainer(const std::shared_ptr<OptionContainer>& container);
    bool HasContainer(const std::shared_ptr<OptionContainer>& container) const;
    std::size_t ContainerCount() const { return _containers.size(); }

    // Every option of every container, ordered by category (in the order categories first
    // appear), then sort priority, then the order they were added.
    std::vector<const DeveloperOption*> ListOptions() const;
    // Runs the first listed option with that name. Writes a warning and returns false when no
    // option has it. The callback may add or remove options.
    bool Invoke(std::string_view name);

    // Back to an empty panel (tests and a fresh Application).
    void Reset() { _containers.clear(); }

private:
    std::vector<std::shared_ptr<OptionContainer>> _containers;
};

}  // namespace engine::services
