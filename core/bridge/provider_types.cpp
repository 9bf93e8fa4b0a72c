/*
 * Tells the engine's type registry which bridge components exist and which of their members
 * content can fill. RegisterBridgeTypes is the entry point: it names the enum values, describes
 * the plain records, then registers the components. A typical provider component exposes a single
 * field, Value, which holds a whole record, so the component's registration and the record's
 * description together define what can be authored. The contact providers are registered
 * separately by RegisterContactProviders, so a program that uses both kinds needs both calls.
 */
#include "core/bridge/providers.h"
#include "engine/scene/type_registry.h"

using engine::ComponentRegistry;
using engine::DescribeRecord;

namespace {

// For components whose only authored member is Value. Provider must have an accessible member of
// that name, which every class derived from MonoProvider<T> inherits; a type without one fails to
// compile. Components with further fields are registered by hand in RegisterBridgeTypes.
template <class Provider>
void RegisterProvider(const char* name) {
    // For BlockMonoProvider this becomes
    // Register<BlockMonoProvider>("BlockMonoProvider").Field("Value", &BlockMonoProvider::Value).
    // The members inside Value are not listed here; they come from the record's own description.
    ComponentRegistry::Instance().Register<Provider>(name).Field("Value", &Provider::Value);
}

// Describes the records member by member. The text name and the member pointer are separate
// arguments, so the compiler checks that the member exists but not that the text matches it.
// Renaming a member in C++ leaves the registered name as it was, while changing the text changes
// the name content must use. A new member of a record stays unknown to the registry until it gets
// a Field line here.
void DescribeRecords() {
    // A record with no provider component of its own in the registrations below.
    DescribeRecord<ParticleSystemWithName>("ParticleSystemWithName")
        .Field("ParticleSystemName", &ParticleSystemWithName::ParticleSystemName)
        .Field("ParticleSystem", &ParticleSystemWithName::ParticleSystem);
    // Described even though GameObjectMonoProvider registers no field: the record is filled in
    // code by that component's Provide, with the component's own object.
    DescribeRecord<GameObjectProvider>("GameObjectProvider").Field("Value", &GameObjectProvider::Value);
    // The record's member is called Value, just like the component field that holds a record, so
    // the same name can occur at two levels, one inside the other. The same goes for the other
    // records here with a Value member.
    DescribeRecord<AnimatorProvider>("AnimatorProvider").Field("Value", &AnimatorProvider::Value);
    DescribeRecord<SkeletonAnimationProvider>("SkeletonAnimationProvider")
        .Field("Value", &SkeletonAnimationProvider::Value);
    // Value is one of two members here, not the whole content of the record.
    DescribeRecord<BattlePositionsProvider>("BattlePositionsProvider")
        .Field("Value", &BattlePositionsProvider::Value)
        .Field("AdditionalRangePositions", &BattlePositionsProvider::AdditionalRangePositions);
    DescribeRecord<BattleViewProvider>("BattleViewProvider")
        .Field("HeroPosition", &BattleViewProvider::HeroPosition)
        .Field("BattleSectionHandler", &BattleViewProvider::BattleSectionHandler)
        .Field("RunSectionHandler", &BattleViewProvider::RunSectionHandler)
        .Field("BackgroundHandler", &BattleViewProvider::BackgroundHandler)
        .Field("WindVfx", &BattleViewProvider::WindVfx);
    DescribeRecord<BlockPlaceProvider>("BlockPlaceProvider").Field("Level", &BlockPlaceProvider::Level);
    DescribeRecord<BlockProvider>("BlockProvider")
        .Field("Level", &BlockProvider::Level)
        .Field("Handler", &BlockProvider::Handler)
        .Field("Background", &BlockProvider::Background)
        .Field("Icon", &BlockProvider::Icon)
        .Field("Text", &BlockProvider::Text)
        .Field("Collider", &BlockProvider::Collider);
    // The spelling Buidling is the same in the text names and in the members; correcting only the
    // text would change the field names that content is matched against.
    DescribeRecord<BuildingProvider>("BuildingProvider")
        .Field("Type", &BuildingProvider::Type)
        .Field("BuidlingPlace", &BuildingProvider::BuidlingPlace)
        .Field("BuidlingGoByLevel", &BuildingProvider::BuidlingGoByLevel)
        .Field("TimerPanel", &BuildingProvider::TimerPanel)
        .Field("TimeText", &BuildingProvider::TimeText)
        .Field("OpenBuildingScreenButton", &BuildingProvider::OpenBuildingScreenButton)
        .Field("OpenBuildScreenButton", &BuildingProvider::OpenBuildScreenButton)
        .Field("BuildDustVFX", &BuildingProvider::BuildDustVFX);
    // Described without fields, so there is nothing to author inside it. Its component still
    // exposes a Value of the record type, and the presence of the record on an entity is what can
    // be tested. The other records without Field lines work alike.
    DescribeRecord<BulletProvider>("BulletProvider");
    DescribeRecord<CharacterProvider>("CharacterProvider")
        .Field("CharacterCanvas", &CharacterProvider::CharacterCanvas)
        .Field("View", &CharacterProvider::View)
        .Field("HpBar", &CharacterProvider::HpBar)
        .Field("HpHighlightBar", &CharacterProvider::HpHighlightBar)
        .Field("HpText", &CharacterProvider::HpText)
        .Field("ArmorPanel", &CharacterProvider::ArmorPanel)
        .Field("ArmorText", &CharacterProvider::ArmorText)
        .Field("Animators", &CharacterProvider::Animators)
        .Field("ShootPoint", &CharacterProvider::ShootPoint);
    DescribeRecord<DropItemProvider>("DropItemProvider").Field("VFX", &DropItemProvider::VFX);
    // SpawnChance is described on this record, HealProvider and OneMoreTurnProvider separately;
    // the records share no description, so a change to one does not reach the others.
    DescribeRecord<DynamiteProvider>("DynamiteProvider").Field("SpawnChance", &DynamiteProvider::SpawnChance);
    DescribeRecord<EarnInfoTagProvider>("EarnInfoTagProvider");
    DescribeRecord<EnemyDropBulletProvider>("EnemyDropBulletProvider")
        .Field("Pointer", &EnemyDropBulletProvider::Pointer);
    DescribeRecord<EnemyTagProvider>("EnemyTagProvider");
    DescribeRecord<ExplosionSourceProvider>("ExplosionSourceProvider")
        .Field("SourceGo", &ExplosionSourceProvider::SourceGo)
        .Field("ExplosionPS", &ExplosionSourceProvider::ExplosionPS);
    DescribeRecord<HealProvider>("HealProvider").Field("SpawnChance", &HealProvider::SpawnChance);
    DescribeRecord<HealthViewProvider>("HealthViewProvider")
        .Field("HealthViewPanel", &HealthViewProvider::HealthViewPanel)
        .Field("HealthBarImage", &HealthViewProvider::HealthBarImage);
    DescribeRecord<HeroTagProvider>("HeroTagProvider");
    DescribeRecord<ItemViewProvider>("ItemViewProvider")
        .Field("IconSpriteRenderer", &ItemViewProvider::IconSpriteRenderer)
        .Field("BackgroundSpriteRenderer", &ItemViewProvider::BackgroundSpriteRenderer);
    DescribeRecord<ModifiedBlockTagProvider>("ModifiedBlockTagProvider");
    DescribeRecord<MultiGateProvider>("MultiGateProvider")
        .Field("Sprite", &MultiGateProvider::Sprite)
        .Field("Multiplier", &MultiGateProvider::Multiplier)
        .Field("Speed", &MultiGateProvider::Speed)
        .Field("IsMoving", &MultiGateProvider::IsMoving)
        .Field("Color", &MultiGateProvider::Color)
        .Field("MultiText", &MultiGateProvider::MultiText)
        .Field("FirstPoint", &MultiGateProvider::FirstPoint)
        .Field("SecondPoint", &MultiGateProvider::SecondPoint);
    // Grid, Capacity and Objects are exposed beside the row and column numbers, and nothing here
    // derives one from another or checks that they agree.
    DescribeRecord<ObjectStackProvider>("ObjectStackProvider")
        .Field("Rows", &ObjectStackProvider::Rows)
        .Field("Columns", &ObjectStackProvider::Columns)
        .Field("ObjectsInColumn", &ObjectStackProvider::ObjectsInColumn)
        .Field("ObjectsOffset", &ObjectStackProvider::ObjectsOffset)
        .Field("Grid", &ObjectStackProvider::Grid)
        .Field("Capacity", &ObjectStackProvider::Capacity)
        .Field("Objects", &ObjectStackProvider::Objects);
    DescribeRecord<OneMoreTurnProvider>("OneMoreTurnProvider")
        .Field("SpawnChance", &OneMoreTurnProvider::SpawnChance);
    DescribeRecord<ParallaxProvider>("ParallaxProvider")
        .Field("Value", &ParallaxProvider::Value)
        .Field("SkyLayer", &ParallaxProvider::SkyLayer)
        .Field("ShootingLevelCover", &ParallaxProvider::ShootingLevelCover)
        .Field("IsHaveWeather", &ParallaxProvider::IsHaveWeather)
        .Field("WeatherVfx", &ParallaxProvider::WeatherVfx)
        .Field("WeatherVfxVelocity", &ParallaxProvider::WeatherVfxVelocity);
    // The component for particle systems is registered below as ParticleSystemsMonoProvider, with
    // an s that this record's name lacks. Searching for one name will not find the other.
    DescribeRecord<ParticleSystemProvider>("ParticleSystemProvider")
        .Field("ParticleSystems", &ParticleSystemProvider::ParticleSystems);
    DescribeRecord<PathMovementProvider>("PathMovementProvider")
        .Field("IsIdleAtPathEnd", &PathMovementProvider::IsIdleAtPathEnd);
    DescribeRecord<PathProvider>("PathProvider")
        .Field("Id", &PathProvider::Id)
        .Field("Value", &PathProvider::Value)
        .Field("IsLoop", &PathProvider::IsLoop)
        .Field("IsPoolingInTheEnd", &PathProvider::IsPoolingInTheEnd);
    DescribeRecord<ProjectileProvider>("ProjectileProvider");
    DescribeRecord<RaycastProvider>("RaycastProvider")
        .Field("StartRaycastPoint", &RaycastProvider::StartRaycastPoint)
        .Field("RaycastLength", &RaycastProvider::RaycastLength);
    // BodyOf reads this Value as the link from an entity to its physics body, and returns null
    // when the entity has no such record or the body is gone.
    DescribeRecord<RigidbodyProvider>("RigidbodyProvider").Field("Value", &RigidbodyProvider::Value);
    DescribeRecord<SafeProvider>("SafeProvider")
        .Field("SafeSprite", &SafeProvider::SafeSprite)
        .Field("SafeType", &SafeProvider::SafeType);
    DescribeRecord<ShootingLevelExitProvider>("ShootingLevelExitProvider");
    DescribeRecord<ShootingLevelProvider>("ShootingLevelProvider");
    DescribeRecord<ShootingTrajectoryProvider>("ShootingTrajectoryProvider")
        .Field("Circles", &ShootingTrajectoryProvider::Circles)
        .Field("CirclesParent", &ShootingTrajectoryProvider::CirclesParent)
        .Field("ShootVfx", &ShootingTrajectoryProvider::ShootVfx)
        .Field("GunImage", &ShootingTrajectoryProvider::GunImage)
        .Field("BulletsAmountText", &ShootingTrajectoryProvider::BulletsAmountText);
    DescribeRecord<ShootingViewProvider>("ShootingViewProvider")
        .Field("StartShootingPoint", &ShootingViewProvider::StartShootingPoint)
        .Field("SpawnLevelPoint", &ShootingViewProvider::SpawnLevelPoint)
        .Field("GenerateLevelPoint", &ShootingViewProvider::GenerateLevelPoint);
    DescribeRecord<SkinViewProvider>("SkinViewProvider")
        .Field("SkinViewNum", &SkinViewProvider::SkinViewNum)
        .Field("SkinViews", &SkinViewProvider::SkinViews)
        .Field("IsRandomSkin", &SkinViewProvider::IsRandomSkin);
    DescribeRecord<SpawnPointDataProvider>("SpawnPointDataProvider")
        .Field("Prefab", &SpawnPointDataProvider::Prefab)
        .Field("Id", &SpawnPointDataProvider::Id);
    DescribeRecord<SpawnPointProvider>("SpawnPointProvider").Field("Value", &SpawnPointProvider::Value);
    DescribeRecord<TProvider>("TProvider")
        .Field("RootBone", &TProvider::RootBone)
        .Field("BodyParts", &TProvider::BodyParts);
    // SavedSortingOrder is exposed in the same way as the other members, so content can set its
    // starting value too.
    DescribeRecord<TutorialProvider>("TutorialProvider")
        .Field("TutorialStep", &TutorialProvider::TutorialStep)
        .Field("TutorialHand", &TutorialProvider::TutorialHand)
        .Field("IsUiTutorial", &TutorialProvider::IsUiTutorial)
        .Field("UiElementCanvas", &TutorialProvider::UiElementCanvas)
        .Field("Button", &TutorialProvider::Button)
        .Field("SavedSortingOrder", &TutorialProvider::SavedSortingOrder);
    DescribeRecord<UpgradeVfxViewProvider>("UpgradeVfxViewProvider")
        .Field("VfxMaterial", &UpgradeVfxViewProvider::VfxMaterial);
    DescribeRecord<WorldProvider>("WorldProvider")
        .Field("BattleBackgroundPoint", &WorldProvider::BattleBackgroundPoint)
        .Field("ShootingLevelPoint", &WorldProvider::ShootingLevelPoint)
        .Field("HeroInstantiatePoint", &WorldProvider::HeroInstantiatePoint)
        .Field("BossInstantiatePoint", &WorldProvider::BossInstantiatePoint)
        .Field("WeddingArtSpawnPoint", &WorldProvider::WeddingArtSpawnPoint)
        .Field("ParallaxPoint", &WorldProvider::ParallaxPoint);
    DescribeRecord<WorldUiTextProvider>("WorldUiTextProvider").Field("Text", &WorldUiTextProvider::Text);
}

}  // namespace

// Enum names and record descriptions go in first, so they are already present when the components
// that hold such records are registered. A new provider normally needs two additions: its record
// in DescribeRecords and its component in the list below.
void RegisterBridgeTypes() {
    // Trader is the one value of this enum that gets a name here; another value needs its own pair
    // before it can be written by name.
    engine::RegisterEnumNames<BuildingType>({{"Trader", BuildingType::Trader}});
    // Each name is tied to its enumerator rather than to a number, so reordering the enum does not
    // change which color a name selects.
    engine::RegisterEnumNames<BlockColor>({{"Green", BlockColor::Green},
                                           {"Orange", BlockColor::Orange},
                                           {"Blue", BlockColor::Blue},
                                           {"Brown", BlockColor::Brown},
                                           {"BrownLight", BlockColor::BrownLight},
                                           {"Red", BlockColor::Red},
                                           {"Black", BlockColor::Black}});
    DescribeRecords();
    auto& registry = ComponentRegistry::Instance();
    // Provide is pure virtual in this class, so no object can be made of the base itself; it is
    // registered without fields.
    registry.Register<MonoProviderBase>("MonoProviderBase");
    // The entity it remembers is set by Provide at run time and is therefore not exposed as a
    // field.
    registry.Register<MonoPhysicsProviderBase>("MonoPhysicsProviderBase");
    // No fields: the entity, the provider list and the pooled-idle mark are all run-time state,
    // set through Provide and SetPooledIdle.
    registry.Register<MonoEntity>("MonoEntity");
    // The list can be authored, but GetAllChildren clears it and fills it again from the
    // hierarchy, which discards the authored entries.
    registry.Register<MonoEntitiesContainer>("MonoEntitiesContainer")
        .Field("MonoEntities", &MonoEntitiesContainer::MonoEntities);
    // The object link is written from the provider's own object; nothing is authored.
    registry.Register<GameObjectMonoProvider>("GameObjectMonoProvider");
    // Registered by hand because RegisterProvider would expose Value alone. The lowercase animator
    // belongs to the component, not to the AnimatorProvider record, so it sits beside Value and
    // not inside it.
    registry.Register<AnimatorMonoProvider>("AnimatorMonoProvider")
        .Field("Value", &AnimatorMonoProvider::Value)
        .Field("animator", &AnimatorMonoProvider::animator);
    // Has the same two fields as the animator component above, but on a separate class, so both
    // registrations must be kept up to date.
    registry.Register<SkeletonAnimationMonoProvider>("SkeletonAnimationMonoProvider")
        .Field("Value", &SkeletonAnimationMonoProvider::Value)
        .Field("animator", &SkeletonAnimationMonoProvider::animator);
    // The components from here on follow the order of their records in DescribeRecords, which
    // makes a forgotten one easy to spot. The class is given twice, as the template argument and
    // as text; the compiler does not compare them, so a line copied for a new provider needs both
    // changed.
    RegisterProvider<BattlePositionsMonoProvider>("BattlePositionsMonoProvider");
    RegisterProvider<BattleViewMonoProvider>("BattleViewMonoProvider");
    RegisterProvider<BlockPlaceMonoProvider>("BlockPlaceMonoProvider");
    RegisterProvider<BlockMonoProvider>("BlockMonoProvider");
    RegisterProvider<BuildingMonoProvider>("BuildingMonoProvider");
    // A component whose record has no described fields is still registered through the same
    // helper, which lets an object carry it and Provide hand its record to the entity.
    RegisterProvider<BulletMonoProvider>("BulletMonoProvider");
    RegisterProvider<CharacterMonoProvider>("CharacterMonoProvider");
    RegisterProvider<DropItemMonoProvider>("DropItemMonoProvider");
    RegisterProvider<DynamiteMonoProvider>("DynamiteMonoProvider");
    RegisterProvider<EarnInfoTagMonoProvider>("EarnInfoTagMonoProvider");
    RegisterProvider<EnemyDropBulletMonoProvider>("EnemyDropBulletMonoProvider");
    RegisterProvider<EnemyTagMonoProvider>("EnemyTagMonoProvider");
    RegisterProvider<ExplosionSourceMonoProvider>("ExplosionSourceMonoProvider");
    RegisterProvider<HealMonoProvider>("HealMonoProvider");
    RegisterProvider<HealthViewMonoProvider>("HealthViewMonoProvider");
    RegisterProvider<HeroTagMonoProvider>("HeroTagMonoProvider");
    RegisterProvider<ItemViewMonoProvider>("ItemViewMonoProvider");
    RegisterProvider<ModifiedBlockTagMonoProvider>("ModifiedBlockTagMonoProvider");
    RegisterProvider<MultiGateMonoProvider>("MultiGateMonoProvider");
    RegisterProvider<ObjectStackMonoProvider>("ObjectStackMonoProvider");
    RegisterProvider<OneMoreTurnMonoProvider>("OneMoreTurnMonoProvider");
    RegisterProvider<ParallaxMonoProvider>("ParallaxMonoProvider");
    RegisterProvider<ParticleSystemsMonoProvider>("ParticleSystemsMonoProvider");
    RegisterProvider<PathMovementMonoProvider>("PathMovementMonoProvider");
    RegisterProvider<PathMonoProvider>("PathMonoProvider");
    RegisterProvider<ProjectileMonoProvider>("ProjectileMonoProvider");
    RegisterProvider<RaycastMonoProvider>("RaycastMonoProvider");
    RegisterProvider<RigidbodyMonoProvider>("RigidbodyMonoProvider");
    RegisterProvider<SafeMonoProvider>("SafeMonoProvider");
    RegisterProvider<ShootingLevelExitMonoProvider>("ShootingLevelExitMonoProvider");
    RegisterProvider<ShootingLevelMonoProvider>("ShootingLevelMonoProvider");
    RegisterProvider<ShootingTrajectoryMonoProvider>("ShootingTrajectoryMonoProvider");
    RegisterProvider<ShootingViewMonoProvider>("ShootingViewMonoProvider");
    RegisterProvider<SkinViewMonoProvider>("SkinViewMonoProvider");
    RegisterProvider<SpawnPointDataMonoProvider>("SpawnPointDataMonoProvider");
    RegisterProvider<SpawnPointMonoProvider>("SpawnPointMonoProvider");
    RegisterProvider<TMonoProvider>("TMonoProvider");
    RegisterProvider<TutorialMonoProvider>("TutorialMonoProvider");
    RegisterProvider<UpgradeVfxViewMonoProvider>("UpgradeVfxViewMonoProvider");
    RegisterProvider<WorldMonoProvider>("WorldMonoProvider");
    // The text on this line, as on those above, is the component's registered name and is
    // independent of the record's name, WorldUiTextProvider.
    RegisterProvider<WorldUiTextMonoProvider>("WorldUiTextMonoProvider");
}
