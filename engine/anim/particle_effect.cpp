/*
 * Keeps an effect's clocks for emission, age and fading, which Tick advances and Visual turns into
 * size, tint and drift.
 */
#include "engine/anim/particle_effect.h"

#include <algorithm>

#include "engine/core/time.h"

namespace engine::anim {

void ParticleEffect::Play() {
    if (_playing) return;
    _playing = true;
    _age = 0.0f;
    _emitTime = 0.0f;
    _fade = 0.0f;
}

void ParticleEffect::Stop() {
    if (!_playing) return;
    _playing = false;
    // Without a positive lifetime there is nothing to fade, so the effect is gone at once.
    _fade = std::max(0.0f, StartLifetime);
}

void ParticleEffect::Clear() {
    _playing = false;
    _fade = 0.0f;
    _age = 0.0f;
    _emitTime = 0.0f;
}

void ParticleEffect::OnEnable() {
    if (PlayOnAwake) Play();
}

void ParticleEffect::Update() {
    Tick(engine::Time::DeltaTime());
}

void ParticleEffect::Tick(float dt) {
    if (!(dt > 0.0f)) return;
    dt *= std::max(0.0f, SimulationSpeed);
    if (_playing) {
        _age += dt;
        _emitTime += dt;
        if (!Looping && _emitTime >= Duration) {
            // Time past the end counts towards the fade: with a duration of 1, a lifetime of 0.5
            // and emission time 1.1, 0.4 seconds of fading remain.
            const float overflow = _emitTime - Duration;
            Stop();
            _fade = std::max(0.0f, _fade - overflow);
        }
    } else if (_fade > 0.0f) {
        _age += dt;
        _fade = std::max(0.0f, _fade - dt);
    }
}

ParticleVisual ParticleEffect::Visual() const {
    ParticleVisual v;
    v.Visible = IsAlive();
    if (!v.Visible) return v;
    v.Age = _age;
    v.Strength = _playing ? 1.0f : (StartLifetime > 0.0f ? _fade / StartLifetime : 0.0f);
    v.Tint = Tint;
    v.Tint.a *= v.Strength;
    // Growth runs from half of Size to full Size over one lifetime, and drift stops after the same
    // time, even for looping effects.
    const float grow = StartLifetime > 0.0f ? std::min(1.0f, _age / StartLifetime) : 1.0f;
    v.Size = Size * (0.5f + 0.5f * grow);
    const float travel = std::min(_age, std::max(StartLifetime, 0.0f));
    v.Drift = {VelocityXMultiplier * travel, VelocityYMultiplier * travel};
    return v;
}

}  // namespace engine::anim
