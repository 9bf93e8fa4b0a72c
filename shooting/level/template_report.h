#pragma once
// Collects the content problems of one object template, each prefixed with its file and the
// object's path: "templates/<id>.json: object 'Root/Child': <what>".
#include <string>
#include <vector>

#include "engine/scene/game_object.h"

namespace Client {

class TemplateReport {
public:
    TemplateReport(const std::string& id, std::vector<std::string>& problems)
        : _file("templates/" + id + ".json"), _problems(problems) {}

    void Problem(const engine::GameObject& object, const std::string& what) {
        _problems.push_back(_file + ": object '" + object.Path() + "': " + what);
    }
    template <class T>
    bool Require(const engine::GameObject& object, const char* type) {
        if (object.GetComponent<T>()) return true;
        Problem(object, std::string("has no ") + type);
        return false;
    }
    template <class T>
    void RequireSet(const engine::GameObject& object, const engine::Ref<T>& ref, const std::string& field) {
        if (!ref) Problem(object, field + " is not set");
    }

private:
    std::string _file;
    std::vector<std::string>& _problems;
};

}  // namespace Client
