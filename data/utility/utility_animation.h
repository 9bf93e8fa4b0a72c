#pragma once
// Utility::Animation: small operations on an animation controller.
#include <string_view>

#include "data/utility/utility.h"
#include "engine/anim/animator.h"

namespace Client::DevTools::MyTools {

class Utility::Animation {
public:
    // Back to the default state: rebind, then advance by zero time.
    static void ResetAnimator(engine::anim::Animator& animator) {
        animator.Rebind();
        animator.Tick(0.0f);
    }
    static void SetAnimationBool(engine::anim::Animator& animator, std::string_view name, bool value) {
        animator.SetBool(name, value);
    }
    static void ResetAnimationTrigger(engine::anim::Animator& animator, std::string_view name) {
        animator.ResetTrigger(name);
    }
};

}  // namespace Client::DevTools::MyTools
