#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VarnexTools {

// The command line of varnex-levels: a command, the database file, then "--name value" options.
class LevelToolOptions final {
  public:
    // Null with a message on standard error when the line cannot be read.
    static std::optional<LevelToolOptions> Parse(const std::vector<std::string>& arguments);
    static const char* Usage();

    std::string command;
    std::string file;
    std::optional<int> level;
    int deals = 100;
    std::uint32_t seed = 1;
    std::int64_t nodeBudget = 200000;
    int requiredWonPercent = 90;
    int jobs = 1;
    std::string out;
};

}  // namespace VarnexTools
