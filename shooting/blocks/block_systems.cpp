/*
 * Sets up blocks, bonuses and safes, applies the hits they take and removes them when they are
 * spent. A HitRequest is the way in: a block loses health and a bonus is collected, and either way
 * the request gives way to a HitEvent for the feedback. A block at zero health stays for a short
 * timer before it is despawned, so effects can still find it. Dynamite reaches its neighbours
 * through the same requests. Objects come from a pool, so set-up has to restore whatever an
 * earlier life changed.
 */
#include "shooting/blocks/block_systems.h"

#include <cmath>

#include "battle/characters/characters.h"
#include "core/bridge/linked_objects.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/balance_data.h"
#include "data/static/sounds.h"
#include "data/static/stat_refs.h"
#include "data/static/static_data.h"
#include "data/utility/utility.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/scene_tweens.h"
#include "engine/ui/text.h"
#include "shooting/loot/loot_components.h"

namespace Client {

using Characters::PositionOf;
using engine::ecs::Entity;
using engine::ecs::World;
using StatsComponent = Assets::Scripts::ECS::_Features::Stats::Stats;
using Utility = DevTools::MyTools::Utility;

namespace {

// Seconds from a block's break to its loot and removal.
constexpr float DisableDelay = 0.05f;
// A safe is taken out of the field on a draw at or below this.
constexpr float SafeLostDraw = 0.2f;

// The engine's draw in [0, 1], both ends included.
float Draw() {
    return engine::Random::Range(0.0f, 1.0f);
}

// Returns the stored stat itself, so writing to it changes the entity. Set-up must already have
// added the stats with their MaxHp entry.
ECS::CurrentGame::Player::Stat& HealthOf(World& world, Entity e) {
    return world.Get<StatsComponent>(e).Value.At(Data::StatType::MaxHp);
}

void SetSprite(const engine::Ref<engine::SpriteRenderer>& renderer, const std::string& sprite) {
    if (engine::SpriteRenderer* r = renderer.Get()) r->Sprite.Id = sprite;
}

// A bonus's hit: the hit is marked and taken, the effect plays where the bonus was, its pickup is
// asked for, and the bonus goes.
void TakeBonus(World& world, Entity bonus, Factories::PrefabFactory& factory, VfxService& vfx,
               const Data::Core::SharedData& data, Data::Equip::ItemData* item) {
    // The request is removed in the same run in which it is handled, so one hit yields one pickup.
    world.Add<ECS::CurrentGame::Mining::HitEvent>(bonus);
    world.Del<HitRequest>(bonus);
    // Read before the bonus is despawned, because both the effect and the pickup are placed here.
    const engine::Vector3 at = PositionOf(world, bonus);
    vfx.CreateVFX(data.StaticData->PrefabData.HitBlockVfxPrefab, at, engine::Quaternion::Identity());
    // The pickup request sits on a new entity, so it does not go away with the bonus.
    world.Add<DropItemRequest>(world.NewEntity(), DropItemRequest{{}, at, Data::Rarity::Common, item, 1});
    factory.Despawn(bonus);
}

}  // namespace

void ShowBlockHealth(const ::BlockProvider& block, float health) {
    if (engine::Text* text = block.Text.Get()) text->SetText(Utility::FormatFloat(health));
}

float DynamiteDamage(float distance, float explosionRadius, int level) {
    // The reach grows with the level: an explosion radius of 2 at level 3 covers 6 units.
    const float radius = explosionRadius * static_cast<float>(level);
    // A negative result means out of reach. Zero cannot serve for that, since it is what a
    // distance of zero gives. A radius of zero or less also ends here, before the division.
    if (radius <= 0.0f || distance > radius) return -1.0f;
    return distance / radius * 2.0f * static_cast<float>(level);
}

// ---- set-up (89 to 93) --------------------------------------------------------------------

void InitBlockSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_blockFilter) {
        const ::BlockProvider& block = world.Get<::BlockProvider>(e);
        world.Add<EntityLevel>(e, {block.Level});
        auto& stats = world.Add<StatsComponent>(e, {});
        // A block's level is also its starting health, so a level 5 block takes 5 points of
        // damage.
        stats.Value.Add(Data::StatType::MaxHp, Data::Stat(static_cast<float>(block.Level)));
        ShowBlockHealth(block, stats.Value.At(Data::StatType::MaxHp).Value);
        // A block taken from a pool ended its last life with the collider off.
        if (engine::Collider2D* collider = block.Collider.Get()) collider->SetEnabled(true);
        // Modified blocks stay unmarked here; the bonus and safe set-ups below add the marker
        // themselves once they have decided to keep the object.
        if (!world.Has<::ModifiedBlockTagProvider>(e)) world.Add<InitedMarker>(e);
    }
}

// Shared by the bonuses that carry a SpawnChance. A chance of 0.3 keeps the object on draws up to
// 0.3, about three times in ten; otherwise it is despawned without ever being marked as set up.
template <class Provider>
void InitBonusChanceSystem<Provider>::Run() {
    auto& world = GetWorld();
    for (Entity e : *_filter) {
        // A chance of 1 always keeps it, 0 only on a draw of exactly 0.
        if (world.template Get<Provider>(e).SpawnChance < Draw())
            _prefabFactory->Despawn(e);
        else
            world.template Add<InitedMarker>(e);
    }
}
// The template's body is in this source file, so each provider used elsewhere has to be
// instantiated here or the program will not link.
template class InitBonusChanceSystem<::DynamiteProvider>;
template class InitBonusChanceSystem<::HealProvider>;
template class InitBonusChanceSystem<::OneMoreTurnProvider>;

void InitSafeSystem::Run() {
    auto& world = GetWorld();
    const Data::StaticData& tables = *_data->StaticData;
    for (Entity e : *_filter) {
        // About one safe in five goes. The loop moves on at once, because the entity must not be
        // used after the despawn.
        if (Draw() <= SafeLostDraw) {
            _prefabFactory->Despawn(e);
            continue;
        }
        auto& safe = world.Get<::SafeProvider>(e);
        // Rolled anew at each set-up, so a pooled safe does not keep the rarity of its last life.
        // The health and the picture below both follow from it.
        safe.SafeType = Utility::GetRandomSafe();
        const auto& healths = _data->BalanceData->SafeHealth;
        const auto index = static_cast<std::size_t>(safe.SafeType);
        // The rarity's number is the index into the health table, so a table of three entries
        // serves rarities 0 to 2. Beyond that the error is logged and the block's level serves as
        // health, which keeps the read within bounds.
        if (index >= healths.size())
            engine::Log::Error(
                engine::Str("InitSafeSystem: BalanceData.SafeHealth has no entry for safe rarity ",
                            static_cast<int>(safe.SafeType), "; the safe keeps its level"));
        const float health = index < healths.size() ? static_cast<float>(healths[index])
                                                    : static_cast<float>(world.Get<::BlockProvider>(e).Level);
        auto& stats = world.Add<StatsComponent>(e, {});
        stats.Value.Add(Data::StatType::MaxHp, Data::Stat(health));
        const auto& block = world.Get<::BlockProvider>(e);
        // An opened safe hid its number; a pooled one comes back numbered and closed.
        if (engine::Text* text = block.Text.Get()) text->GetGameObject().SetActive(true);
        ShowBlockHealth(block, health);
        // A rarity without a skin leaves the sprite as it was.
        if (const std::string* sprite = tables.SafeSkins.Find(safe.SafeType))
            SetSprite(safe.SafeSprite, *sprite);
        // Added last, when health, number and picture are all in place.
        world.Add<InitedMarker>(e);
    }
}

// ---- hits (94 to 97) ----------------------------------------------------------------------

void HitBlockSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_filter) {
        // A reference, so the subtraction and the reset to zero below are written straight into
        // the entity's stats.
        auto& health = HealthOf(world, e);
        health.Value -= world.Get<HitRequest>(e).Damage;
        const auto& block = world.Get<::BlockProvider>(e);
        if (health.Value <= 0.0f) {
            // Health of 3 hit for 3.5 would be -0.5; it is held at zero, so the number never shows
            // a negative value.
            health.Value = 0.0f;
            // Removal waits for this timer, which leaves the block in place while the hit feedback
            // runs.
            world.Add<Timer<DisableTimer>>(e, {DisableDelay});
            // Projectiles pass through it from now on.
            if (engine::Collider2D* collider = block.Collider.Get()) collider->SetEnabled(false);
            _audioService->Play(Data::Sounds::BlockDestroySound);
        }
        // Damage can be fractional, so only the number is rounded down: 2.6 left is shown as 2,
        // while the stat keeps 2.6.
        ShowBlockHealth(block, std::floor(health.Value));
        _audioService->Play(Data::Sounds::BlockHitSound);
        world.Add<ECS::CurrentGame::Mining::HitEvent>(e);
        // Without this the same damage would be taken again in the next run.
        world.Del<HitRequest>(e);
    }
}

void HitHealBonusSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_filter) {
        _data->PlayerData->HealAmount += 1;
        TakeBonus(world, e, *_prefabFactory, *_vfxService, *_data, _data->StaticData->HealItemData);
    }
}

void HitOneMoreTurnSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_filter) {
        // Raised before the screen is updated, so the text shows the new count.
        _data->RuntimeData->ExtraShoots += 1;
        IGameScreen& screen = _ui->GetGameScreen();
        screen.UpdateExtraShootsText(_data->RuntimeData->ExtraShoots);
        screen.ShowExtraShootPanel();
        // Comes last because it despawns the bonus.
        TakeBonus(world, e, *_prefabFactory, *_vfxService, *_data, _data->StaticData->ExtraShootItemData);
    }
}

void HitBlockFeelingSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_filter) {
        const auto& block = world.Get<::BlockProvider>(e);
        engine::GameObject* object = ObjectOf(world, e);
        if (engine::GameObject* handler = block.Handler.Get(); handler && object) {
            namespace tween = engine::tween;
            // Brings the handler back to rest first, so a quick second hit does not punch from a
            // scale that is still stretched.
            tween::Rewind(*handler);
            // Bound to the block's object: a break ends it with the block, never completed.
            tween::PunchScale(handler->GetTransform(), {0.15f, 0.15f, 0.15f}, 0.05f, 2, 1.0f)
                .SetEase(tween::Ease::InBounce)
                .SetLink(tween::LinkTo(*object));
        }
        // Zero health marks the hit that broke the block. The block is still on the field until
        // its timer ends, so its position can be read for the effect.
        if (HealthOf(world, e).Value <= 0.0f)
            _vfxService->CreateVFX(_data->StaticData->PrefabData.HitBlockVfxPrefab, PositionOf(world, e),
                                   engine::Quaternion::Identity());
        _vibrationService->Vibrate(engine::HapticPreset::SoftImpact);
        _audioService->Play(Data::Sounds::BlockHitSound);
    }
}

// ---- removal (100, 101) -------------------------------------------------------------------

void DestroyBlockSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_filter) {
        // The event needs an entity of its own because the block is despawned below; it carries
        // the block's entity for its readers.
        world.Add<ECS::CurrentGame::Mining::HittedEvent>(world.NewEntity(), {e});
        // The punch of the last hit stops here; a pooled block comes back at rest.
        if (engine::GameObject* handler = world.Get<::BlockProvider>(e).Handler.Get())
            engine::tween::Rewind(*handler);
        _prefabFactory->Despawn(e);
    }
}

void DynamiteSystem::Run() {
    for (Entity e : *_filter) Explode(e);
}

void DynamiteSystem::Explode(Entity dynamite) {
    auto& world = GetWorld();
    // Level and position are both read before the despawn at the end; the level is the one block
    // set-up stored.
    const int level = world.Get<EntityLevel>(dynamite).Value;
    const engine::Vector3 at = PositionOf(world, dynamite);
    for (Entity block : *_blockFilter) {
        const float damage = DynamiteDamage(Characters::PlaneDistance(PositionOf(world, block), at),
                                            _data->BalanceData->ExplosionRadius, level);
        // Only a negative value is skipped; a result of zero still counts as a hit.
        if (damage < 0.0f) continue;
        // A hit of this run is applied first; the blast's one waits for the next run.
        world.Del<ECS::CurrentGame::Mining::HitEvent>(block);
        world.Add<HitRequest>(block, HitRequest{{}, damage});
    }
    _vfxService->CreateVFX(_data->StaticData->PrefabData.DynamiteExplosionVfxPrefab, at,
                           engine::Quaternion::Identity());
    // Dynamite announces its own end here, with the same event a broken block raises.
    world.Add<ECS::CurrentGame::Mining::HittedEvent>(world.NewEntity(), {dynamite});
    _prefabFactory->Despawn(dynamite);
}

}  // namespace Client
