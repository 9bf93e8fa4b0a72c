/*
 * Moves each block field problem found in the static tables and templates into the errors, failing
 * the run.
 */
#include "shooting/field/field_content.h"
#include "tools/content_check/checks.h"

namespace content_check {

void CheckBlockFields(const LoadedContent& content, Findings& findings) {
    for (std::string& e : Client::BlockFieldContentProblems(content.Tables.Static, content.Templates))
        findings.Errors.push_back(std::move(e));
}

}  // namespace content_check
