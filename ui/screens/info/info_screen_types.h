#pragma once
// Registers the loading, offline-bonus and task-info screens for scene content.
namespace Client {
void RegisterInfoScreenTypes();
}
