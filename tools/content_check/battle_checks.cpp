// What the battle and the story scenes read of the object templates and the skeleton data.
#include <algorithm>
#include <functional>

#include "battle/world/spawn_checks.h"
#include "core/bridge/providers.h"
#include "data/static/animations.h"
#include "data/static/enum_names.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/render/sprite_renderer.h"
#include "tools/content_check/checks.h"

namespace content_check {

namespace {

using Client::Data::Animations;
using engine::GameObject;
using engine::anim::SkeletonAnimation;

// Used in messages only; the skeletons themselves are looked up in SkeletonDataLibrary.
const char* kSkeletonFile = "skeletons.json";
// The boss template shows the looks of every world type: animator t for type t.
constexpr int kWorldTypes = 6;

// Checks one template, with messages that name the file, the object and the field.
class TemplateCheck {
public:
    // The lookup reads _id because id has already been moved from. Members are initialised in
    // declaration order, so _id must stay declared before _root.
    TemplateCheck(Findings& findings, const engine::TemplateLibrary& templates, std::string id)
        : _findings(findings), _id(std::move(id)), _root(templates.Get(_id)) {}

    // Null when the template does not exist, so callers ask Exists first and stop on false.
    const GameObject* Root() const { return _root; }
    // An error when the template does not exist; true when it does.
    bool Exists() {
        // Each call on a missing template adds the error again, so a check asks once.
        if (!_root) _findings.Errors.push_back(engine::Str("templates/", _id, ".json: no such template"));
        return _root != nullptr;
    }
    void Error(const GameObject& object, const std::string& field, const std::string& problem) {
        _findings.Errors.push_back(
            engine::Str("templates/", _id, ".json: object '", PathOf(object), "': ", field, ": ", problem));
    }
    // Reports against the root object, which must exist. A field f of WorldMonoProvider reads as
    // "WorldMonoProvider.Value.f: not set".
    void Unset(const std::string& component, const std::vector<std::string>& fields) {
        for (const auto& f : fields) Error(*_root, component + ".Value." + f, "not set");
    }
    // The root's provider, or null with an error.
    template <class P>
    P* Provider(const char* name) {
        P* p = _root->GetComponent<P>();
        if (!p) Error(*_root, name, "missing");
        return p;
    }

private:
    std::string PathOf(const GameObject& object) const {
        std::string path = object.Name();
        // Climbs until the root's own parent, so the root's name is included and nothing above it.
        // An object Body under a root Enemy gives "Enemy/Body".
        for (const GameObject* o = object.Parent(); o && o != _root->Parent(); o = o->Parent())
            path = o->Name() + "/" + path;
        return path;
    }

    // Held by reference, so copies of a TemplateCheck passed by value still write to the same
    // list.
    Findings& _findings;
    std::string _id;
    const GameObject* _root;
};

void CheckWorld(TemplateCheck check) {
    if (!check.Exists()) return;
    if (auto* p = check.Provider<WorldMonoProvider>("WorldMonoProvider"))
        check.Unset("WorldMonoProvider", Client::MissingFields(p->Value));
}

void CheckBattleView(TemplateCheck check) {
    if (!check.Exists()) return;
    if (auto* p = check.Provider<BattleViewMonoProvider>("BattleViewMonoProvider"))
        check.Unset("BattleViewMonoProvider", Client::MissingFields(p->Value));
}

// A section needs at least one enemy point. AdditionalRangePositions may be empty, but an entry in
// either list that is there must be set.
void CheckSection(TemplateCheck check) {
    if (!check.Exists()) return;
    auto* p = check.Provider<BattlePositionsMonoProvider>("BattlePositionsMonoProvider");
    if (!p) return;
    if (p->Value.Value.empty())
        check.Error(*check.Root(), "BattlePositionsMonoProvider.Value.Value", "no enemy points");
    // Reports each empty slot by its index, so a list of three with only the last unset gives one
    // error ending in "[2]".
    auto unset = [&](const auto& list, const char* field) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!list[i])
                check.Error(*check.Root(),
                            engine::Str("BattlePositionsMonoProvider.Value.", field, "[", i, "]"), "not set");
    };
    unset(p->Value.Value, "Value");
    unset(p->Value.AdditionalRangePositions, "AdditionalRangePositions");
}

void CheckParallax(TemplateCheck check) {
    if (!check.Exists()) return;
    auto* p = check.Provider<ParallaxMonoProvider>("ParallaxMonoProvider");
    if (!p) return;
    std::vector<std::string> missing;
    if (!p->Value.Value) missing.emplace_back("Value");
    if (!p->Value.SkyLayer) missing.emplace_back("SkyLayer");
    if (!p->Value.ShootingLevelCover) missing.emplace_back("ShootingLevelCover");
    // The weather effect is required only when the template says it has weather.
    if (p->Value.IsHaveWeather && !p->Value.WeatherVfx) missing.emplace_back("WeatherVfx");
    check.Unset("ParallaxMonoProvider", missing);
}

// What a character's skeleton must hold: animations, and skins by name.
struct SkeletonNeeds {
    std::vector<std::string> Animations;
    std::vector<std::string> Skins;
};

void CheckSkeleton(TemplateCheck& check, const SkeletonAnimation& animator, const SkeletonNeeds& needs) {
    const GameObject& object = animator.GetGameObject();
    // The lookup goes to a shared library, so the skeleton data has to be loaded before these
    // checks run.
    const auto data = engine::anim::SkeletonDataLibrary::Instance().Find(animator.SkeletonDataName);
    if (!data) {
        check.Error(object, "SkeletonAnimation.SkeletonData",
                    engine::Str("no skeleton '", animator.SkeletonDataName, "' in ", kSkeletonFile));
        // Without the skeleton there is nothing to search, so its animations and skins are not
        // reported one by one.
        return;
    }
    for (const auto& name : needs.Animations)
        if (!data->FindAnimation(name))
            check.Error(object, "SkeletonAnimation.SkeletonData",
                        engine::Str("skeleton '", data->Name, "' of ", kSkeletonFile, " has no animation '",
                                    name, "'"));
    for (const auto& name : needs.Skins)
        if (!data->HasSkin(name))
            check.Error(
                object, "SkeletonAnimation.SkeletonData",
                engine::Str("skeleton '", data->Name, "' of ", kSkeletonFile, " has no skin '", name, "'"));
}

// A character: its tag, canvas fields, one animator per world type on the root's child of the
// same number (with the body's sprite there), and what each skeleton must hold.
template <class Tag>
void CheckCharacter(TemplateCheck check, const char* tagName, int animators, bool needsShootPoint,
                    const std::function<SkeletonNeeds(int)>& needsOf) {
    if (!check.Exists()) return;
    // The result is not needed: a missing tag is reported and the rest of the character is still
    // checked.
    check.Provider<Tag>(tagName);
    auto* p = check.Provider<CharacterMonoProvider>("CharacterMonoProvider");
    if (!p) return;
    const CharacterProvider& c = p->Value;
    // Too few animators is an error, but those present are still checked: with 4 held and 6
    // needed, the loop below visits 0 to 3. Animators beyond the needed number are accepted and
    // not looked at.
    const int held = static_cast<int>(c.Animators.size());
    if (held < animators)
        check.Error(*check.Root(), "CharacterMonoProvider.Value.Animators",
                    engine::Str("holds ", held, " animators, one per world type needs ", animators));
    check.Unset("CharacterMonoProvider",
                Client::MissingFields(c, std::min(held, animators), needsShootPoint));
    for (int t = 0; t < std::min(held, animators); ++t) {
        const SkeletonAnimation* animator = c.Animators[t].Get();
        // An unset slot has no object to compare or skeleton to check.
        if (!animator) continue;
        const GameObject& root = *check.Root();
        // The child count is tested first so that Child(t) is asked only for an existing index.
        // The comparison is by address: a body elsewhere in the tree fails even if it has the same
        // name. The sprite is checked only when the body is in its right place, while the skeleton
        // is checked either way.
        if (root.ChildCount() <= t || &root.Child(t) != &animator->GetGameObject())
            check.Error(*check.Root(), engine::Str("CharacterMonoProvider.Value.Animators[", t, "]"),
                        engine::Str("must be on the root's child ", t, ", the body of that world type"));
        else if (!animator->GetGameObject().GetComponent<engine::SpriteRenderer>())
            check.Error(animator->GetGameObject(), "SpriteRenderer",
                        "missing: the body is drawn and sorted by it");
        CheckSkeleton(check, *animator, needsOf(t));
    }
}

// A list holding 3 and 7 for this world type gives "Enemy_3" and "Enemy_7". A type without a list
// gives no names, so no skin is demanded of that skeleton.
std::vector<std::string> SkinsOf(const Data::EnemyData& record, int worldType) {
    std::vector<std::string> skins;
    if (const auto* list = record.LevelSkins.Find(worldType))
        for (int n : list->Value) skins.push_back(engine::Str("Enemy_", n));
    return skins;
}

// The attack animation comes from the enemy's own record, so two enemies can need different ones;
// the other three are common to all.
SkeletonNeeds EnemyNeeds(const Client::Data::StaticData& statics, const Data::EnemyData& record,
                         int worldType) {
    SkeletonNeeds needs{{Animations::IsIdle, Animations::IsMoving, Animations::IsTakeDamage,
                         Client::Data::EnumToString(record.AttackAnimationName)},
                        SkinsOf(record, worldType)};
    const bool melee = record.EnemyType == Client::Data::EnemyType::Melee ||
                       record.EnemyType == Client::Data::EnemyType::BossMelee;
    // The axe attack is needed only by melee enemies and melee bosses, and only in world types
    // that have an entry in AxeSkins.
    if (melee && statics.AxeSkins.Find(worldType)) needs.Animations.push_back(Animations::IsAxeAttacking);
    return needs;
}

}  // namespace

void CheckBattle(const LoadedContent& content, Findings& findings) {
    const auto& statics = content.Tables.Static;
    const auto& templates = content.Templates;
    const auto& prefabs = statics.PrefabData;
    int worldTypes = 0;
    for (const auto& world : statics.Worlds) {
        // This is the highest type plus one, not the number of different types: types 0, 1 and 3
        // give 4, because animators are indexed by type. The enemies are checked after this loop
        // since they need the final value.
        worldTypes = std::max(worldTypes, world.Type + 1);
        CheckWorld({findings, templates, world.Prefab});
        CheckParallax({findings, templates, world.ParallaxPrefab});
        CheckSection({findings, templates, world.BattleSectionPrefab});
        CheckSection({findings, templates, world.BattleSectionWithTopPrefab});
        // Only the existence of the run section is checked here, not its contents.
        TemplateCheck(findings, templates, world.RunSectionPrefab).Exists();
    }
    CheckBattleView({findings, templates, prefabs.BattleViewPrefab});
    // The hero has a single animator whatever the number of world types, so the lambda ignores its
    // index. Unlike the enemies, the hero is checked with the shoot point required.
    CheckCharacter<HeroTagMonoProvider>(
        {findings, templates, prefabs.HeroPrefab}, "HeroTagMonoProvider", 1, true, [](int) {
            return SkeletonNeeds{{Animations::IsIdle, Animations::IsGoHorse, Animations::IsWalkHorse,
                                  Animations::IsGoGround, Animations::IsAttacking, Animations::IsTakeDamage},
                                 {}};
        });
    // The lambda captures record by reference, which holds because CheckCharacter calls it before
    // returning and does not keep it.
    for (const auto& record : statics.AllEnemies)
        CheckCharacter<EnemyTagMonoProvider>({findings, templates, record.Prefab}, "EnemyTagMonoProvider",
                                             worldTypes, false,
                                             [&](int t) { return EnemyNeeds(statics, record, t); });
    // Kept in a variable because the same check is used twice: Provider reads the root, so it may
    // run only after Exists returns true.
    TemplateCheck drop(findings, templates, prefabs.DropBulletPrefab);
    if (drop.Exists()) drop.Provider<EnemyDropBulletMonoProvider>("EnemyDropBulletMonoProvider");
}

// The boss is checked against a fixed six animators, not the highest type in the world table, so
// it needs all six even when the worlds use fewer types. Its skeletons are asked for the two story
// animations, not for the battle ones.
void CheckStory(const LoadedContent& content, Findings& findings) {
    const auto& statics = content.Tables.Static;
    const auto& boss = statics.BossEnemyData;
    TemplateCheck(findings, content.Templates, statics.PrefabData.WeddingPrefab).Exists();
    // The intro shows the current world's type and the story boss the next one's: every type's
    // animator plays both animations and wears every skin its list names.
    CheckCharacter<EnemyTagMonoProvider>(
        {findings, content.Templates, boss.Prefab}, "EnemyTagMonoProvider", kWorldTypes, false, [&](int t) {
            return SkeletonNeeds{{Animations::IsGirlLove, Animations::IsGirlSteal}, SkinsOf(boss, t)};
        });
}

}  // namespace content_check
