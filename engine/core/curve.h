#pragma once
// Designer curves: keyframes with tangents, evaluated with cubic Hermite segments and clamped
// to the first and last keys outside their range.
#include <string>
#include <vector>

#include "engine/core/json.h"

namespace engine {

struct Keyframe {
    float Time = 0.0f;
    float Value = 0.0f;
    float InTangent = 0.0f;
    float OutTangent = 0.0f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // A straight line between two points (tangents along the line).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float value);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return _keys; }
    void AddKey(Keyframe key);

    // JSON: [{"time":0,"value":0,"in":0,"out":1}, ...] or [[time, value], ...] (linear tangents).
    // Returns false and fills error on a malformed curve.
    static bool FromJson(const Json& json, AnimationCurve& out, std::string& error);

private:
    std::vector<Keyframe> _keys;  // sorted by time
};

}  // namespace engine
