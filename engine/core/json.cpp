/*
 * Reads and writes whole text files through POSIX descriptors, and parses JSON while noting member
 * names that one object holds twice. A parse makes a single pass over the text: the library's
 * events go to CheckedBuilder, which passes them first to RepeatFinder and then to the library's
 * document builder. The listing functions hand the repeats to their caller, while ParseJson and
 * ReadJsonFile turn the first repeat into a failure. Failures come back as an empty optional or
 * false, with the reason in the error argument if the caller gave one.
 */
#include "engine/core/json.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unordered_set>

namespace engine {

// An empty file is a success and gives an empty string, so callers must test the optional and not
// the text.
std::optional<std::string> ReadTextFile(const std::string& path, std::string* error) {
    // Reads errno when it is called, so no other system call may come between the failure and
    // this.
    auto fail = [&]() -> std::optional<std::string> {
        if (error) *error = std::strerror(errno);
        return std::nullopt;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail();
    std::string text;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n == 0) break;
        if (n < 0) {
            // A signal arrived before any byte was read; nothing is lost and the same read is
            // tried again.
            if (errno == EINTR) continue;
            // close may overwrite errno, so the reason of the read is kept across it. A directory
            // gets this far on Linux: opening it read-only succeeds and the read reports "Is a
            // directory".
            const int readError = errno;
            ::close(fd);
            errno = readError;
            return fail();
        }
        // A read may return less than the buffer holds, so just the n bytes received are appended;
        // the end of the file is the read that returns 0.
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

bool WriteTextFileAtomic(const std::string& path, const std::string& text, std::string* error) {
    namespace fs = std::filesystem;
    auto fail = [&](const std::string& what) {
        if (error) *error = what + ": " + std::strerror(errno);
        return false;
    };
    std::error_code ec;
    fs::path target(path);
    // create_directories also returns false when the folder is already there, with ec clear.
    // Failure is therefore the two together: false and an ec that is set.
    if (target.has_parent_path() && !fs::create_directories(target.parent_path(), ec) && ec) {
        // The folder's own reason ("Permission denied"), not the later "No such file" of the write.
        if (error) *error = "cannot create the folder " + target.parent_path().string() + ": " + ec.message();
        return false;
    }
    // A rename cannot cross file systems, so the temporary file sits beside its target.
    std::string tmp = path + ".tmp";
    // O_TRUNC empties a temporary file left by an interrupted run, so its old tail cannot end up
    // behind the new text.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("cannot create " + tmp);
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // write may accept part of the data. With 10 bytes left and 4 taken, p moves on by 4 and
        // the next round offers the other 6.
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
    // The data must reach the disk before the rename. In the other order a crash could leave the
    // target's name on a file whose contents were never stored.
    if (::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("cannot flush " + tmp);
    }
    ::close(fd);
    // The rename replaces the target in one step: another process opening the path finds the whole
    // old file or the whole new one.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        ::unlink(tmp.c_str());
        return fail("cannot replace " + path);
    }
    // Make the rename itself durable.
    if (target.has_parent_path()) {
        // A rename changes the folder's entries, so it is the folder that gets flushed here. The
        // new file is already in place, and the outcome of this step does not alter the result.
        int dfd = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return true;
}

std::string RepeatedJsonKey::Message() const {
    return "repeated key \"" + Key + "\" " +
           (Where.empty() ? std::string("at the top level") : "in " + Where);
}

namespace {

// A reader of the parser's events (no values kept) that follows where each member sits and
// notes every member name that an object already holds. nlohmann's own callback parse cannot
// serve here: it walks every earlier element at each object's end, which is quadratic in the
// length of a list of objects (a save with many items).
class RepeatFinder {
public:
    // Keeps a reference to the caller's list, which must outlive the finder.
    explicit RepeatFinder(std::vector<RepeatedJsonKey>& repeats) : _repeats(repeats) {}

    // The value itself is of no interest for scalars; each one just completes an element and moves
    // the index of an enclosing array on.
    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(Json::number_integer_t) { return Value(); }
    bool number_unsigned(Json::number_unsigned_t) { return Value(); }
    bool number_float(Json::number_float_t, const std::string&) { return Value(); }
    bool string(std::string&) { return Value(); }
    bool binary(Json::binary_t&) { return Value(); }
    bool start_object(std::size_t) { return Open(false); }
    bool start_array(std::size_t) { return Open(true); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    // A key event comes only inside an object, so at least one frame is in use. A repeat does not
    // stop the parse, so later ones are found too; a name that occurs three times is listed twice.
    bool key(std::string& name) {
        Frame& frame = _frames[_depth - 1];
        frame.Key = name;
        if (!frame.Insert(name)) _repeats.push_back({WhereOfTop(), name});
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    // Frames are kept and reused by depth: a file with a million small objects makes no million
    // sets.
    struct Frame {
        bool IsArray = false;
        std::size_t Index = 0;  // of the element being read, in an array
        std::string Key;        // of the member being read, in an object
        // Holds the names while they are few, when a linear search is cheap and no hashing is
        // needed.
        std::vector<std::string> Keys;
        std::unordered_set<std::string> ManyKeys;  // used once an object has many members

        // Readies a used frame for a new container. Key may keep its old text: in an object, a key
        // event overwrites it before any nested container can open, and an array never reads it.
        void Reset(bool isArray) {
            IsArray = isArray;
            Index = 0;
            Keys.clear();
            ManyKeys.clear();
        }
        // False when the object already has the name.
        bool Insert(const std::string& name) {
            constexpr std::size_t kFew = 16;
            // An empty ManyKeys means the object is still small. The 17th distinct name makes Keys
            // larger than kFew, all 17 are copied into the set, and from then on the set alone is
            // searched and filled. Reset must clear both, or the next object at this depth would
            // inherit names.
            if (ManyKeys.empty()) {
                if (std::find(Keys.begin(), Keys.end(), name) != Keys.end()) return false;
                Keys.push_back(name);
                if (Keys.size() > kFew) ManyKeys.insert(Keys.begin(), Keys.end());
                return true;
            }
            return ManyKeys.insert(name).second;
        }
    };
    bool Open(bool isArray) {
        // Grows only when the nesting goes deeper than it has before; otherwise an earlier frame
        // is taken again.
        if (_depth == _frames.size()) _frames.emplace_back();
        _frames[_depth++].Reset(isArray);
        return true;
    }
    bool Close() {
        // The depth drops first, so that Value counts the finished container as an element of its
        // parent and not of itself.
        --_depth;
        return Value();
    }
    // One element of the enclosing container is complete.
    bool Value() {
        // A value at the top level has no enclosing frame, and an object names its slots by key,
        // so just arrays count.
        if (_depth > 0 && _frames[_depth - 1].IsArray) ++_frames[_depth - 1].Index;
        return true;
    }
    // The path of the innermost object: each enclosing container names the slot it is read into.
    std::string WhereOfTop() const {
        std::string where;
        // The top frame is the object being named, so only the frames around it add to the path.
        // For a second object in the list "objects", the root adds "objects" and the array, with
        // Index 1, adds "[1]", giving "objects[1]". Writing i + 1 < _depth also keeps the unsigned
        // count from wrapping at depth 0.
        for (std::size_t i = 0; i + 1 < _depth; ++i) {
            const Frame& f = _frames[i];
            if (f.IsArray)
                where += "[" + std::to_string(f.Index) + "]";
            else
                where += (where.empty() ? "" : ".") + f.Key;
        }
        return where;
    }

    std::vector<RepeatedJsonKey>& _repeats;
    // Never shrinks during a parse; entries at _depth and beyond are spare frames with stale
    // contents.
    std::vector<Frame> _frames;
    std::size_t _depth = 0;  // frames in use
};

// Builds the document as the plain parse does and hands every event to a RepeatFinder as well,
// so the text is read once.
template <class J>
class CheckedBuilder {
public:
    CheckedBuilder(J& out, std::vector<RepeatedJsonKey>& repeats) : _dom(out), _finder(repeats) {}

    // In these forwarding methods the finder always returns true, so the document builder receives
    // every event as well.
    bool null() { return _finder.null() && _dom.null(); }
    bool boolean(bool v) { return _finder.boolean(v) && _dom.boolean(v); }
    bool number_integer(typename J::number_integer_t v) { return _finder.number_integer(v) && _dom.number_integer(v); }
    bool number_unsigned(typename J::number_unsigned_t v) {
        return _finder.number_unsigned(v) && _dom.number_unsigned(v);
    }
    bool number_float(typename J::number_float_t v, const std::string& s) {
        return _finder.number_float(v, s) && _dom.number_float(v, s);
    }
    bool string(std::string& v) { return _finder.string(v) && _dom.string(v); }
    bool binary(typename J::binary_t& v) { return _finder.binary(v) && _dom.binary(v); }
    bool start_object(std::size_t n) { return _finder.start_object(n) && _dom.start_object(n); }
    bool start_array(std::size_t n) { return _finder.start_array(n) && _dom.start_array(n); }
    bool end_object() { return _finder.end_object() && _dom.end_object(); }
    bool end_array() { return _finder.end_array() && _dom.end_array(); }
    // The name arrives by non-const reference, which leaves the document builder free to take its
    // contents; the finder makes its copies before that.
    bool key(std::string& name) { return _finder.key(name) && _dom.key(name); }
    // Throws the error the plain parse throws.
    bool parse_error(std::size_t at, const std::string& token, const nlohmann::detail::exception& e) {
        return _dom.parse_error(at, token, e);
    }

private:
    nlohmann::detail::json_sax_dom_parser<J> _dom;
    RepeatFinder _finder;
};

// Shared by both document types, which differ in how they store an object's members.
template <class J>
std::optional<J> ParseListingRepeats(const std::string& text, std::vector<RepeatedJsonKey>& repeats,
                                     std::string* error) {
    J json;
    // Repeats are gathered here first, so a text that fails halfway leaves the caller's list as it
    // was.
    std::vector<RepeatedJsonKey> found;
    try {
        CheckedBuilder<J> builder(json, found);
        // The returned flag is not needed, since a syntax error leaves this call as an exception.
        // The half-built document is then dropped.
        J::sax_parse(text, &builder);
    } catch (const typename J::exception& e) {  // parse_error, and out_of_range for a number like 1e1000
        if (error) *error = e.what();
        return std::nullopt;
    }
    // Appends, so entries the caller already had stay in front.
    repeats.insert(repeats.end(), found.begin(), found.end());
    return json;
}

}  // namespace

std::optional<Json> ParseJsonListingRepeats(const std::string& text, std::vector<RepeatedJsonKey>& repeats,
                                            std::string* error) {
    return ParseListingRepeats<Json>(text, repeats, error);
}

// OrderedJson keeps members in insertion order, where Json sorts them by name.
std::optional<OrderedJson> ParseOrderedJsonListingRepeats(const std::string& text,
                                                          std::vector<RepeatedJsonKey>& repeats,
                                                          std::string* error) {
    return ParseListingRepeats<OrderedJson>(text, repeats, error);
}

std::optional<Json> ParseJson(const std::string& text, std::string* error) {
    std::vector<RepeatedJsonKey> repeats;
    auto json = ParseJsonListingRepeats(text, repeats, error);
    // This tests the optional, not the JSON value: the text "null" parses successfully and gives
    // an optional that holds a JSON null.
    if (json && !repeats.empty()) {
        if (error) *error = repeats.front().Message();
        return std::nullopt;
    }
    return json;
}

std::optional<Json> ReadJsonFile(const std::string& path, std::string* error,
                                 std::string_view parseErrorLead) {
    std::string reason;
    auto text = ReadTextFile(path, &reason);
    if (!text) {
        if (error) *error = path + ": cannot be read: " + reason;
        return std::nullopt;
    }
    std::string why;
    std::vector<RepeatedJsonKey> repeats;
    // The listing parse is used instead of ParseJson to keep the two failures apart: a syntax
    // error gets parseErrorLead in front, a repeated name does not.
    auto json = ParseJsonListingRepeats(*text, repeats, &why);
    if (!json) {
        if (error) *error = path + ": " + std::string(parseErrorLead) + why;
        return std::nullopt;
    }
    if (!repeats.empty()) {
        if (error) *error = path + ": " + repeats.front().Message();
        return std::nullopt;
    }
    return json;
}

std::optional<Json> ReadJsonFile(const std::string& path, std::vector<std::string>& errors,
                                 std::string_view parseErrorLead) {
    std::string error;
    auto json = ReadJsonFile(path, &error, parseErrorLead);
    // One failed file adds one entry, and a success adds none, so a caller can load several files
    // and report all the errors together.
    if (!json) errors.push_back(std::move(error));
    return json;
}

std::string JsonKindName(const Json& j, const JsonKindNames& names) {
    switch (j.type()) {
        case Json::value_t::null:
            return names.Null;
        case Json::value_t::boolean:
            return names.Bool;
        // The parser stores 5 as unsigned and -5 as signed, but both are whole numbers to the
        // reader of a message. 5.0 is a float.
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
        // Binary and discarded values end here; parsing JSON text does not produce a binary value.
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
