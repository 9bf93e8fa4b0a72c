#pragma once
// Small scene components of the screen: the start-up graphics quality check, keeping an object
// across scene loads, switching an object off from an animation, and a target-following
// parallax that the game never sets up.
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

// Picks the graphics quality once: low at creation, then after 15.5 s of scaled time high if
// the smoothed frame rate beats minFps. The smoothing starts from the first measured frame.
class DynamicResolution : public engine::Component {
public:
    float maxDPI = 0.95f;
    float minDPI = 0.55f;
    float dampen = 0.02f;
    float maxFps = 75.0f;
    float minFps = 55.0f;
    float renderScale = 1.0f;
    float refreshResolutionTime = 1.0f;
    float timer = 0.0f;
    float deltaTime = 0.0f;  // the smoothed frame time

    static constexpr float CheckDelaySeconds = 15.5f;

    void Awake() override;
    void Update() override;

    bool IsCheckDone() const { return _checkDone; }
    // The frame rate the smoothed frame time stands for.
    float SmoothedFps() const { return deltaTime > 0.0f ? 1.0f / deltaTime : 0.0f; }

private:
    void Smooth(float frameDuration);
    void Check(float frameDuration);

    bool _seeded = false;
    bool _checkStarted = false;
    bool _checkDone = false;
    float _checkWaited = 0.0f;
};

// Keeps its object when another scene is loaded.
class DontDestroy : public engine::Component {
public:
    void Awake() override { _marked = true; }
    bool IsMarked() const { return _marked; }
    // True when the object or one of its parents carries a marked DontDestroy; a scene load
    // keeps such objects.
    static bool SurvivesSceneLoad(const engine::GameObject& object);

private:
    bool _marked = false;
};

// Called from events placed on animation clips.
class AnimationOffEvent : public engine::Component {
public:
    void Off();
};

class ParallaxController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> layers;
    std::vector<float> parallaxScales;
    float backgroundWidth = 0.0f;

    // Follows the target from now on.
    void Init(engine::Transform* target);
    void Update() override;
    bool IsInited() const { return _isInited; }

private:
    engine::Ref<engine::Transform> _moveObject;
    engine::Vector3 _previousPlayerPosition;
    std::vector<float> _parallaxPosY;
    bool _isInited = false;
};

// Carried by the scene; does nothing.
class ShortcutManager : public engine::Component {};

// Registers the screen tools (and the background layers) for content.
void RegisterVisualTypes();
