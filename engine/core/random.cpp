/*
 * Draws random numbers from one Mersenne Twister with a fixed starting seed, so a run that never
 * calls Seed repeats too. Both Range overloads count the draw, then take a queued script value if
 * there is one, else one word of the stream; Value and InsideUnitCircle go through them. Seed
 * leaves queued script values in place.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine {
namespace {

std::mt19937& Stream() {
    static std::mt19937 stream(12345u);
    return stream;
}
std::deque<double>& Script() {
    static std::deque<double> script;
    return script;
}
std::uint64_t g_draws = 0;

bool TakeScripted(double& out) {
    auto& s = Script();
    if (s.empty()) return false;
    out = s.front();
    s.pop_front();
    return true;
}

// Uniform in [0, 1] with both ends reachable.
double Unit() {
    return static_cast<double>(Stream()()) / static_cast<double>(std::mt19937::max());
}

}  // namespace

void Random::Seed(std::uint32_t seed) {
    Stream().seed(seed);
    g_draws = 0;
}

float Random::Range(float min, float max) {
    ++g_draws;
    double scripted;
    if (TakeScripted(scripted)) {
        if (max < min) std::swap(min, max);
        return std::clamp(static_cast<float>(scripted), min, max);
    }
    if (max <= min) {
        Unit();  // keep the stream's position independent of the bounds
        return min;
    }
    return static_cast<float>(min + (static_cast<double>(max) - min) * Unit());
}

int Random::Range(int min, int max) {
    ++g_draws;
    double scripted;
    if (TakeScripted(scripted)) {
        if (max <= min) return min;
        return std::clamp(static_cast<int>(std::trunc(scripted)), min, max - 1);
    }
    std::uint32_t raw = Stream()();
    // The word is drawn before this check, so an empty range still moves the stream on by one.
    if (max <= min) return min;
    // Subtracting in 64 bits keeps wide ranges from overflowing. For Range(3, 7) the span is 4,
    // and a raw 10 gives 3 + 10 % 4 = 5.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(raw % span));
}

float Random::Value() { return Range(0.0f, 1.0f); }

Vector2 Random::InsideUnitCircle() {
    float angle = Range(0.0f, 2.0f * Mathf::PI);
    // The root spreads points evenly over the area: a draw of 0.25 gives radius 0.5, which
    // encloses a quarter of the circle.
    float radius = std::sqrt(Range(0.0f, 1.0f));
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

void Random::PushScript(double value) { Script().push_back(value); }
void Random::ClearScript() { Script().clear(); }
std::size_t Random::ScriptLeft() { return Script().size(); }
std::uint64_t Random::DrawCount() { return g_draws; }

}  // namespace engine
