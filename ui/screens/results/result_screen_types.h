#pragma once
// Registers the result screens for scene content.
namespace Client {
void RegisterResultScreenTypes();
}
