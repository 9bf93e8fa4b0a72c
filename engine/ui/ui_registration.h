#pragma once
// Registers the interface components and their content fields with the component registry.
// Call once at start-up, before content loads.
namespace engine::ui {
void RegisterComponents();
}
