#pragma once
// The engine's key-value preference store, as far as the cheats use it.
namespace Client {
class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;
    // Deletes every entry.
    virtual void DeleteAll() = 0;
};
}  // namespace Client
