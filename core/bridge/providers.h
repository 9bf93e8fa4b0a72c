/*
 * Declares plain records of scene references and settings, then ties each one that an entity can
 * receive to a MonoProvider subclass of its own. Content fills the subclass's Value and the entity
 * gets a copy, so the two are separate from then on and a later change on the provider doesn't
 * show on the entity. The records hold no logic except SkeletonAnimationProvider, which forwards
 * to the animation it points at. Two providers also carry a second reference that OnEnable uses
 * when the record's own is empty. RegisterBridgeTypes has to run before content that names these
 * types is loaded.
 */
#pragma once
// The records that scene objects provide to their entities, and their providers. Each
// provider holds one record as Value, authored in content, and copies it whole into the
// entity. Field order follows the records' declared order.
#include <string>
#include <vector>

#include "core/bridge/mono_entity.h"
#include "core/bridge/scene_refs.h"

// One entry of ParticleSystemProvider's list, not a record with a provider of its own. The entries
// keep their authored order and two may carry the same name, so a lookup by name has to settle
// which one wins.
struct ParticleSystemWithName {
    std::string ParticleSystemName;
    engine::Ref<engine::anim::ParticleEffect> ParticleSystem;
};

// The provider's record is also called Value, so its code writes Value.Value: first the record,
// then this reference.
struct AnimatorProvider {
    engine::Ref<engine::anim::Animator> Value;
};
// The methods are const because they act on the animation that Value points at and leave the
// record as it is. When Value.Get() gives null they log a warning and return.
struct SkeletonAnimationProvider {
    engine::Ref<engine::anim::SkeletonAnimation> Value;

    // Sets the named animation on track 0.
    void PlayAnimation(const std::string& name, bool loop) const;
    // Queues the named animation on track 0, delay seconds after the entry before it.
    void PlayQueuedAnimation(const std::string& name, bool loop, float delay) const;
    // Sets the named skin and puts every slot back to its set-up pose.
    void ChangeSkin(const std::string& skinName) const;
};
// The two lists are separate, and nothing here makes their lengths match, so an index into one
// says nothing about the other.
struct BattlePositionsProvider {
    std::vector<engine::Ref<engine::Transform>> Value;
    std::vector<engine::Ref<engine::Transform>> AdditionalRangePositions;
};
struct BattleViewProvider {
    engine::Ref<engine::Transform> HeroPosition;
    engine::Ref<engine::Transform> BattleSectionHandler;
    engine::Ref<engine::Transform> RunSectionHandler;
    engine::Ref<engine::Transform> BackgroundHandler;
    engine::Ref<engine::anim::ParticleEffect> WindVfx;
};
struct BlockPlaceProvider {
    int Level = 0;
};
struct BlockProvider {
    int Level = 0;
    engine::Ref<engine::GameObject> Handler;
    engine::Ref<engine::SpriteRenderer> Background;
    engine::Ref<engine::SpriteRenderer> Icon;
    // The field has the same name as its type, so the type must keep its engine:: prefix inside
    // this struct.
    engine::Ref<engine::Text> Text;
    engine::Ref<engine::Collider2D> Collider;
};
struct BuildingProvider {
    // Trader is the one named kind and has the value 1, so a zeroed field would name no kind. The
    // initializer prevents that when content leaves the field out.
    BuildingType Type = BuildingType::Trader;
    engine::Ref<engine::GameObject> BuidlingPlace;
    // Empty unless content fills it, and its length isn't tied to any level count here; check an
    // index against size() before use.
    std::vector<engine::Ref<engine::GameObject>> BuidlingGoByLevel;
    engine::Ref<engine::GameObject> TimerPanel;
    engine::Ref<engine::Text> TimeText;
    engine::Ref<Client::Infrastructure::UI::BaseUI::ActionButton> OpenBuildingScreenButton;
    engine::Ref<Client::Infrastructure::UI::BaseUI::ActionButton> OpenBuildScreenButton;
    engine::Ref<engine::anim::ParticleEffect> BuildDustVFX;
};
// An empty record: its presence on an entity is all it tells. BulletProvider and
// ProjectileProvider are different types, so an entity can carry either one without the other.
struct BulletProvider {};
struct CharacterProvider {
    engine::Ref<engine::GameObject> CharacterCanvas;
    engine::Ref<engine::GameObject> View;
    engine::Ref<engine::Image> HpBar;
    engine::Ref<engine::Image> HpHighlightBar;
    engine::Ref<engine::Text> HpText;
    engine::Ref<engine::GameObject> ArmorPanel;
    engine::Ref<engine::Text> ArmorText;
    // A list, where SkeletonAnimationProvider has one reference, so a character can have several
    // skeletons and code that animates it has to visit each entry.
    std::vector<engine::Ref<engine::anim::SkeletonAnimation>> Animators;
    engine::Ref<engine::Transform> ShootPoint;
};
struct DropItemProvider {
    engine::Ref<engine::GameObject> VFX;
};
struct DynamiteProvider {
    // HealProvider and OneMoreTurnProvider have a field of the same name. The three are separate
    // values, and nothing here makes them add up to a fixed total.
    float SpawnChance = 0;
};
struct EarnInfoTagProvider {};
struct EnemyDropBulletProvider {
    engine::Ref<engine::GameObject> Pointer;
};
struct EnemyTagProvider {};
struct ExplosionSourceProvider {
    engine::Ref<engine::GameObject> SourceGo;
    engine::Ref<engine::anim::ParticleEffect> ExplosionPS;
};
struct HealProvider {
    float SpawnChance = 0;
};
struct HealthViewProvider {
    engine::Ref<engine::GameObject> HealthViewPanel;
    engine::Ref<engine::Image> HealthBarImage;
};
struct HeroTagProvider {};
struct ItemViewProvider {
    engine::Ref<engine::SpriteRenderer> IconSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> BackgroundSpriteRenderer;
};
struct ModifiedBlockTagProvider {};
struct MultiGateProvider {
    engine::Ref<engine::SpriteRenderer> Sprite;
    int Multiplier = 0;
    float Speed = 0;
    // Not derived from Speed or the two points: a gate authored with Speed 3 and both points set
    // still has false here until content turns it on.
    bool IsMoving = false;
    BlockColor Color = BlockColor::Green;
    engine::Ref<engine::Text> MultiText;
    engine::Ref<engine::Transform> FirstPoint;
    engine::Ref<engine::Transform> SecondPoint;
};
struct ObjectStackProvider {
    int Rows = 0;
    int Columns = 0;
    int ObjectsInColumn = 0;
    engine::Vector3 ObjectsOffset;
    std::vector<engine::Ref<engine::Transform>> Grid;
    // A value of its own, not computed from the counts above. With 2 Rows, 3 Columns and 4
    // ObjectsInColumn the product is 24, but Capacity stays at 0 unless it is authored too.
    int Capacity = 0;
    // Filled at run time. The codec for entities reports an error for any authored value other
    // than null, so content leaves the entries out.
    std::vector<engine::ecs::Entity> Objects;
};
struct OneMoreTurnProvider {
    float SpawnChance = 0;
};
struct ParallaxProvider {
    engine::Ref<InfiniteParallax> Value;
    engine::Ref<InfiniteParallax> SkyLayer;
    engine::Ref<engine::GameObject> ShootingLevelCover;
    // Independent of WeatherVfx: setting the effect doesn't turn the flag on, and the flag can be
    // true while the reference is empty.
    bool IsHaveWeather = false;
    engine::Ref<engine::anim::ParticleEffect> WeatherVfx;
    float WeatherVfxVelocity = 0;
};
struct ParticleSystemProvider {
    std::vector<ParticleSystemWithName> ParticleSystems;
};
struct PathMovementProvider {
    bool IsIdleAtPathEnd = false;
};
struct PathProvider {
    int Id = 0;
    std::vector<engine::Ref<engine::Transform>> Value;
    // Can be combined freely with IsPoolingInTheEnd; the record gives neither flag priority, so
    // the code that follows the path must.
    bool IsLoop = false;
    bool IsPoolingInTheEnd = false;
};
struct ProjectileProvider {};
struct RaycastProvider {
    engine::Ref<engine::Transform> StartRaycastPoint;
    float RaycastLength = 0;
};
struct RigidbodyProvider {
    engine::Ref<engine::Rigidbody2D> Value;
};
struct SafeProvider {
    engine::Ref<engine::SpriteRenderer> SafeSprite;
    Client::Data::Rarity SafeType = Client::Data::Rarity::Common;
};
struct ShootingLevelExitProvider {};
struct ShootingLevelProvider {};
struct ShootingTrajectoryProvider {
    std::vector<engine::Ref<engine::Transform>> Circles;
    engine::Ref<engine::Transform> CirclesParent;
    engine::Ref<engine::anim::ParticleEffect> ShootVfx;
    engine::Ref<engine::GameObject> GunImage;
    engine::Ref<engine::Text> BulletsAmountText;
};
struct ShootingViewProvider {
    engine::Ref<engine::Transform> StartShootingPoint;
    engine::Ref<engine::Transform> SpawnLevelPoint;
    engine::Ref<engine::Transform> GenerateLevelPoint;
};
struct SkinViewProvider {
    // Nothing ties this number to the length of SkinViews. With an empty list even the default 0
    // is not a valid index into it.
    int SkinViewNum = 0;
    std::vector<engine::Ref<engine::GameObject>> SkinViews;
    bool IsRandomSkin = false;
};
struct SpawnPointDataProvider {
    // An AssetId names an asset, whereas the Ref fields of other records point at something in the
    // scene.
    engine::AssetId Prefab;
    int Id = 0;
};
struct SpawnPointProvider {
    engine::Ref<engine::Transform> Value;
};
struct TProvider {
    engine::Ref<engine::Transform> RootBone;
    std::vector<engine::Ref<engine::Rigidbody>> BodyParts;
};
struct TutorialProvider {
    // The field hides the enum's short name inside this struct, so the enum is written with its
    // full namespace.
    Client::Data::TutorialStep TutorialStep = Client::Data::TutorialStep::CollectBullets;
    engine::Ref<engine::GameObject> TutorialHand;
    bool IsUiTutorial = false;
    engine::Ref<engine::Canvas> UiElementCanvas;
    engine::Ref<Client::Infrastructure::UI::BaseUI::ActionButton> Button;
    int SavedSortingOrder = 0;
};
struct UpgradeVfxViewProvider {
    engine::AssetId VfxMaterial;
};
struct WorldProvider {
    engine::Ref<engine::Transform> BattleBackgroundPoint;
    engine::Ref<engine::Transform> ShootingLevelPoint;
    engine::Ref<engine::Transform> HeroInstantiatePoint;
    engine::Ref<engine::Transform> BossInstantiatePoint;
    engine::Ref<engine::Transform> WeddingArtSpawnPoint;
    engine::Ref<engine::Transform> ParallaxPoint;
};
struct WorldUiTextProvider {
    engine::Ref<engine::WorldText> Text;
};

// This class and the ones like it add no members; each gives one record a distinct class name that
// the registry can offer to content. A new record needs such a class and an entry in
// RegisterBridgeTypes.
class BattlePositionsMonoProvider : public MonoProvider<BattlePositionsProvider> {};
class BattleViewMonoProvider : public MonoProvider<BattleViewProvider> {};
class BlockPlaceMonoProvider : public MonoProvider<BlockPlaceProvider> {};
class BlockMonoProvider : public MonoProvider<BlockProvider> {};
class BuildingMonoProvider : public MonoProvider<BuildingProvider> {};
class BulletMonoProvider : public MonoProvider<BulletProvider> {};
class CharacterMonoProvider : public MonoProvider<CharacterProvider> {};
class DropItemMonoProvider : public MonoProvider<DropItemProvider> {};
class DynamiteMonoProvider : public MonoProvider<DynamiteProvider> {};
class EarnInfoTagMonoProvider : public MonoProvider<EarnInfoTagProvider> {};
class EnemyDropBulletMonoProvider : public MonoProvider<EnemyDropBulletProvider> {};
class EnemyTagMonoProvider : public MonoProvider<EnemyTagProvider> {};
class ExplosionSourceMonoProvider : public MonoProvider<ExplosionSourceProvider> {};
class HealMonoProvider : public MonoProvider<HealProvider> {};
class HealthViewMonoProvider : public MonoProvider<HealthViewProvider> {};
class HeroTagMonoProvider : public MonoProvider<HeroTagProvider> {};
class ItemViewMonoProvider : public MonoProvider<ItemViewProvider> {};
class ModifiedBlockTagMonoProvider : public MonoProvider<ModifiedBlockTagProvider> {};
class MultiGateMonoProvider : public MonoProvider<MultiGateProvider> {};
class ObjectStackMonoProvider : public MonoProvider<ObjectStackProvider> {};
class OneMoreTurnMonoProvider : public MonoProvider<OneMoreTurnProvider> {};
class ParallaxMonoProvider : public MonoProvider<ParallaxProvider> {};
// The class name has a plural that its record, ParticleSystemProvider, lacks, so one can't be
// derived from the other by rule.
class ParticleSystemsMonoProvider : public MonoProvider<ParticleSystemProvider> {};
class PathMovementMonoProvider : public MonoProvider<PathMovementProvider> {};
class PathMonoProvider : public MonoProvider<PathProvider> {};
class ProjectileMonoProvider : public MonoProvider<ProjectileProvider> {};
class RaycastMonoProvider : public MonoProvider<RaycastProvider> {};
class RigidbodyMonoProvider : public MonoProvider<RigidbodyProvider> {};
class SafeMonoProvider : public MonoProvider<SafeProvider> {};
class ShootingLevelExitMonoProvider : public MonoProvider<ShootingLevelExitProvider> {};
class ShootingLevelMonoProvider : public MonoProvider<ShootingLevelProvider> {};
class ShootingTrajectoryMonoProvider : public MonoProvider<ShootingTrajectoryProvider> {};
class ShootingViewMonoProvider : public MonoProvider<ShootingViewProvider> {};
class SkinViewMonoProvider : public MonoProvider<SkinViewProvider> {};
class SpawnPointDataMonoProvider : public MonoProvider<SpawnPointDataProvider> {};
class SpawnPointMonoProvider : public MonoProvider<SpawnPointProvider> {};
class TMonoProvider : public MonoProvider<TProvider> {};
class TutorialMonoProvider : public MonoProvider<TutorialProvider> {};
class UpgradeVfxViewMonoProvider : public MonoProvider<UpgradeVfxViewProvider> {};
class WorldMonoProvider : public MonoProvider<WorldProvider> {};
class WorldUiTextMonoProvider : public MonoProvider<WorldUiTextProvider> {};

// When enabled, fills an empty Value from the separate animator field.
class AnimatorMonoProvider : public MonoProvider<AnimatorProvider> {
public:
    // A field of the provider, not of AnimatorProvider, so it reaches the entity only by way of
    // Value.
    engine::Ref<engine::anim::Animator> animator;
    void OnEnable() override {
        // An authored reference wins: with A in Value and B in animator, A stays. An empty Value
        // takes B, and if both are empty it stays empty. Enabling the object again changes nothing
        // once Value is set.
        if (!Value.Value) Value.Value = animator;
    }
};
class SkeletonAnimationMonoProvider : public MonoProvider<SkeletonAnimationProvider> {
public:
    engine::Ref<engine::anim::SkeletonAnimation> animator;
    void OnEnable() override {
        // Has to happen before the record is copied to the entity. A copy taken earlier keeps its
        // empty reference, and its playback methods then only log warnings.
        if (!Value.Value) Value.Value = animator;
    }
};

// Registers MonoEntity, MonoEntitiesContainer, every provider and the records' field
// descriptions with the component registry, so that content can name them.
void RegisterBridgeTypes();
