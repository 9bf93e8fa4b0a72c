/*
 * Turns an item level into a value, either scaled between minValue and maxValue by a growth shape
 * or taken from a custom list. GetValueByLevel shifts the level by one, CalculateValue does the
 * shaping and RoundToMultiple snaps the result. The preview helpers go through the same path.
 */
#include "data/curves/balance_curve.h"

#include <algorithm>
#include <cmath>

namespace Client::Data::Equip {

namespace {
float Clamp01(float f) {
    return std::clamp(f, 0.0f, 1.0f);
}
}  // namespace

float BalanceCurve::GetValueByLevel(int level) const {
    float v = CalculateValue(level + 1);
    if (isRounding) v = RoundToMultiple(v, roundingMultiple);
    return v;
}

float BalanceCurve::CalculateValue(int level) const {
    // Needs a nonzero maxLevel. With maxLevel 20, item level 4 arrives here as 5, so t is 0.25 and
    // a linear curve from 0 to 100 gives 25.
    const float t = static_cast<float>(level) / static_cast<float>(maxLevel);
    float f = 0.0f;
    switch (growthType) {
        case GrowthType::Linear:
            f = Clamp01(t);
            break;
        case GrowthType::Exponential:
            f = std::min(t * t, 1.0f);
            break;
        case GrowthType::Logarithmic:
            // The 9 and the 1 pin the ends: t = 0 gives log10(1) = 0 and t = 1 gives log10(10) =
            // 1.
            f = Clamp01(std::log10(9.0f * t + 1.0f));
            break;
        case GrowthType::Custom:
            if (customValues.empty()) return minValue;
            if (level >= 0 && static_cast<size_t>(level) < customValues.size()) return customValues[level];
            return customValues.back();
        default:
            f = Clamp01(curve.Evaluate(t));
            break;
    }
    return minValue + (maxValue - minValue) * f;
}

float BalanceCurve::RoundToMultiple(float value, int multiple) {
    const float m = static_cast<float>(multiple);
    // nearbyint uses the default rounding mode: halves go to the even neighbour.
    return std::nearbyint(value / m) * m;
}

void BalanceCurve::UpdateCurrentValue() {
    currentValue = GetValueByLevel(testLevel);
}

void BalanceCurve::SetRoundingMultiple(int multiple) {
    // Keeps the divisor in RoundToMultiple from being 0 or negative.
    roundingMultiple = multiple < 2 ? 1 : multiple;
}

std::vector<float> BalanceCurve::GetValuesForLevels() const {
    std::vector<float> values;
    // Stops before maxLevel because of the shift: with maxLevel 20, level 19 already reads t = 1.
    for (int level = 0; level < maxLevel; ++level) values.push_back(GetValueByLevel(level));
    return values;
}

void BalanceCurve::SetCurve(const engine::AnimationCurve& c) {
    if (growthType != GrowthType::Custom) curve = c;
}

void BalanceCurve::CopyCurveToCustomValues() {
    customValues.clear();
    for (int level = 0; level <= maxLevel; ++level) {
        float v = GetValueByLevel(level);
        if (isRounding) v = std::nearbyint(v);
        customValues.push_back(v);
    }
}

}  // namespace Client::Data::Equip
