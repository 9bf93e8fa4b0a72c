#pragma once
// State-machine descriptions for Animator, authored in content as JSON:
//
//   { "controllers": [ {
//       "name": "ShowHide",
//       "parameters": [ { "name": "IsShow", "type": "Bool", "default": false },
//                       { "name": "OnClick", "type": "Trigger" } ],
//       "defaultState": "Hide",
//       "states": [ { "name": "Hide", "length": 0.25 },
//                   { "name": "Show", "length": 0.25, "loop": false,
//                     "events": [ { "name": "Shown", "time": 0.25 } ] },
//                   { "name": "Click", "length": 0.1 } ],
//       "transitions": [
//         { "from": "Hide", "to": "Show", "duration": 0.25, "conditions": [ { "parameter": "IsShow", "value":
//         true } ] }, { "from": "Show", "to": "Hide", "duration": 0.25, "conditions": [ { "parameter":
//         "IsShow", "value": false } ] }, { "from": "Any", "to": "Click", "duration": 0.05, "conditions": [ {
//         "parameter": "OnClick" } ] }, { "from": "Click", "to": "Show", "duration": 0.05, "exitTime": 1.0 }
//         ] } ] }
//
// A transition fires when all its conditions hold (a bool equals its value, a trigger is set;
// the triggers it uses are consumed) and, with "exitTime", once the state has played that
// fraction of its length. "from": "Any" transitions are checked first, then the state's own,
// each in the order written. During a transition's "duration" the controller reports the source
// state and "in transition"; afterwards the target is the current state. State events fire when
// the state's time passes their "time" (every round for looping states).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"

namespace engine::anim {

enum class ParameterType { Bool, Trigger };

struct ParameterDesc {
    std::string Name;
    ParameterType Type = ParameterType::Bool;
    bool Default = false;
};

struct StateEventDesc {
    std::string Name;
    float Time = 0.0f;
};

struct StateDesc {
    std::string Name;
    float Length = 0.0f;
    bool Loop = false;
    std::vector<StateEventDesc> Events;
};

struct ConditionDesc {
    std::string Parameter;
    bool Value = true;  // bools: the value to match; triggers: ignored
};

struct TransitionDesc {
    std::string From;  // "Any" for every state
    std::string To;
    float Duration = 0.0f;
    std::optional<float> ExitTime;  // normalised time of the source state
    std::vector<ConditionDesc> Conditions;
};

struct ControllerDesc {
    std::string Name;
    std::vector<ParameterDesc> Parameters;
    std::string DefaultState;
    std::vector<StateDesc> States;
    std::vector<TransitionDesc> Transitions;

    const StateDesc* FindState(std::string_view name) const;
    const ParameterDesc* FindParameter(std::string_view name) const;
};

// Reads one controller; problems are appended to errors as "file: controller 'X': problem".
// Returns nothing when the description cannot be used.
std::optional<ControllerDesc> ParseController(const Json& json, const std::string& file,
                                              std::vector<std::string>& errors);

// The controllers known by name. Content loading fills it; animators look their controller up
// when they wake.
class AnimatorControllerLibrary {
public:
    static AnimatorControllerLibrary& Instance();

    // Reads a document { "controllers": [ ... ] }. Returns false (and fills errors) when any
    // controller is wrong; the good ones are still added.
    bool LoadJson(const Json& document, const std::string& file, std::vector<std::string>& errors);
    bool LoadFile(const std::string& path, std::vector<std::string>& errors);
    void Add(ControllerDesc desc);
    std::shared_ptr<const ControllerDesc> Find(std::string_view name) const;
    void Clear() { _controllers.clear(); }

private:
    std::map<std::string, std::shared_ptr<const ControllerDesc>, std::less<>> _controllers;
};

}  // namespace engine::anim
