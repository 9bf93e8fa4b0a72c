/*
 * Checks that components described in JSON arrive on a created object with their fields set, and
 * that a copy of a live object starts from those fields and not from its current state. Component
 * types are registered first, then the skeleton and controller libraries are filled, and only then
 * is a template added and instantiated, since its components refer to both by name. The test ends
 * with a field of the wrong type, which must make the template fail.
 */
#include <gtest/gtest.h>

#include "engine/anim/anim_registration.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_effect.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/scene/content_loader.h"

namespace engine::anim {
namespace {

TEST(AnimRegistrationTest, TemplatesCarryTheComponentsAndTheirFieldsAndCopiesStartFresh) {
    RegisterComponents();
    std::vector<std::string> errors;
    // The return values of both loads are left aside; the shared error list is checked once after
    // them.
    SkeletonDataLibrary::Instance().LoadJson(
        ParseJson(
            R"({"skeletons":[{"name":"Enemy","animations":{"idle":1,"run":0.5},"skins":["Enemy_0","Enemy_3"]}]})")
            .value(),
        "sk.json", errors);
    AnimatorControllerLibrary::Instance().LoadJson(
        ParseJson(R"({"controllers":[{"name":"Screen","parameters":[{"name":"IsShow","type":"Bool"}],
                     "defaultState":"Hide","states":[{"name":"Hide"},{"name":"Show"}],
                     "transitions":[{"from":"Hide","to":"Show","conditions":[{"parameter":"IsShow"}]}]}]})")
            .value(),
        "ui.json", errors);
    ASSERT_TRUE(errors.empty());

    TemplateLibrary templates;
    const char* tree = R"({ "name": "Enemy", "components": [
        { "type": "Animator", "Controller": "Screen", "UpdateMode": "UnscaledTime" },
        { "type": "SkeletonAnimation", "SkeletonData": "Enemy", "InitialSkin": "Enemy_3",
          "InitialAnimation": "run", "Loop": true, "TimeScale": 2 },
        { "type": "ParticleEffect", "Duration": 3, "Looping": true, "PlayOnAwake": false,
          "VelocityXMultiplier": -0.1, "Tint": [1, 0, 0, 1] } ] })";
    // The streamed errors.front() is evaluated only when the assertion fails, so an empty list on
    // success does no harm.
    ASSERT_TRUE(templates.Add("Enemy", ParseJson(tree).value(), "enemy.json", errors)) << errors.front();

    Scene world{"Test"};
    GameObject* a = templates.Instantiate("Enemy", world);
    ASSERT_NE(a, nullptr);
    auto* animator = a->GetComponent<Animator>();
    auto* skeleton = a->GetComponent<SkeletonAnimation>();
    auto* particles = a->GetComponent<ParticleEffect>();
    ASSERT_TRUE(animator && skeleton && particles);
    EXPECT_EQ(animator->UpdateMode, AnimatorUpdateMode::UnscaledTime);
    // No World.Update() has run yet, so instantiating alone must wake the components: the default
    // state, the initial skin and the first animation are in place at once.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hide"));
    EXPECT_EQ(skeleton->VisibleSkin(), "Enemy_3");
    ASSERT_NE(skeleton->Current(0), nullptr);
    EXPECT_EQ(skeleton->Current(0)->Animation, "run");
    EXPECT_FLOAT_EQ(skeleton->TimeScale, 2.0f);
    EXPECT_FALSE(particles->IsPlaying());
    EXPECT_TRUE(particles->Looping);
    EXPECT_FLOAT_EQ(particles->VelocityXMultiplier, -0.1f);
    EXPECT_EQ(particles->Tint, Color::Red());

    // Moves the original away from its starting point, with a started transition and another skin,
    // so that the copy below would differ if it took over running state. It must show Hide and
    // Enemy_3, the values given by the fields.
    animator->SetBool("IsShow", true);
    animator->Tick(0.0f);
    skeleton->SetSkin("Enemy_0");
    GameObject& b = world.Instantiate(*a);
    EXPECT_TRUE(b.GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Hide"));
    EXPECT_EQ(b.GetComponent<SkeletonAnimation>()->Skin(), "Enemy_3");

    const char* bad =
        R"({ "name": "Bad", "components": [ { "type": "ParticleEffect", "Duration": "long" } ] })";
    // Drops earlier messages so that front() belongs to the bad template.
    errors.clear();
    EXPECT_FALSE(templates.Add("Bad", ParseJson(bad).value(), "bad.json", errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("Duration"), std::string::npos) << errors.front();

    // There is no fixture here, and both libraries outlive the test, so they are emptied by hand
    // for the tests that follow.
    SkeletonDataLibrary::Instance().Clear();
    AnimatorControllerLibrary::Instance().Clear();
}

}  // namespace
}  // namespace engine::anim
