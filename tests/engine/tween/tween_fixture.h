#pragma once
// A private manager per test, stepped in whole frames.
#include <gtest/gtest.h>

#include "engine/tween/tweens.h"

namespace engine::tween::testing {

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        TweenManager::SetCurrent(&Manager);
        SetDefaultEase(Ease::OutQuad);
    }
    void TearDown() override {
        TweenManager::SetCurrent(nullptr);
        SetDefaultEase(Ease::OutQuad);
    }
    // frames of dt seconds, scaled and unscaled alike unless timeScale is given
    void Step(float seconds, int frames = 1, float timeScale = 1.0f) {
        for (int i = 0; i < frames; ++i) Manager.Update(seconds * timeScale, seconds);
    }
    // A float property with a getter/setter pair.
    Getter<float> Get(float& v) {
        return [&v] { return v; };
    }
    Setter<float> Set(float& v) {
        return [&v](const float& x) { v = x; };
    }
    Getter<Vector3> GetV(Vector3& v) {
        return [&v] { return v; };
    }
    Setter<Vector3> SetV(Vector3& v) {
        return [&v](const Vector3& x) { v = x; };
    }

    TweenManager Manager;
};

}  // namespace engine::tween::testing
