/*
 * Switches the background between riding and resting by setting ground scrolling and the weather
 * particles' horizontal speed multiplier together; a missing ground layer or weather effect is
 * skipped without holding back the other.
 */
#include "battle/hero/hero_view.h"

#include "core/visual/infinite_parallax.h"

namespace Client {

namespace {
constexpr float kRestingWeatherVelocity = -0.1f;

void SetWeatherVelocity(const ParallaxProvider& layers, float velocity) {
    // With the flag off, even an assigned effect keeps its current multiplier.
    if (!layers.IsHaveWeather) return;
    if (engine::anim::ParticleEffect* weather = layers.WeatherVfx.Get())
        weather->VelocityXMultiplier = velocity;
}
}  // namespace

void StartLayers(const ParallaxProvider& layers) {
    if (InfiniteParallax* ground = layers.Value.Get()) ground->StartParallax();
    SetWeatherVelocity(layers, layers.WeatherVfxVelocity);
}

void StopLayers(const ParallaxProvider& layers) {
    if (InfiniteParallax* ground = layers.Value.Get()) ground->StopParallax();
    SetWeatherVelocity(layers, kRestingWeatherVelocity);
}

}  // namespace Client
