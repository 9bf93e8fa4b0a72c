#pragma once
// Particle-effect stand-in: an emitter that plays for a duration (or loops), can be stopped,
// and runs at a simulation speed. Particles are not simulated one by one; the renderer draws the
// effect as a short visual from Visual() (a soft blob that grows, drifts with the velocity
// multiplier and fades after emission stops).
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine::anim {

struct ParticleVisual {
    bool Visible = false;
    float Age = 0.0f;       // seconds since Play (simulation time)
    float Strength = 0.0f;  // 1 while emitting, fading to 0 over a lifetime after it stops
    Color Tint;
    float Size = 0.0f;
    Vector2 Drift;  // offset from the object, from the velocity multipliers
};

class ParticleEffect : public Component {
public:
    // Content fields.
    float Duration = 1.0f;  // seconds of emission per play
    bool Looping = false;
    bool PlayOnAwake = true;  // plays whenever the object becomes active
    float StartLifetime = 0.5f;
    float SimulationSpeed = 1.0f;
    // Velocity over lifetime, as multipliers (units per second of simulation).
    float VelocityXMultiplier = 0.0f;
    float VelocityYMultiplier = 0.0f;
    Color Tint = Color::White();
    float Size = 0.5f;

    ParticleEffect() = default;
    ParticleEffect(const ParticleEffect& o)
        : Component(o),
          Duration(o.Duration),
          Looping(o.Looping),
          PlayOnAwake(o.PlayOnAwake),
          StartLifetime(o.StartLifetime),
          SimulationSpeed(o.SimulationSpeed),
          VelocityXMultiplier(o.VelocityXMultiplier),
          VelocityYMultiplier(o.VelocityYMultiplier),
          Tint(o.Tint),
          Size(o.Size) {}

    // Starts emitting from the beginning (or keeps playing if it already plays).
    void Play();
    // Stops emitting; what was emitted fades out over StartLifetime.
    void Stop();
    // Stops and removes everything at once.
    void Clear();
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _playing; }
    // Something is still visible (playing or fading).
    bool IsAlive() const { return _playing || _fade > 0.0f; }
    float Time() const { return _age; }

    ParticleVisual Visual() const;
    void Tick(float dt);

    void OnEnable() override;
    void OnDisable() override { Clear(); }
    void Update() override;

private:
    bool _playing = false;
    float _age = 0.0f;
    float _emitTime = 0.0f;  // time into the current round of emission
    float _fade = 0.0f;      // seconds of fading left
};

}  // namespace engine::anim
