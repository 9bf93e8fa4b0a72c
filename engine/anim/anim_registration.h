#pragma once
// Registers the animation components (Animator, SkeletonAnimation, ParticleEffect) and their
// content fields with the component registry. Call once at start-up, before content loads.
namespace engine::anim {
void RegisterComponents();
}
