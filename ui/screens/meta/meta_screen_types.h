#pragma once
// Registers the hero-upgrade screen and its rows, cells and description panel for content.
namespace Client {
void RegisterMetaScreenTypes();
}
