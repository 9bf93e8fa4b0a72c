/*
 * Walks the loaded designer tables and gathers the ids they name into two sets, one for sprites
 * and one for object templates. Two small helpers do the adding, and the rest of the code decides
 * which helper a field goes to. Being sets, they hold an id once however many records name it, and
 * they come out sorted. Nothing is looked up here, so an id with no sprite or template behind it
 * is gathered like the others.
 */
#include "data/static/content_ids.h"

namespace Client::Data {

ReferencedIds CollectReferencedIds(const ContentTables& tables) {
    ReferencedIds ids;
    auto sprite = [&](const std::string& id) {
        // An empty id means that the record names nothing, as an optional field may, so it must
        // not reach the set and be looked for later.
        if (!id.empty()) ids.Sprites.insert(id);
    };
    auto templ = [&](const std::string& id) {
        if (!id.empty()) ids.Templates.insert(id);
    };
    const auto& s = tables.Static;

    const auto& p = s.PrefabData;
    // The list holds pointers, so the strings are not copied. A prefab field added to PrefabData
    // must be added here too, or its id goes unchecked.
    for (const std::string* id : {&p.EmptyPrefab,
                                  &p.EarnInfoPrefab,
                                  &p.BattleViewPrefab,
                                  &p.ShootingLevelViewPrefab,
                                  &p.DropBulletPrefab,
                                  &p.DropCurrencyPrefab,
                                  &p.DropItemPrefab,
                                  &p.ProjectilePrefab,
                                  &p.WeddingPrefab,
                                  &p.PointerPrefab,
                                  &p.HeroPrefab,
                                  &p.HitBlockVfxPrefab,
                                  &p.BloodVfxPrefab,
                                  &p.DeathVfxPrefab,
                                  &p.UpgradeHeroVfxPrefab,
                                  &p.ProjectileHitVfxPrefab,
                                  &p.SpawnBulletVfxPrefab,
                                  &p.LifeStealVfxPrefab,
                                  &p.PoisonVfxPrefab,
                                  &p.StunVfxPrefab,
                                  &p.DynamiteExplosionVfxPrefab,
                                  &p.HealVfxPrefab,
                                  &p.DamageWorldUiPrefab,
                                  &p.WorldUiPrefab,
                                  &p.AddCurrencyWorldUiPrefab})
        templ(*id);
    // The pool table is keyed by template id; the size beside it plays no part here.
    for (const auto& [id, size] : p.PoolPrefabData) templ(id);
    for (const auto& w : s.Worlds) {
        sprite(w.WorldSprite);
        for (const std::string* id : {&w.Prefab, &w.ParallaxPrefab, &w.RunSectionPrefab,
                                      &w.BattleSectionPrefab, &w.BattleSectionWithTopPrefab})
            templ(*id);
    }
    for (const auto& id : s.AllShootingLevels) templ(id);
    for (const auto& id : s.AllBlocksData.Prefabs) templ(id);
    for (const auto& id : s.AllBlocksData.Icons) sprite(id);
    templ(s.HeroStartData.BulletPrefab);
    templ(s.BossEnemyData.Prefab);
    templ(s.BossEnemyData.BulletPrefab);
    for (const auto& e : s.AllEnemies) {
        templ(e.Prefab);
        templ(e.BulletPrefab);
    }

    // Items are held by pointer, unlike the other records in these loops.
    for (const auto& item : s.ItemDatabase) sprite(item->ItemSprite);
    for (const auto& stat : s.AllStats) sprite(stat.StatSprite);
    for (const auto& u : s.AllUpgrades) sprite(u.UpgradeSprite);
    for (const auto& u : s.HeroMetaUpgradesModifiers) sprite(u.UpgradeSprite);
    for (const auto& id : s.UpgradeCardSprites) sprite(id);
    // In the three tables by rarity the sprite id is the value, not the key.
    for (const auto& [rarity, id] : s.RaritySlots) sprite(id);
    for (const auto& [rarity, id] : s.SafeSkins) sprite(id);
    for (const auto& [rarity, id] : s.OpenSafeSkins) sprite(id);
    return ids;
}

}  // namespace Client::Data
