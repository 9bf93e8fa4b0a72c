#include "engine/core/json.h"

#include <gtest/gtest.h>

namespace {

TEST(ParseJson, ANumberTooLargeIsAnErrorNotAnException) {
    std::string error;
    EXPECT_FALSE(engine::ParseJson("[1e1000]", &error).has_value());
    EXPECT_NE(error.find("number overflow"), std::string::npos) << error;
}

}  // namespace
