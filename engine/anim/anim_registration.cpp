/*
 * Describes the animation components to the shared component registry by pairing text names with
 * member pointers, after registering the names of the animator update modes. Each Field call
 * chains onto the Register call before it, so a field belongs to the component that heads its
 * chain. A new member is not known to the registry until it is added here.
 */
#include "engine/anim/anim_registration.h"

#include "engine/anim/animator.h"
#include "engine/anim/particle_effect.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/scene/type_registry.h"

namespace engine::anim {

void RegisterComponents() {
    RegisterEnumNames<AnimatorUpdateMode>(
        {{"Normal", AnimatorUpdateMode::Normal}, {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});
    auto& registry = ComponentRegistry::Instance();
    registry.Register<Animator>("Animator")
        .Field("Controller", &Animator::Controller)
        .Field("UpdateMode", &Animator::UpdateMode);
    // The text name is independent of the member name: "SkeletonData" is bound to
    // SkeletonDataName, so renaming the member leaves the registered name unchanged.
    registry.Register<SkeletonAnimation>("SkeletonAnimation")
        .Field("SkeletonData", &SkeletonAnimation::SkeletonDataName)
        .Field("InitialSkin", &SkeletonAnimation::InitialSkin)
        .Field("InitialAnimation", &SkeletonAnimation::InitialAnimation)
        .Field("Loop", &SkeletonAnimation::Loop)
        .Field("TimeScale", &SkeletonAnimation::TimeScale);
    registry.Register<ParticleEffect>("ParticleEffect")
        .Field("Duration", &ParticleEffect::Duration)
        .Field("Looping", &ParticleEffect::Looping)
        .Field("PlayOnAwake", &ParticleEffect::PlayOnAwake)
        .Field("StartLifetime", &ParticleEffect::StartLifetime)
        .Field("SimulationSpeed", &ParticleEffect::SimulationSpeed)
        .Field("VelocityXMultiplier", &ParticleEffect::VelocityXMultiplier)
        .Field("VelocityYMultiplier", &ParticleEffect::VelocityYMultiplier)
        .Field("Tint", &ParticleEffect::Tint)
        .Field("Size", &ParticleEffect::Size);
}

}  // namespace engine::anim
