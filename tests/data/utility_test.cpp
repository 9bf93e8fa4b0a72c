/*
 * Pins the exact results of the Utility helpers, of the entity helpers in ZuviEcsExtensions and of
 * the animator reset, mostly as tables of input and expected output. Number formatting takes the
 * largest share: short notation, rounding, digit grouping and independence from the global locale.
 * Random helpers are checked twice, first with scripted draws that fix the result, then with a
 * seeded run that checks the spread. The global locale, the random source and the persistent data
 * path are shared by the whole process, so a test that changes the locale or the path sets it
 * again before it ends.
 */
#include "data/utility/utility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <locale>
#include <map>
#include <string>
#include <vector>

#include "data/utility/utility_animation.h"
#include "data/utility/zuvi_ecs_extensions.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"

namespace {

using Client::Data::Rarity;
using Client::DevTools::MyTools::Utility;

// The arguments every screen uses.
std::string Short(double v) {
    // The first 1000 is the value from which short notation starts, the second the limit for
    // dividing again. The false keeps small values from being written whole, and the true lets the
    // decimals follow the size, as in 1.23k, 12.3k and 123k.
    return Utility::Format(v, "N0", 1000, 1000, false, true);
}

// Two roundings meet here. 999500 divides to 999.5, which the division test rounds to 1000, so it
// divides once more and prints 1.00M. 998500 gives 998.5, which that test rounds to 998, so it
// stays in k, yet the printed digits round away from zero to 999k. 99950 gets its one decimal
// while it is still 99.95, hence 100.0k. Negative values are grouped but not shortened.
TEST(UtilityFormatTest, ScreensArguments) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {999.4, "999"},
        {1000, "1.00k"},
        {1234, "1.23k"},
        {12345, "12.3k"},
        {123456, "123k"},
        {999999, "1.00M"},
        {1000000000, "1.00B"},
        {-5000, "-5,000"},
        {-1234567.4, "-1,234,567"},
        // Halves of the printed digits round away from zero.
        {999.5, "1,000"},
        {1125, "1.13k"},
        {-0.4, "0"},
        // The text follows the exact binary value: 9.995 is stored just below the half.
        {9995, "9.99k"},
        {99950, "100.0k"},
        // The division test rounds as a 32-bit float, halves to even.
        {999499, "999k"},
        {999500, "1.00M"},
        {998500, "999k"},
        {1e68, "100nn"},
        {1e69, ""},
        {1e300, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Short(c.value), c.expected) << c.value;
}

TEST(UtilityFormatTest, EverySuffixOfTheTable) {
    double value = 1.5;
    for (std::size_t i = 0; i < Utility::shortNotation.size(); ++i) {
        // Without a division the value is below the threshold and prints with N0, so 1.5 becomes
        // 2. After i divisions it is about 1.5 again and takes two decimals.
        const std::string expected = i == 0 ? "2" : std::string("1.50") + Utility::shortNotation[i];
        EXPECT_EQ(Short(value), expected) << "divisions " << i;
        value *= 1000;
    }
    // The value is now about 1.5e69 and needs 23 divisions, while the last of the 23 entries has
    // index 22.
    EXPECT_EQ(Short(value), "") << "past the table";
    // The loop above takes its suffixes from the table itself and would accept a changed entry, so
    // the texts are also spelled out here.
    const std::vector<std::string> suffixes(Utility::shortNotation.begin(), Utility::shortNotation.end());
    EXPECT_EQ(suffixes,
              (std::vector<std::string>{"",  "k", "M", "B", "T",  "Qa", "Qi", "Sx", "Sp", "Oc", "No", "Dc",
                                        "U", "D", "a", "j", "aa", "jj", "!",  "!!", "ss", "dd", "nn"}));
}

// NaN compares false with every number, so a range comparison alone cannot be relied on to catch
// it. FormatFloat differs: it writes such values out as words.
TEST(UtilityFormatTest, NonFiniteNumbersGiveNoText) {
    EXPECT_EQ(Short(std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(Short(-std::numeric_limits<double>::infinity()), "");
    EXPECT_EQ(Short(std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(Utility::FormatNumber(std::numeric_limits<double>::quiet_NaN(), 2), "");
}

TEST(UtilityFormatTest, OtherArguments) {
    // Without auto the low format is kept for short notation.
    EXPECT_EQ(Utility::Format(1234567, "N1", 1000, 1000, false, false), "1.2M");
    EXPECT_EQ(Utility::Format(0.5, "N2", 1000, 1000, false, true), "0.50");
    // Small values written whole when asked.
    EXPECT_EQ(Utility::Format(0.5, "N2", 1000, 1000, true, true), "1");
    // The result has no minus sign, although the value rounds to zero from below.
    EXPECT_EQ(Utility::Format(-0.25, "N2", 1000, 1000, true, true), "0");
    // Zero itself keeps the given format even when small values are written whole.
    EXPECT_EQ(Utility::Format(0, "N2", 1000, 1000, true, true), "0.00");
    // The flag for whole values leaves 1500.25 alone, and the raised threshold of 1e6 keeps it out
    // of short notation.
    EXPECT_EQ(Utility::Format(1500.25, "N2", 1e6, 1000, true, true), "1,500.25");
    // A different threshold for short notation.
    EXPECT_EQ(Utility::Format(5000, "N0", 10000, 1000, false, true), "5,000");
    EXPECT_EQ(Utility::Format(50000, "N0", 10000, 1000, false, true), "50.0k");
    // A threshold of 0 would divide for ever; it ends past the table.
    EXPECT_EQ(Utility::Format(5000, "N0", 1000, 0, false, true), "");
    EXPECT_THROW(Utility::Format(5, "C2"), std::invalid_argument);
}

// A number style with a decimal comma and dot grouping, as some devices use.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds one character with the value 3, which means groups of three digits, not the
    // digit 3.
    std::string do_grouping() const override { return "\3"; }
};

TEST(UtilityFormatTest, InvariantDigits) {
    // The locale owns the facet through its reference count, so the new needs no delete. The call
    // returns the earlier global locale, which is kept for the restore.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    EXPECT_EQ(Short(1234567), "1.23M");
    EXPECT_EQ(Short(-5000), "-5,000");
    // A failed EXPECT does not leave the test, so this restore still runs after a mismatch above.
    std::locale::global(previous);

    EXPECT_EQ(Utility::FormatNumber(1234.56, 2), "1,234.56");
    EXPECT_EQ(Utility::FormatNumber(1234567.891, 1), "1,234,567.9");
    // Rounding carries into a new digit, so grouping has to follow the rounded number.
    EXPECT_EQ(Utility::FormatNumber(999.996, 2), "1,000.00");
    EXPECT_EQ(Utility::FormatNumber(-0.125, 2), "-0.13");
    EXPECT_EQ(Utility::FormatNumber(-0.004, 2), "0.00");
    EXPECT_EQ(Utility::FormatNumber(100, 0), "100");
    // 1e21 does not fit a 64-bit integer, so the digits cannot be taken through one.
    EXPECT_EQ(Utility::FormatNumber(1e21, 0), "1,000,000,000,000,000,000,000");
}

// The "{0}" and "{0:0.0}" patterns of a float: invariant whatever the device's number style,
// never grouped.
TEST(UtilityFormatTest, FloatPatterns) {
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    struct Case {
        float value;
        // -1 stands for the plain pattern with the shortest digits, so 0.1f reads 0.1 and not its
        // longer binary value. Zero or more fixes the number of decimals, with halves away from
        // zero.
        int decimals;
        const char* text;
    };
    for (const Case& c :
         {Case{3.0f, -1, "3"}, Case{2.5f, -1, "2.5"}, Case{0.1f, -1, "0.1"}, Case{-0.75f, -1, "-0.75"},
          Case{123456.0f, -1, "123456"}, Case{1e15f, -1, "1E+15"}, Case{0.0f, -1, "0"}, Case{2.0f, 1, "2.0"},
          Case{0.25f, 1, "0.3"}, Case{-0.25f, 1, "-0.3"}, Case{1234.56f, 1, "1234.6"}, Case{0.04f, 1, "0.0"},
          Case{9.99f, 0, "10"}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utility::FormatFloat(c.value, c.decimals), c.text);
    }
    std::locale::global(previous);
    EXPECT_EQ(Utility::FormatFloat(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(Utility::FormatFloat(std::numeric_limits<float>::infinity(), 1), "Infinity");
    EXPECT_EQ(Utility::FormatFloat(-std::numeric_limits<float>::infinity()), "-Infinity");
}

TEST(UtilityTest, ColourTexts) {
    // Channels are scaled by 255 and cut, not rounded: 0.5 gives 127.5, then 127, which is 7F.
    // Alpha does not appear in the text.
    EXPECT_EQ(Utility::ToRGBHex({1, 0.5f, 0, 1}), "#FF7F00");
    EXPECT_EQ(Utility::ToRGBHex({0, 0, 0, 0}), "#000000");
    // Channels are clamped first, 2 to 1 and -1 to 0; 0.1 gives 25.5, cut to 25, which is hex 19.
    EXPECT_EQ(Utility::ToRGBHex({2, -1, 0.1f, 1}), "#FF0019");
    EXPECT_EQ(Utility::ToByte(0.5f), 127);
    EXPECT_EQ(Utility::ToByte(1.0f), 255);
    EXPECT_EQ(Utility::ToByte(0.999f), 254);
}

TEST(UtilityTest, ShuffleListIsACopyAndFollowsTheDraws) {
    const std::vector<char> source{'a', 'b', 'c'};
    {
        // First draw from [0, 3) picks index 2, second from [1, 3) picks 1.
        engine::ScriptedRandom draws{2, 1};
        // Swapping index 0 with 2 turns abc into cba, then index 1 swaps with itself. The last
        // place needs no draw, so two scripted values are used up exactly.
        EXPECT_EQ(Utility::GetShuffleList(source), (std::vector<char>{'c', 'b', 'a'}));
        EXPECT_EQ(engine::Random::ScriptLeft(), 0u);
    }
    EXPECT_EQ(source, (std::vector<char>{'a', 'b', 'c'}));
    EXPECT_TRUE(Utility::GetShuffleList(std::vector<int>{}).empty());
    EXPECT_EQ(Utility::GetShuffleList(std::vector<int>{7}), std::vector<int>{7});

    // Every order comes up, each about a sixth of the time.
    engine::Random::Seed(1234);
    std::map<std::vector<char>, int> seen;
    for (int i = 0; i < 6000; ++i) ++seen[Utility::GetShuffleList(source)];
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) {
        // 6000 shuffles over 6 orders average 1000 each, with a standard deviation near 29, so
        // these bounds are wide.
        EXPECT_GT(count, 800);
        EXPECT_LT(count, 1200);
    }

    std::vector<char> inPlace = source;
    Utility::Shuffle(inPlace);
    std::vector<char> array = source;
    Utility::ShuffleArray(std::span<char>(array));
    // The order is random here, so sorting leaves only the check that no element was lost or
    // doubled.
    std::sort(inPlace.begin(), inPlace.end());
    std::sort(array.begin(), array.end());
    EXPECT_EQ(inPlace, source);
    EXPECT_EQ(array, source);
}

TEST(UtilityTest, RandomRarityThresholds) {
    const struct {
        double draw;
        Rarity item;
        Rarity safe;
    } cases[] = {
        {0.0, Rarity::Common, Rarity::Common},    {0.69, Rarity::Common, Rarity::Common},
        {0.7, Rarity::Uncommon, Rarity::Common},  {0.79, Rarity::Uncommon, Rarity::Common},
        {0.8, Rarity::Rare, Rarity::Uncommon},    {0.9, Rarity::Epic, Rarity::Uncommon},
        {0.949, Rarity::Epic, Rarity::Uncommon},  {0.95, Rarity::Legendary, Rarity::Rare},
        {0.979, Rarity::Legendary, Rarity::Rare}, {0.98, Rarity::Mythical, Rarity::Rare},
        {1.0, Rarity::Mythical, Rarity::Rare},
    };
    for (const auto& c : cases) {
        // Each of the two calls consumes one draw, so the same value is scripted twice.
        engine::ScriptedRandom draws{c.draw, c.draw};
        EXPECT_EQ(Utility::GetRandomRarity(), c.item) << c.draw;
        EXPECT_EQ(Utility::GetRandomSafe(), c.safe) << c.draw;
    }

    engine::Random::Seed(99);
    std::map<Rarity, int> items, safes;
    for (int i = 0; i < 5000; ++i) {
        ++items[Utility::GetRandomRarity()];
        ++safes[Utility::GetRandomSafe()];
    }
    // Even Mythical, at 2 percent, is expected about 100 times in 5000 draws.
    EXPECT_EQ(items.size(), 6u);
    for (const auto& [rarity, count] : items) {
        if (rarity != Rarity::Common) {
            EXPECT_LT(count, items[Rarity::Common]) << static_cast<int>(rarity);
        }
    }
    EXPECT_EQ(safes.size(), 3u);
    EXPECT_EQ(safes.count(Rarity::Epic), 0u);
}

TEST(UtilityTest, Angles) {
    const struct {
        engine::Vector3 direction;
        // Degrees run counterclockwise from the x axis, negative below it; z is ignored, as the
        // last row shows with its 5.
        float degrees;
    } cases[] = {{{1, 0, 0}, 0}, {{0, 1, 0}, 90}, {{-1, 0, 0}, 180}, {{0, -1, 0}, -90}, {{1, 1, 5}, 45}};
    for (const auto& c : cases) {
        EXPECT_NEAR(Utility::GetAngleByDirection(c.direction), c.degrees, 1e-4f);
        const engine::Quaternion q = Utility::GetQuaternionByDirection(c.direction);
        EXPECT_TRUE(Utility::ApproximatelyQuaternions(q, engine::Quaternion::EulerZ(c.degrees), 1e-5f));
    }
    const engine::Quaternion a = engine::Quaternion::EulerZ(10);
    // A quaternion and its negation describe one rotation, so the comparison must not depend on
    // the sign.
    EXPECT_TRUE(Utility::ApproximatelyQuaternions(a, {-a.x, -a.y, -a.z, -a.w}, 1e-5f));  // same rotation
    EXPECT_FALSE(Utility::ApproximatelyQuaternions(a, engine::Quaternion::EulerZ(30), 1e-3f));
}

TEST(UtilityTest, SmallHelpers) {
    EXPECT_EQ(Utility::ToLayer(1), 0);
    EXPECT_EQ(Utility::ToLayer(1 << 8), 8);
    EXPECT_EQ(Utility::ToLayer(0), -1);

    engine::Paths::SetPersistentDataPath("/tmp/somewhere");
    EXPECT_EQ(Utility::GetDataPath(), "/tmp/somewhere/SaveData");
    // The path is global, so it is cleared to keep later tests from inheriting this one.
    engine::Paths::SetPersistentDataPath("");

    EXPECT_EQ(Utility::GetNumberFromString("wave 12 of 30"), 12);
    EXPECT_EQ(Utility::GetNumberFromString("none"), 0);
    // One second is added before formatting, and hours appear only once they are needed.
    EXPECT_EQ(Utility::ConvertToTime(58), "00:59");
    EXPECT_EQ(Utility::ConvertToTime(3598), "59:59");
    EXPECT_EQ(Utility::ConvertToTime(3600), "1:00:01");
    EXPECT_DOUBLE_EQ(Utility::Truncate2(1.239, 2), 1.23);
    // Truncation goes toward zero; rounding down would give -1.3.
    EXPECT_DOUBLE_EQ(Utility::Truncate2(-1.239, 1), -1.2);
    // The second argument counts significant digits. Halves go to the even digit: 25 becomes 20,
    // but 35 becomes 40.
    EXPECT_DOUBLE_EQ(Utility::RoundToX(12345, 2), 12000);
    EXPECT_DOUBLE_EQ(Utility::RoundToX(25, 1), 20);
    EXPECT_DOUBLE_EQ(Utility::RoundToX(35, 1), 40);
    EXPECT_DOUBLE_EQ(Utility::RoundToX(12.5, 3), 12.5);
    const long long fib[] = {0, 1, 1, 2, 3, 5, 8, 13};
    for (int n = 0; n < 8; ++n) EXPECT_EQ(Utility::Fib(n), fib[n]) << n;
    EXPECT_EQ(Utility::Fib(-3), 0);
    EXPECT_EQ(Utility::Fac(0), 1);
    EXPECT_EQ(Utility::Fac(5), 120);

    const auto map = Utility::FillDefaultValues<Rarity, int>();
    EXPECT_EQ(map.Keys(), (std::vector<Rarity>{Rarity::Common, Rarity::Uncommon, Rarity::Rare, Rarity::Epic,
                                               Rarity::Legendary, Rarity::Mythical}));
    for (const auto& [rarity, value] : map) EXPECT_EQ(value, 0);
}

}  // namespace

namespace {

using Client::DevTools::MyTools::ZuviEcsExtensions;

struct RestartRequest {
    // A default other than zero shows whether a component was really default-constructed.
    int Value = 5;
};
struct Marker {};

TEST(ZuviEcsExtensionsTest, EntityOperations) {
    engine::ecs::World world;
    const auto a = ZuviEcsExtensions::NewEntityWith<RestartRequest>(world);
    auto b = ZuviEcsExtensions::NewEntityWith(world, RestartRequest{9});
    EXPECT_NE(a, b);
    EXPECT_EQ(world.Get<RestartRequest>(a).Value, 5);
    EXPECT_EQ(ZuviEcsExtensions::Req<RestartRequest>(b).Value, 9);

    // The 1 differs from both the default 5 and the stored 9, so an overwrite is visible.
    RestartRequest copy{1};
    EXPECT_TRUE(ZuviEcsExtensions::TryGet(b, copy));
    EXPECT_EQ(copy.Value, 9);
    Marker m;
    EXPECT_FALSE(ZuviEcsExtensions::TryGet(b, m));

    try {
        ZuviEcsExtensions::Req<Marker>(b);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Entity has no " + engine::ecs::TypeName<Marker>() + " component.");
    }
    world.Destroy(b);
    RestartRequest after{1};
    EXPECT_FALSE(ZuviEcsExtensions::TryGet(b, after));
    // A failed TryGet still writes its output: the 1 is replaced by a default-constructed value.
    // Callers cannot keep a fallback in that variable.
    EXPECT_EQ(after.Value, 5);
}

}  // namespace

namespace {

TEST(UtilityAnimationTest, ResetAnimatorReturnsToTheDefaultState) {
    engine::anim::ControllerDesc desc;
    desc.Name = "Panel";
    desc.Parameters = {{"IsShow", engine::anim::ParameterType::Bool, false}};
    desc.DefaultState = "Hide";
    desc.States = {{"Hide", 1.0f, false, {}}, {"Show", 1.0f, false, {}}};
    // There is no transition back to Hide, so only the reset can explain the return to it.
    desc.Transitions = {{"Hide", "Show", 0.0f, std::nullopt, {{"IsShow", true}}}};
    engine::anim::Animator animator;
    animator.SetController(std::make_shared<const engine::anim::ControllerDesc>(desc));

    Utility::Animation::SetAnimationBool(animator, "IsShow", true);
    // The parameter takes effect on the state during a tick, so Show is checked after one.
    animator.Tick(0.1f);
    ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Show"));

    Utility::Animation::ResetAnimator(animator);
    // No tick runs after the reset, so the state must have changed within the call itself.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Hide"));
    // Were the parameter still true, the next tick could lead straight back to Show.
    EXPECT_FALSE(animator.GetBool("IsShow"));
}

}  // namespace
