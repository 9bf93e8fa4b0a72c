/*
 * Settles the player's answer to an upgrade offer and hands the turn back to the hero. A pick is
 * checked against the hero's stats and the saved levels, then ApplyCard changes both the hero's
 * components and the player data. A refused pick and a skip go straight to GiveTurnBack, while a
 * tap with no living hero is dropped with a warning. The card's flight to the hero arrives as its
 * own event and touches neither stats nor player data.
 */
#include "ui/input/choose_upgrade_screen_input_system.h"

#include <algorithm>

#include "battle/damage/damage_components.h"
#include "battle/turns/turn_components.h"
#include "core/bridge/mono_entity.h"
#include "core/currency/currency.h"
#include "core/timers/timer.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/enum_names.h"
#include "data/static/records.h"
#include "data/static/sounds.h"
#include "data/static/static_data.h"
#include "data/stats/stat.h"
#include "engine/core/log.h"
#include "engine/ecs/world.h"
#include "engine/render/camera.h"
#include "engine/tween/scene_tweens.h"
#include "ui/kit/base_screen.h"
#include "ui/screens/cards/upgrade_panel.h"

namespace Client {

using Assets::Scripts::ECS::_Features::Stats::Stats;
using ECS::CurrentGame::Mining::DelayTimer;
using ECS::CurrentGame::Player::Stat;
using Infrastructure::UI::BaseUI::SubscribeOnce;

namespace {

// Where the upgrade effect appears: above the hero's feet.
constexpr engine::Vector3 kEffectOffset{0.0f, 0.5f, 0.0f};
// Where the flying card ends: above the hero on the screen.
constexpr engine::Vector3 kCardFlightOffset{0.0f, 100.0f, 0.0f};
// Shared by the move and the shrink, so both end together and the copy is despawned at zero size.
constexpr float kCardFlightTime = 0.5f;

}  // namespace

void ChooseUpgradeScreenInputSystem::Init() {
    auto& events = _eventBus->ChooseUpgradeScreen;
    SubscribeOnce(events.BuyUpgradeButtonTap, this, &ChooseUpgradeScreenInputSystem::OnBuyUpgradeButtonTap);
    SubscribeOnce(events.FlyCardToHero, this, &ChooseUpgradeScreenInputSystem::OnFlyCardToHero);
    SubscribeOnce(events.SkipUpgradeButtonTap, this, &ChooseUpgradeScreenInputSystem::OnSkipUpgradeButtonTap);
}

// Returns an empty entity after logging the reason, so callers test the result with IsAlive.
// Liveness is checked before DeadState, which keeps the component query off an entity that is
// gone. The argument what only names the tap in the warning.
engine::ecs::Entity ChooseUpgradeScreenInputSystem::LivingHero(const char* what) const {
    const engine::ecs::Entity hero = _data->RuntimeData->HeroEntity;
    const char* why = !GetWorld().IsAlive(hero)         ? "there is no live hero"
                      : GetWorld().Has<DeadState>(hero) ? "the hero is dead"
                                                        : nullptr;
    if (!why) return hero;
    engine::Log::Warning(engine::Str("ChooseUpgradeScreenInputSystem: ", why, "; the ", what, " is dropped"));
    return {};
}

void ChooseUpgradeScreenInputSystem::OnBuyUpgradeButtonTap(::Data::UpgradeData* card) {
    const engine::ecs::Entity hero = LivingHero("pick");
    if (!GetWorld().IsAlive(hero)) return;
    Stats* stats = GetWorld().TryGet<Stats>(hero);
    // A null card or a hero without Stats leaves stat null instead of being dereferenced. The
    // pointer leads to the hero's own stat, which ApplyCard then changes in place.
    Stat* stat = card && stats ? stats->Value.Find(card->StatType) : nullptr;
    // Checked before anything is charged, so the level increment in ApplyCard meets an existing
    // entry.
    const bool hasLevel = card && _data->PlayerData->UpgradesLevel.Find(card->UpgradeType);
    if (stat && hasLevel) {
        ApplyCard(*card, hero, *stat);
        return;
    }
    // A card the hero cannot take costs nothing and changes nothing; the battle still goes on.
    engine::Log::Error(
        !card   ? std::string("ChooseUpgradeScreenInputSystem: a pick without a card; nothing is applied")
        : !stat ? engine::Str("ChooseUpgradeScreenInputSystem: the hero has no ",
                              Data::EnumToString(card->StatType), " stat for the ",
                              Data::EnumToString(card->UpgradeType), " card; nothing is applied")
                : engine::Str("ChooseUpgradeScreenInputSystem: the saved levels have no ",
                              Data::EnumToString(card->UpgradeType), "; nothing is applied"));
    // Without this the hero would get no MyTurn after a refused pick and the battle would wait.
    GiveTurnBack(hero);
}

void ChooseUpgradeScreenInputSystem::OnSkipUpgradeButtonTap() {
    const engine::ecs::Entity hero = LivingHero("skip");
    if (GetWorld().IsAlive(hero)) GiveTurnBack(hero);
}

// Relies on OnBuyUpgradeButtonTap having found a living hero, the stat and the saved level.
void ChooseUpgradeScreenInputSystem::ApplyCard(::Data::UpgradeData& card, engine::ecs::Entity hero,
                                               Stat& stat) {
    auto& world = GetWorld();
    ::Data::PlayerData& player = *_data->PlayerData;
    player.EarnedInCurrentWorldCurrency -= card.GetPrice();
    // The price has already been taken on the line above, so this request carries 0 and subtracts
    // nothing more.
    world.Add(world.NewEntity(), SubtractCoinsRequest{0});
    engine::Log::Info(engine::Str("ChooseUpgrade ", Data::EnumToString(card.StatType), " ",
                                  Data::EnumToString(card.UpgradeType)));

    // A MaxHp card keeps the missing health: the current value rises by the old maximum times
    // the modifier, not to the new maximum (and never past it).
    const bool keepsMissingHealth = !card.IsHealUpgrade && card.StatType == Data::StatType::MaxHp;
    // Must be computed before AddModifier changes the maximum. With 40 of 100 health and a
    // modifier of 0.2 this gives 60; if the maximum becomes 120, the hero still lacks 60.
    const float healthAfter = stat.Value + stat.MaxValue * card.StatModifier.Value;
    // A heal card leaves the stat's modifiers alone and queues a share of the maximum: 100 with a
    // modifier of 0.3 asks for 30.
    if (card.IsHealUpgrade)
        world.Add(hero, HealRequest{stat.MaxValue * card.StatModifier.Value});
    else
        stat.AddModifier(card.StatModifier);
    // One battle-only modifier per stat: a later card of the same stat replaces the entry, and
    // the replaced modifier leaves the hero, or no battle's end would ever take it away.
    if (card.IsOnlyForNextBattle) {
        // The pointer leads into BattleUpgrades, so the old modifier is removed from the stat
        // before Set overwrites that entry.
        if (const auto* replaced = player.BattleUpgrades.Find(card.StatType)) stat.RemoveModifier(*replaced);
        player.BattleUpgrades.Set(card.StatType, card.StatModifier);
    }
    player.UpgradesLevel[card.UpgradeType] += 1;

    GiveTurnBack(hero);
    // By now the maximum includes the new modifier and no longer a replaced one. A healthAfter of
    // 110 against a maximum of 105 is therefore cut to 105.
    if (keepsMissingHealth) stat.Value = std::min(healthAfter, stat.MaxValue);

    // This card type also adds projectiles on top of its stat change. The text is refreshed after
    // the addition so that it shows the new count.
    if (card.UpgradeType == Data::UpgradeType::StartBullets) {
        player.Projectiles += StartBulletsProjectiles;
        if (_screens) _screens->GetGameScreen().UpdateBulletText();
    }
    _audioService->Play(Data::Sounds::BuySkillSound);
    engine::Vector3 at;
    // Testing the service first means that without one no position is looked up and no warning is
    // logged.
    if (_vfxService && HeroPosition(hero, at))
        _vfxService->CreateVFX(_data->StaticData->PrefabData.UpgradeHeroVfxPrefab, at + kEffectOffset,
                               engine::Quaternion::Identity());
}

// Shared ending of a pick, a refused pick and a skip. The caller must have checked that the hero
// is alive, since all three components go onto that entity.
void ChooseUpgradeScreenInputSystem::GiveTurnBack(engine::ecs::Entity hero) {
    auto& world = GetWorld();
    world.Add<MyTurn>(hero);
    world.Add(hero, Timer<DelayTimer>{TurnDelay});
    world.Add<UpdateCharacterCanvasRequest>(hero);
}

// Writes position only when it returns true. A missing link and a link whose object is gone are
// treated alike.
bool ChooseUpgradeScreenInputSystem::HeroPosition(engine::ecs::Entity hero, engine::Vector3& position) const {
    const auto* link = GetWorld().TryGet<GameObjectProvider>(hero);
    const engine::GameObject* object = link ? link->Value.Get() : nullptr;
    if (!object) {
        engine::Log::Warning("ChooseUpgradeScreenInputSystem: the hero has no object; no upgrade effect");
        return false;
    }
    position = object->GetTransform().Position();
    return true;
}

// Reads the hero directly instead of through LivingHero, so a hero marked DeadState but still
// alive as an entity does not stop the flight.
void ChooseUpgradeScreenInputSystem::OnFlyCardToHero(engine::GameObject* card, engine::AssetId sprite) {
    const engine::ecs::Entity hero = _data->RuntimeData->HeroEntity;
    engine::Vector3 heroAt;
    const engine::Camera* camera = _cameraService ? _cameraService->GetCamera() : nullptr;
    // HeroPosition comes last because it needs a live entity and logs its own warning; it also
    // fills heroAt for the code below.
    if (!card || !_prefabFactory || !camera || !GetWorld().IsAlive(hero) || !HeroPosition(hero, heroAt)) {
        engine::Log::Warning(
            "ChooseUpgradeScreenInputSystem: no card, factory, camera or hero; the card does not fly");
        return;
    }
    // The copy moves within the interface, so the hero's world position is first turned into a
    // screen point.
    const engine::Vector3 heroOnScreen = camera->WorldToScreenPoint(heroAt);
    // A copy flies, parented to the game interface, so the offer's own card is neither moved nor
    // shrunk.
    engine::GameObject* copy =
        _prefabFactory->SpawnCopy(*card, card->GetTransform().Position(), engine::Quaternion::Identity(),
                                  &_gameUi->GetGameObject().GetTransform());
    if (auto* panel = copy->GetComponent<UpgradePanel>()) panel->Dumming();
    engine::Transform& flying = copy->GetTransform();
    // The copy may be destroyed before the flight ends. The reference then yields null and the
    // completion handler does nothing, where a raw pointer would dangle.
    engine::ObjectRef ref(copy);
    // Captured as a plain pointer, so the factory must outlive the sequence.
    Factories::PrefabFactory* factory = _prefabFactory.Get();
    engine::tween::NewSequence()
        .Join(engine::tween::MoveTo(flying, heroOnScreen + kCardFlightOffset, kCardFlightTime)
                  .SetEase(engine::tween::Ease::InQuad))
        .Join(engine::tween::ScaleTo(flying, 0.0f, kCardFlightTime).SetEase(engine::tween::Ease::InQuad))
        .OnComplete([ref, factory] {
            if (engine::GameObject* c = ref.Get()) factory->Despawn(*c);
        });
    // Starts together with the flight, not at its end, and uses the world position because the
    // effect belongs to the scene.
    if (_vfxService)
        _vfxService->CreateUpgradeVFX(_data->StaticData->PrefabData.UpgradeHeroVfxPrefab,
                                      heroAt + kEffectOffset, engine::Quaternion::Identity(), sprite);
}

}  // namespace Client
