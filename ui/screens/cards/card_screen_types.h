#pragma once
// Registers the in-run upgrade screen and its card panel for content.
namespace Client {
void RegisterCardScreenTypes();
}
