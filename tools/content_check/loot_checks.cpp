/*
 * Checks loot against the static and balance tables, without the templates; each problem becomes
 * an error.
 */
#include "shooting/loot/loot_content.h"
#include "tools/content_check/checks.h"

namespace content_check {

void CheckLoot(const LoadedContent& content, Findings& findings) {
    for (std::string& e : Client::LootContentProblems(content.Tables.Static, content.Tables.Balance))
        findings.Errors.push_back(std::move(e));
}

}  // namespace content_check
