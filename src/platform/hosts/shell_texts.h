#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace Hosts {

// What the stand-in shell writes on its own cards, in the one language the game runs in, from the
// shell settings' "texts" table of that language ("en" or "zh").
class ShellTexts final {
  public:
    ShellTexts() = default;
    static ShellTexts FromSettings(const nlohmann::json& settings, std::string_view language);

    // The key itself when the table lacks it, so a missing text shows what to add.
    std::string Get(std::string_view key) const;

  private:
    std::map<std::string, std::string, std::less<>> _texts;
};

}  // namespace Hosts
