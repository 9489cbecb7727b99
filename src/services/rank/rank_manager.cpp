/*
 * Saves scores to the leaderboards and reads the boards back over HTTP, keeping fetched boards in
 * _cacheData by paramId. A save encodes one score into the request body and can add the player's
 * profile, province and city, the last two from memory, storage or a location request. GetRank
 * answers from the cache or fetches first, and can then place the player's current score in the
 * cached board. Province boards are fetched anew at each call, totalled, and handed over as they
 * came or sorted. Connect has to precede the first request, since each one takes its headers from
 * the SDK.
 */
#include "services/rank/rank_manager.h"

#include <algorithm>
#include <cassert>
#include <charconv>

#include "framework/alerts/alert_manager.h"
#include "framework/utility/debug.h"
#include "framework/utility/ecryption.h"
#include "platform/net/url_encoding.h"
#include "services/analytics/service_answer.h"
#include "services/storage_archive/storager_manager.h"
#include "services/vocabulary/sdk_config.h"

namespace OrventSDK {

namespace RankRecords {

// A score may arrive as a number as well as its decimal text; both are kept as text.
void from_json(const Json& json, RankInfos& record) {
    OV_JSON_READ_FIELD(value)
    OV_JSON_READ_FIELD(openId)
    OV_JSON_READ_FIELD(userName)
    OV_JSON_READ_FIELD(avatar)
    OV_JSON_READ_FIELD(extendField)
    OV_JSON_READ_FIELD(rank)
    OV_JSON_READ_FIELD(city)
    OV_JSON_READ_FIELD(province)
    OV_JSON_READ_FIELD(provinceUserCount)
    OV_JSON_READ_FIELD(provinceValue)
    if (const auto value = json.find("value"); value != json.end() && value->is_number_integer()) {
        // Only an integer is rewritten, 1200 becoming "1200".
        record.value = value->dump();
    }
}

void to_json(Json& json, const RankInfos& record) {
    json = Json::object();
    OV_JSON_WRITE_FIELD(value)
    OV_JSON_WRITE_FIELD(openId)
    OV_JSON_WRITE_FIELD(userName)
    OV_JSON_WRITE_FIELD(avatar)
    OV_JSON_WRITE_FIELD(extendField)
    OV_JSON_WRITE_FIELD(rank)
    OV_JSON_WRITE_FIELD(city)
    OV_JSON_WRITE_FIELD(province)
    OV_JSON_WRITE_FIELD(provinceUserCount)
    OV_JSON_WRITE_FIELD(provinceValue)
}

OV_JSON_RECORD(RankData, userInfo, rankList)
OV_JSON_RECORD(ProvinceRankData, virtualSum, count, sum, virtualCount)
OV_JSON_RECORD(SaveRankArchiveRespon, msg, code)
OV_JSON_RECORD(GetProvinceResponseData, msg, code, data)

// "data" that is not an object counts as absent, so a wrong shape ends in `fail`, not an empty board.
void from_json(const Json& json, ResponseData& record) {
    OV_JSON_READ_FIELD(msg)
    OV_JSON_READ_FIELD(code)
    if (const auto data = json.find("data"); data != json.end() && data->is_object()) {
        record.data = data->get<RankData>();
    }
}

void to_json(Json& json, const ResponseData& record) {
    json = Json::object();
    OV_JSON_WRITE_FIELD(msg)
    OV_JSON_WRITE_FIELD(code)
    OV_JSON_WRITE_FIELD(data)
}

void from_json(const Json& json, ProvinceRankResponse& record) {
    OV_JSON_READ_FIELD(msg)
    OV_JSON_READ_FIELD(code)
    const auto data = json.find("data");
    if (data == json.end() || !data->is_object()) {
        return;
    }
    // Engaged before the loop, so an empty object gives a present but empty map, which
    // GetProvinceRank treats as success, while absent data ends in `fail`.
    record.data.emplace();
    for (const auto& [name, province] : data->items()) {
        // A province whose value is not an object keeps its name and gets default figures.
        record.data->emplace_back(
            name, province.is_object() ? province.get<ProvinceRankData>() : ProvinceRankData{});
    }
}

void to_json(Json& json, const ProvinceRankResponse& record) {
    json = Json::object();
    OV_JSON_WRITE_FIELD(msg)
    OV_JSON_WRITE_FIELD(code)
    if (!record.data) {
        // Null is not an object, so reading this back leaves `data` absent again.
        json["data"] = nullptr;
        return;
    }
    Json& data = json["data"] = Json::object();
    for (const auto& [name, province] : *record.data) {
        data[name] = province;
    }
}

}  // namespace RankRecords

namespace {

using OrventFramework::AlertManager;
using OrventFramework::HttpManager;

// An open id is the platform's text, which may hold "&", "#" or spaces.
std::string BoardQuery(const std::string& openId, int paramId) {
    return std::string(RankManager::ReadPath) + "?openId=" + Net::PercentEncode(openId) +
           "&paramId=" + std::to_string(paramId);
}
using OrventFramework::StringDictionary;
using OrventFramework::Utility::Debug;

// Runs a caller's callback when there is one.
template <class Callback, class... Args>
void Call(const Callback& callback, Args&&... args) {
    if (callback) {
        callback(std::forward<Args>(args)...);
    }
}

// Key "7" with value 1200 becomes {"7":1200}, and that whole text is encoded. The replace handler
// keeps invalid UTF-8 in the key or value from throwing.
std::string RankContents(const std::string& key, const Json& value) {
    Json contents = Json::object();
    contents[key] = value;
    return OrventFramework::Utility::Ecryption::Base64Encrypt(
        contents.dump(-1, ' ', false, Json::error_handler_t::replace));
}

constexpr std::size_t kLocationItems = 3;

}  // namespace

RankManager& RankManager::GetInstance() {
    return Engine::World::Current().Service<RankManager>();
}

RankManager::RankManager(Engine::World& world) : _world(&world) {}

SDKContext& RankManager::SDK() const {
    assert(_sdk != nullptr && "RankManager is used before it was connected to the SDK");
    return *_sdk;
}

void RankManager::SetRank(const std::string& key, const Json& value, Callback suc, TextCallback fail) {
    StringDictionary body;
    body["rankContents"] = RankContents(key, value);
    Send(body, suc, fail);
}

void RankManager::SetRank(const std::string& key, const Json& value, const std::string& extendField,
                          Callback suc, TextCallback fail) {
    StringDictionary body;
    body["rankContents"] = RankContents(key, value);
    body["extendField"] = extendField;
    Send(body, suc, fail);
}

// Common end of the save methods. An answer that cannot be parsed gives `fail` the parse error, a
// code other than 200 gives it a text with that code, and a failed request goes to `fail`
// directly. The callbacks are captured by value because the reference parameters need not outlive
// this call. A save leaves _cacheData alone, so a board already cached stays as it is until
// ClearCache.
void RankManager::Send(const StringDictionary& body, const Callback& suc, const TextCallback& fail) {
    HttpManager::Instance().Post1(
        SavePath, body,
        [suc, fail](const std::string& answer) {
            std::string error;
            const auto response = ParseServiceAnswer<SaveRankArchiveRespon>(answer, error);
            if (!response) {
                Call(fail, error);
            } else if (response->code == 200) {
                Call(suc);
            } else {
                Call(fail, "saveRankArchive fail code:" + std::to_string(response->code));
            }
        },
        fail, SDK().GetHttpHeader());
}

void RankManager::SetRankWithUserInfo(const std::string& key, const Json& value, Callback suc,
                                      TextCallback fail) {
    // The save waits for the profile: if it is refused, `fail` gets the reason and no score is
    // sent. Name and avatar are sent as empty text when the profile lacks them.
    SDK().GetUserInfo(
        [this, key, value, suc, fail](const DataStruct::UserInfo& user) {
            StringDictionary body;
            body["rankContents"] = RankContents(key, value);
            body["userName"] = user.nickName.value_or("");
            body["avatar"] = user.avatarUrl.value_or("");
            if (SDKConfig::Get().SetRankWithLocation) {
                SendWithLocation(std::move(body), suc, fail);
            } else {
                Send(body, suc, fail);
            }
        },
        [fail](int, const std::string& error) { Call(fail, error); });
}

void RankManager::SendWithLocation(StringDictionary body, const Callback& suc, const TextCallback& fail) {
    const StoragerManager& store = StoragerManager::Instance();
    // The value in memory goes first; storage is asked only when it is empty, as it is before a
    // lookup in this run.
    const std::string city = _city.empty() ? store.GetString(CityKey) : _city;
    const std::string province = _province.empty() ? store.GetString(ProvinceKey) : _province;
    body["city"] = city;
    body["province"] = province;
    // Both parts are needed. If either is missing the lookup replaces both, so city and province
    // come from the same answer.
    if (!city.empty() && !province.empty()) {
        Send(body, suc, fail);
        return;
    }
    // The score is sent only after the location arrived; a failed lookup ends in `fail` without
    // saving it. Items 1 and 2 can be read unchecked because GetLocation refuses shorter lists.
    GetLocation(
        [this, body, suc, fail](const std::vector<std::string>& items) mutable {
            SetProvince(items[1]);
            SetCity(items[2]);
            body["city"] = items[2];
            body["province"] = items[1];
            Send(body, suc, fail);
        },
        fail);
}

void RankManager::GetRank(int paramId, int selfValue, RankCallback suc, TextCallback fail) {
    // A cached board is answered without a request or a loading display, and it does not expire by
    // itself.
    if (HasCache(paramId)) {
        Answer(paramId, selfValue, suc);
        return;
    }
    // Both outcomes below hide the loading display again, after the caller's callback has run. A
    // new way out of this request has to do the same.
    AlertManager::Instance().ShowLoading(LoadingSeconds);
    HttpManager::Instance().Get1(
        BoardQuery(SDK().GetOpenId(), paramId),
        [this, paramId, selfValue, suc, fail](const std::string& answer) {
            OnRankAnswer(paramId, selfValue, answer, suc, fail);
            AlertManager::Instance().HideLoading();
        },
        [fail](const std::string& failure) {
            Call(fail, failure);
            AlertManager::Instance().HideLoading();
        },
        SDK().GetHttpHeader());
}

void RankManager::OnRankAnswer(int paramId, int selfValue, const std::string& answer, const RankCallback& suc,
                               const TextCallback& fail) {
    std::string error;
    auto response = ParseServiceAnswer<ResponseData>(answer, error);
    if (!response) {
        Debug::LogSDK("RankManager.GetRank.error " + error);
        // The caller gets the raw answer; the parse error goes only to the log.
        Call(fail, answer);
        return;
    }
    if (response->code != 200 || !response->data) {
        Call(fail, answer);
        return;
    }
    // A board fetched twice at once keeps the later answer.
    _cacheData[paramId] = std::move(*response->data);
    Answer(paramId, selfValue, suc);
}

void RankManager::Answer(int paramId, int selfValue, const RankCallback& suc) {
    // The board must already be cached, as at() throws otherwise. This is a reference into the
    // cache, so the reordering below changes the cached board, and a later call starts from that
    // result.
    RankData& board = _cacheData.at(paramId);
    // A selfValue of -1 leaves the board as it is cached.
    if (selfValue != -1) {
        RetSortData(selfValue, board);
    }
    Call(suc, board);
}

// The whole text has to be a decimal int: "-5" gives -5, while "", "12a", "1.5", "+12", " 12" and
// numbers beyond the range of int give 0. A row with an unreadable score is thereby ordered as
// zero.
int RankManager::RankValue(const std::string& value) {
    int parsed = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    return error == std::errc() && end == value.data() + value.size() && !value.empty() ? parsed : 0;
}

// Puts the player's current score into the board and ranks it anew without changing its length.
// With rows of 50, 40 and 30 and an unlisted player at 45 the order is 50, 45, 40, 30; the first
// three are kept, the player gets rank 2 and the row of 30 drops out. At 20 the rows stay and the
// player's rank is NotListedRank.
void RankManager::RetSortData(int selfValue, RankData& rankData) {
    const std::string self = std::to_string(selfValue);
    rankData.userInfo.value = self;
    std::vector<RankInfos>& rows = rankData.rankList;
    const std::size_t listed = rows.size();
    const std::string& openId = rankData.userInfo.openId;
    const auto own = std::find_if(rows.begin(), rows.end(),
                                  [&openId](const RankInfos& row) { return row.openId == openId; });
    // An unlisted player takes part in the ordering from outside the list, so the list never grows
    // (and never moves) just to be cut back.
    std::optional<RankInfos> added;
    if (own != rows.end()) {
        // Written before the scores are read below, so the ordering uses the new value and not the
        // one the board came with.
        own->value = self;
    } else {
        added = RankInfos{.value = self,
                          .openId = openId,
                          .userName = rankData.userInfo.userName,
                          .avatar = rankData.userInfo.avatar,
                          .extendField = rankData.userInfo.extendField};
    }
    // Each score is read once; the rows themselves move only into their final place.
    std::vector<std::pair<int, std::size_t>> order;
    order.reserve(listed + 1);
    for (std::size_t i = 0; i < listed; ++i) {
        order.emplace_back(RankValue(rows[i].value), i);
    }
    if (added) {
        // The index `listed` is one past the last row and so marks the added player when the rows
        // are collected.
        order.emplace_back(selfValue, listed);
    }
    // Highest score first. Being stable, the sort keeps equal scores in their present order, and
    // an added player, who was appended last, lands behind listed players with the same score.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<RankInfos> kept;
    kept.reserve(listed);
    // Reset first, because a cached board may still carry a rank from an earlier call although the
    // player no longer makes the list.
    rankData.userInfo.rank = NotListedRank;
    // `order` has `listed` or `listed` + 1 entries, so each place exists and at most the last
    // entry is cut. An empty board stays empty.
    for (std::size_t place = 0; place < listed; ++place) {
        const std::size_t source = order[place].second;
        // Each index occurs once in `order`, so no row is moved from twice.
        RankInfos& row = kept.emplace_back(std::move(source < listed ? rows[source] : *added));
        row.rank = static_cast<int>(place) + 1;
        if (row.openId == openId) {
            rankData.userInfo.rank = row.rank;
        }
    }
    rows = std::move(kept);
}

void RankManager::GetProvinceRank(int paramId, ProvinceCallback suc, TextCallback fail) {
    AlertManager::Instance().ShowLoading(LoadingSeconds);
    HttpManager::Instance().Get1(
        BoardQuery(SDK().GetOpenId(), paramId),
        [suc, fail](const std::string& answer) {
            std::string error;
            auto response = ParseServiceAnswer<ProvinceRankResponse>(answer, error);
            if (!response) {
                Call(fail, error);
            } else if (response->code != 200 || !response->data) {
                Call(fail, answer);
            } else {
                for (auto& [name, province] : *response->data) {
                    // The sort fields are not among those read from the answer, so they are filled
                    // here, before `suc` runs: the two sorting methods order by them. A count of
                    // 10 and a virtualCount of 5 give a sortCount of 15.
                    province.sortCount = province.count + province.virtualCount;
                    province.sortSum = province.sum + province.virtualSum;
                }
                Call(suc, *response->data);
            }
            AlertManager::Instance().HideLoading();
        },
        [fail](const std::string& failure) {
            Call(fail, failure);
            AlertManager::Instance().HideLoading();
        },
        SDK().GetHttpHeader());
}

// The pointer to member picks the field to order by, so one routine serves both sortings. Largest
// first; provinces with equal figures keep their order.
void RankManager::SortProvinces(ProvinceMap& provinces, int ProvinceRankData::*key) {
    std::stable_sort(provinces.begin(), provinces.end(),
                     [key](const auto& a, const auto& b) { return a.second.*key > b.second.*key; });
}

void RankManager::GetProvinceRankSortSum(int paramId, ProvinceCallback suc, TextCallback fail) {
    GetProvinceRank(
        paramId,
        [suc](const ProvinceMap& provinces) {
            // The map arrives as const, so a copy is sorted.
            ProvinceMap sorted = provinces;
            SortProvinces(sorted, &ProvinceRankData::sortSum);
            Call(suc, sorted);
        },
        std::move(fail));
}

void RankManager::GetProvinceRankSortCount(int paramId, ProvinceCallback suc, TextCallback fail) {
    GetProvinceRank(
        paramId,
        [suc](const ProvinceMap& provinces) {
            ProvinceMap sorted = provinces;
            SortProvinces(sorted, &ProvinceRankData::sortCount);
            Call(suc, sorted);
        },
        std::move(fail));
}

// Drops the square brackets wherever they stand and splits at the commas: "[A,B,C]" gives "A", "B"
// and "C". Spaces are kept, so "A, B" gives "A" and " B", and two commas in a row give an empty
// item.
std::vector<std::string> RankManager::LocationItems(const std::string& text) {
    std::string plain = text;
    std::erase_if(plain, [](char c) { return c == '[' || c == ']'; });
    std::vector<std::string> items;
    std::size_t start = 0;
    for (std::size_t comma = plain.find(','); comma != std::string::npos; comma = plain.find(',', start)) {
        items.push_back(plain.substr(start, comma - start));
        start = comma + 1;
    }
    // The rest after the last comma is added even when empty, so the result has at least one item:
    // an empty text gives one empty item.
    items.push_back(plain.substr(start));
    return items;
}

void RankManager::GetLocation(LocationCallback suc, TextCallback fail) {
    HttpManager::Instance().Get1(
        LocationPath,
        [suc, fail](const std::string& answer) {
            std::string error;
            const auto response = ParseServiceAnswer<GetProvinceResponseData>(answer, error);
            if (!response) {
                Call(fail, error);
                return;
            }
            // Logged before the check below, so the data may still be absent here.
            Debug::Log("GetLocation.data = " + response->data.value_or(""));
            if (response->code != 200 || !response->data) {
                Call(fail, answer);
                return;
            }
            const auto items = LocationItems(*response->data);
            // Callers read the province and the city by position; a shorter text has neither.
            if (items.size() < kLocationItems) {
                Call(fail, std::string("location items < 3"));
                return;
            }
            // From here on the receiver may read items 1 and 2 without a check of its own.
            Call(suc, items);
        },
        fail, SDK().GetHttpHeader());
}

void RankManager::GetProvince(TextCallback suc, TextCallback fail, bool real) {
    // Reloaded from storage on each call, replacing the value in memory even when `real` asks for
    // a fresh lookup.
    _province = StoragerManager::Instance().GetString(ProvinceKey);
    if (!real && !_province.empty()) {
        Call(suc, _province);
        return;
    }
    GetLocation(
        [this, suc](const std::vector<std::string>& items) {
            SetProvince(items[1]);
            Call(suc, items[1]);
        },
        std::move(fail));
}

// The city is always looked up: a stored one may be stale while the province rarely changes.
void RankManager::GetCity(TextCallback suc, TextCallback fail, bool /*real*/) {
    GetLocation(
        [this, suc](const std::vector<std::string>& items) {
            SetCity(items[2]);
            Call(suc, items[2]);
        },
        std::move(fail));
}

// Memory and storage are written together, so SendWithLocation finds the same province in either.
void RankManager::SetProvince(const std::string& province) {
    _province = province;
    StoragerManager::Instance().SetString(ProvinceKey, province);
}

void RankManager::SetCity(const std::string& city) {
    _city = city;
    StoragerManager::Instance().SetString(CityKey, city);
}

void RankManager::ClearCache() {
    _cacheData.clear();
}

// An id that is not cached is ignored; the next GetRank for a cleared one fetches the board again.
void RankManager::ClearCache(int paramId) {
    _cacheData.erase(paramId);
}

bool RankManager::HasCache(int paramId) const {
    return _cacheData.contains(paramId);
}

}  // namespace OrventSDK
