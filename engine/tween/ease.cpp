/*
 * Computes easing curves and maps eases to their names and back. Evaluate is the way in: it
 * settles the ends itself and hands just the times strictly between 0 and 1 to Raw, whose formulas
 * may miss 0 or 1 slightly at the ends. Unset resolves through one process-wide default at the
 * moment of evaluation. The name functions search one table in both directions.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>

namespace engine::tween {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// Sets how far the Back eases overshoot: InBack at 0.5 gives 0.25 * (1.35079 - 1.70158), about
// -0.088.
constexpr float kBack = 1.70158f;
Ease g_defaultEase = Ease::OutQuad;

float OutBounceCurve(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Expects 0 < t < 1; beyond 1, InCirc for one would take the square root of a negative number.
float Raw(Ease ease, float t) {
    switch (ease) {
        case Ease::Unset:
            return Raw(g_defaultEase == Ease::Unset ? Ease::OutQuad : g_defaultEase, t);
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // Both halves meet at 0.5: 2 * 0.25 on the left, 1 - 2 * 0.25 on the right. The higher
            // InOut powers join the same way, with factors 4, 8 and 16.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            float u = 1.0f - t;
            return 1.0f - 4.0f * u * u * u;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            float u = 1.0f - t;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            float u = 1.0f - t;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            float u = 1.0f - t;
            return 1.0f - u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            float u = 1.0f - t;
            return 1.0f - 16.0f * u * u * u * u * u;
        }
        case Ease::InExpo:
            // Near 0 this approaches 2^-10, about 0.00098, not 0, so the exact start comes from
            // Evaluate.
            return std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f)
                            : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt((2.0f - t) * t);
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                            : 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
        case Ease::InBack:
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack: {
            float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case Ease::InOutBack: {
            constexpr float s = kBack * 1.525f;
            float u = 2.0f * t;
            if (u < 1.0f) return 0.5f * (u * u * ((s + 1.0f) * u - s));
            // u runs from 0 to 2; taking 2 off puts the second half in [-1, 0), so the curve ends
            // at 1.
            u -= 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        case Ease::InElastic:
            // 0.3 is the period and 0.075 a quarter of it, so the sine nears -1 as t nears 1 and
            // the result tends to 1.
            return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.075f) * (2.0f * kPi) / 0.3f);
        case Ease::OutElastic:
            return std::pow(2.0f, -10.0f * t) * std::sin((t - 0.075f) * (2.0f * kPi) / 0.3f) + 1.0f;
        case Ease::InOutElastic: {
            constexpr float p = 0.45f, s = p / 4.0f;
            float u = 2.0f * t - 1.0f;
            // At u = 0 the quarter-period shift makes the sine -1 and both branches give 0.5, so
            // the halves join.
            if (u < 0.0f) return -0.5f * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * kPi) / p);
            return 0.5f * std::pow(2.0f, -10.0f * u) * std::sin((u - s) * (2.0f * kPi) / p) + 1.0f;
        }
        case Ease::InBounce:
            // The out curve turned round in time and value: 0.5 gives 1 - 0.765625 = 0.234375.
            return 1.0f - OutBounceCurve(1.0f - t);
        case Ease::OutBounce:
            return OutBounceCurve(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounceCurve(1.0f - 2.0f * t))
                            : 0.5f * OutBounceCurve(2.0f * t - 1.0f) + 0.5f;
    }
    // An ease value outside the enumeration runs as linear.
    return t;
}

struct NamedEase {
    Ease Value;
    std::string_view Name;
};

// A new ease needs a row here and a larger array size; without a row EaseName reports it as Unset
// and ParseEase rejects its name.
constexpr std::array<NamedEase, 32> kNames{{
    {Ease::Unset, "Unset"},
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return 1.0f;
    return Raw(ease, t);
}

Ease DefaultEase() {
    return g_defaultEase;
}

void SetDefaultEase(Ease ease) {
    // Storing Unset would leave the default naming itself, so it goes back to OutQuad.
    g_defaultEase = ease == Ease::Unset ? Ease::OutQuad : ease;
}

std::string_view EaseName(Ease ease) {
    for (const auto& n : kNames)
        if (n.Value == ease) return n.Name;
    return "Unset";
}

bool ParseEase(std::string_view name, Ease& out) {
    for (const auto& n : kNames)
        if (n.Name == name) {
            out = n.Value;
            return true;
        }
    // out keeps its old value; the match is exact, including case.
    return false;
}

}  // namespace engine::tween
