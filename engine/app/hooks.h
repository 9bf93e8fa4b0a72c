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
        _entries.push_back(
            std::make_unique<Entry>(Entry{_nextId, std::move(name), std::move(callback), true}));
        return _nextId++;
    }
    bool Remove(int id) {
        for (auto it = _entries.begin(); it != _entries.end(); ++it) {
            if ((*it)->Id == id && (*it)->Alive) {
                (*it)->Alive = false;
                // A running list keeps the entry (its callback may be the one running) until the run ends.
                if (_running == 0)
                    _entries.erase(it);
                else
                    _dropAfterRun = true;
                return true;
            }
        }
        return false;
    }
    void Run(Args... args) {
        const std::size_t end = _entries.size();
        if (end == 0) return;
        Running guard(*this);
        for (std::size_t i = 0; i < end; ++i)
            if (_entries[i]->Alive) _entries[i]->Call(args...);
    }
    std::size_t Count() const {
        std::size_t alive = 0;
        for (const auto& e : _entries) alive += e->Alive ? 1 : 0;
        return alive;
    }
    bool Empty() const { return Count() == 0; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : _entries)
            if (e->Alive) names.push_back(e->Name);
        return names;
    }
    void Clear() {
        for (auto& e : _entries) e->Alive = false;
        if (_running == 0)
            _entries.clear();
        else
            _dropAfterRun = true;
    }

private:
    struct Entry {
        int Id;
        std::string Name;
        Callback Call;
        bool Alive;
    };
    // Counts the runs in progress; the last one to end drops the entries removed meanwhile.
    struct Running {
        explicit Running(CallbackList& l) : List(l) { ++List._running; }
        ~Running() {
            if (--List._running > 0 || !List._dropAfterRun) return;
            List._dropAfterRun = false;
            std::erase_if(List._entries, [](const std::unique_ptr<Entry>& e) { return !e->Alive; });
        }
        CallbackList& List;
    };
    std::vector<std::unique_ptr<Entry>> _entries;
    int _nextId = 1;
    int _running = 0;
    bool _dropAfterRun = false;
};

using HookList = CallbackList<>;

}  // namespace engine
