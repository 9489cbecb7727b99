// Leaderboard answers come from the server: whatever they hold, every answer record must read
// without throwing, and a board of any shape must merge the player's score and sort its regions.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/log.h"
#include "services/analytics/service_answer.h"
#include "services/rank/rank_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using OrventSDK::RankManager;
    Engine::Log::SetEnabled(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    OrventSDK::ParseServiceAnswer<RankManager::SaveRankArchiveRespon>(text, error);
    if (const auto location =
            OrventSDK::ParseServiceAnswer<RankManager::GetProvinceResponseData>(text, error);
        location && location->data) {
        RankManager::LocationItems(*location->data);
    }
    OrventSDK::ParseServiceAnswer<RankManager::ProvinceRankResponse>(text, error);
    if (auto board = OrventSDK::ParseServiceAnswer<RankManager::ResponseData>(text, error);
        board && board->data) {
        RankManager::RankData copy = *board->data;
        RankManager::RetSortData(-1, *board->data);
        RankManager::RetSortData(static_cast<int>(size), copy);
        OrventSDK::WriteRecord(copy);
    }
    return 0;
}
