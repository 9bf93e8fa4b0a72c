/*
 * Runs a state machine from a shared controller description. Rebind turns the description's names
 * into indexes and puts the machine in its default state; after that, Tick answers parameter
 * changes, moves time forward and fires the state events that were passed. The parameter setters
 * clear _settled, which otherwise lets Tick skip the search for a transition when nothing could
 * have changed its result. _current and _stateTime describe the reported state, while _next and
 * _nextTime run beside them during a timed transition and replace them when it ends.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"

namespace engine::anim {

namespace {
// Slack for comparing summed frame times, so that rounding in the sum doesn't hold a transition
// back for one more step.
constexpr float kEps = 1e-5f;
}

// The hash works on unsigned bytes, so a name with non-ASCII characters gets the same id whether
// char is signed or not.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::ResolveController() {
    if (Controller.empty() || Controller == _resolvedName) return;
    // The name is remembered before the lookup, so an unknown controller is logged once and not on
    // every Tick. It is looked up again only after Controller has changed.
    _resolvedName = Controller;
    _desc = AnimatorControllerLibrary::Instance().Find(Controller);
    if (!_desc)
        Log::Error(Str("Animator on '", GetGameObject().Path(), "': unknown controller '", Controller, "'"));
    Rebind();
}

void Animator::Awake() {
    ResolveController();
}

void Animator::OnEnable() {
    ResolveController();
    Rebind();
}

void Animator::Update() {
    Tick(UpdateMode == AnimatorUpdateMode::UnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void Animator::SetController(std::shared_ptr<const ControllerDesc> desc) {
    _desc = std::move(desc);
    // Marks the present Controller name as already looked up; otherwise the next ResolveController
    // could replace the description given here.
    _resolvedName = Controller;
    Rebind();
}

// Listeners survive this reset, and those for events at time 0 of the default state are called
// before it returns. A trigger starts unset even if its description has a default of true.
void Animator::Rebind() {
    _params.clear();
    _transitions.clear();
    _conditionParams.clear();
    _current = -1;
    _settled = false;
    _inTransition = false;
    _next = -1;
    _stateTime = _nextTime = _transitionElapsed = _transitionDuration = 0.0f;
    if (!_desc) return;
    for (const auto& p : _desc->Parameters)
        _params.push_back(
            {StringToHash(p.Name), p.Name, p.Type, p.Default, p.Type == ParameterType::Bool && p.Default});
    // The last state of a name, as names are unique in content.
    auto stateIndex = [&](const std::string& name) {
        int found = Transition::kNoState;
        for (size_t i = 0; i < _desc->States.size(); ++i)
            if (_desc->States[i].Name == name) found = static_cast<int>(i);
        return found;
    };
    _transitions.clear();
    _conditionParams.clear();
    for (const auto& t : _desc->Transitions) {
        const int from = t.From == "Any" ? Transition::kAnyState : stateIndex(t.From);
        // Desc points into _desc, so the entries are valid only while that description is held.
        // FirstCondition is the list size before this transition's conditions are added: with two
        // conditions on the first transition and one on the second, they start at 0 and 2.
        _transitions.push_back({&t, from, stateIndex(t.To), static_cast<int>(_conditionParams.size())});
        for (const auto& c : t.Conditions) {
            const int hash = StringToHash(c.Parameter);
            int index = -1;
            for (size_t i = 0; i < _params.size() && index < 0; ++i)
                if (_params[i].Hash == hash) index = static_cast<int>(i);
            _conditionParams.push_back(index);
        }
    }
    const int defaultState = stateIndex(_desc->DefaultState);
    _current = defaultState >= 0 ? defaultState : _desc->States.empty() ? -1 : 0;
    if (_current >= 0) FireEvents(_current, -1.0f, 0.0f);
}

// Resolving first lets code assign Controller and set a parameter at once, before any Tick. The
// pointer returned is good until the next Rebind refills _params.
Animator::Param* Animator::FindParam(int id, const char* op) {
    ResolveController();
    for (auto& p : _params)
        if (p.Hash == id) return &p;
    if (_desc)
        Log::Warning(
            Str("Animator '", _desc->Name, "': ", op, " of a parameter that does not exist (id ", id, ")"));
    return nullptr;
}

const Animator::Param* Animator::FindParam(int id) const {
    for (const auto& p : _params)
        if (p.Hash == id) return &p;
    return nullptr;
}

void Animator::SetBool(int id, bool value) {
    if (Param* p = FindParam(id, "SetBool")) {
        p->Value = value;
        _settled = false;
    }
}

bool Animator::GetBool(int id) const {
    const Param* p = FindParam(id);
    return p && p->Value;
}

void Animator::SetTrigger(int id) {
    if (Param* p = FindParam(id, "SetTrigger")) {
        p->Value = true;
        _settled = false;
    }
}

void Animator::ResetTrigger(int id) {
    if (Param* p = FindParam(id, "ResetTrigger")) {
        p->Value = false;
        _settled = false;
    }
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer != 0 || !_desc || _current < 0) return info;
    const StateDesc& s = _desc->States[_current];
    info.Name = s.Name;
    info.NameHash = StringToHash(s.Name);
    info.Length = s.Length;
    info.Loop = s.Loop;
    // A state without length counts as fully played, which also avoids a division by zero. During
    // a timed transition _stateTime stands still, so this value does too.
    info.NormalizedTime = s.Length > 0.0f ? _stateTime / s.Length : 1.0f;
    return info;
}

void Animator::Tick(float dt) {
    ResolveController();
    if (!_desc || _current < 0) return;
    // Written as a negated test so that NaN becomes 0 as well as negative values. A step of 0
    // still answers parameter changes.
    if (!(dt > 0.0f)) dt = 0.0f;
    // Parameters set since the last step are answered at once; a transition that ends or an
    // exit time that is reached during the step is looked at again after it.
    bool changed = !_inTransition && TryStartTransition();
    if (_inTransition) {
        const float before = _nextTime;
        _nextTime += dt;
        FireEvents(_next, before, _nextTime);
        _transitionElapsed += dt;
        // With a duration of 0.25 and steps of 0.1, the third step ends the transition, and the
        // target becomes current with about 0.3 seconds already played. Its time isn't reset,
        // since its events up to there have fired.
        if (_transitionElapsed < _transitionDuration - kEps) return;
        _inTransition = false;
        _current = _next;
        _settled = false;
        _stateTime = _nextTime;
        _next = -1;
        changed = true;
    } else {
        const float before = _stateTime;
        _stateTime += dt;
        FireEvents(_current, before, _stateTime);
    }
    if (!changed) TryStartTransition();
}

bool Animator::ConditionsHold(const Transition& t) const {
    if (t.Desc->ExitTime) {
        const StateDesc& s = _desc->States[_current];
        // For a state of length 0.1 and an exit time of 1.0, this holds from about 0.1 seconds on.
        // Looping states don't wrap here, so an exit time once reached stays reached.
        const float normalized = s.Length > 0.0f ? _stateTime / s.Length : 1.0f;
        if (normalized < *t.Desc->ExitTime - kEps) return false;
    }
    const int count = static_cast<int>(t.Desc->Conditions.size());
    for (int i = 0; i < count; ++i) {
        const int index = _conditionParams[t.FirstCondition + i];
        if (index < 0) return false;
        const Param& p = _params[index];
        if (p.Type == ParameterType::Trigger ? !p.Value : p.Value != t.Desc->Conditions[i].Value)
            return false;
    }
    return true;
}

bool Animator::TryStartTransition() {
    if (_settled) return false;
    const Transition* chosen = nullptr;
    bool timed = false;
    // The first pass takes transitions from any state and the second those of the current state. A
    // transition from any state that leads to the current one is skipped, so it can't restart that
    // state.
    for (int pass = 0; pass < 2 && !chosen; ++pass)
        for (const auto& t : _transitions) {
            const bool any = t.From == Transition::kAnyState;
            if (pass == 0 ? !any : t.From != _current) continue;
            if (any && t.To == _current) continue;
            timed = timed || t.Desc->ExitTime.has_value();
            if (ConditionsHold(t)) {
                chosen = &t;
                break;
            }
        }
    if (!chosen) {
        // Without an exit time only a parameter or the state can change the answer.
        _settled = !timed;
        return false;
    }
    // Only the triggers of the chosen transition are used up; others stay set until a transition
    // uses them, ResetTrigger or Rebind.
    const int count = static_cast<int>(chosen->Desc->Conditions.size());
    for (int i = 0; i < count; ++i)
        if (const int index = _conditionParams[chosen->FirstCondition + i];
            index >= 0 && _params[index].Type == ParameterType::Trigger)
            _params[index].Value = false;
    const int target = chosen->To;
    if (target < 0) return false;
    if (chosen->Desc->Duration <= 0.0f) {
        Enter(target);
        return true;
    }
    _inTransition = true;
    _next = target;
    _nextTime = 0.0f;
    _transitionElapsed = 0.0f;
    _transitionDuration = chosen->Desc->Duration;
    // Fired after the transition's fields are set, so handlers see it as started and may set
    // parameters.
    FireEvents(_next, -1.0f, 0.0f);
    return true;
}

void Animator::Enter(int state) {
    _current = state;
    _stateTime = 0.0f;
    FireEvents(state, -1.0f, 0.0f);
}

// Covers times after from, up to and including to, so adjoining steps never fire an event twice.
// Entering a state passes -1 to 0, which lets events at time 0 through.
void Animator::FireEvents(int state, float from, float to) {
    if (state < 0 || _listeners.empty()) return;
    const StateDesc& s = _desc->States[state];
    if (s.Events.empty()) return;
    std::vector<std::string> fired;
    for (const auto& e : s.Events) {
        if (s.Loop && s.Length > 0.0f) {
            // Each round touched by the step is tried. With length 0.5, an event at 0.2 and a step
            // from 0.6 to 1.3, rounds 1 and 2 give 0.7 and 1.2, so it fires twice.
            const long first = static_cast<long>(std::floor(std::max(from, 0.0f) / s.Length));
            const long last = static_cast<long>(std::floor(to / s.Length));
            for (long k = first; k <= last; ++k) {
                const float at = static_cast<float>(k) * s.Length + e.Time;
                if (at > from && at <= to) fired.push_back(e.Name);
            }
        } else if (e.Time > from && e.Time <= to) {
            fired.push_back(e.Name);
        }
    }
    // Names and listeners are both copies, so a handler may even replace the controller. A
    // listener removed by a handler can still be called until this batch ends.
    const auto listeners = _listeners;  // handlers may add or remove listeners
    for (const auto& name : fired)
        for (const auto& l : listeners)
            if (l.Event == name && l.Handler) l.Handler();
}

int Animator::AddEventListener(std::string eventName, std::function<void()> handler) {
    const int id = _nextListenerId++;
    _listeners.push_back({id, std::move(eventName), std::move(handler)});
    return id;
}

void Animator::RemoveEventListener(int id) {
    std::erase_if(_listeners, [id](const Listener& l) { return l.Id == id; });
}

}  // namespace engine::anim
