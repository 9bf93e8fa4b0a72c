#include "engine/net/http_get.h"

#include <gtest/gtest.h>

#include "tests/engine/net/hung_resolver.h"
#include "tests/engine/net/loopback_server.h"

namespace {

using engine::net::HttpGet;
using engine::net::HttpState;

// Polls until the transfer ends; bounded by the transfer's own timeout and a round count.
void RunToEnd(HttpGet& get) {
    get.Send();
    // Poll returns true once the transfer has ended. Running out of rounds is not reported here,
    // so callers must check the state afterwards.
    for (int i = 0; i < 2000 && !get.Poll(10); ++i) {
    }
}

struct ResponseCase {
    const char* Name;
    std::string Raw;
    long Status;
    const char* Date;  // nullptr: no date header expected
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
    // messages.
    friend void PrintTo(const ResponseCase& c, std::ostream* os) { *os << c.Name; }
};

class HttpGetResponses : public testing::TestWithParam<ResponseCase> {};

TEST_P(HttpGetResponses, ReadsStatusAndHeadersOfAnyStatus) {
    const ResponseCase& c = GetParam();
    testnet::LoopbackServer server(c.Raw);
    ASSERT_GT(server.Port(), 0);
    HttpGet get(server.Url("/time"), 5.0);
    RunToEnd(get);
    ASSERT_EQ(get.State(), HttpState::Done) << get.Error();
    EXPECT_EQ(get.StatusCode(), c.Status);
    // The cases send "Date", "date" and "DATE", so finding them all by this one spelling shows
    // that the lookup ignores case. NotFound pads its value with spaces that must be gone here.
    auto date = get.ResponseHeader("date");
    if (c.Date) {
        // Must stop the test on failure, since the next line dereferences the optional.
        ASSERT_TRUE(date.has_value());
        EXPECT_EQ(*date, c.Date);
    } else {
        EXPECT_FALSE(date.has_value());
    }
    EXPECT_TRUE(get.Error().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Loopback, HttpGetResponses,
    testing::Values(
        ResponseCase{"Ok", testnet::Response("200 OK", "Date: Sun, 06 Nov 1994 08:49:37 GMT\r\n"), 200,
                     "Sun, 06 Nov 1994 08:49:37 GMT"},
        ResponseCase{"NotFound",
                     testnet::Response("404 Not Found", "date:   Mon, 07 Nov 1994 10:00:00 GMT  \r\n"), 404,
                     "Mon, 07 Nov 1994 10:00:00 GMT"},
        ResponseCase{"NoDate", testnet::Response("200 OK", "Server: test\r\n"), 200, nullptr},
        ResponseCase{"EmptyDate", testnet::Response("500 Internal Server Error", "Date:\r\n"), 500, ""},
        ResponseCase{"RepeatedDateLastWins",
                     testnet::Response("200 OK", "Date: first\r\nDATE: Tue, 08 Nov 1994 00:00:00 GMT\r\n"),
                     200, "Tue, 08 Nov 1994 00:00:00 GMT"}),
    [](const testing::TestParamInfo<ResponseCase>& info) { return info.param.Name; });

TEST(HttpGet, ClosedPortIsAConnectionError) {
    HttpGet get("http://127.0.0.1:" + std::to_string(testnet::LoopbackServer::ClosedPort()) + "/", 5.0);
    RunToEnd(get);
    EXPECT_EQ(get.State(), HttpState::ConnectionError);
    EXPECT_FALSE(get.Error().empty());
    EXPECT_EQ(get.StatusCode(), 0);
}

TEST(HttpGet, ConnectionDroppedBeforeAResponseIsAConnectionError) {
    testnet::LoopbackServer server("");  // accepts, reads the request, closes without answering
    HttpGet get(server.Url(), 5.0);
    RunToEnd(get);
    EXPECT_EQ(get.State(), HttpState::ConnectionError);
}

TEST(HttpGet, NeverWaitsForASilentServerAndEndsAtItsTimeout) {
    testnet::LoopbackServer server("", /*silent=*/true);
    // The silent server lets go after about 2 s (200 sleeps of 10 ms), so 0.3 s makes the
    // request's own timeout come first.
    HttpGet get(server.Url(), 0.3);
    EXPECT_EQ(get.State(), HttpState::Idle);
    get.Send();
    EXPECT_EQ(get.State(), HttpState::InProgress);
    EXPECT_FALSE(get.Poll(0));
    EXPECT_FALSE(get.IsDone());
    RunToEnd(get);
    EXPECT_EQ(get.State(), HttpState::ConnectionError);
    EXPECT_EQ(get.StatusCode(), 0);
}

// Quitting while a name is still being looked up must not wait for the name server.
TEST(HttpGet, EndingWhileANameIsStillLookedUpDoesNotWaitForTheLookup) {
    using testnet::HungResolver;
    {
        // The 20 s timeout is longer than the 10 s limit on a held lookup, so it cannot be what
        // ends this transfer. Leaving the block destroys the request while the lookup still hangs.
        HttpGet get(std::string("http://") + HungResolver::kName + "/", 20.0);
        get.Send();
        ASSERT_TRUE(HungResolver::WaitUntilHolding(std::chrono::seconds(5)));
        EXPECT_FALSE(get.Poll(0));
    }
    // Had the transfer's end waited for the lookup, the lookup would have run into its limit.
    EXPECT_TRUE(HungResolver::Holding()) << "the transfer's end waited for the name server";
    HungResolver::Release();
}

TEST(HttpGet, UnsupportedSchemeEndsAsConnectionError) {
    HttpGet get("ftp://127.0.0.1:1/", 1.0);
    RunToEnd(get);
    EXPECT_EQ(get.State(), HttpState::ConnectionError);
}

}  // namespace
