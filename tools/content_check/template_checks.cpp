/*
 * A template id that the tables name but the library lacks gives only a warning, while a problem
 * in a pooled template that exists is an error.
 */
#include "core/factory/pool_template_check.h"
#include "data/static/content_ids.h"
#include "tools/content_check/checks.h"

namespace content_check {

void CheckTemplates(const LoadedContent& content, Findings& findings) {
    for (const std::string& id : Client::Data::CollectReferencedIds(content.Tables).Templates)
        if (!content.Templates.Has(id))
            findings.Warnings.push_back("the tables name the template '" + id +
                                        "', which has no file templates/" + id + ".json");
    // Missing pooled templates are among the warnings above.
    Client::Factories::PoolPrefabList pools;
    // Pools without a template are left out, so the validation below sees only templates that can
    // be looked up.
    for (const auto& [id, count] : content.Tables.Static.PrefabData.PoolPrefabData)
        if (content.Templates.Has(id)) pools.push_back({id, count});
    for (std::string& e : Client::Factories::ValidatePoolTemplates(pools, content.Templates))
        findings.Errors.push_back(std::move(e));
}

}  // namespace content_check
