#pragma once

#include <string_view>

namespace OrventSDK {

// The words the event service understands. Where a report carries one of these, it carries the
// value's name as text, so the enumerators are spelled as the service spells them.
enum class ShareAction { request, show, click };
enum class AdEventAction { request, show, onclick, playEnd };
enum class AdEventType {
    banner,
    nativebanner,
    templatebanner,
    cross_banner,
    videospot,
    gamePortalAd,
    spot,
    nativespot,
    templatespot,
    cross_spot,
    reward,
    rewardsplash,
    splash,
    nativeSplash,
    cross_float,
    cross_exit,
    many,
    matrix,
    single,
};
enum class AdInterType { spot_sys, videospot, matrixspot };
enum class ConsumeOutputEventType { None, output, cost, transform };
enum class ConsumeOutputAction { video_get, get, coin_get, share_get, purchase, cost };
enum class ConsumeOutputAeestType { gold, vit, revive };

std::string_view Name(ShareAction value);
std::string_view Name(AdEventAction value);
std::string_view Name(AdEventType value);
std::string_view Name(AdInterType value);
std::string_view Name(ConsumeOutputEventType value);
std::string_view Name(ConsumeOutputAction value);
std::string_view Name(ConsumeOutputAeestType value);

}  // namespace OrventSDK
