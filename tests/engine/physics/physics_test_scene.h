/*
 * Gives physics tests a scene, a world over it and a shared list of the contacts heard. The box
 * and ball helpers attach a logging component to each object they build, so every step that
 * delivers contacts appends entries to that list. Tests advance the world by fixed steps, then
 * count entries or read positions.
 */
#pragma once
// A scene with a physics world and helpers for balls, boxes and a contact log.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/physics_world.h"

namespace physics_test {

using namespace engine;

// One contact call as its receiver heard it. Names are copied as strings, so an entry stays
// readable after its objects are destroyed. Trigger calls carry no contact point and leave Point
// at its default.
struct Heard {
    std::string Who, What, Other;
    std::uint64_t Step;
    Vector2 Point;
};

// Writes every contact call it gets into a shared list.
struct ContactLog final : Component, ContactReceiver2D {
    // Neither pointer is owned. Without a list nothing is logged, and without a world the step is
    // noted as 0.
    std::vector<Heard>* Out = nullptr;
    const PhysicsWorld2D* World = nullptr;
    ContactLog() = default;
    ContactLog(std::vector<Heard>* out, const PhysicsWorld2D* world) : Out(out), World(world) {}
    void Note(const char* what, const std::string& other, Vector2 point = {}) {
        if (Out) Out->push_back({GetGameObject().Name(), what, other, World ? World->StepCount() : 0, point});
    }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Note("CollisionEnter", c.GameObject->Name(), c.Point);
    }
    void OnCollisionStay2D(const Collision2D& c) override {
        Note("CollisionStay", c.GameObject->Name(), c.Point);
    }
    void OnTriggerEnter2D(Collider2D& o) override { Note("TriggerEnter", o.GetGameObject().Name()); }
    void OnTriggerExit2D(Collider2D& o) override { Note("TriggerExit", o.GetGameObject().Name()); }
    void OnTriggerStay2D(Collider2D& o) override { Note("TriggerStay", o.GetGameObject().Name()); }
};

struct PhysicsScene : ::testing::Test {
    static constexpr float Dt = 0.02f;
    Scene scene{"Physics"};
    // Declared after the scene it is built on, so it is also destroyed before it.
    std::unique_ptr<PhysicsWorld2D> physics = std::make_unique<PhysicsWorld2D>(scene);
    std::vector<Heard> heard;

    // Objects are built inactive and switched on once set up, as content loading does.
    GameObject& Inactive(const std::string& name, Vector2 position, GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, parent);
        o.SetActive(false);
        o.GetTransform().SetPosition(position);
        return o;
    }
    // Gets no Rigidbody2D, so it acts as a static shape until a test adds one.
    GameObject& Box(const std::string& name, Vector2 position, Vector2 size, bool trigger = false) {
        GameObject& o = Inactive(name, position);
        auto& box = o.AddComponent<BoxCollider2D>();
        box.Size = size;
        box.IsTrigger = trigger;
        o.AddComponent<ContactLog>(&heard, physics.get());
        o.SetActive(true);
        return o;
    }
    GameObject& Ball(const std::string& name, Vector2 position, float radius = 0.25f) {
        GameObject& o = Inactive(name, position);
        o.AddComponent<Rigidbody2D>();
        o.AddComponent<CircleCollider2D>().Radius = radius;
        o.AddComponent<ContactLog>(&heard, physics.get());
        o.SetActive(true);
        return o;
    }
    // The object must have a Rigidbody2D, as those from Ball do; the pointer is not checked.
    static Rigidbody2D& Body(GameObject& o) { return *o.GetComponent<Rigidbody2D>(); }
    static float Y(GameObject& o) { return o.GetTransform().Position().y; }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) physics->Simulate(Dt);
    }
    // Steps until the log gets an entry of that kind (or the limit); returns the step count then.
    std::uint64_t StepUntil(const std::string& what, int limit = 200) {
        // The whole log is searched after each step, so an entry from before the call ends the
        // wait after one step. Clear the log first to wait for a new one.
        for (int i = 0; i < limit; ++i) {
            physics->Simulate(Dt);
            for (auto& h : heard)
                if (h.What == what) return physics->StepCount();
        }
        // Cannot be confused with a hit, which comes after at least one step has been counted.
        return 0;
    }
    int Count(const std::string& who, const std::string& what) const {
        int n = 0;
        // Each match adds 1, as the condition converts to 0 or 1.
        for (auto& h : heard) n += h.Who == who && h.What == what;
        return n;
    }
};

}  // namespace physics_test
