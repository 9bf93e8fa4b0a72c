#pragma once
// Registers the gear screen and its item widgets for scene content.
namespace Client {
void RegisterGearTypes();
}
