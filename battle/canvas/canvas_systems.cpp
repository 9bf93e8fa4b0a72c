#include "battle/canvas/canvas_systems.h"

#include <algorithm>
#include <cmath>

#include "battle/characters/characters.h"
#include "battle/hero/hero_view.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/utility/utility.h"
#include "engine/core/log.h"
#include "engine/render/world_text.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui_tweens.h"

namespace Client {
namespace {
// Every number on a canvas or a damage number is written by the game's one number rule.
std::string Format(double value) {
    return DevTools::MyTools::Utility::Format(value, "N0", 1000, 1000, false, true);
}
}  // namespace
}  // namespace Client

namespace Client::ECS::CurrentGame::Mining {

using Characters::CharacterStats;
using Characters::Stat;
using engine::ecs::Entity;

namespace {

constexpr float kHpBarFillTime = 0.05f;
constexpr float kHighlightFillTime = 0.75f;

// Health over maximum for the bars, within [0, 1]; 0 without a positive maximum.
float HealthShare(const Stat& health) {
    if (!(health.MaxValue > 0.0f)) return 0.0f;
    return std::clamp(health.Value / health.MaxValue, 0.0f, 1.0f);
}

void ShowArmour(const CharacterProvider& character, const Stat& defence) {
    if (engine::GameObject* panel = character.ArmorPanel.Get()) panel->SetActive(defence.Value > 0.0f);
    if (engine::Text* text = character.ArmorText.Get()) text->SetText(Format(defence.Value * 100.0f));
}

void SetHealthText(const CharacterProvider& character, std::string text) {
    if (engine::Text* label = character.HpText.Get()) label->SetText(std::move(text));
}

// The character's stats, or null with an error naming it: a character comes with stats from its
// set-up, so one without is broken content.
CharacterStats* CanvasStats(engine::ecs::World& world, Entity character, const char* who) {
    CharacterStats* stats = Characters::StatsOf(world, character);
    if (!stats) {
        const engine::GameObject* object = Characters::ObjectOf(world, character);
        engine::Log::Error(engine::Str(who, ": ", object ? object->Path() : std::string("a character"),
                                       " has no Stats; its canvas is left as it is"));
    }
    return stats;
}

}  // namespace

// ---- InitCharacterCanvasViewSystem -------------------------------------------------------------

void InitCharacterCanvasViewSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_characters) {
        world.Add<InitedCharacterCanvasMarker>(e);
        const CharacterProvider& character = world.Get<CharacterProvider>(e);
        CharacterStats* stats = CanvasStats(world, e, "InitCharacterCanvasViewSystem");
        if (!stats) continue;
        ShowArmour(character, Characters::StatOf(*stats, StatType::Defence));
        const Stat& health = Characters::StatOf(*stats, StatType::MaxHp);
        SetHealthText(character, Format(health.Value));
        // The share, not the raw health: a character that starts hurt starts with its bars short.
        const float share = HealthShare(health);
        if (engine::Image* bar = character.HpBar.Get()) bar->SetFillAmount(share);
        if (engine::Image* bar = character.HpHighlightBar.Get()) bar->SetFillAmount(share);
        SetCanvasShown(character, true);
    }
}

// ---- UpdateCharacterCanvasSystem ---------------------------------------------------------------

void UpdateCharacterCanvasSystem::Run() {
    auto& world = GetWorld();
    const bool bossBattle = _data->RuntimeData->IsWorldBossBattle();
    for (Entity e : *_characters) {
        world.Del<UpdateCharacterCanvasRequest>(e);
        const CharacterProvider& character = world.Get<CharacterProvider>(e);
        CharacterStats* stats = CanvasStats(world, e, "UpdateCharacterCanvasSystem");
        if (!stats) continue;
        ShowArmour(character, Characters::StatOf(*stats, StatType::Defence));
        const Stat& health = Characters::StatOf(*stats, StatType::MaxHp);
        // A sliver of health left shows as 1, not as a 0 that reads as dead.
        SetHealthText(character, health.Value > 0.0f && health.Value < 1.0f ? "1" : Format(health.Value));

        // The bar drops at once, the highlight trails behind it.
        const float share = HealthShare(health);
        auto fill = engine::tween::NewSequence();
        if (engine::Image* bar = character.HpBar.Get())
            fill.Append(engine::ui::FillTo(*bar, share, kHpBarFillTime));
        if (engine::Image* bar = character.HpHighlightBar.Get())
            fill.Append(engine::ui::FillTo(*bar, share, kHighlightFillTime));

        if (health.Value <= 0.0f) SetCanvasShown(character, false);
        if (bossBattle && !world.Has<HeroTagProvider>(e))
            _ui->GetGameScreen().UpdateBossHpBar(health.Value, health.MaxValue);
    }
}

// ---- HeroCanvasTimerBehaviourSystem ------------------------------------------------------------

void HeroCanvasTimerBehaviourSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_disabled) SetCanvasShown(world.Get<CharacterProvider>(e), false);
    for (Entity e : *_enabled) SetCanvasShown(world.Get<CharacterProvider>(e), true);
}

}  // namespace Client::ECS::CurrentGame::Mining

namespace Client::ECS::CurrentGame::Damage {

using DevTools::MyTools::Utility;
using engine::ecs::Entity;

namespace {
// World-text sizes in points of a tenth of a world unit each.
constexpr float kWorldUnitsPerPoint = 0.1f;
constexpr float kCritNumberSize = 4.0f;
constexpr float kNumberSize = 3.0f;
constexpr float kBattleBarTime = 0.05f;
}  // namespace

// ---- UpdateDamageWorldUiSystem -----------------------------------------------------------------

void UpdateDamageWorldUiSystem::Run() {
    auto& world = GetWorld();
    for (Entity e : *_numbers) {
        engine::Log::Info("UpdateDamageWorldUiSystem");
        world.Add<InitedMarker>(e);
        const DamageWorldUiData& number = world.Get<DamageWorldUiData>(e);
        engine::WorldText* text = world.Get<WorldUiTextProvider>(e).Text.Get();
        if (!text) continue;
        text->FontSize = (number.IsThisCrit ? kCritNumberSize : kNumberSize) * kWorldUnitsPerPoint;
        text->Color = Utility::enabledColor;
        if (number.IsThisCrit) text->Color = Utility::critColor;
        if (number.IsThisPoison) text->Color = Utility::poisonColor;
        text->Text = "-" + Format(std::trunc(number.DamageValue));
    }
}

// ---- BattleHpBarSystem -------------------------------------------------------------------------

void BattleHpBarSystem::Run() {
    auto& world = GetWorld();
    ::Data::RuntimeData& runtime = *_data->RuntimeData;
    for (Entity e : *_hitEnemies) {
        // Kept as designed: a hit's whole damage counts, the part past the enemy's health too.
        runtime.CurrentBattleEnemiesHp -= world.Get<DamageEvent>(e).Value;
        if (!(runtime.AllEnemiesBattleHp > 0.0f)) continue;  // no share of nothing
        const float progress =
            std::clamp(1.0f - runtime.CurrentBattleEnemiesHp / runtime.AllEnemiesBattleHp, 0.0f, 1.0f);
        _ui->GetGameScreen().UpdateBattleProgressBar(_data->PlayerData->BattleIdx, progress, kBattleBarTime);
    }
}

}  // namespace Client::ECS::CurrentGame::Damage
