/*
 * Pins down that the map keeps insertion order for its entries, through edits, copies, list
 * callbacks and JSON. The tests fill a map, change it and read its keys back in iteration order,
 * so a wrong place shows as well as a wrong value. The stored lists are a second form of the same
 * entries: one callback fills them from the map, the other rebuilds the map from them.
 */
#include "data/shared/serializable_dictionary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "data/shared/save_json.h"

namespace {

using Map = Client::SerializableDictionary<std::string, int>;

std::vector<std::string> KeysInOrder(const Map& m) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : m) keys.push_back(k);
    return keys;
}

TEST(SerializableDictionaryTest, KeepsInsertionOrderThroughChanges) {
    Map m;
    m.Set("c", 1);
    m.Add("a", 2);
    m["b"] = 3;
    m.Set("c", 10);  // replacing keeps the place
    EXPECT_EQ(KeysInOrder(m), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(m.At("c"), 10);
    EXPECT_THROW(m.Add("a", 5), std::invalid_argument);
    EXPECT_THROW(m.At("zz"), std::out_of_range);
    EXPECT_TRUE(m.Remove("a"));
    EXPECT_FALSE(m.Remove("a"));
    // Removal gives up the old place, so "a" now comes after "b" instead of before it.
    m.Set("a", 7);
    EXPECT_EQ(KeysInOrder(m), (std::vector<std::string>{"c", "b", "a"}));
    int out = 0;
    EXPECT_TRUE(m.TryGetValue("b", out));
    EXPECT_EQ(out, 3);
    EXPECT_FALSE(m.TryGetValue("q", out));
    EXPECT_EQ(m.Count(), 3);
}

TEST(SerializableDictionaryTest, CopiesAndMovesAreIndependent) {
    Map original{{"x", 1}, {"y", 2}};
    Map copy = original;
    copy.At("x") = 100;
    copy.Remove("y");
    copy.Set("z", 3);
    EXPECT_EQ(original.At("x"), 1);
    EXPECT_EQ(KeysInOrder(original), (std::vector<std::string>{"x", "y"}));

    Map assigned;
    assigned = original;
    original.Clear();
    EXPECT_EQ(assigned.At("y"), 2);
    // Comparing addresses shows that the lookup leads into the assigned map's own entries, not
    // into those of the cleared original.
    EXPECT_EQ(assigned.Find("y"), &std::next(assigned.begin())->second);

    Map moved = std::move(assigned);
    moved.Set("w", 4);
    EXPECT_EQ(KeysInOrder(moved), (std::vector<std::string>{"x", "y", "w"}));
    EXPECT_EQ(moved.At("x"), 1);
}

TEST(SerializableDictionaryTest, StoredListsFollowTheCallbacks) {
    Map m{{"b", 2}, {"a", 1}};
    m.OnBeforeSerialize();
    EXPECT_EQ(m.keyData, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(m.valueData, (std::vector<int>{2, 1}));

    // Pairs are taken by position: k=1, l=2, k=3. The repeated key keeps its first place but takes
    // the last value, and "m" is dropped for want of a value.
    m.keyData = {"k", "l", "k", "m"};
    m.valueData = {1, 2, 3};
    m.OnAfterDeserialize();
    EXPECT_EQ(KeysInOrder(m), (std::vector<std::string>{"k", "l"}));
    EXPECT_EQ(m.At("k"), 3);
    EXPECT_EQ(m.keyData.size(), 4u);
}

TEST(SerializableDictionaryTest, JsonShape) {
    using Client::SaveFormat::JsonField;
    Map m{{"b", 2}, {"a", 1}};
    EXPECT_EQ(JsonField<Map>::Write(m, "m").dump(), R"({"keyData":["b","a"],"valueData":[2,1]})");
    // The two lists may come in either order, and "r" has no value, so only "q" is read.
    const Map read =
        JsonField<Map>::Read(engine::OrderedJson::parse(R"({"valueData":[5],"keyData":["q","r"]})"), "m");
    EXPECT_EQ(KeysInOrder(read), std::vector<std::string>{"q"});
    EXPECT_EQ(read.At("q"), 5);
    EXPECT_TRUE(JsonField<Map>::Read(engine::OrderedJson::parse("{}"), "m").Empty());
    EXPECT_THROW(JsonField<Map>::Read(engine::OrderedJson::parse(R"({"keyData":"b"})"), "m"),
                 Client::SaveFormat::SaveFormatError);
}

}  // namespace
