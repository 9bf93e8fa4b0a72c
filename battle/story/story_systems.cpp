/*
 * Plays the story scenes around a world by spawning the boss template as a harmless character and
 * timing later requests to its animation lengths. The intro computes its scene length first, then
 * delays the world start by it. During the ride another boss is spawned and remembered in
 * RuntimeData.NextBossEntity; the end scene finds it there and reads StoryCharacterAnimator to
 * know which animator to play. A scene that cannot play counts as zero seconds, so the request
 * that follows it is still raised.
 */
#include "battle/story/story_systems.h"

#include <algorithm>

#include "battle/characters/characters.h"
#include "battle/hero/hero_view.h"
#include "battle/world/pending_request.h"
#include "battle/world/spawn_checks.h"
#include "core/factory/shared_components.h"
#include "core/timers/despawn_at_timer_system.h"
#include "data/player/player_data.h"
#include "data/runtime/runtime_data.h"
#include "data/static/animations.h"
#include "data/static/sounds.h"
#include "data/static/static_data.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"

namespace Client {

using Data::Animations;
using engine::Quaternion;
using engine::ecs::Entity;

namespace {

// Type 5 is the highest that has a successor by wrapping: 4 leads to 5, and 5 leads back to 0.
constexpr int kLastWorldType = 5;
constexpr engine::Vector3 kStoryBossOffset{2.3f, 0.0f, 0.0f};
constexpr float kBossLeavesAfterIntro = 0.1f;
constexpr float kScreenAfterEndScene = 0.2f;
constexpr int kStoryBossSortingOrder = 10;

// The boss template with the animators up to k, or null (with one error naming the template).
const CharacterProvider* SpawnedStoryCharacter(engine::ecs::World& world, Entity boss,
                                               const std::string& prefab, int k, const char* who) {
    // The animators are counted from zero, so index k needs k + 1 of them: k = 3 asks for four.
    return RequireComplete<CharacterProvider>(world, boss, prefab, who, k + 1, false);
}

}  // namespace

engine::anim::SkeletonAnimation* PrepareStoryCharacter(engine::ecs::World& world, Entity character, int k,
                                                       int skinNumber) {
    auto* provider = world.TryGet<CharacterProvider>(character);
    if (!provider) return nullptr;
    SetCanvasShown(*provider, false);
    // A k outside the list matches no index, so every animator object is switched off before the
    // error below is logged.
    for (std::size_t i = 0; i < provider->Animators.size(); ++i)
        if (auto* animator = provider->Animators[i].Get())
            animator->GetGameObject().SetActive(static_cast<int>(i) == k);
    world.Del<EnemyTagProvider>(character);
    // Recorded before the skeleton is checked, so the component alone does not prove that the
    // animator exists; the end scene tests the slot again.
    world.Add<StoryCharacterAnimator>(character, {k});
    engine::anim::SkeletonAnimation* skeleton =
        k >= 0 && k < static_cast<int>(provider->Animators.size()) ? provider->Animators[k].Get() : nullptr;
    if (!skeleton) {
        const engine::GameObject* object = Characters::ObjectOf(world, character);
        engine::Log::Error(engine::Str("Story: ", object ? object->Path() : std::string("a story character"),
                                       " has no skeleton animator ", k));
        return nullptr;
    }
    // Number 2 selects "Enemy_2". The -1 that StorySkinNumber returns for a type without skins
    // skips both calls, so the skeleton keeps the skin it has.
    if (skinNumber >= 0) {
        skeleton->SetSkin(engine::Str("Enemy_", skinNumber));
        skeleton->SetSlotsToSetupPose();
    }
    return skeleton;
}

int StorySkinNumber(const ::Data::EnemyData& boss, int worldType, int index) {
    const auto* skins = boss.LevelSkins.Find(worldType);
    if (!skins || skins->Value.empty()) {
        engine::Log::Error(engine::Str("Story: BossEnemyData.LevelSkins has no skins for world type ",
                                       worldType, "; the story boss keeps its skin"));
        return -1;
    }
    // The list is known to be non-empty here, which the clamp needs: its upper bound would
    // otherwise be -1, below its lower one. With three skins, index 5 becomes 2 and a negative
    // index becomes 0.
    const int last = static_cast<int>(skins->Value.size()) - 1;
    return skins->Value[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

StoryBossLook NextStoryBossLook(const Data::StaticData& statics, int worldIdx) {
    const auto& worlds = statics.Worlds;
    const int last = static_cast<int>(worlds.size()) - 1;
    // worldIdx must be a valid index into the table; only the step to the next world wraps.
    const ::Data::WorldData& current = worlds.at(static_cast<std::size_t>(worldIdx));
    StoryBossLook look;
    // With six worlds, index 2 takes the Id of world 3 and index 5 takes that of world 0. The
    // animator below wraps by world type instead, so the two need not wrap at the same world.
    look.Level = worlds[static_cast<std::size_t>(worldIdx + 1 > last ? 0 : worldIdx + 1)].Id;
    look.Animator = current.Type + 1 > kLastWorldType ? 0 : current.Type + 1;
    look.Difficulty = static_cast<int>(current.Difficulty);
    // Lowered here as well as in StorySkinNumber so that the look reports the index really used:
    // difficulty 4 with three skins becomes 2. An empty list gives -1, which StorySkinNumber never
    // uses as an index because it returns first.
    if (const auto* skins = statics.BossEnemyData.LevelSkins.Find(look.Animator))
        look.Difficulty = std::min(look.Difficulty, static_cast<int>(skins->Value.size()) - 1);
    look.Skin = StorySkinNumber(statics.BossEnemyData, look.Animator, look.Difficulty);
    return look;
}

// ---- InitGameStorySystem -----------------------------------------------------------------------

void InitGameStorySystem::Run() {
    // The request waits for its world's battle view, as the world start does.
    if (_worlds->Empty() || _battleViews->Empty()) return;
    auto& world = GetWorld();
    const WorldProvider& points = world.Get<WorldProvider>(_worlds->First());
    for (auto e : *_requests) {
        world.Destroy(e);
        PlayIntro(points);
    }
}

void InitGameStorySystem::PlayIntro(const WorldProvider& points) {
    auto& world = GetWorld();
    const Data::StaticData& statics = *_data->StaticData;
    const std::string& prefab = statics.BossEnemyData.Prefab;
    if (engine::Transform* wedding = points.WeddingArtSpawnPoint.Get())
        _prefabFactory->SpawnGo(statics.PrefabData.WeddingPrefab, wedding->Position(), Quaternion::Identity(),
                                wedding);
    // Without a boss point the boss is still spawned, at the origin.
    engine::Transform* bossPoint = points.BossInstantiatePoint.Get();
    const Entity boss =
        _prefabFactory->Spawn(prefab, bossPoint ? bossPoint->Position() : engine::Vector3::Zero(),
                              Quaternion::Identity(), bossPoint);

    // A broken boss template plays no scene, but the world still starts.
    float scene = 0.0f;
    // The intro shows the current world's type, unlike the ride's story boss, which shows the next
    // one. The same k picks the animator and the skin list.
    const int k = Characters::CurrentWorldType(*_data);
    if (SpawnedStoryCharacter(world, boss, prefab, k, "InitGameStorySystem")) {
        // The boss's level is the index into the skin list; a boss without one gets the first
        // skin.
        const auto* level = world.TryGet<EntityLevel>(boss);
        // Prepared before the animations are set: a body that wakes on its activation plays its
        // initial animation.
        auto* skeleton = PrepareStoryCharacter(
            world, boss, k, StorySkinNumber(statics.BossEnemyData, k, level ? level->Value : 0));
        if (skeleton) {
            const float love = skeleton->AnimationDuration(Animations::IsGirlLove);
            const float steal = skeleton->AnimationDuration(Animations::IsGirlSteal);
            skeleton->SetAnimation(0, Animations::IsGirlLove, false);
            // The steal is queued with the love animation's length as its delay, so it begins as
            // that one ends. Lengths of 2 s and 3 s make a scene of 5 s.
            skeleton->AddAnimation(0, Animations::IsGirlSteal, false, love);
            scene = love + steal;
        }
    }
    // These steps run on every path. A 5 s scene delays the world start by 5 s and removes the
    // boss after 5.1 s; with no scene the values are 0 and 0.1 s.
    const Entity start = RaiseWorldRequest<StartWorldRequest>(world);
    world.Add<Timer<DelayTimer>>(start, {scene});
    world.Add<DespawnAtTimerRequest>(boss);
    world.Add<Timer<DespawnTimer>>(boss, {scene + kBossLeavesAfterIntro});
}

// ---- InitRepeatGameStorySystem -----------------------------------------------------------------

void InitRepeatGameStorySystem::Run() {
    auto& world = GetWorld();
    for (auto e : *_requests) {
        // The point is read before the request is destroyed, since the component goes with its
        // entity.
        engine::Transform* point = world.Get<InitRepeatGameStoryRequest>(e).Point.Get();
        world.Destroy(e);
        if (point)
            SpawnStoryBoss(*point);
        else
            engine::Log::Error(
                "InitRepeatGameStorySystem: the request's point is gone; no story boss is spawned");
    }
}

void InitRepeatGameStorySystem::SpawnStoryBoss(engine::Transform& point) {
    auto& world = GetWorld();
    const Data::StaticData& statics = *_data->StaticData;
    const std::string& prefab = statics.BossEnemyData.Prefab;
    const StoryBossLook look = NextStoryBossLook(statics, _data->PlayerData->WorldIdx);
    const Entity boss =
        _prefabFactory->Spawn(prefab, point.Position() + kStoryBossOffset, Quaternion::Identity(), &point);
    world.Add<EntityLevel>(boss, {look.Level});
    // Stored before the template is checked, so a broken boss is remembered too. It never gets a
    // StoryCharacterAnimator, and that makes the end scene skip it.
    _data->RuntimeData->NextBossEntity = boss;
    if (!SpawnedStoryCharacter(world, boss, prefab, look.Animator, "InitRepeatGameStorySystem")) return;

    Characters::Play(PrepareStoryCharacter(world, boss, look.Animator, look.Skin), Animations::IsGirlLove,
                     false);
    if (_debug) {
        const auto& skins = statics.BossEnemyData.LevelSkins;
        const auto* list = skins.Find(look.Animator);
        _debug->Log(
            engine::Str("Story boss difficulty: ", look.Difficulty, ", next world type: ", look.Animator));
        _debug->Log(engine::Str("Story boss skin lists: ", skins.size()));
        _debug->Log(engine::Str("Story boss skins of world type ", look.Animator, ": ",
                                list ? list->Value.size() : 0));
    }
    engine::GameObject& object = *Characters::ObjectOf(world, boss);
    // Only the first child's sprite renderer is given the fixed sorting order; a template without
    // one there is left as it is.
    if (object.ChildCount() > 0)
        if (auto* renderer = object.Child(0).GetComponent<engine::SpriteRenderer>())
            renderer->SortingOrder = kStoryBossSortingOrder;
}

// ---- CompleteRepeatGameStorySystem -------------------------------------------------------------

void CompleteRepeatGameStorySystem::Run() {
    auto& world = GetWorld();
    for (auto e : *_requests) {
        world.Destroy(e);
        // Without a living story boss the scene is skipped; the screen and its rewards still come.
        float scene = 0.0f;
        const Entity boss = _data->RuntimeData->NextBossEntity;
        // The stored entity may have been destroyed since the ride, so it is tested for life
        // before its components are read.
        const auto* shown = world.IsAlive(boss) ? world.TryGet<StoryCharacterAnimator>(boss) : nullptr;
        const auto* character = shown ? world.TryGet<CharacterProvider>(boss) : nullptr;
        if (character && shown->Value < static_cast<int>(character->Animators.size()))
            if (auto* skeleton = character->Animators[static_cast<std::size_t>(shown->Value)].Get()) {
                scene = skeleton->AnimationDuration(Animations::IsGirlSteal);
                skeleton->SetAnimation(0, Animations::IsGirlSteal, false);
            }
        // Made even when no animation played: a 3 s steal holds the screen back for 3.2 s, a
        // skipped scene for 0.2 s.
        const Entity screen = world.NewEntity();
        world.Add<ShowWorldCompleteScreenRequest>(screen);
        world.Add<Timer<DelayTimer>>(screen, {scene + kScreenAfterEndScene});
    }
}

// ---- ShowWorldCompleteScreenSystem -------------------------------------------------------------

void ShowWorldCompleteScreenSystem::Run() {
    auto& world = GetWorld();
    // The filter leaves out requests that still carry a delay timer, so one is handled only after
    // its timer is gone. Destroying it keeps the sound and the screen from being repeated in the
    // next run.
    for (auto e : *_requests) {
        world.Destroy(e);
        _audioService->Play(Data::Sounds::WinSound);
        _ui->SetShowState(ScreenKind::WorldCompleteScreen, true);
    }
}

}  // namespace Client
