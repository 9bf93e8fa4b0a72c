/*
 * Turns the program's arguments into a CommandLine, or stops at the first mistake with a message
 * for the user. ParseCommandLine splits each option into a name and an optional inline value, then
 * fetches the value from there or from the next word. The two helpers check whole numbers and the
 * NAME@FRAME form, and rules that span several options are tested once all of them are read. The
 * usage text is written by hand, so a change to the options has to be made there as well.
 */
#include "engine/app/command_line.h"

#include <charconv>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

// Succeeds only if the whole text is one number that fits T: "12x", " 12", "+12" and out-of-range
// values all fail. With an unsigned T a minus sign fails too. After a failure out may still have
// been written, as "12x" stores 12.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// "NAME@FRAME" with a frame from 1; the last '@' splits, so a name may hold one.
bool SplitAtFrame(std::string_view text, std::string& name, int& frame) {
    // "a@b@3" gives the name "a@b" and frame 3. "@3" fails for want of a name, and "x@0" fails on
    // the frame, though frame has been overwritten by then.
    const auto at = text.rfind('@');
    if (at == std::string_view::npos || at == 0 || !ParseWhole(text.substr(at + 1), frame) || frame < 1)
        return false;
    name = std::string(text.substr(0, at));
    return true;
}

}  // namespace

bool ParseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string* error) {
    // Starts from the defaults, so nothing remains from an earlier parse. After a failure, out
    // holds whatever was read before the mistake.
    out = CommandLine();
    auto fail = [&](const std::string& message) {
        if (error) *error = message;
        return false;
    };
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view name = arg, inlineValue;
        bool hasInline = false;
        // Splits at the first '=', so a value may contain more of them: "--content=a=b" gives
        // "a=b". Only names starting with "--" are split, which makes "-h=1" an unknown option.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
            hasInline = true;
        }
        // The next word is the value unless it is the next option: "--data-dir --frames 3" lacks
        // the folder. A value that starts with "--" is given as "--name=value".
        auto value = [&](std::string_view& v) {
            // An inline value may be empty, as in "--frames=", so callers have to reject that
            // themselves.
            if (hasInline) {
                v = inlineValue;
                return true;
            }
            if (i + 1 >= argc || std::string_view(argv[i + 1]).starts_with("--")) return false;
            // Moves the outer loop's index, so the word is not read again as an option.
            v = argv[++i];
            return true;
        };
        auto flag = [&](bool& target) {
            if (hasInline) return fail(Str(name, " takes no value"));
            target = true;
            return true;
        };
        std::string_view v;
        if (name == "--help" || name == "-h") {
            if (!flag(out.Help)) return false;
        } else if (name == "--headless") {
            if (!flag(out.Headless)) return false;
        } else if (name == "--frames") {
            // "--frames -5" takes "-5" as the value, since only a leading "--" marks an option,
            // and then fails the range test. When no value was found v stays empty, and the
            // message leaves out the "got" part.
            if (!value(v) || !ParseWhole(v, out.Frames) || out.Frames < 1)
                return fail(Str("--frames needs a whole number of frames above 0",
                                v.empty() ? "" : Str(", got \"", v, "\"")));
        } else if (name == "--seed") {
            // The type sets the accepted range. Parsing into a local leaves out.Seed untouched
            // unless the number is good.
            std::uint32_t seed = 0;
            if (!value(v) || !ParseWhole(v, seed))
                return fail(Str("--seed needs a whole number from 0 to 4294967295",
                                v.empty() ? "" : Str(", got \"", v, "\"")));
            out.Seed = seed;
        } else if (name == "--data-dir" || name == "--content" || name == "--screenshot") {
            if (!value(v) || v.empty()) return fail(Str(name, " needs a path"));
            // A repeated path option overwrites the earlier one, unlike the repeatable options
            // below, which add to a list.
            std::string& target =
                name == "--data-dir" ? out.DataDir : (name == "--content" ? out.ContentDir : out.Screenshot);
            target = std::string(v);
        } else if (name == "--show") {
            FrameOption show;
            if (!value(v) || v.empty()) return fail("--show needs the name of an object under GameUI");
            // Without an '@' the frame keeps the default from FrameOption. Once there is one, a
            // valid frame must follow it, so "Menu@" is an error.
            if (v.find('@') == std::string_view::npos)
                show.Name = std::string(v);
            else if (!SplitAtFrame(v, show.Name, show.Frame))
                return fail(Str("--show needs NAME or NAME@FRAME with a frame from 1, got \"", v, "\""));
            out.Show.push_back(show);
        } else if (name == "--tap" || name == "--raise") {
            FrameOption option;
            // Fetched in its own statement so that v is filled before the error message is built
            // from it.
            const bool given = value(v);
            if (!given || !SplitAtFrame(v, option.Name, option.Frame))
                return fail(Str(name, name == "--tap" ? " needs PATH@FRAME" : " needs REQUEST@FRAME",
                                " with a frame from 1", v.empty() ? "" : Str(", got \"", v, "\"")));
            if (name == "--tap")
                out.Taps.push_back({option.Name, option.Frame});
            else
                out.Raise.push_back(option);
        } else {
            return fail(Str("unknown option \"", arg, "\" (--help lists the options)"));
        }
    }
    // Tested after the loop, so the order in which the two options were given makes no difference.
    if (out.Headless && !out.Screenshot.empty())
        return fail("--screenshot needs the window; leave out --headless");
    return true;
}

std::string CommandLineUsage(std::string_view program) {
    return Str(
        "Usage: ", program, " [options]\n", "  --help             show this text\n",
        "  --headless         run without a window or audio, with a fixed frame time of 1/60 s\n",
        "  --frames N         stop after N frames (headless runs default to 600)\n",
        "  --seed N           seed the game's random stream (default: from the clock, logged)\n",
        "  --data-dir DIR     keep the save file and preferences in DIR\n",
        "  --content DIR      load the designer content from DIR (default: content/ next to the game)\n",
        "  --screenshot FILE  save the window as a PNG after the last frame\n",
        "Developer options (repeatable; a missing or hidden element stops the run with an error):\n",
        "  --show NAME[@FRAME]  show the object of that name under GameUI after frame FRAME\n",
        "                     (default 1; through its show state when it is a screen)\n",
        "  --tap PATH@FRAME   tap the centre of the element at PATH (Game/GameUI/...) as a finger\n",
        "                     would: pressed in frame FRAME (from 1), released in the next\n",
        "  --raise REQUEST@FRAME  raise the request on a new entity after frame FRAME, as a system\n",
        "                     would (InitUpgradesRequest: draw an in-run upgrade offer)\n");
}

}  // namespace engine
