/*
 * Answers hits with vibration, sound and a shake. The feeling systems only pick the sound, one for
 * the hero and one for the other characters, and share Feel to play it. PushSystem works apart
 * from them: it uses up a PushRequest and punches the character's transform along the line from
 * its hitter.
 */
#include "battle/feedback/feedback_systems.h"

#include "battle/characters/characters.h"
#include "data/static/balance_data.h"
#include "data/static/sounds.h"
#include "engine/core/log.h"
#include "engine/tween/scene_tweens.h"

namespace Client::ECS::CurrentGame::Damage {

using engine::ecs::Entity;

namespace {
constexpr float kPushTime = 0.2f;
constexpr int kPushVibrato = 10;
constexpr float kPushElasticity = 1.0f;
constexpr float kPushScale = 1.1f;
// A push that the defence outweighs still shakes a little.
constexpr float kPushOutweighed = 0.1f;

void Feel(VibrationService* vibration, AudioService* audio, const std::string& sound) {
    // Either service may be null; the other still plays.
    if (vibration) vibration->Vibrate(engine::HapticPreset::MediumImpact);
    if (audio) audio->Play(sound);
}
}  // namespace

void HitFeelingForPlayerSystem::Run() {
    for (Entity e : *_heroes) {
        (void)e;
        engine::Log::Info("HitFeelingForPlayerSystem");
    }
}

void DamageFeelingForPlayerSystem::Run() {
    for (Entity e : *_heroes) {
        (void)e;
        Feel(_vibration.Get(), _audioService.Get(), Data::Sounds::PunchSound);
    }
}

void DamageFeelingForEnemySystem::Run() {
    for (Entity e : *_enemies) {
        (void)e;
        Feel(_vibration.Get(), _audioService.Get(), Data::Sounds::HitSound);
    }
}

void PushSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_pushed) {
        const PushRequest push = world.Get<PushRequest>(e);
        // Copied first and removed before the checks below, so a push that is skipped is not tried
        // again.
        world.Del<PushRequest>(e);
        float force = push.Force - Characters::StatOf(world, e, StatType::Defence).Value;
        if (force < 0.0f) force = kPushOutweighed;
        // The coefficient is a percentage: force 30 against defence 10 leaves 20, and a
        // coefficient of 50 makes it 10.
        force *= _data->BalanceData->PushForceCoef * 0.01f;
        engine::GameObject* object = Characters::ObjectOf(world, e);
        // The push needs both ends; a hitter whose object is gone has no side to push from.
        if (!object || !Characters::ObjectOf(world, push.Source)) continue;
        // Not normalised, so the punch also grows with the distance between the two.
        const engine::Vector3 away =
            Characters::PositionOf(world, e) - Characters::PositionOf(world, push.Source);
        engine::tween::PunchPosition(object->GetTransform(), away * force * kPushScale, kPushTime,
                                     kPushVibrato, kPushElasticity)
            .SetEase(engine::tween::Ease::InCubic);
    }
}

}  // namespace Client::ECS::CurrentGame::Damage
