#pragma once
// Registers the screens and their widgets for scene content. Call once at start-up, after the
// interface kit's types.
namespace Client {
void RegisterScreenTypes();
}
