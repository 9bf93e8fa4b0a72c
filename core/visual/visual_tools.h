#pragma once
// Designer helpers that no running system calls: weighted drop tables, float helpers and a
// tool that re-anchors an object at a remembered position.
#include <vector>

#include "data/enums.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

struct FloatExtensions {
    static float Remap(float value, float from1, float to1, float from2, float to2) {
        return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
    }
    static float Remap01(float value, float from, float to) { return (value - from) / (to - from); }
    // Within the engine's float epsilon.
    static bool ApproximatelyEqual(float a, float b);
    static bool ApproximatelyEqual(float a, float b, float epsilon);
};

// Entries of a value and its chance; the draw walks them in order.
template <class E, E First>
class DropChanceTable {
public:
    struct Entry {
        E rarity = First;
        float dropChance = 0.0f;
    };
    std::vector<Entry> rarities;

    // When the chances sum above 1, scales them down to sum 1 (each floored at 0).
    void NormalizeChances();
    // A value drawn by weight: a uniform draw in [0, total] picks the first entry whose
    // running sum reaches it. With no positive total, writes an error and returns the first
    // value of the enumeration.
    E GetRandomDrop() const;
    // The editor's validation hook.
    void OnValidate() { NormalizeChances(); }
};

using DropRaritySettings = DropChanceTable<Client::Data::Rarity, Client::Data::Rarity::Common>;
using DropSetSettings = DropChanceTable<Client::Data::SetType, Client::Data::SetType::Cowboy>;

extern template class DropChanceTable<Client::Data::Rarity, Client::Data::Rarity::Common>;
extern template class DropChanceTable<Client::Data::SetType, Client::Data::SetType::Cowboy>;

// Remembers positions of a target and re-parents it under a new anchor object, with one undo.
class SimpleRememberTr : public engine::Component {
public:
    bool m_isLocalPos = false;
    engine::Ref<engine::GameObject> m_target;
    std::vector<engine::Vector3> m_rememberedPositions;
    engine::Vector3 m_offsetByEnd;

    void RememberPos();
    void SwapStartAndEnd();
    void Clear() { m_rememberedPositions.clear(); }
    // An anchor at the target's position; the target goes under it at -offset.
    void CreateAnchorGO();
    // An anchor at the target's position minus the offset; the target keeps its world position.
    void CreateAnchorAtEndPosGO();
    // Once after an anchor step: the target's old parent, sibling index and world position
    // come back and the anchor is destroyed (at the end of the frame).
    void Undo();
    bool CanUndo() const { return m_isCanUndo; }
    engine::GameObject* LastAnchor() const { return m_lastAnchor.Get(); }

private:
    engine::GameObject* MakeAnchor(engine::Vector3 position);
    void UpdateOffset();

    engine::Ref<engine::Transform> m_oldParent;
    engine::Vector3 m_oldPos;
    int m_siblingId = 0;
    bool m_isCanUndo = false;
    engine::Ref<engine::GameObject> m_lastAnchor;
};

void RegisterVisualToolTypes();
