#pragma once
// The checks of content_check past the designer tables, one function per area, each appending
// what it finds. Errors fail the check; warnings are listed and pass (a template the tables name
// that is not authored yet only spawns an empty entity, with a log line).
#include <string>
#include <vector>

#include "data/static/content_loader.h"
#include "engine/scene/content_loader.h"

namespace content_check {

struct LoadedContent {
    const Client::Data::ContentTables& Tables;
    const engine::TemplateLibrary& Templates;
};

struct Findings {
    std::vector<std::string> Errors;
    std::vector<std::string> Warnings;
};

// Template ids the tables name without a file (warnings); pooled templates unfit for their pool.
void CheckTemplates(const LoadedContent& content, Findings& findings);
// The level view, the projectile and the worlds' shooting points.
void CheckShootingLevel(const LoadedContent& content, Findings& findings);
// The bullet templates of the hero and the enemies.
void CheckBullets(const LoadedContent& content, Findings& findings);
// The block templates by level and the premade fields with their listed prices.
void CheckBlockFields(const LoadedContent& content, Findings& findings);
// The safes' tables by rarity, the rarity colours and the item records the shooting level's loot
// reads.
void CheckLoot(const LoadedContent& content, Findings& findings);
// The battle's templates exist and are whole: a world's six points, the battle view's handlers, a
// section's points, the background layers; the hero and every enemy carry their canvas fields and
// one animator per world type, child t being the body of animator t, whose skeleton holds every
// animation the battle plays and every skin the enemy records name.
void CheckBattle(const LoadedContent& content, Findings& findings);
// The story scenes' templates: the wedding picture exists; the story boss (BossEnemyData.Prefab)
// is a character with six animators whose skeletons play "girl_love" and "girl_steal" and hold
// every skin its LevelSkins name.
void CheckStory(const LoadedContent& content, Findings& findings);

}  // namespace content_check
