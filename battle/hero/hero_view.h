#pragma once
// The hero's scene pieces and the background layers that the world start and the ride drive.
#include "core/bridge/providers.h"

namespace Client {

// The hero's skeleton, animator 0; null when the template lacks it (the world's build has
// already named the template in an error).
inline engine::anim::SkeletonAnimation* HeroAnimator(const CharacterProvider& hero) {
    return hero.Animators.empty() ? nullptr : hero.Animators.front().Get();
}

inline void SetCanvasShown(const CharacterProvider& character, bool shown) {
    if (engine::GameObject* canvas = character.CharacterCanvas.Get()) canvas->SetActive(shown);
}

// While the hero rides, the ground layer scrolls and the weather drifts at WeatherVfxVelocity;
// at rest the ground stops and the weather falls back to a slight drift.
void StartLayers(const ParallaxProvider& layers);
void StopLayers(const ParallaxProvider& layers);

}  // namespace Client
