/*
 * Gives a value over time from keys joined by cubic Hermite segments. The constructor and AddKey
 * both keep the keys sorted by time, which Evaluate needs for its binary search. Keys with equal
 * times keep the order they were given in, and two such keys make a jump. Before the first key and
 * after the last, the curve holds that key's value.
 */
#include "engine/core/curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two equal times would divide by zero, so the slope is 0 then.
    float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0.0f, value, 0.0f, 0.0f}}); }

void AnimationCurve::AddKey(Keyframe key) {
    // Inserts after any keys of the same time, matching the stable sort in the constructor.
    auto it = std::upper_bound(_keys.begin(), _keys.end(), key.Time,
                               [](float t, const Keyframe& k) { return t < k.Time; });
    _keys.insert(it, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (time <= _keys.front().Time) return _keys.front().Value;
    if (time >= _keys.back().Time) return _keys.back().Value;
    // Finds the first key later than the time. Where two inner keys share that exact time, the
    // segment starts at the second, so its value wins.
    auto hi = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.Time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    float dt = b.Time - a.Time;
    if (dt <= 0.0f) return b.Value;
    float t = (time - a.Time) / dt;
    // Infinite tangents make a step.
    if (!std::isfinite(a.OutTangent) || !std::isfinite(b.InTangent)) return a.Value;
    float t2 = t * t, t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1, h10 = t3 - 2 * t2 + t, h01 = -2 * t3 + 3 * t2, h11 = t3 - t2;
    // Tangents are slopes per unit of time, hence the factor dt. For keys (0, 0) and (2, 4) with
    // slopes of 2, time 1 gives 0.5 + 2 - 0.5 = 2, on the straight line.
    return h00 * a.Value + h10 * dt * a.OutTangent + h01 * b.Value + h11 * dt * b.InTangent;
}

bool AnimationCurve::FromJson(const Json& json, AnimationCurve& out, std::string& error) {
    if (!json.is_array()) {
        error = "a curve must be a list of keys";
        return false;
    }
    std::vector<Keyframe> keys;
    bool anyPairs = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const Json& k = json[i];
        Keyframe key;
        if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number()) {
            key.Time = k[0].get<float>();
            key.Value = k[1].get<float>();
            anyPairs = true;
        } else if (k.is_object() && k.contains("time") && k.contains("value") && k["time"].is_number() &&
                   k["value"].is_number()) {
            key.Time = k["time"].get<float>();
            key.Value = k["value"].get<float>();
            if (k.contains("in")) key.InTangent = k["in"].get<float>();
            if (k.contains("out")) key.OutTangent = k["out"].get<float>();
        } else {
            error = "key " + std::to_string(i) + " needs a number time and value";
            return false;
        }
        keys.push_back(key);
    }
    // Assigned only once all keys are read, so these errors leave out unchanged. The constructor
    // sorts first, which makes the neighbours below neighbours in time.
    out = AnimationCurve(std::move(keys));
    if (anyPairs) {  // pairs get the slopes of the straight lines through their neighbours
        auto& ks = out._keys;
        for (std::size_t i = 0; i < ks.size(); ++i) {
            float in = 0, o = 0;
            if (i > 0 && ks[i].Time != ks[i - 1].Time)
                in = (ks[i].Value - ks[i - 1].Value) / (ks[i].Time - ks[i - 1].Time);
            if (i + 1 < ks.size() && ks[i + 1].Time != ks[i].Time)
                o = (ks[i + 1].Value - ks[i].Value) / (ks[i + 1].Time - ks[i].Time);
            // An end key has one neighbour and uses that slope on both sides; a lone key gets 0.
            ks[i].InTangent = i > 0 ? in : o;
            ks[i].OutTangent = i + 1 < ks.size() ? o : in;
        }
    }
    return true;
}

}  // namespace engine
