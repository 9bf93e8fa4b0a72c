#pragma once
// The battle's systems over the shipped content (tables, templates, skeletons, clips) with every
// service and recording screens: either a few systems in one group, in the order given, or the
// game's whole update group. A frame runs the group, then the tweens and the scene's lifecycle,
// then the deferred destroys, as the game's frame does.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/entry/system_groups.h"
#include "core/factory/from_this_world_marker.h"
#include "core/unregistered/shared_requests.h"
#include "data/utility/utility.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/tween_manager.h"
#include "tests/core/entry_test_fixture.h"

namespace battle_test {

using engine::ecs::Entity;
using FromThisWorldMarker = Client::ECS::CurrentGame::Level::FromThisWorldMarker;
using StatsComponent = Assets::Scripts::ECS::_Features::Stats::Stats;
using Stat = Client::ECS::CurrentGame::Player::Stat;
using StatModifier = Client::ECS::CurrentGame::Player::StatModifier;

inline constexpr float kFrame = 1.0f / 60.0f;

// Adds the systems to the group in this order, with the update group's one-run types and objects,
// and initialises them.
template <class... S>
void AddSystems(engine::ecs::SystemGroup& group, const Client::GroupObjects& objects) {
    (group.Add<S>(), ...);
    Client::RegisterUpdateOneFrames(group);
    Client::InjectUpdateGroup(group, objects);
    group.Init();
}

// A game of its own over the shipped content that runs only these systems, for a table of cases
// that each need a fresh player and world. The player's first world is done.
template <class... S>
struct CaseGame {
    CaseGame() {
        Game.Player.EventWorldIdx = 1;
        AddSystems<S...>(Group, Game.Objects());
    }
    template <class T>
    int Count() {
        return Game.World.Filter<engine::ecs::Inc<T>>().Count();
    }
    entry_test::GameFixture Game{GAME_CONTENT_DIR};
    engine::ecs::SystemGroup Group{Game.World, "Battle case"};
};

// A character from a shipped template (hero or enemy) with every stat at 0 but its health, at
// `health` of `maximum`.
inline Entity SpawnCharacter(entry_test::GameFixture& game, const std::string& prefab, float health,
                             float maximum) {
    const Entity e = game.Factory->Spawn(prefab, {}, engine::Quaternion::Identity());
    StatsComponent stats;
    for (auto type : Client::DevTools::MyTools::EnumValueList<Client::StatType>::Values)
        stats.Value.Set(type, Stat(0));
    Stat hp(maximum);
    hp.Value = health;
    stats.Value.Set(Client::StatType::MaxHp, hp);
    game.World.Add<StatsComponent>(e, stats);
    return e;
}

// How often the game has started the named clip.
inline int PlayCount(const entry_test::GameFixture& game, const std::string& clip) {
    int count = 0;
    for (const auto& call : game.AudioBackend.CallsOf(engine::audio::AudioCall::Kind::Play))
        if (const auto* played = game.AudioBackend.Clip(call.Source); played && played->Name == clip) ++count;
    return count;
}

class BattleTest : public ::testing::Test {
protected:
    BattleTest() {
        engine::tween::TweenManager::SetCurrent(&Tweens);
        Player().EventWorldIdx = 1;  // the first world is done: worlds start without the intro
    }
    ~BattleTest() override {
        Groups = {};
        Group.reset();
        engine::tween::TweenManager::SetCurrent(nullptr);
        engine::Random::ClearScript();
        engine::Time::SetTimeScale(1.0f);
        engine::Log::SetConsoleLevel(engine::LogLevel::Info);
    }

    // These systems alone, in this order, given the update group's objects and one-run types.
    template <class... S>
    void Use() {
        Group = std::make_unique<engine::ecs::SystemGroup>(World(), "Battle test");
        AddSystems<S...>(*Group, Game.Objects());
    }
    // The game's three groups, as the start-up builds them.
    void UseGameGroups() { Groups = Game.BuildGroups(); }

    void Frame(float dt = kFrame) {
        engine::Time::BeginFrame(dt);
        if (Group) Group->Run();
        if (Groups.Update) Groups.Update->Run();
        Tweens.Update(engine::Time::DeltaTime(), dt);
        Game.Scene.Update();
        Game.Scene.FlushDestroys();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Whole frames until `seconds` of game time have passed.
    void RunFor(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    // Frames until the condition holds (checked after each frame), at most `seconds` of them;
    // the game time that passed.
    template <class F>
    float RunUntil(F condition, float seconds = 10.0f) {
        const int most = static_cast<int>(seconds / kFrame + 0.5f);
        for (int i = 1; i <= most; ++i) {
            Frame();
            if (condition()) return i * kFrame;
        }
        ADD_FAILURE() << "the condition did not hold within " << seconds << " s";
        return seconds;
    }

    // With the game's groups: a world spawned and built as the main menu's start does it.
    void EnterWorld() {
        Raise<Client::SpawnWorldRequest>();
        Frame();
    }

    template <class T>
    Entity Raise(T value = {}) {
        return Game.Raise<T>(value);
    }
    template <class... T>
    std::vector<Entity> All() {
        return World().Filter<engine::ecs::Inc<T...>>().Entities();
    }
    template <class... T>
    int Count() {
        return World().Filter<engine::ecs::Inc<T...>>().Count();
    }
    template <class... T>
    Entity First() {
        return World().Filter<engine::ecs::Inc<T...>>().First();
    }

    engine::ecs::World& World() { return Game.World; }
    ::Data::PlayerData& Player() { return Game.Player; }
    ::Data::RuntimeData& Runtime() { return Game.Runtime(); }
    const std::vector<std::string>& Trace() const { return Game.Trace; }
    int TraceCount(const std::string& line) const {
        return static_cast<int>(std::count(Game.Trace.begin(), Game.Trace.end(), line));
    }

    // Quiet before the content loads: the pools name the templates that other features author.
    struct QuietLog {
        QuietLog() { engine::Log::SetConsoleLevel(engine::LogLevel::Error); }
    } _quiet;
    entry_test::GameFixture Game{GAME_CONTENT_DIR};
    engine::tween::TweenManager Tweens;
    std::unique_ptr<engine::ecs::SystemGroup> Group;
    Client::SystemGroups Groups;
};

}  // namespace battle_test
