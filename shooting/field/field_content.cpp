/*
 * Compares the block and premade field tables with the object templates they name and collects a
 * message for each mismatch. BlockFieldContentProblems walks the block prefabs first and the
 * premade fields second, passing one problem list through all the checks, so messages come out in
 * table order. A missing template ends the checks of its own entry only, and the walk goes on with
 * the next one. The templates and tables are only read.
 */
#include "shooting/field/field_content.h"

#include "core/bridge/providers.h"
#include "data/static/static_data.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "shooting/level/template_report.h"

namespace Client {

namespace {

using engine::GameObject;

// Levels whose looks AllBlocksData holds; a premade block is shifted within them.
constexpr int LowestLevel = 1;
// Both bounds are allowed: levels 1 and 9 pass, 0 and 10 are reported.
constexpr int HighestLevel = 9;

// The template that a table entry names, or null with a problem naming the entry.
const GameObject* FindTemplate(const engine::TemplateLibrary& templates, const std::string& id,
                               const std::string& field, std::vector<std::string>& problems) {
    // A null result has already been reported here, so callers just return and add no message of
    // their own.
    const GameObject* root = templates.Get(id);
    if (!root) problems.push_back(engine::Str(field, ": no template '", id, "' (templates/", id, ".json)"));
    return root;
}

// Spawned objects are linked to their entities both ways.
void RequireEntity(TemplateReport& report, const GameObject& root) {
    report.Require<MonoEntity>(root, "MonoEntity");
    report.Require<GameObjectMonoProvider>(root, "GameObjectMonoProvider");
}

// The index counts from 0 and levels from 1, so the template at Prefabs[0] must author level 1 and
// the one at Prefabs[8] level 9.
void CheckBlockTemplate(int index, const std::string& id, const engine::TemplateLibrary& templates,
                        std::vector<std::string>& problems) {
    const GameObject* root =
        FindTemplate(templates, id, engine::Str("StaticData.AllBlocksData.Prefabs[", index, "]"), problems);
    if (!root) return;
    TemplateReport report(id, problems);
    RequireEntity(report, *root);
    // The next line dereferences the provider, so the check has to stop here when it is absent;
    // Require has then recorded the problem.
    if (!report.Require<BlockMonoProvider>(*root, "BlockMonoProvider")) return;
    const ::BlockProvider& block = root->GetComponent<BlockMonoProvider>()->Value;
    // A generated block's level is the one authored in the template that its level picks.
    if (block.Level != index + 1)
        report.Problem(
            *root, engine::Str("BlockMonoProvider.Level is ", block.Level, "; AllBlocksData.Prefabs[", index,
                               "] is the block of level ", index + 1));
    report.RequireSet(*root, block.Handler, "BlockMonoProvider.Handler");
    report.RequireSet(*root, block.Background, "BlockMonoProvider.Background");
    report.RequireSet(*root, block.Icon, "BlockMonoProvider.Icon");
    report.RequireSet(*root, block.Text, "BlockMonoProvider.Text");
    report.RequireSet(*root, block.Collider, "BlockMonoProvider.Collider");
    // An unset collider is left to RequireSet above; the null test keeps this line from
    // dereferencing it and from adding a second message.
    if (const engine::Collider2D* collider = block.Collider.Get(); collider && collider->IsTrigger)
        report.Problem(*root, "BlockMonoProvider.Collider is a trigger; projectiles bounce off blocks");
}

// Entries are matched by address, so only a reference to this very component counts, and an empty
// entry matches nothing.
bool Lists(const MonoEntitiesContainer& container, const MonoEntity& mono) {
    for (const auto& entry : container.MonoEntities)
        if (entry.Get() == &mono) return true;
    return false;
}

// The objects of a premade field: each entity listed, levels within the looks, bonus objects
// marked, and heal and extra-shot bonuses without a block provider (a block's hit would take
// their hits first).
void CheckFieldObjects(TemplateReport& report, const GameObject& root,
                       const MonoEntitiesContainer* container) {
    root.Visit(true, [&](const GameObject& object) {
        const MonoEntity* mono = object.GetComponent<MonoEntity>();
        // The root's own entity is exempt from the listing. Without a container the test is
        // skipped, because CheckPremadeField has already reported that once and every entity below
        // the root would otherwise repeat it.
        if (&object != &root && mono && container && !Lists(*container, *mono))
            report.Problem(object, "has a MonoEntity that the root's MonoEntitiesContainer does not list");
        // An object may carry several block providers; each is checked and can give its own
        // message.
        for (const BlockMonoProvider* block : object.GetComponents<BlockMonoProvider>())
            if (block->Value.Level < LowestLevel || block->Value.Level > HighestLevel)
                report.Problem(object,
                               engine::Str("BlockMonoProvider.Level is ", block->Value.Level,
                                           "; a premade level is ", LowestLevel, " to ", HighestLevel));
        // These two kinds are kept apart from dynamite and safes, which may have a block provider
        // and need only the tag.
        const bool trigger =
            object.GetComponent<HealMonoProvider>() || object.GetComponent<OneMoreTurnMonoProvider>();
        const bool bonus =
            trigger || object.GetComponent<DynamiteMonoProvider>() || object.GetComponent<SafeMonoProvider>();
        if (bonus && !object.GetComponent<ModifiedBlockTagMonoProvider>())
            report.Problem(object, "is a bonus object without ModifiedBlockTagMonoProvider");
        // Independent of the tag test above: a heal bonus that has a block provider and lacks the
        // tag gets two messages.
        if (trigger && object.GetComponent<BlockMonoProvider>())
            report.Problem(object,
                           "is a heal or extra-shot bonus with a BlockMonoProvider, which takes its hits");
    });
}

// The listed price record against the template's own: the sum Calculate() would write (the
// block levels times ten) and the authored difficulty.
void CheckListedPrice(int index, const std::string& id, const ::Data::ShootingLevelPriceCalculate& own,
                      const ::Data::ShootingLevelPriceCalculate& listed, std::vector<std::string>& problems) {
    const std::string record = engine::Str("tables/static.json: AllShootingLevelPrices[", index, "]: ");
    // The sum is worked out afresh from the blocks rather than read from the template's stored
    // SumPrice. Blocks of levels 2, 3 and 4 give 90, so a listed 90 passes and a listed 80 is
    // reported. The comparison has no tolerance, which suits whole multiples of ten, as a float
    // holds them exactly at ordinary sizes.
    const float sum = own.CalculatedSumPrice();
    if (listed.SumPrice() != sum)
        problems.push_back(engine::Str(record, "SumPrice: is ", listed.SumPrice(), "; templates/", id,
                                       ".json gives ", sum, " (its block levels times ten)"));
    if (listed.DifficultyLevel() != own.DifficultyLevel())
        problems.push_back(engine::Str(record, "DifficultyLevel: is ", listed.DifficultyLevel(),
                                       "; templates/", id, ".json authors ", own.DifficultyLevel()));
}

// The listed record may be null, when the price table is shorter than the field table; the
// template's own price component is required even then.
void CheckPremadeField(int index, const std::string& id, const ::Data::ShootingLevelPriceCalculate* listed,
                       const engine::TemplateLibrary& templates, std::vector<std::string>& problems) {
    const GameObject* root =
        FindTemplate(templates, id, engine::Str("StaticData.AllShootingLevels[", index, "]"), problems);
    if (!root) return;
    TemplateReport report(id, problems);
    RequireEntity(report, *root);
    const auto* container = root->GetComponent<MonoEntitiesContainer>();
    if (!container) report.Problem(*root, "has no MonoEntitiesContainer listing the field's objects");
    const bool priced =
        report.Require<::Data::ShootingLevelPriceCalculate>(*root, "ShootingLevelPriceCalculate");
    // Both sides must exist: priced guards the dereference of the root's component, listed that of
    // the table record.
    if (priced && listed)
        CheckListedPrice(index, id, *root->GetComponent<::Data::ShootingLevelPriceCalculate>(), *listed,
                         problems);
    // Runs with a null container too, so that levels and bonus markers are still checked in a
    // field whose root lacks one.
    CheckFieldObjects(report, *root, container);
}

}  // namespace

// An empty result means that no check found a problem; empty tables also give one.
std::vector<std::string> BlockFieldContentProblems(const Data::StaticData& tables,
                                                   const engine::TemplateLibrary& templates) {
    std::vector<std::string> problems;
    const auto& prefabs = tables.AllBlocksData.Prefabs;
    for (int i = 0; i < static_cast<int>(prefabs.size()); ++i)
        CheckBlockTemplate(i, prefabs[static_cast<std::size_t>(i)], templates, problems);
    // Lists of unequal length are the tables' own error; the pairs that exist are checked.
    const auto& fields = tables.AllShootingLevels;
    const auto& prices = tables.AllShootingLevelPrices;
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
        const auto at = static_cast<std::size_t>(i);
        // With 5 fields and 3 prices, fields 3 and 4 get null and skip the price comparison, while
        // their objects are still checked. Prices beyond the last field are not visited.
        CheckPremadeField(i, fields[at], at < prices.size() ? &prices[at] : nullptr, templates, problems);
    }
    return problems;
}

}  // namespace Client
