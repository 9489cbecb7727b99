/*
 * Turns the analytics enumerations into the words sent in reports. Overload resolution picks the
 * table by enumeration type, and Lookup uses the value's number as the index. A table must
 * therefore list its words in the order of the enumerators in the header, and adding or moving one
 * means changing both places.
 */
#include "services/analytics/analytics_vocabulary.h"

#include <array>
#include <cstddef>

namespace OrventSDK {
namespace {

// A value outside its enumeration (a cast from a stored number) has no name rather than a wrong one.
template <class Enum, std::size_t N>
std::string_view Lookup(const std::array<std::string_view, N>& names, Enum value) {
    // The cast makes one comparison cover both ends of the range: -1 becomes a huge unsigned
    // number, and 3 in a table of three also fails the test, so both give an empty view.
    const auto index = static_cast<std::size_t>(value);
    return index < N ? names[index] : std::string_view();
}

}  // namespace

std::string_view Name(ShareAction value) {
    static constexpr std::array<std::string_view, 3> names{"request", "show", "click"};
    return Lookup(names, value);
}

std::string_view Name(AdEventAction value) {
    static constexpr std::array<std::string_view, 4> names{"request", "show", "onclick", "playEnd"};
    return Lookup(names, value);
}

std::string_view Name(AdEventType value) {
    // AdEventType::reward is the eleventh enumerator, so its index is 10 and it reads "reward". A
    // word left out in the middle would shift the later names by one and still compile.
    static constexpr std::array<std::string_view, 19> names{
        "banner",       "nativebanner", "templatebanner", "cross_banner", "videospot",
        "gamePortalAd", "spot",         "nativespot",     "templatespot", "cross_spot",
        "reward",       "rewardsplash", "splash",         "nativeSplash", "cross_float",
        "cross_exit",   "many",         "matrix",         "single"};
    return Lookup(names, value);
}

std::string_view Name(AdInterType value) {
    static constexpr std::array<std::string_view, 3> names{"spot_sys", "videospot", "matrixspot"};
    return Lookup(names, value);
}

std::string_view Name(ConsumeOutputEventType value) {
    static constexpr std::array<std::string_view, 4> names{"None", "output", "cost", "transform"};
    return Lookup(names, value);
}

std::string_view Name(ConsumeOutputAction value) {
    static constexpr std::array<std::string_view, 6> names{"video_get", "get",      "coin_get",
                                                           "share_get", "purchase", "cost"};
    return Lookup(names, value);
}

std::string_view Name(ConsumeOutputAeestType value) {
    static constexpr std::array<std::string_view, 3> names{"gold", "vit", "revive"};
    return Lookup(names, value);
}

}  // namespace OrventSDK
