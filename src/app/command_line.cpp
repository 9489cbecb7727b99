/*
 * Turns the argument list into a LaunchOptions, or into one message about the first problem. Two
 * lookup tables drive it: flags that only set a field, and options whose parser converts the
 * following argument and answers whether it is acceptable. Each value is judged on its own, so
 * combinations that the usage text names, such as --screenshot with --frames, are not checked
 * here.
 */
#include "app/command_line.h"

#include <charconv>
#include <functional>
#include <map>

namespace Varnex {
namespace {

// Accepts text only when the whole of it is a decimal int: from_chars skips no blanks, takes no
// plus sign and reports overflow, and the end check rejects leftovers. Negative numbers pass, so
// callers check the range. After a false answer `value` may still have changed: "12px" leaves 12
// in it.
bool ParseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

bool ParseSize(const std::string& text, int& width, int& height) {
    const auto cross = text.find('x');
    // "540x960" splits at index 3 into 540 and 960. The npos test comes first so that the
    // positions given to substr mean something. A second x, as in "540x960x2", fails because
    // ParseInt must use up its whole text.
    return cross != std::string::npos && ParseInt(text.substr(0, cross), width) &&
           ParseInt(text.substr(cross + 1), height) && width > 0 && height > 0;
}

// "A-B" or a single level "A"; levels are counted from 1 on the command line, as players count them.
bool ParseLevelRange(const std::string& text, int& first, int& last) {
    // "3-5" gives levels 2 and 4 counted from 0, and "7" gives 6 for both ends. A leading dash
    // leaves an empty first part, which ParseInt refuses.
    const auto dash = text.find('-');
    int from = 0;
    int to = 0;
    if (dash == std::string::npos) {
        if (!ParseInt(text, from)) {
            return false;
        }
        to = from;
    } else if (!ParseInt(text.substr(0, dash), from) || !ParseInt(text.substr(dash + 1), to)) {
        return false;
    }
    // The local copies are judged before anything is written, so a refused range, such as "0-4" or
    // "5-3", leaves the caller's levels alone.
    if (from < 1 || to < from) {
        return false;
    }
    first = from - 1;
    last = to - 1;
    return true;
}

// "X,Y@FRAME": a tap at window pixel (X, Y) from the top-left, in frame FRAME (from 1).
bool ParseTap(const std::string& text, std::vector<ScriptedTap>& taps) {
    const auto comma = text.find(',');
    const auto at = text.find('@');
    int x = 0;
    int y = 0;
    int frame = 0;
    // Testing `at < comma` protects the length at - comma - 1, which is unsigned and would wrap.
    // In "120,300@5" the comma is at 3 and the @ at 7, so y takes three characters, "300".
    if (comma == std::string::npos || at == std::string::npos || at < comma ||
        !ParseInt(text.substr(0, comma), x) || !ParseInt(text.substr(comma + 1, at - comma - 1), y) ||
        !ParseInt(text.substr(at + 1), frame) || x < 0 || y < 0 || frame < 1) {
        return false;
    }
    taps.push_back({Engine::Vector2(static_cast<float>(x), static_cast<float>(y)), frame});
    return true;
}

using ValueParser = std::function<bool(const std::string&, LaunchOptions&)>;

// The map is built on the first call and then shared, so iterators from separate calls may be
// compared. A parser may write its field before it refuses the value, so the options count only
// when no error is set.
const std::map<std::string, ValueParser>& ValueOptions() {
    static const std::map<std::string, ValueParser> options = {
        {"--window",
         [](const std::string& v, LaunchOptions& o) { return ParseSize(v, o.windowWidth, o.windowHeight); }},
        {"--data-dir",
         [](const std::string& v, LaunchOptions& o) {
             o.dataDirectory = v;
             return !v.empty();
         }},
        {"--frames",
         [](const std::string& v, LaunchOptions& o) { return ParseInt(v, o.frames) && o.frames > 0; }},
        {"--screenshot",
         [](const std::string& v, LaunchOptions& o) {
             o.screenshot = v;
             return !v.empty();
         }},
        {"--bench-frames", [](const std::string& v,
                              LaunchOptions& o) { return ParseInt(v, o.benchFrames) && o.benchFrames > 0; }},
        {"--bench-screens",
         [](const std::string& v, LaunchOptions& o) {
             // The store, pause and result screens are timed as they are, not under an advert card.
             o.noAdsUi = true;
             return ParseInt(v, o.benchScreens) && o.benchScreens > 0;
         }},
        {"--bench-bare",
         [](const std::string& v, LaunchOptions& o) { return ParseInt(v, o.benchBare) && o.benchBare > 0; }},
        {"--settings",
         [](const std::string& v, LaunchOptions& o) {
             o.settingsFile = v;
             return !v.empty();
         }},
        {"--language",
         [](const std::string& v, LaunchOptions& o) {
             o.language = v;
             return v == "zh" || v == "en";
         }},
        {"--tap", [](const std::string& v, LaunchOptions& o) { return ParseTap(v, o.taps); }},
        {"--scene",
         [](const std::string& v, LaunchOptions& o) {
             o.scene = v;
             return !v.empty();
         }},
        {"--player",
         [](const std::string& v, LaunchOptions& o) {
             o.player = v;
             return !v.empty();
         }},
        {"--levels", [](const std::string& v,
                        LaunchOptions& o) { return ParseLevelRange(v, o.firstLevel, o.lastLevel); }},
        {"--seed",
         [](const std::string& v, LaunchOptions& o) {
             int seed = 0;
             // The sign is checked before the cast, which would turn -1 into a huge unsigned
             // number. A seed of 0 still counts as given, because the field is an optional.
             if (!ParseInt(v, seed) || seed < 0) {
                 return false;
             }
             o.seed = static_cast<unsigned>(seed);
             return true;
         }},
    };
    return options;
}

const std::map<std::string, std::function<void(LaunchOptions&)>>& FlagOptions() {
    static const std::map<std::string, std::function<void(LaunchOptions&)>> flags = {
        {"--headless", [](LaunchOptions& o) { o.headless = true; }},
        {"--no-board-cache", [](LaunchOptions& o) { o.boardCache = false; }},
        {"--autoplay", [](LaunchOptions& o) { o.autoplay = true; }},
        {"--no-ads-ui", [](LaunchOptions& o) { o.noAdsUi = true; }},
        {"--onboarding", [](LaunchOptions& o) { o.onboarding = true; }},
        {"--help", [](LaunchOptions& o) { o.showHelp = true; }},
    };
    return flags;
}

}  // namespace

// The program's own name must not be among the arguments, as it would be reported as an unknown
// option. Parsing stops at the first problem, and what was set up to then stays in the result
// beside the error. A repeated value option overwrites its earlier value, except --tap, which adds
// another tap.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (const auto flag = FlagOptions().find(argument); flag != FlagOptions().end()) {
            flag->second(parsed.options);
            continue;
        }
        const auto option = ValueOptions().find(argument);
        if (option == ValueOptions().end()) {
            parsed.error = "unknown option " + argument;
            return parsed;
        }
        if (i + 1 >= arguments.size()) {
            parsed.error = argument + " needs a value";
            return parsed;
        }
        // Stepping past the value keeps the loop from reading it as an option. Whatever follows is
        // taken, even when it starts with a dash.
        const std::string& value = arguments[++i];
        if (!option->second(value, parsed.options)) {
            parsed.error = "bad value for " + argument + ": " + value;
            return parsed;
        }
    }
    return parsed;
}

// This text is kept by hand, apart from the two tables: a new option, or a changed default such as
// the 540x960 of LaunchOptions, has to be entered here too.
std::string CommandLineUsage() {
    return "usage: varnex [options]\n"
           "  --window WxH         window size in logical pixels (default 540x960)\n"
           "  --data-dir DIR       where progress is kept (default $XDG_DATA_HOME/varnex)\n"
           "  --settings FILE      deployment settings (default $VARNEX_SETTINGS, else "
           "assets/settings.json)\n"
           "  --language zh|en     the game's language (default: from LANG / LC_ALL)\n"
           "  --scene NAME         start in another scene: demo, dev-console\n"
           "  --player ID          sign in as this player (default: the data folder's own)\n"
           "  --tap X,Y@N          tap at window pixel (X, Y) in frame N (repeatable; for screenshots)\n"
           "  --headless           run the game with no window, no sound and no GL\n"
           "  --frames N           stop after N frames\n"
           "  --screenshot FILE    with --frames: write the last frame as PNG\n"
           "  --bench-frames N     draw N frames of a busy board and print frame times;\n"
           "                       with --autoplay: time N frames of the bot's play instead\n"
           "  --no-board-cache     with --bench-frames: redraw every tile every frame\n"
           "  --bench-screens N    time N frames of every screen and of the floor frame\n"
           "  --bench-bare N       time N floor frames in a bare window (the memory baseline)\n"
           "  --autoplay           a bot plays the levels (as fast as it can with --headless)\n"
           "  --no-ads-ui          adverts pay at once and show no card (bots, tests)\n"
           "  --onboarding         with --autoplay: still show the first-time lessons\n"
           "  --levels A-B         with --autoplay: which levels (counted from 1)\n"
           "  --seed S             seed of the random source (deals, coin draws)\n"
           "  --help               this text\n";
}

}  // namespace Varnex
