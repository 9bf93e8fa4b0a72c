/*
 * Holds float comparison, weighted random drops and a helper that remembers positions of a target
 * object. The helper keeps the offset from the first to the last remembered position and uses it
 * to place the target under a new anchor object. Both anchor methods go through MakeAnchor, which
 * saves what Undo needs to put the target back.
 */
#include "core/visual/visual_tools.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/type_registry.h"

bool FloatExtensions::ApproximatelyEqual(float a, float b) {
    return std::fabs(a - b) <= engine::Mathf::Epsilon;
}

// The tolerance is absolute and inclusive, so it has to suit the size of the compared values.
bool FloatExtensions::ApproximatelyEqual(float a, float b, float epsilon) {
    return std::fabs(a - b) <= epsilon;
}

// Scales the chances down to a sum of 1 only when they exceed it: 0.8 and 1.2 become 0.4 and 0.6.
// Smaller sums are left alone, and when scaling happens a negative chance becomes 0.
template <class E, E First>
void DropChanceTable<E, First>::NormalizeChances() {
    float sum = 0.0f;
    for (const Entry& e : rarities) sum += e.dropChance;
    if (!(sum > 1.0f)) return;
    for (Entry& e : rarities) e.dropChance = std::max(0.0f, e.dropChance - (sum - 1.0f) * e.dropChance / sum);
}

template <class E, E First>
E DropChanceTable<E, First>::GetRandomDrop() const {
    float total = 0.0f;
    for (const Entry& e : rarities) total += e.dropChance;
    if (total <= 0.0f) {
        engine::Log::Error("No valid drop chances are set.");
        return First;
    }
    // Drawing up to the total means the chances need not sum to 1. With 0.5, 0.3 and 0.2, a draw
    // of 0.6 passes 0.5 and stops at 0.8, the second entry.
    const float draw = engine::Random::Range(0.0f, total);
    float running = 0.0f;
    for (const Entry& e : rarities) {
        running += e.dropChance;
        if (draw <= running) return e.rarity;
    }
    engine::Log::Error("Failed to calculate a valid drop.");
    return rarities.empty() ? First : rarities.front().rarity;
}

// The template bodies live in this source file, so a table for another enum needs its own
// instantiation here or it won't link.
template class DropChanceTable<Client::Data::Rarity, Client::Data::Rarity::Common>;
template class DropChanceTable<Client::Data::SetType, Client::Data::SetType::Cowboy>;

// Has to follow each change of the list's ends. One position gives a zero offset; x 1 to x 4 gives
// 3.
void SimpleRememberTr::UpdateOffset() {
    m_offsetByEnd = m_rememberedPositions.empty()
                        ? engine::Vector3()
                        : m_rememberedPositions.back() - m_rememberedPositions.front();
}

void SimpleRememberTr::RememberPos() {
    engine::GameObject* target = m_target.Get();
    if (!target) {
        engine::Log::Warning("SimpleRememberTr: no target to remember");
        return;
    }
    const engine::Transform& t = target->GetTransform();
    m_rememberedPositions.push_back(m_isLocalPos ? t.LocalPosition() : t.Position());
    UpdateOffset();
}

void SimpleRememberTr::SwapStartAndEnd() {
    // Swapping the ends flips the offset's sign; positions in between keep their order.
    if (m_rememberedPositions.size() < 2) return;
    std::swap(m_rememberedPositions.front(), m_rememberedPositions.back());
    UpdateOffset();
}

// Creates the anchor beside the target, at the target's sibling index, after saving its parent,
// index and world position. A second anchor overwrites that state, so only the latest can be
// undone.
engine::GameObject* SimpleRememberTr::MakeAnchor(engine::Vector3 position) {
    engine::GameObject* target = m_target.Get();
    if (!target) {
        engine::Log::Warning("SimpleRememberTr: no target to anchor");
        return nullptr;
    }
    engine::Transform& t = target->GetTransform();
    m_oldParent = t.Parent();
    m_siblingId = t.GetSiblingIndex();
    m_oldPos = t.Position();
    auto& anchor = target->GetScene().CreateObject(target->Name() + "Anchor", target->Parent());
    anchor.GetTransform().SetPosition(position);
    anchor.SetSiblingIndex(m_siblingId);
    m_lastAnchor = &anchor;
    m_isCanUndo = true;
    return &anchor;
}

void SimpleRememberTr::CreateAnchorGO() {
    engine::GameObject* target = m_target.Get();
    // Without a target, MakeAnchor is called just to log and return null, so the target is valid
    // past the next check.
    engine::GameObject* anchor = target ? MakeAnchor(target->GetTransform().Position()) : MakeAnchor({});
    if (!anchor) return;
    target->SetParent(anchor, true);
    // The anchor stands where the target was and the target is moved back by the offset: 3 along x
    // puts it at local x -3.
    target->GetTransform().SetLocalPosition(engine::Vector3() - m_offsetByEnd);
}

// Here the anchor is shifted instead: a target at x 10 with offset 3 gets its anchor at x 7.
void SimpleRememberTr::CreateAnchorAtEndPosGO() {
    engine::GameObject* target = m_target.Get();
    engine::GameObject* anchor =
        target ? MakeAnchor(target->GetTransform().Position() - m_offsetByEnd) : MakeAnchor({});
    if (!anchor) return;
    target->SetParent(anchor, true);
}

void SimpleRememberTr::Undo() {
    if (!m_isCanUndo) return;
    m_isCanUndo = false;
    engine::GameObject* target = m_target.Get();
    if (target) {
        engine::Transform* parent = m_oldParent.Get();
        // The target must leave the anchor before the anchor is destroyed, or it would go with it.
        // The sibling index follows because it counts within the restored parent.
        target->SetParent(parent ? &parent->GetGameObject() : nullptr, true);
        target->SetSiblingIndex(m_siblingId);
        target->GetTransform().SetPosition(m_oldPos);
    }
    if (engine::GameObject* anchor = m_lastAnchor.Get()) engine::Destroy(anchor);
    m_lastAnchor = nullptr;
}

void RegisterVisualToolTypes() {
    engine::ComponentRegistry::Instance()
        .Register<SimpleRememberTr>("SimpleRememberTr")
        .Field("m_isLocalPos", &SimpleRememberTr::m_isLocalPos)
        .Field("m_target", &SimpleRememberTr::m_target)
        .Field("m_rememberedPositions", &SimpleRememberTr::m_rememberedPositions)
        .Field("m_offsetByEnd", &SimpleRememberTr::m_offsetByEnd);
}
