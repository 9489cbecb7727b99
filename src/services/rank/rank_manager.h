#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/world.h"
#include "services/context/sdk_context.h"
#include "services/vocabulary/data_struct.h"
#include "services/vocabulary/json_fields.h"
#include "services/web_client/http_manager.h"

namespace OrventSDK {

// The leaderboard service's records. They live outside RankManager, which names each of them,
// so that they are complete types wherever the class's own members need them.
namespace RankRecords {

struct RankInfos {
    std::string value;
    std::string openId;
    std::string userName;
    std::string avatar;
    std::string extendField;
    int rank = 0;
    std::string city;
    std::string province;
    int provinceUserCount = 0;
    int provinceValue = 0;
};

struct RankData {
    RankInfos userInfo;
    std::vector<RankInfos> rankList;
};

struct ResponseData {
    OptionalText msg;
    int code = 0;
    std::optional<RankData> data;
};

// One province of the regional view; its nested list is not read.
struct ProvinceRankData {
    int virtualSum = 0;
    int count = 0;
    int sum = 0;
    int virtualCount = 0;
    int sortCount = 0;
    int sortSum = 0;
};

// Provinces by name, in the service's order until a view reorders them.
using ProvinceMap = std::vector<std::pair<std::string, ProvinceRankData>>;

struct ProvinceRankResponse {
    OptionalText msg;
    int code = 0;
    std::optional<ProvinceMap> data;
};

struct SaveRankArchiveRespon {
    OptionalText msg;
    int code = 0;
};

struct GetProvinceResponseData {
    OptionalText msg;
    int code = 0;
    OptionalText data;
};

}  // namespace RankRecords

// Submits scores to the publisher's leaderboard service and reads the boards back: the global list
// of a board, with the player's own current score merged in, and the regional view that totals
// scores per province. Boards are cached for the run; the player's province and city, learned from
// the service's IP lookup, are kept in the SDK store and so survive restarts.
class RankManager final : public Engine::WorldService {
  public:
    using RankInfos = RankRecords::RankInfos;
    using RankData = RankRecords::RankData;
    using ResponseData = RankRecords::ResponseData;
    using ProvinceRankData = RankRecords::ProvinceRankData;
    using ProvinceMap = RankRecords::ProvinceMap;
    using ProvinceRankResponse = RankRecords::ProvinceRankResponse;
    using SaveRankArchiveRespon = RankRecords::SaveRankArchiveRespon;
    using GetProvinceResponseData = RankRecords::GetProvinceResponseData;

    using Callback = std::function<void()>;
    using TextCallback = std::function<void(const std::string&)>;
    using RankCallback = std::function<void(const RankData&)>;
    using ProvinceCallback = std::function<void(const ProvinceMap&)>;
    using LocationCallback = std::function<void(const std::vector<std::string>&)>;

    static constexpr const char* ProvinceKey = "rank_province";
    static constexpr const char* CityKey = "rank_city";
    static constexpr const char* SavePath = "mini/archives/saveRankArchive";
    static constexpr const char* ReadPath = "mini/archives/getRankArchive";
    static constexpr const char* LocationPath = "mini/archives/getProvinceByIp";
    static constexpr int NotListedRank = 10000;
    static constexpr float LoadingSeconds = 5.0f;

    static RankManager& GetInstance();
    explicit RankManager(Engine::World& world);

    void SetRank(const std::string& key, const Json& value, Callback suc = nullptr,
                 TextCallback fail = nullptr);
    void SetRank(const std::string& key, const Json& value, const std::string& extendField, Callback suc,
                 TextCallback fail);
    void SetRankWithUserInfo(const std::string& key, const Json& value, Callback suc, TextCallback fail);
    // `selfValue` -1 answers the board as the service sent it; any other value is merged in first.
    void GetRank(int paramId, int selfValue, RankCallback suc, TextCallback fail);
    void GetProvinceRank(int paramId, ProvinceCallback suc, TextCallback fail);
    void GetProvinceRankSortSum(int paramId, ProvinceCallback suc, TextCallback fail);
    void GetProvinceRankSortCount(int paramId, ProvinceCallback suc, TextCallback fail);
    void GetProvince(TextCallback suc, TextCallback fail, bool real = false);
    void GetCity(TextCallback suc, TextCallback fail, bool real = false);
    // Item 1 is the province, item 2 the city.
    void GetLocation(LocationCallback suc, TextCallback fail);
    void SetProvince(const std::string& province);
    void SetCity(const std::string& city);
    void ClearCache();
    void ClearCache(int paramId);
    bool HasCache(int paramId) const;

    // Puts the player's own score into the board in place: re-sorted (stable, best first),
    // renumbered, cut back to the length it arrived with; the player's rank is NotListedRank when
    // the score does not reach the kept rows.
    static void RetSortData(int selfValue, RankData& rankData);
    // The score of a row; a value that is not a 32-bit integer counts as 0.
    static int RankValue(const std::string& value);
    // The items of a location text: brackets removed, split at commas, empty items kept.
    static std::vector<std::string> LocationItems(const std::string& text);

    // The adapter whose player and headers the requests carry; without one the facade's adapter.
    void Connect(SDKContext& sdk) { _sdk = &sdk; }

  private:
    SDKContext& SDK() const;
    void Send(const OrventFramework::StringDictionary& body, const Callback& suc, const TextCallback& fail);
    void SendWithLocation(OrventFramework::StringDictionary body, const Callback& suc,
                          const TextCallback& fail);
    void Answer(int paramId, int selfValue, const RankCallback& suc);
    void OnRankAnswer(int paramId, int selfValue, const std::string& answer, const RankCallback& suc,
                      const TextCallback& fail);
    static void SortProvinces(ProvinceMap& provinces, int ProvinceRankData::*key);

    Engine::World* _world;
    SDKContext* _sdk = nullptr;
    std::string _city;
    std::string _province;
    std::map<int, RankData> _cacheData;
};

namespace RankRecords {
OV_JSON_DECLARE(RankInfos)
OV_JSON_DECLARE(RankData)
OV_JSON_DECLARE(ResponseData)
OV_JSON_DECLARE(ProvinceRankData)
OV_JSON_DECLARE(ProvinceRankResponse)
OV_JSON_DECLARE(SaveRankArchiveRespon)
OV_JSON_DECLARE(GetProvinceResponseData)
}  // namespace RankRecords

}  // namespace OrventSDK
