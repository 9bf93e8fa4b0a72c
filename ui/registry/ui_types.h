#pragma once
// Registers the interface kit's components and records, and the screen registry, for scene
// content. Call once at start-up, before the scene loads (after the toolkit's own types).
namespace Client {
void RegisterInterfaceKitTypes();
}
