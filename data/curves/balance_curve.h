#pragma once
// A growth curve over item levels: the crystal price and the scroll need of gear levels.
#include <vector>

#include "data/enums.h"
#include "engine/core/curve.h"

namespace Client::Data::Equip {

class BalanceCurve {
public:
    GrowthType growthType = GrowthType::Linear;
    float maxValue = 100.0f;
    float minValue = 0.0f;
    bool isRounding = true;
    int roundingMultiple = 1;
    int maxLevel = 20;
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    std::vector<float> customValues;
    int testLevel = 0;
    float currentValue = 0.0f;

    float MaxValue() const { return maxValue; }
    float MinValue() const { return minValue; }
    int MaxLevel() const { return maxLevel; }

    // The value for a level is read at curve position level + 1, then rounded if asked.
    float GetValueByLevel(int level) const;
    float CalculateValue(int level) const;
    // Nearest multiple of m; a quotient exactly halfway goes to the even whole number.
    static float RoundToMultiple(float value, int multiple);

    // Authoring helpers: previews and conversions used while tuning tables.
    void UpdateCurrentValue();
    void SetRoundingMultiple(int multiple);
    std::vector<float> GetValuesForLevels() const;
    void SetCurve(const engine::AnimationCurve& c);
    void CopyCurveToCustomValues();
};

}  // namespace Client::Data::Equip
