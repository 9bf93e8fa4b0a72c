#pragma once
// Registers the merge screen and its success popup for scene content.
namespace Client {
void RegisterMergeTypes();
}
