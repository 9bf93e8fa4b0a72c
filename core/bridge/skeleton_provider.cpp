/*
 * Forwards playback and skin calls to the animation a record points at, after one shared null
 * check.
 */
#include "core/bridge/providers.h"

namespace {
// The text in what names the calling method in the warning; a null result tells that method to do
// nothing.
engine::anim::SkeletonAnimation* Skeleton(const SkeletonAnimationProvider& p, const char* what) {
    engine::anim::SkeletonAnimation* s = p.Value.Get();
    if (!s) engine::Log::Warning(engine::Str("SkeletonAnimationProvider.", what, ": no skeletal animation"));
    return s;
}
}  // namespace

void SkeletonAnimationProvider::PlayAnimation(const std::string& name, bool loop) const {
    if (auto* s = Skeleton(*this, "PlayAnimation")) s->SetAnimation(0, name, loop);
}

void SkeletonAnimationProvider::PlayQueuedAnimation(const std::string& name, bool loop, float delay) const {
    if (auto* s = Skeleton(*this, "PlayQueuedAnimation")) s->AddAnimation(0, name, loop, delay);
}

void SkeletonAnimationProvider::ChangeSkin(const std::string& skinName) const {
    if (auto* s = Skeleton(*this, "ChangeSkin")) {
        s->SetSkin(skinName);
        // Comes after SetSkin so that the slots take their attachments from the new skin.
        s->SetSlotsToSetupPose();
    }
}
