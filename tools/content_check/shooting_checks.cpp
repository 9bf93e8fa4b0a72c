/*
 * Adds the shooting level's content problems to the shared error list, keeping what earlier checks
 * put there.
 */
#include "shooting/level/level_content.h"
#include "tools/content_check/checks.h"

namespace content_check {

void CheckShootingLevel(const LoadedContent& content, Findings& findings) {
    for (std::string& e : Client::ShootingLevelContentProblems(content.Tables.Static, content.Templates))
        findings.Errors.push_back(std::move(e));
}

}  // namespace content_check
