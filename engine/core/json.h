#pragma once
// JSON (nlohmann) and whole-file text reads and writes.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);
// Writes a temporary file in the same folder, flushes it to disk and renames it over the
// target, so a crash mid-write leaves the old file intact. Creates missing folders.
bool WriteTextFileAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);
// Parses text; on failure returns nothing and fills error with the parser's message.
std::optional<Json> ParseJson(const std::string& text, std::string* error = nullptr);
// Reads a file and parses it. On failure returns nothing and reports one line:
// "<path>: cannot be read", or "<path>: " + parseErrorLead + the parser's message.
std::optional<Json> ReadJsonFile(const std::string& path, std::string* error,
                                 std::string_view parseErrorLead = "not valid JSON: ");
std::optional<Json> ReadJsonFile(const std::string& path, std::vector<std::string>& errors,
                                 std::string_view parseErrorLead = "not valid JSON: ");

// How an error message names each kind of JSON value ("expected a list, got a string").
struct JsonKindNames {
    const char* Null;
    const char* Bool;
    const char* Integer;  // signed and unsigned whole numbers
    const char* Float;
    const char* String;
    const char* Array;
    const char* Object;
    const char* Other;
};
// The engine's wording: "null", "a bool", "an integer", "a number", "a string", "a list",
// "an object".
std::string JsonKindName(const Json& j);
std::string JsonKindName(const Json& j, const JsonKindNames& names);

}  // namespace engine
