#pragma once
// A small fight for the turn, attack, damage and death tests: the game's services (the entry
// fixture), a hero and enemies spawned from test templates with every provider the battle reads
// and a stat sheet the test sets, the shipped bullet, text and effect templates, and the battle's
// systems in the update group's order with probe hooks between them. The real group's order is
// pinned by the groups test; the real game runs the real group in the end-to-end tests.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle_systems.h"
#include "battle/characters/characters.h"
#include "battle/waves/wave_components.h"
#include "battle/world/pending_request.h"
#include "battle/world/world_components.h"
#include "core/bridge/providers.h"
#include "core/entry/system_groups.h"
#include "core/factory/shared_components.h"
#include "core/timers/despawn_at_timer_system.h"
#include "data/utility/utility.h"
#include "engine/anim/anim_registration.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/tween/tween_manager.h"
#include "tests/core/entry_test_fixture.h"
#include "tests/core/probe_system.h"

namespace battle_test {

using Client::Characters::CharacterStats;
using engine::Vector3;
using engine::ecs::Entity;

inline constexpr float kFrame = 1.0f / 60.0f;

// Every animation the battle plays, with a duration.
inline void AddTestSkeleton() {
    engine::anim::SkeletonData data;
    data.Name = "FightTest";
    data.Animations = {{"idle", 1.0f},        {"run", 0.5f},        {"hit", 0.3f},
                       {"attack", 0.4f},      {"attack_axe", 0.6f}, {"attack_knife", 0.5f},
                       {"attack_gun", 0.45f}, {"go_horse", 1.2f},   {"walk_horse", 1.0f}};
    data.Skins = {"default"};
    data.DefaultSkin = "default";
    engine::anim::SkeletonDataLibrary::Instance().Add(data);
}

// The hero has one skeleton; an enemy has one per world type (0 to 5), child i of View showing
// the skeleton of world type i.
inline const char* kHeroTemplate = R"({"name":"FightHero","components":[
    {"type":"MonoEntity"},{"type":"GameObjectMonoProvider"},{"type":"HeroTagMonoProvider"},
    {"type":"CharacterMonoProvider","Value":{"CharacterCanvas":"Canvas","View":"View",
        "Animators":["View#SkeletonAnimation"],"ShootPoint":"View/ShootPoint"}}],
  "children":[{"name":"Canvas"},
    {"name":"View","components":[{"type":"SkeletonAnimation","SkeletonData":"FightTest","InitialAnimation":"idle"}],
     "children":[{"name":"ShootPoint","position":[0.4,0.9]}]}]})";

inline std::string EnemyTemplate() {
    std::string bodies, animators;
    for (int i = 0; i < 6; ++i) {
        const std::string name = "Body" + std::to_string(i);
        bodies +=
            std::string(i ? "," : "") + R"({"name":")" + name +
            R"(","components":[{"type":"SkeletonAnimation","SkeletonData":"FightTest","InitialAnimation":"idle"}]})";
        animators += std::string(i ? "," : "") + "\"View/" + name + "#SkeletonAnimation\"";
    }
    return R"({"name":"FightEnemy","components":[
        {"type":"MonoEntity"},{"type":"GameObjectMonoProvider"},{"type":"EnemyTagMonoProvider"},
        {"type":"CharacterMonoProvider","Value":{"CharacterCanvas":"Canvas","View":"View","Animators":[)" +
           animators + R"(],"ShootPoint":"ShootPoint"}}],
      "children":[{"name":"Canvas"},{"name":"ShootPoint","position":[-0.3,0.7]},
                  {"name":"View","children":[)" +
           bodies + "]}]}";
}

// A dropped bullet lying in the battle.
inline const char* kPickupTemplate = R"({"name":"FightPickup","components":[
    {"type":"MonoEntity"},{"type":"GameObjectMonoProvider"},{"type":"EnemyDropBulletMonoProvider"}]})";

class FightFixture : public ::testing::Test {
public:
    using Hook = std::function<void()>;

    void SetUp() override {
        engine::tween::TweenManager::SetCurrent(&Tweens);
        RegisterBridgeTypes();
        engine::anim::RegisterComponents();
        engine::render::RegisterComponents();
        AddTestSkeleton();
        std::vector<std::string> errors;
        ASSERT_TRUE(game.Templates.Add("FightHero", engine::Json::parse(kHeroTemplate), "FightHero", errors));
        ASSERT_TRUE(
            game.Templates.Add("FightEnemy", engine::Json::parse(EnemyTemplate()), "FightEnemy", errors))
            << (errors.empty() ? "" : errors.front());
        ASSERT_TRUE(
            game.Templates.Add("FightPickup", engine::Json::parse(kPickupTemplate), "FightPickup", errors));
        for (const char* id : kShippedTemplates)
            ASSERT_TRUE(
                game.Templates.LoadFile(std::string(GAME_CONTENT_DIR) + "/templates/" + id + ".json", errors))
                << id << ": " << (errors.empty() ? "" : errors.front());

        auto& prefabs = game.Static.PrefabData;
        prefabs.WorldUiPrefab = "WorldUi";
        prefabs.PointerPrefab = "Pointer";
        prefabs.DamageWorldUiPrefab = "DamageWorldUi";
        prefabs.HealVfxPrefab = "HealVfx";
        prefabs.LifeStealVfxPrefab = "LifeStealVfx";
        prefabs.StunVfxPrefab = "StunVfx";
        prefabs.PoisonVfxPrefab = "PoisonVfx";
        prefabs.BloodVfxPrefab = "BloodVfx";
        prefabs.HitBlockVfxPrefab = "HitBlockVfx";
        prefabs.DeathVfxPrefab = "DeathVfx";
        game.Static.HeroStartData.BulletPrefab = "HeroBullet";
        game.Static.Worlds.resize(1);
        game.Balance.HeroTurnDelayTime = 0.6f;
        game.Balance.BulletSpeed = 0.5f;
        game.Balance.BattleCellDistance = 1.2f;
        game.Balance.EnemyMovementSpeed = 0.1f;
        game.Balance.TimeToDespawnDeadBody = 2.0f;
        game.Balance.DespawnVfxTime = 1.0f;
        game.Balance.HideWorldUiTime = 1.0f;
        game.Player.TutrorialStates[Client::TutorialStep::CollectBullets] = true;
        game.Runtime().CurrentGameStateType = Client::Data::GameStateType::InBattle;
        background = &game.Scene.CreateObject("BattleBackground");
        game.Runtime().BattleBackgroundHandler = &background->GetTransform();
        BuildGroup();
    }
    void TearDown() override {
        group.reset();
        engine::tween::TweenManager::SetCurrent(nullptr);
    }

    // Characters, with every stat at 0 but health.
    Entity SpawnHero(Vector3 at = {-3, 0, 0}, float health = 100) {
        Entity e = game.Factory->Spawn("FightHero", at, engine::Quaternion::Identity());
        GiveStats(e, health);
        game.Runtime().HeroEntity = e;
        return e;
    }
    Entity SpawnEnemy(Vector3 at, float health = 30) {
        Entity e = game.Factory->Spawn("FightEnemy", at, engine::Quaternion::Identity());
        GiveStats(e, health);
        game.World.Add<Client::MyTarget>(e, {game.Runtime().HeroEntity});
        return e;
    }
    // The battle view with the hero's standing point, as the battle's set-up makes it.
    Entity AddBattleView(Vector3 heroPoint) {
        engine::GameObject& point = game.Scene.CreateObject("HeroPosition");
        point.GetTransform().SetPosition(heroPoint);
        Entity e = game.World.NewEntity();
        BattleViewProvider view;
        view.HeroPosition = &point.GetTransform();
        game.World.Add<BattleViewProvider>(e, view);
        return e;
    }
    // An enemy point of the battle section.
    Entity AddPoint(Vector3 at, bool busy = false) {
        engine::GameObject& point = game.Scene.CreateObject("EnemyPoint");
        point.GetTransform().SetPosition(at);
        Entity e = game.World.NewEntity();
        game.World.Add<Client::EnemyPoint>(e, {&point.GetTransform(), false, 0});
        if (busy) game.World.Add<Client::IsBusyMarker>(e);
        return e;
    }
    // What the enemy set-up gives an enemy of each attack kind.
    void MakeMelee(Entity enemy, Entity point, const std::string& attack = "attack_knife", int level = 0) {
        game.World.Add<Client::MeleeAttackMarker>(enemy);
        GiveKind(enemy, point, attack, level);
    }
    void MakeRange(Entity enemy, Entity point, const std::string& attack = "attack_gun", int level = 0) {
        game.World.Add<Client::RangeAttackMarker>(enemy);
        GiveKind(enemy, point, attack, level);
    }
    void GiveKind(Entity enemy, Entity point, const std::string& attack, int level) {
        game.World.Add<Client::AnimationAttackName>(enemy, {attack});
        game.World.Add<Client::EntityLevel>(enemy, {level});
        game.World.Add<Client::MyCurrentPoint>(enemy, {point});
        game.World.Add<Client::IsBusyMarker>(point);
    }
    void GiveStats(Entity e, float health) {
        CharacterStats stats;
        for (auto type : Client::DevTools::MyTools::EnumValueList<Client::StatType>::Values)
            stats.Value.Set(type, Client::Characters::Stat(0));
        stats.Value.Set(Client::StatType::MaxHp, Client::Characters::Stat(health));
        game.World.Add<CharacterStats>(e, stats);
    }
    Client::Characters::Stat& StatOf(Entity e, Client::StatType type) {
        return game.World.Get<CharacterStats>(e).Value.At(type);
    }
    void SetStat(Entity e, Client::StatType type, float value) {
        StatOf(e, type) = Client::Characters::Stat(value);
    }
    engine::GameObject* ObjectOf(Entity e) { return Client::Characters::ObjectOf(game.World, e); }
    Vector3 PositionOf(Entity e) { return Client::Characters::PositionOf(game.World, e); }
    engine::anim::SkeletonAnimation* Skeleton(Entity e, int index) {
        return game.World.Get<CharacterProvider>(e).Animators.at(static_cast<std::size_t>(index)).Get();
    }
    // The animation set on track 0 of the character's skeleton.
    std::string Playing(Entity e, int index = 0) {
        const auto* entry = Skeleton(e, index)->Current(0);
        return entry ? entry->Animation : std::string();
    }

    // One rendered frame: the battle group, then tweens and the scene's objects, then the
    // deferred destroys.
    void Frame(float dt = kFrame) {
        engine::Time::BeginFrame(dt);
        ++frame;
        group->Run();
        Tweens.Update(engine::Time::DeltaTime(), dt);
        game.Scene.Update();
        game.Scene.FlushDestroys();
    }
    // Frames until the condition holds after one (at most `limit`); false when it never did.
    bool RunUntil(const std::function<bool()>& done, int limit = 1200) {
        for (int i = 0; i < limit; ++i) {
            Frame();
            if (done()) return true;
        }
        return false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Seconds of frame time since frame 0 (the time the group runs at in the frame `at`).
    static float TimeAt(int at) { return static_cast<float>(at) * kFrame; }

    // The live entities spawned from a template, in spawn order.
    std::vector<Entity> Spawned(const std::string& templateName) {
        std::vector<Entity> found;
        for (Entity e : game.World.Filter<engine::ecs::Inc<GameObjectProvider>>()) {
            engine::GameObject* object = ObjectOf(e);
            if (object && object->Name() == templateName) found.push_back(e);
        }
        return found;
    }

    // The floating texts on show with a text, in spawn order, with their colours (damage numbers
    // are written by their own system).
    struct Shown {
        std::string Text;
        engine::Color Colour;
        Vector3 Position;
    };
    std::vector<Shown> Texts() {
        std::vector<Shown> shown;
        for (Entity e : game.World.Filter<engine::ecs::Inc<WorldUiTextProvider>>()) {
            auto* label = game.World.Get<WorldUiTextProvider>(e).Text.Get();
            if (label && !label->Text.empty()) shown.push_back({label->Text, label->Color, PositionOf(e)});
        }
        return shown;
    }
    std::vector<std::string> TextsOnly() {
        std::vector<std::string> texts;
        for (auto& t : Texts()) texts.push_back(t.Text);
        return texts;
    }

    // The frames a Timer of `seconds` set in one run takes to run out, with the timer's own float
    // steps: the run that sets it plus this many later runs.
    static int FramesFor(float seconds, float dt = kFrame) {
        int n = 0;
        for (float left = seconds; left > 0.0f; left -= dt) ++n;
        return n;
    }

    // A new round as the round start raises it.
    void StartRound() { Client::RaiseWorldRequest<Client::StartNextRoundRequest>(game.World); }

    template <class T>
    int Count() {
        return game.World.CountOf<T>();
    }
    template <class T>
    bool Has(Entity e) {
        return game.World.Has<T>(e);
    }

    // Enemies without an attack kind (no melee or ranged marker) end their turn in their first
    // frame, where the enemy attacks act.
    bool instantEnemies = false;
    // Hooks: right after the bullets' arrivals (before the damage pipeline), and at the end of a
    // run (before its one-run events are deleted).
    Hook afterBulletHits, endOfRun;
    int frame = 0;

    engine::tween::TweenManager Tweens;
    entry_test::GameFixture game;
    engine::GameObject* background = nullptr;
    std::unique_ptr<engine::ecs::SystemGroup> group;

private:
    static constexpr const char* kShippedTemplates[] = {
        "HeroBullet", "WorldUi",   "Pointer",     "DamageWorldUi", "HealVfx", "LifeStealVfx",
        "StunVfx",    "PoisonVfx", "HitBlockVfx", "BloodVfx",      "DeathVfx"};

    void Call(const Hook& hook) {
        if (hook) hook();
    }
    void EndInstantEnemyTurns() {
        if (!instantEnemies) return;
        auto& world = game.World;
        for (Entity e :
             world.Filter<engine::ecs::Inc<EnemyTagProvider, Client::MyTurn, Client::AttackRequest>>()) {
            world.Del<Client::AttackRequest>(e);
            world.Del<Client::MoveRequest>(e);
            world.Add<Client::TryToEndTurn>(e);
        }
    }

    void BuildGroup() {
        namespace Mining = Client::ECS::CurrentGame::Mining;
        namespace Damage = Client::ECS::CurrentGame::Damage;
        using core_test::Probe;
        auto& world = game.World;
        group = std::make_unique<engine::ecs::SystemGroup>(world, "Fight");
        group->Add(Client::TimerSystems(world));
        group->Add(Client::SpawnSystems(world));
        group->Add(Client::MovementSystems(world));
        group->Add<Mining::HeroChooseEnemySystem>();  // 30
        group->Add<Mining::HeroShootEnemySystem>();   // 31
        group->Add<Mining::HeroEndTurnSystem>();      // 32
        group->Add<Probe>([this] { EndInstantEnemyTurns(); });
        group->Add<Mining::MeleeEnemyMoveSystem>();                // 33
        group->Add<Mining::MeleeEnemyMoveCompleteSystem>();        // 34
        group->Add<Mining::MeleeEnemyAttackSystem>();              // 35
        group->Add<Mining::MeleeEnemyAttackDelayEndTurnSystem>();  // 36
        group->Add<Mining::RangeEnemyAttackSystem>();              // 37
        group->Add<Mining::BulletHitSystem>();                     // 38
        group->Add<Probe>([this] { Call(afterBulletHits); });
        group->Add<Damage::CharacterHitSystem>();           // 40
        group->Add<Damage::LifeStealSystem>();              // 41
        group->Add<Damage::StunSystem>();                   // 42
        group->Add<Damage::HealSystem>();                   // 43
        group->Add<Damage::DamageCharacterImpactSystem>();  // 45
        group->Add<Client::DeathSystem>();                  // 50
        group->Add<Mining::EnemyEndTurnSystem>();           // 56
        group->Add<Mining::ChooseEnemyForTurnSystem>();     // 57
        group->Add<Mining::NextRoundStartSystem>();         // 58
        group->Add<Damage::PoisonSystem>();                 // 67
        group->Add<Probe>([this] { Call(endOfRun); });
        Client::RegisterUpdateOneFrames(*group);
        Client::InjectUpdateGroup(*group, game.Objects());
        group->Init();
    }
};

}  // namespace battle_test
