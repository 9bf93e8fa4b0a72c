/*
 * Collects the names of the empty references in a spawned template's record, so that
 * RequireComplete can report them in one error instead of stopping at the first. Each overload
 * tests its references in turn and returns the list, where an empty list means the record is
 * complete; JoinNames then makes the list readable.
 */
#include "battle/world/spawn_checks.h"

namespace Client {

namespace {
template <class R>
void Need(std::vector<std::string>& missing, const R& ref, const char* name) {
    if (!ref) missing.emplace_back(name);
}
}  // namespace

std::vector<std::string> MissingFields(const WorldProvider& world) {
    std::vector<std::string> missing;
    Need(missing, world.BattleBackgroundPoint, "BattleBackgroundPoint");
    Need(missing, world.ShootingLevelPoint, "ShootingLevelPoint");
    Need(missing, world.HeroInstantiatePoint, "HeroInstantiatePoint");
    Need(missing, world.BossInstantiatePoint, "BossInstantiatePoint");
    Need(missing, world.WeddingArtSpawnPoint, "WeddingArtSpawnPoint");
    Need(missing, world.ParallaxPoint, "ParallaxPoint");
    return missing;
}

std::vector<std::string> MissingFields(const BattleViewProvider& view) {
    std::vector<std::string> missing;
    Need(missing, view.HeroPosition, "HeroPosition");
    Need(missing, view.BattleSectionHandler, "BattleSectionHandler");
    Need(missing, view.RunSectionHandler, "RunSectionHandler");
    Need(missing, view.BackgroundHandler, "BackgroundHandler");
    Need(missing, view.WindVfx, "WindVfx");
    return missing;
}

std::vector<std::string> MissingFields(const CharacterProvider& character, int animators,
                                       bool needsShootPoint) {
    std::vector<std::string> missing;
    Need(missing, character.CharacterCanvas, "CharacterCanvas");
    Need(missing, character.View, "View");
    Need(missing, character.HpBar, "HpBar");
    Need(missing, character.HpHighlightBar, "HpHighlightBar");
    Need(missing, character.HpText, "HpText");
    Need(missing, character.ArmorPanel, "ArmorPanel");
    Need(missing, character.ArmorText, "ArmorText");
    for (int i = 0; i < animators; ++i) {
        // The size test comes first, so a list shorter than `animators` yields missing names and
        // is not read past its end: one set animator with `animators` = 2 reports only
        // Animators[1].
        const bool set = i < static_cast<int>(character.Animators.size()) && character.Animators[i];
        if (!set) missing.push_back(engine::Str("Animators[", i, "]"));
    }
    if (needsShootPoint) Need(missing, character.ShootPoint, "ShootPoint");
    return missing;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The separator goes before each name but the first: of three names, i = 1 gets the comma
        // and i = 2, the last, gets "and". Two names get only "and".
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

}  // namespace Client
