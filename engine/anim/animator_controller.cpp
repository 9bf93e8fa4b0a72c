/*
 * Turns JSON into controller descriptions and keeps them by name for animators to share.
 * ParseController reads parameters, then states, then transitions, because each transition is
 * checked against the names read before it. Reader gathers problems and supplies fallback values,
 * so one pass can report many mistakes, but a single error rejects the whole controller. Accepted
 * descriptions become constant once Add stores them, and Find hands out shared ownership.
 */
#include "engine/anim/animator_controller.h"

#include "engine/core/log.h"

namespace engine::anim {

const StateDesc* ControllerDesc::FindState(std::string_view name) const {
    for (const auto& s : States)
        if (s.Name == name) return &s;
    return nullptr;
}

const ParameterDesc* ControllerDesc::FindParameter(std::string_view name) const {
    for (const auto& p : Parameters)
        if (p.Name == name) return &p;
    return nullptr;
}

namespace {

// Holds references to the file name and the error list, so it must not outlive the parse call. Ok
// never returns to true after an error, which makes the fallback values harmless: a description
// built from them is not returned.
struct Reader {
    const std::string& File;
    std::string Controller;
    std::vector<std::string>& Errors;
    bool Ok = true;

    void Error(const std::string& what) {
        Errors.push_back(Str(File, ": controller '", Controller, "': ", what));
        Ok = false;
    }
    // Returns an empty string for a missing key as well as for a wrong type. Callers test for
    // empty to avoid a second message about the same mistake.
    std::string String(const Json& j, const char* key, const std::string& where, bool required = true) {
        auto it = j.find(key);
        if (it == j.end()) {
            if (required) Error(Str(where, "missing \"", key, "\""));
            return {};
        }
        if (!it->is_string()) {
            Error(Str(where, "\"", key, "\" must be a string"));
            return {};
        }
        return it->get<std::string>();
    }
    float Number(const Json& j, const char* key, const std::string& where, float fallback) {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        // The type is tested first, as the value can only be read from a number. Zero is allowed,
        // for instance for a state without length or an immediate transition.
        if (!it->is_number() || it->get<double>() < 0.0) {
            Error(Str(where, "\"", key, "\" must be a number of at least 0"));
            return fallback;
        }
        return it->get<float>();
    }
    bool Bool(const Json& j, const char* key, const std::string& where, bool fallback) {
        auto it = j.find(key);
        if (it == j.end()) return fallback;
        if (!it->is_boolean()) {
            Error(Str(where, "\"", key, "\" must be true or false"));
            return fallback;
        }
        return it->get<bool>();
    }
    // A missing list is no error and reads as no entries. The pointer refers into the JSON value
    // passed in, so that value must stay alive while the list is walked.
    const Json* List(const Json& j, const char* key) {
        auto it = j.find(key);
        if (it == j.end()) return nullptr;
        if (!it->is_array()) {
            Error(Str("\"", key, "\" must be a list"));
            return nullptr;
        }
        return &*it;
    }
};

}  // namespace

std::optional<ControllerDesc> ParseController(const Json& json, const std::string& file,
                                              std::vector<std::string>& errors) {
    Reader r{file, "?", errors};
    if (!json.is_object()) {
        r.Error("a controller must be an object");
        return std::nullopt;
    }
    ControllerDesc d;
    d.Name = r.String(json, "name", "");
    // From here on messages carry the controller's name; before it is known they show a question
    // mark.
    r.Controller = d.Name.empty() ? "?" : d.Name;
    if (const Json* list = r.List(json, "parameters"))
        for (const auto& p : *list) {
            ParameterDesc pd;
            pd.Name = r.String(p, "name", "parameter: ");
            const std::string type = r.String(p, "type", Str("parameter '", pd.Name, "': "));
            if (type == "Trigger")
                pd.Type = ParameterType::Trigger;
            else if (type != "Bool" && !type.empty())
                r.Error(Str("parameter '", pd.Name, "': type must be \"Bool\" or \"Trigger\", got \"", type,
                            "\""));
            pd.Default = r.Bool(p, "default", Str("parameter '", pd.Name, "': "), false);
            // Checked before the entry is added, since it would otherwise find itself. Unique
            // names matter because Animator looks parameters up by the hash of the name and takes
            // the first match.
            if (d.FindParameter(pd.Name)) r.Error(Str("parameter '", pd.Name, "' is declared twice"));
            d.Parameters.push_back(pd);
        }
    if (const Json* list = r.List(json, "states"))
        for (const auto& s : *list) {
            StateDesc sd;
            sd.Name = r.String(s, "name", "state: ");
            const std::string where = Str("state '", sd.Name, "': ");
            sd.Length = r.Number(s, "length", where, 0.0f);
            sd.Loop = r.Bool(s, "loop", where, false);
            // Event times aren't compared with the state's length. In a state that doesn't loop,
            // time runs on past the length, so a later event still fires if the state lasts that
            // long.
            if (const Json* events = r.List(s, "events"))
                for (const auto& e : *events)
                    sd.Events.push_back(
                        {r.String(e, "name", where + "event: "), r.Number(e, "time", where, 0.0f)});
            if (d.FindState(sd.Name)) r.Error(Str("state '", sd.Name, "' is declared twice"));
            d.States.push_back(sd);
        }
    if (d.States.empty()) r.Error("needs at least one state");
    d.DefaultState = r.String(json, "defaultState", "", false);
    // Without a default state the first one written is used, which is why the states have to be
    // read before this.
    if (d.DefaultState.empty() && !d.States.empty()) d.DefaultState = d.States.front().Name;
    if (!d.DefaultState.empty() && !d.FindState(d.DefaultState))
        r.Error(Str("default state '", d.DefaultState, "' is not a state"));
    if (const Json* list = r.List(json, "transitions"))
        for (const auto& t : *list) {
            TransitionDesc td;
            td.From = r.String(t, "from", "transition: ");
            td.To = r.String(t, "to", "transition: ");
            const std::string where = Str("transition '", td.From, "' -> '", td.To, "': ");
            // "Any" is accepted as a source without being a state. As a target it has no special
            // meaning and must name a declared state.
            if (td.From != "Any" && !td.From.empty() && !d.FindState(td.From))
                r.Error(Str(where, "'", td.From, "' is not a state"));
            if (!td.To.empty() && !d.FindState(td.To)) r.Error(Str(where, "'", td.To, "' is not a state"));
            td.Duration = r.Number(t, "duration", where, 0.0f);
            // Left unset when the key is absent, because that differs from 0: an unset exit time
            // puts no demand on time and can't stand in for conditions, while 0 is met as soon as
            // the state begins.
            if (t.contains("exitTime")) td.ExitTime = r.Number(t, "exitTime", where, 0.0f);
            if (const Json* conds = r.List(t, "conditions"))
                for (const auto& c : *conds) {
                    ConditionDesc cd;
                    cd.Parameter = r.String(c, "parameter", where);
                    // A condition without a value asks for true, so a bool parameter can be tested
                    // by name alone.
                    cd.Value = r.Bool(c, "value", where, true);
                    if (!d.FindParameter(cd.Parameter))
                        r.Error(Str(where, "condition on unknown parameter '", cd.Parameter, "'"));
                    td.Conditions.push_back(cd);
                }
            // A transition with neither would hold at every check and leave its source state at
            // once.
            if (td.Conditions.empty() && !td.ExitTime)
                r.Error(Str(where, "needs conditions or an exit time"));
            d.Transitions.push_back(td);
        }
    if (!r.Ok) return std::nullopt;
    return d;
}

// The library is built on the first call and shared by the whole program. Its map has no lock, so
// loading and lookups must not overlap on different threads.
AnimatorControllerLibrary& AnimatorControllerLibrary::Instance() {
    static AnimatorControllerLibrary library;
    return library;
}

bool AnimatorControllerLibrary::LoadJson(const Json& document, const std::string& file,
                                         std::vector<std::string>& errors) {
    auto it = document.is_object() ? document.find("controllers") : document.end();
    if (!document.is_object() || it == document.end() || !it->is_array()) {
        errors.push_back(Str(file, ": expected { \"controllers\": [ ... ] }"));
        return false;
    }
    bool ok = true;
    // A rejected controller doesn't stop the loop, so later ones are still added and their errors
    // are reported in the same load.
    for (const auto& c : *it) {
        auto desc = ParseController(c, file, errors);
        if (desc)
            Add(std::move(*desc));
        else
            ok = false;
    }
    return ok;
}

bool AnimatorControllerLibrary::LoadFile(const std::string& path, std::vector<std::string>& errors) {
    auto json = ReadJsonFile(path, errors, /*parseErrorLead=*/"");
    return json && LoadJson(*json, path, errors);
}

void AnimatorControllerLibrary::Add(ControllerDesc desc) {
    // The name is copied first because desc is moved from on the next line. An existing entry of
    // that name is replaced, while animators that hold the earlier description keep it alive and
    // go on using it.
    std::string name = desc.Name;
    _controllers[name] = std::make_shared<const ControllerDesc>(std::move(desc));
}

std::shared_ptr<const ControllerDesc> AnimatorControllerLibrary::Find(std::string_view name) const {
    auto it = _controllers.find(name);
    return it == _controllers.end() ? nullptr : it->second;
}

}  // namespace engine::anim
