#pragma once
// Animation controller: a small state machine with bool and trigger parameters, timed
// transitions and named events at times within states, described in content
// (animator_controller.h). The scene updates it every frame while it is active and enabled,
// with scaled or unscaled time; it goes back to its default state (and parameter defaults)
// whenever it is enabled again, for instance when its object is re-activated.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/scene/component.h"

namespace engine::anim {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// What the controller is playing on a layer.
struct AnimatorStateInfo {
    std::string Name;
    int NameHash = 0;
    float NormalizedTime = 0.0f;  // time in the state over its length (grows past 1)
    float Length = 0.0f;
    bool Loop = false;
    bool IsName(std::string_view name) const { return !Name.empty() && Name == name; }
};

class Animator : public Component {
public:
    // Content fields.
    std::string Controller;  // name in AnimatorControllerLibrary
    AnimatorUpdateMode UpdateMode = AnimatorUpdateMode::Normal;

    Animator() = default;
    // A copy has the same settings and starts fresh.
    Animator(const Animator& o) : Component(o), Controller(o.Controller), UpdateMode(o.UpdateMode) {}

    // The id of a parameter or state name (the same for every controller).
    static int StringToHash(std::string_view name);

    // Uses this description instead of looking Controller up; resets to its default state.
    void SetController(std::shared_ptr<const ControllerDesc> desc);
    bool HasController() const { return _desc != nullptr; }

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);

    // Only layer 0 exists; other layers read as an empty state.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const { return layer == 0 && _inTransition; }

    // Back to the default state and the parameters' defaults.
    void Rebind();
    // Advances by dt seconds.
    void Tick(float dt);

    // Named state events; returns an id for RemoveEventListener.
    int AddEventListener(std::string eventName, std::function<void()> handler);
    void RemoveEventListener(int id);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Param {
        int Hash;
        std::string Name;
        ParameterType Type;
        bool Default;
        bool Value;
    };
    // A transition with its states and its conditions' parameters found once, at Rebind, so a
    // step compares numbers instead of names.
    struct Transition {
        const TransitionDesc* Desc;
        int From;            // a state index, kAnyState, or kNoState for a name no state has
        int To;              // a state index, or kNoState
        int FirstCondition;  // into _conditionParams, one per condition, in order
        static constexpr int kAnyState = -1;
        static constexpr int kNoState = -2;
    };
    struct Listener {
        int Id;
        std::string Event;
        std::function<void()> Handler;
    };

    // Looks Controller up once it is set (content fills it before Awake, code may set it later).
    void ResolveController();
    Param* FindParam(int id, const char* op);
    const Param* FindParam(int id) const;
    bool TryStartTransition();
    bool ConditionsHold(const Transition& t) const;
    void Enter(int state);
    void FireEvents(int state, float from, float to);

    std::shared_ptr<const ControllerDesc> _desc;
    std::string _resolvedName;  // the Controller value last looked up
    std::vector<Param> _params;
    std::vector<Transition> _transitions;
    std::vector<int> _conditionParams;  // an index into _params, or -1 for an unknown parameter
    int _current = -1;
    bool _settled = false;  // no transition can start until a parameter or the state changes
    float _stateTime = 0.0f;
    bool _inTransition = false;
    int _next = -1;
    float _nextTime = 0.0f;
    float _transitionElapsed = 0.0f;
    float _transitionDuration = 0.0f;
    std::vector<Listener> _listeners;
    int _nextListenerId = 1;
};

}  // namespace engine::anim
