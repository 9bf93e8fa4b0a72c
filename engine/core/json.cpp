#include "engine/core/json.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> ReadTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool WriteTextFileAtomic(const std::string& path, const std::string& text, std::string* error) {
    namespace fs = std::filesystem;
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + std::strerror(errno);
        return false;
    };
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + tmp);
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail("cannot write " + tmp);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("cannot flush " + tmp);
    }
    ::close(fd);
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return fail("cannot replace " + path);
    }
    // Make the rename itself durable.
    if (target.has_parent_path()) {
        int dfd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return true;
}

std::optional<Json> ParseJson(const std::string& text, std::string* error) {
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {  // parse_error, and out_of_range for a number like 1e1000
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::optional<Json> ReadJsonFile(const std::string& path, std::string* error,
                                 std::string_view parseErrorLead) {
    auto text = ReadTextFile(path);
    if (!text) {
        if (error) *error = path + ": cannot be read";
        return std::nullopt;
    }
    std::string why;
    auto json = ParseJson(*text, &why);
    if (!json && error) *error = path + ": " + std::string(parseErrorLead) + why;
    return json;
}

std::optional<Json> ReadJsonFile(const std::string& path, std::vector<std::string>& errors,
                                 std::string_view parseErrorLead) {
    std::string error;
    auto json = ReadJsonFile(path, &error, parseErrorLead);
    if (!json) errors.push_back(std::move(error));
    return json;
}

std::string JsonKindName(const Json& j, const JsonKindNames& names) {
    switch (j.type()) {
        case Json::value_t::null:
            return names.Null;
        case Json::value_t::boolean:
            return names.Bool;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return names.Integer;
        case Json::value_t::number_float:
            return names.Float;
        case Json::value_t::string:
            return names.String;
        case Json::value_t::array:
            return names.Array;
        case Json::value_t::object:
            return names.Object;
        default:
            return names.Other;
    }
}

std::string JsonKindName(const Json& j) {
    static const JsonKindNames kEngineNames{.Null = "null",
                                            .Bool = "a bool",
                                            .Integer = "an integer",
                                            .Float = "a number",
                                            .String = "a string",
                                            .Array = "a list",
                                            .Object = "an object",
                                            .Other = "something else"};
    return JsonKindName(j, kEngineNames);
}

}  // namespace engine
