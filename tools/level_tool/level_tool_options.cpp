/*
 * Reads the words after the program name into one options object, where a field keeps its default
 * unless an option sets it. The first two words are taken as command and file without a check;
 * whether the command exists is decided by the caller. After them the words are read in pairs, and
 * the first pair that fails ends the parse with a message and the usage text. An option given
 * twice keeps its last value.
 */
#include "level_tool_options.h"

#include <charconv>
#include <iostream>

namespace VarnexTools {
namespace {

// Catches a mistyped thread count before it starts thousands of threads.
constexpr int MaxJobs = 64;

// The whole text has to be the number: "12" is read, while "12x", an empty text and a number too
// large for T fail. A minus sign also fails when T is unsigned, as it is for the seed.
template <class T>
bool ReadNumber(const std::string& text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* LevelToolOptions::Usage() {
    return "usage: varnex-levels validate FILE\n"
           "       varnex-levels solve FILE [--level N] [--deals K] [--seed S] [--budget NODES] [--require "
           "PERCENT]\n"
           "       varnex-levels stats FILE [--level N] [--deals K] [--seed S] [--budget NODES] [--require "
           "PERCENT] [--jobs THREADS] [--out PLOT.png]\n"
           "       varnex-levels preview FILE --level N --out FILE.png\n";
}

std::optional<LevelToolOptions> LevelToolOptions::Parse(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2) {
        std::cerr << Usage();
        return std::nullopt;
    }
    LevelToolOptions options;
    options.command = arguments[0];
    options.file = arguments[1];
    // A name at the end of the line has no partner, so hasValue is false and the pair is refused
    // whatever the name is.
    for (std::size_t i = 2; i < arguments.size(); i += 2) {
        const std::string& name = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        const std::string value = hasValue ? arguments[i + 1] : std::string();
        bool ok = hasValue;
        if (name == "--level") {
            int level = 0;
            ok = ok && ReadNumber(value, level);
            // This also runs after a failed read, but the check below then drops the whole object.
            options.level = level;
        } else if (name == "--deals") {
            ok = ok && ReadNumber(value, options.deals) && options.deals > 0;
        } else if (name == "--seed") {
            ok = ok && ReadNumber(value, options.seed);
        } else if (name == "--budget") {
            ok = ok && ReadNumber(value, options.nodeBudget) && options.nodeBudget > 0;
        } else if (name == "--require") {
            ok = ok && ReadNumber(value, options.requiredWonPercent);
        } else if (name == "--jobs") {
            ok = ok && ReadNumber(value, options.jobs) && options.jobs > 0 && options.jobs <= MaxJobs;
        } else if (name == "--out") {
            options.out = value;
        } else {
            ok = false;
        }
        if (!ok) {
            std::cerr << "varnex-levels: bad option " << name << (hasValue ? " " + value : "") << "\n"
                      << Usage();
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace VarnexTools
