#include "engine/ui/event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

struct Listener {
    std::vector<std::string>* Log;
    std::string Name;
    void Hit() { Log->push_back(Name); }
    void Other() { Log->push_back(Name + "-other"); }
};

TEST(Event, RaisesInSubscriptionOrderAndRemovesTheLastEqualEntry) {
    std::vector<std::string> log;
    Listener a{&log, "a"}, b{&log, "b"};
    Event<> e;
    e.Add(&a, &Listener::Hit);
    e.Add(&b, &Listener::Hit);
    e.Add(&a, &Listener::Hit);
    e.Add(&a, &Listener::Other);
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "a-other"}));

    // A key built again from the same owner and member removes the later of the two "a" entries;
    // other members of the same owner and the same member of another owner are different keys.
    log.clear();
    EXPECT_TRUE(e.Remove(&a, &Listener::Hit));
    e.Add(&b, &Listener::Hit);
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a-other", "b"}));
    EXPECT_TRUE(e.Remove(&a, &Listener::Hit));
    EXPECT_FALSE(e.Remove(&a, &Listener::Hit));
    EXPECT_EQ(e.Count(), 3);

    Event<> empty;
    empty.Invoke();  // nothing happens
    EXPECT_TRUE(empty.Empty());
}

TEST(Event, NamedAndTokenKeys) {
    int owner = 0;
    std::vector<int> calls;
    Event<int> e;
    auto token = e.Add([&](int v) { calls.push_back(v); });
    e.Add(&owner, "sound", [&](int v) { calls.push_back(v * 10); });
    e.Add(&owner, "sound", [&](int v) { calls.push_back(v * 100); });
    EXPECT_TRUE(e.Remove(HandlerKey::Named(&owner, "sound")));   // the last "sound"
    EXPECT_FALSE(e.Remove(HandlerKey::Named(&calls, "sound")));  // another owner
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<int>{2, 20}));
    EXPECT_TRUE(e.Remove(token));
    EXPECT_FALSE(e.Remove(HandlerKey::Token()));
    calls.clear();
    e.Invoke(3);
    EXPECT_EQ(calls, (std::vector<int>{30}));
}

TEST(Event, AHandlerMayChangeTheListDuringARaise) {
    std::vector<std::string> log;
    Event<> e;
    HandlerKey self, second;
    self = e.Add([&] {
        log.push_back("self");
        e.Remove(self);                          // itself
        e.Remove(second);                        // one still to come this raise
        e.Add([&] { log.push_back("added"); });  // runs from the next raise
    });
    second = e.Add([&] { log.push_back("second"); });
    e.Add([&] { log.push_back("third"); });
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "third"}));
    log.clear();
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"third", "added"}));
}

}  // namespace
}  // namespace engine
