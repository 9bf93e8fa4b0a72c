#pragma once
// Ordered callback lists. Adding appends; the returned id removes an entry. A run calls the
// entries present when it began, in order, skipping any removed meanwhile, so a callback may
// remove itself or others, or add new ones (which first run next time).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    int Add(std::string name, Callback callback) {
        auto e = std::make_shared<Entry>(Entry{_nextId, std::move(name), std::move(callback), true});
        _entries.push_back(std::move(e));
        return _nextId++;
    }
    bool Remove(int id) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if ((*it)->Id == id) {
                (*it)->Alive = false;
                _entries.erase(it);
                return true;
            }
        }
        return false;
    }
    void Run(Args... args) {
        auto snapshot = _entries;
        for (const auto& e : snapshot)
            if (e->Alive) e->Call(args...);
    }
    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : _entries) names.push_back(e->Name);
        return names;
    }
    void Clear() {
        for (auto& e : _entries) e->Alive = false;
        _entries.clear();
    }

private:
    struct Entry {
        int Id;
        std::string Name;
        Callback Call;
        bool Alive;
    };
    std::vector<std::shared_ptr<Entry>> _entries;
    int _nextId = 1;
};

using HookList = CallbackList<>;

}  // namespace engine
