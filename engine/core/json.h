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

// The whole file, or nothing when it cannot be read; error then holds the system's reason
// ("Permission denied", "Is a directory").
std::optional<std::string> ReadTextFile(const std::string& path, std::string* error = nullptr);
// Writes a temporary file in the same folder, flushes it to disk and renames it over the
// target, so a crash mid-write leaves the old file intact. Creates missing folders.
bool WriteTextFileAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);

// A member name that occurs twice in one object. A plain parse keeps the last one silently.
struct RepeatedJsonKey {
    std::string Where;  // the object holding it: "objects[0].components[2]", "" for the top level
    std::string Key;
    // "repeated key \"Key\" in Where" (or "at the top level").
    std::string Message() const;
};
// Parses text and lists every repeated member name in `repeats` (the parse keeps the last value
// of each). On a parse failure returns nothing and fills error with the parser's message.
std::optional<Json> ParseJsonListingRepeats(const std::string& text, std::vector<RepeatedJsonKey>& repeats,
                                            std::string* error = nullptr);
std::optional<OrderedJson> ParseOrderedJsonListingRepeats(const std::string& text,
                                                          std::vector<RepeatedJsonKey>& repeats,
                                                          std::string* error = nullptr);
// Parses text strictly: a repeated member name is an error like a syntax error. On failure
// returns nothing and fills error with the message.
std::optional<Json> ParseJson(const std::string& text, std::string* error = nullptr);
// Reads a file and parses it strictly. On failure returns nothing and reports one line:
// "<path>: cannot be read: <reason>", "<path>: " + parseErrorLead + the parser's message, or
// "<path>: repeated key ..." for the first repeated member name.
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
