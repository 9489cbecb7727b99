/*
 * Serves HTTP routes on loopback from a background thread, answering from the settings, the
 * generated pictures and a store. A request first passes ApplyFault, which counts and logs it and
 * may answer it in place of its route. Route handlers check their input, read or write _store and
 * reply, with Answer, Refuse and Accept writing the usual JSON envelope. The constructor registers
 * the routes, Start binds the port and launches the thread, and Stop ends and joins it. _mutex
 * guards the request counts and the clock override, which serving threads share with the server's
 * owner.
 */
#include "publisher_devserver/publisher_dev_server.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <span>
#include <thread>

#include "framework/utility/ecryption.h"
#include "publisher_devserver/archive_batch.h"
#include "publisher_devserver/dashboard_site.h"
#include "publisher_devserver/event_records.h"
#include "publisher_devserver/generated_picture.h"
#include "publisher_devserver/tracking_batch.h"
#include "publisher_devserver/whole_number.h"

namespace OrventSDK::DevServer {
namespace {

using Json = nlohmann::ordered_json;
using OrventFramework::Utility::Ecryption;

// Headers and query values are raw bytes, not always UTF-8; they are written with replacement
// characters rather than refused by the writer.
std::string Compact(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void Answer(httplib::Response& res, const Json& body, int httpStatus = 200) {
    res.status = httpStatus;
    res.set_content(Compact(body), "application/json");
}

// The HTTP status and the code in the body are separate on purpose of the protocol: a missing
// plain archive answers HTTP 200 with code 404, a failed identity check HTTP 200 with code 1002.
void Refuse(httplib::Response& res, int httpStatus, int code, const std::string& msg) {
    Answer(res, Json{{"msg", msg}, {"code", code}}, httpStatus);
}

void Accept(httplib::Response& res) {
    Answer(res, Json{{"msg", "ok"}, {"code", 200}});
}

// The openid header wins over uuid. The result is empty when neither is sent, and the callers
// decide what that means: saving refuses it, login accepts it.
std::string Player(const httplib::Request& req) {
    const std::string openid = req.get_header_value("openid");
    return openid.empty() ? req.get_header_value("uuid") : openid;
}

// Gives the slash-free form that EventRecords, the fault plan and the request counts use as their
// key.
std::string PathOf(const httplib::Request& req) {
    std::string path = req.path;
    while (!path.empty() && path.front() == '/') {
        path.erase(0, 1);
    }
    return path;
}

Json HeadersOf(const httplib::Request& req) {
    Json headers = Json::object();
    for (const auto& [name, value] : req.headers) {
        // Assignment keeps a single value per name, so of a header repeated in the same spelling
        // the last one stays.
        headers[name] = value;
    }
    return headers;
}

// Only the address may be shared (so a restart right after a stop binds again): the serving
// library also shares the port by default, which lets a second server take half the connections.
void ExclusivePort(socket_t socket) {
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

// Promises 64 bytes and then stops short, so the client sees a connection closed in mid-body.
// `partialBody` has to be shorter than the promise: the text used for Truncate has 30 bytes, which
// leaves 34 that never come.
void ClosedAfter(httplib::Response& res, std::string partialBody) {
    constexpr std::size_t kPromised = 64;
    // The library calls the provider after this function has returned, so the lambda holds its own
    // copy of the text.
    res.set_content_provider(kPromised, "application/json",
                             [partialBody](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                 // The first call writes the partial text. The next one comes with
                                 // a later offset and returns false, which ends the transfer; with
                                 // no text the first call does so at once.
                                 if (offset == 0 && !partialBody.empty()) {
                                     sink.write(partialBody.data(), partialBody.size());
                                     return true;
                                 }
                                 return false;
                             });
}

// The serving library listens with a backlog of 5, so a client that opens a few hundred connections
// at once sees most of them dropped and retried by TCP for seconds. Listening again on the bound
// socket raises the backlog; the socket is found by its port among this process's descriptors.
void WidenListenBacklog(int port) {
    // Needs a socket that is already listening, so Start calls this after the bind. The system may
    // cap the value at its own limit.
    constexpr int kBacklog = 1024;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        int fd = -1;
        const std::string name = entry.path().filename().string();
        // Entries whose names do not start with a number cannot be descriptors.
        if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc()) {
            continue;
        }
        int listening = 0;
        socklen_t size = sizeof listening;
        sockaddr_in address{};
        socklen_t addressSize = sizeof address;
        // The cheap failures come first: getsockopt fails on files and pipes, and connected
        // sockets are not listening. The port is stored in network order, hence ntohs before
        // comparing.
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &size) == 0 && listening != 0 &&
            getsockname(fd, reinterpret_cast<sockaddr*>(&address), &addressSize) == 0 &&
            address.sin_family == AF_INET && ntohs(address.sin_port) == port) {
            listen(fd, kBacklog);
            return;
        }
    }
}

}  // namespace

// The store takes its path from _options because the parameter has been moved from by then; this
// needs _options to be declared ahead of _store.
PublisherDevServer::PublisherDevServer(Options options)
    : _options(std::move(options)),
      _store(_options.databasePath),
      _server(std::make_unique<httplib::Server>()) {
    // Replaces the library's own socket options, so it has to be set before Start binds.
    _server->set_socket_options(ExclusivePort);
    // Page 0 serves as the avatar and pages 1 to 3 as the agreement pages, so the index doubles as
    // the page number.
    for (int page = 0; page <= 3; ++page) {
        _pictures.push_back(GeneratedPicture::Page(page));
    }
    AddRoutes();
}

// Destroying a std::thread that is still joinable ends the program, and the routes use this
// object, so the thread has to be joined first.
PublisherDevServer::~PublisherDevServer() {
    Stop();
}

// Port 0 lets the system choose one. Returns the port in use, or -1 when the bind fails, in which
// case no thread is started.
int PublisherDevServer::Start(int port) {
    if (port == 0) {
        _port = _server->bind_to_any_port("127.0.0.1");
    } else {
        _port = _server->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (_port < 0) {
        return -1;
    }
    WidenListenBacklog(_port);
    _thread = std::thread([this] { _server->listen_after_bind(); });
    // Waits until the library reports that it runs, so a caller may send requests, or call Stop,
    // as soon as Start returns.
    while (!_server->is_running()) {
        std::this_thread::yield();
    }
    return _port;
}

void PublisherDevServer::Stop() {
    _server->stop();
    // Makes a second call harmless to the thread: after main has called Stop, the destructor calls
    // it again and finds nothing to join.
    if (_thread.joinable()) {
        _thread.join();
    }
}

// Uses the port found by Start, so it means something only after Start has succeeded. The trailing
// slash lets a slash-free path be appended directly.
std::string PublisherDevServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(_port) + "/";
}

// `path` is used as it stands, so it must have no leading slash. Requests answered by a fault are
// counted too, and a path never asked for gives 0.
int PublisherDevServer::RequestCount(const std::string& path) const {
    const std::lock_guard lock(_mutex);
    const auto found = _requestCounts.find(path);
    return found == _requestCounts.end() ? 0 : found->second;
}

// Fixes the time that AnswerTime reports; nullopt goes back to the system clock.
void PublisherDevServer::SetServerTime(std::optional<std::int64_t> unixMilliseconds) {
    const std::lock_guard lock(_mutex);
    _serverTime = unixMilliseconds;
}

void PublisherDevServer::AddRoutes() {
    auto& s = *_server;
    // One request per connection: a worker waiting on an idle keep-alive connection would starve the
    // connections queued behind it when a client opens many at once.
    s.set_keep_alive_max_count(1);
    // Runs ahead of route matching, so requests that match no route are counted and logged as
    // well. Handled means the response is complete and the route is skipped.
    s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        return ApplyFault(req, res) ? httplib::Server::HandlerResponse::Handled
                                    : httplib::Server::HandlerResponse::Unhandled;
    });
    // Turns an exception thrown in a handler into the usual JSON envelope with status 500.
    s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        Refuse(res, 500, 500, "internal error");
    });
    s.Get("/mini/login/login", [this](const auto& req, auto& res) { AnswerLogin(req, res); });
    s.Get("/tool/time", [this](const auto&, auto& res) { AnswerTime(res); });
    s.Post("/mini/archives/saveArchives", [this](const auto& req, auto& res) { SavePlainArchive(req, res); });
    s.Post("/mini/archives/mongoSaveArchives",
           [this](const auto& req, auto& res) { SaveCompressedArchive(req, res); });
    s.Get("/mini/archives/getArchivesCategory",
          [this](const auto& req, auto& res) { AnswerPlainArchive(req, res); });
    s.Get("/mini/archives/mongoGetArchives",
          [this](const auto& req, auto& res) { AnswerCompressedArchive(req, res); });
    // Wider than the table in EventRecords: an unlisted name still reaches StoreEvent, which
    // answers it with a JSON 404.
    s.Post(R"(/(mini|app)/events/[A-Za-z]+)", [this](const auto& req, auto& res) { StoreEvent(req, res); });
    s.Post("/mini/archives/saveRankArchive", [this](const auto& req, auto& res) { SaveRank(req, res); });
    s.Get("/mini/archives/getRankArchive", [this](const auto& req, auto& res) { AnswerRank(req, res); });
    s.Get("/mini/archives/getProvinceByIp", [this](const auto&, auto& res) {
        Answer(res, Json{{"msg", "ok"}, {"code", 200}, {"data", _options.settings.location}});
    });
    s.Post("/app/antiAddiction/authenticationCheck",
           [this](const auto& req, auto& res) { CheckAuthentication(req, res); });
    // The captured last segment is the app id, which StoreTracking compares with the settings.
    s.Post("/" + std::string(TrackingBatch::PathPrefix) + "([^/]+)",
           [this](const auto& req, auto& res) { StoreTracking(req, res); });
    s.Get(R"(/data/comm/company/[^/]+/app/src/main/assets/privacypolicy\.txt)",
          [this](const auto&, auto& res) {
              res.set_content(_options.settings.privacyPolicy, "text/plain; charset=utf-8");
          });
    // The terms pages keep their historical ".jpg" names; the picture decoders tell PNG by content.
    s.Get(R"(/data/comm/company/[^/]+/app/src/main/assets/agreement_([123])\.jpg)",
          [this](const httplib::Request& req, httplib::Response& res) {
              // The pattern admits just 1, 2 and 3, so stoi cannot fail and the index stays within
              // the four pictures.
              const auto& picture = _pictures.at(static_cast<std::size_t>(std::stoi(req.matches[1].str())));
              res.set_content(reinterpret_cast<const char*>(picture.data()), picture.size(), "image/png");
          });
    s.Get("/data/avatar.png", [this](const auto&, auto& res) {
        res.set_content(reinterpret_cast<const char*>(_pictures[0].data()), _pictures[0].size(), "image/png");
    });
    // The dashboard's routes join the same server, so ApplyFault and the exception handler cover
    // them too.
    DashboardSite::AddRoutes(s, _options.settings.dashboard, _store, _options.log);
}

// Returns true when the response is already filled in and the route must not run. The fault is a
// copy taken once at the start, so changing the plan meanwhile does not affect a request under
// way.
bool PublisherDevServer::ApplyFault(const httplib::Request& req, httplib::Response& res) {
    const std::string path = PathOf(req);
    const auto fault = _faults.For(path);
    {
        // Held for the count alone: logging and the sleep below would otherwise block other
        // requests.
        const std::lock_guard lock(_mutex);
        ++_requestCounts[path];
    }
    if (_options.log) {
        // Indexed by the value of Fault::Kind, so the names must keep the order of that
        // enumeration.
        static constexpr const char* kNames[] = {"delay", "status", "garbage", "drop", "truncate", "body"};
        _options.log(req.method + " /" + path +
                     (fault ? std::string(" fault=") + kNames[static_cast<int>(fault->kind)] : ""));
    }
    if (!fault) {
        return false;
    }
    switch (fault->kind) {
        case Fault::Kind::Delay:
            // Sleeps on the worker that serves this request, then lets the normal route answer.
            std::this_thread::sleep_for(fault->delay);
            return false;
        case Fault::Kind::Status:
            Refuse(res, fault->status, fault->status, "injected fault");
            return true;
        case Fault::Kind::Garbage: {
            // A NUL and a byte that is never UTF-8 first, so no parser can take it for text.
            static constexpr char kGarbage[] = "\x00\xff<<not json or gzip>>";
            // The length is given explicitly because the text starts with a NUL, at which a plain
            // C string would end; the -1 drops the terminator.
            res.set_content(std::string(kGarbage, sizeof kGarbage - 1), "application/octet-stream");
        }
            return true;
        case Fault::Kind::Drop:
            ClosedAfter(res, "");
            return true;
        case Fault::Kind::Truncate:
            ClosedAfter(res, R"({"msg":"ok","code":200,"data":)");
            return true;
        case Fault::Kind::Body:
            res.set_content(fault->body, "application/json");
            return true;
    }
    return false;
}

// A login without a player is answered too, with version 0 and an empty tag. A player who has no
// archive also gets version 0.
void PublisherDevServer::AnswerLogin(const httplib::Request& req, httplib::Response& res) {
    const std::string player = Player(req);
    _store.AddSession(player);
    const auto archive = player.empty() ? std::nullopt : _store.LoadArchive(player);
    Json data;
    data["archivesVersion"] = archive ? archive->version : 0;
    // value() supplies an empty object when the settings lack the entry, so the client finds both
    // config members present.
    data["gameConfig"] = _options.settings.login.value("gameConfig", Json::object());
    data["adConfig"] = _options.settings.login.value("adConfig", Json::object());
    // Derived from the player alone, so the same player gets the same tag at each login: "dev-"
    // and the first 12 characters of the hash.
    data["userTag"] = player.empty() ? "" : "dev-" + Ecryption::MD5HashString(player).substr(0, 12);
    Answer(res, Json{{"code", 200}, {"msg", "ok"}, {"data", data}});
}

void PublisherDevServer::AnswerTime(httplib::Response& res) const {
    std::int64_t now = 0;
    {
        // Covers the read of the override; the answer is written after the lock is released.
        const std::lock_guard lock(_mutex);
        now = _serverTime.value_or(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count());
    }
    Answer(res, Json{{"msg", "ok"}, {"code", 200}, {"data", now}});
}

// Unpacks three layers: a JSON body, the Base64 text in archivesContent, and the JSON inside it. A
// layer that fails leaves a null or discarded value for MergeArchive to judge, so nothing is
// refused here except a missing player.
void PublisherDevServer::SavePlainArchive(const httplib::Request& req, httplib::Response& res) {
    const std::string player = Player(req);
    if (player.empty()) {
        Refuse(res, 401, 401, "no player identity");
        return;
    }
    const auto body = Json::parse(req.body, nullptr, false);
    // value() throws on anything but an object, hence the is_object test before each use.
    const auto version =
        body.is_object() ? WholeNumber<int>(body.value("archivesVersion", Json())) : std::nullopt;
    const auto content = body.is_object() ? body.value("archivesContent", Json()) : Json();
    const auto batch = content.is_string()
                           ? Json::parse(Ecryption::Base64Decrypt(content.get<std::string>()), nullptr, false)
                           : Json();
    MergeArchive(player, version, batch, res);
}

// The common end of both save routes, so they apply the same rules. The version and then the batch
// are checked before the store is touched; a refused save changes nothing.
void PublisherDevServer::MergeArchive(const std::string& player, std::optional<int> version,
                                      const Json& batch, httplib::Response& res) {
    if (!version || *version < 0) {
        Refuse(res, 400, 400, "archivesVersion must be a whole number from 0");
        return;
    }
    if (const auto refusal = ArchiveBatch::Refusal(batch)) {
        Refuse(res, 400, 400, *refusal);
        return;
    }
    _store.MergeArchive(player, *version, batch);
    Accept(res);
}

void PublisherDevServer::SaveCompressedArchive(const httplib::Request& req, httplib::Response& res) {
    const std::string player = Player(req);
    if (player.empty()) {
        Refuse(res, 401, 401, "no player identity");
        return;
    }
    // This route carries the version in a header, since the body is wholly gzip data; an absent
    // header arrives as an empty text.
    const auto version = WholeNumber<int>(Json(req.get_header_value("archivesVersion")));
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(req.body.data()), req.body.size());
    MergeArchive(player, version, Json::parse(Ecryption::GzipDecrypt(bytes), nullptr, false), res);
}

void PublisherDevServer::AnswerPlainArchive(const httplib::Request& req, httplib::Response& res) const {
    const std::string player = Player(req);
    const auto archive = player.empty() ? std::nullopt : _store.LoadArchive(player);
    if (!archive) {
        // The HTTP status stays 200; the client learns that there is no archive from code 404 in
        // the body.
        Refuse(res, 200, 404, "no archive");
        return;
    }
    Answer(res, Json{{"msg", "ok"},
                     {"code", 200},
                     {"data",
                      {{"archivesVersion", archive->version},
                       {"archivesContent", Ecryption::Base64Encrypt(archive->content)}}}});
}

// Unlike the plain route, a missing archive or player is no refusal here: the answer holds version
// 0 and an empty content. The content goes in as it is stored, without Base64, and the whole JSON
// is then gzipped.
void PublisherDevServer::AnswerCompressedArchive(const httplib::Request& req, httplib::Response& res) const {
    const std::string player = Player(req);
    const auto archive = player.empty() ? std::nullopt : _store.LoadArchive(player);
    const Json data{{"archivesVersion", archive ? archive->version : 0},
                    {"archivesContent", archive ? archive->content : ""}};
    const auto packed = Ecryption::GzipEncryptByte(Compact(data));
    res.set_content(reinterpret_cast<const char*>(packed.data()), packed.size(), "application/octet-stream");
}

void PublisherDevServer::StoreEvent(const httplib::Request& req, httplib::Response& res) {
    const std::string path = PathOf(req);
    const Json headers = HeadersOf(req);
    if (const auto refusal = EventRecords::Refusal(path, req.body, headers)) {
        // Separates the two causes of a refusal: 404 for a path the table does not know, 400 for a
        // known record that is malformed.
        const int status = EventRecords::IsKnown(path) ? 400 : 404;
        Refuse(res, status, status, *refusal);
        return;
    }
    // Body and headers are both kept, because the records of shape HeadersOnly have an empty body
    // and carry their fields in the headers.
    _store.AddEvent({path, Player(req), req.get_header_value("device"), req.body, Compact(headers)});
    Accept(res);
}

// rankContents is Base64 of an object with a single member, the board id and its score. {"7":
// 1200} is stored as board "7" with the value "1200".
void PublisherDevServer::SaveRank(const httplib::Request& req, httplib::Response& res) {
    const auto body = Json::parse(req.body, nullptr, false);
    const auto contents = body.is_object() ? body.value("rankContents", Json()) : Json();
    const auto score =
        contents.is_string()
            ? Json::parse(Ecryption::Base64Decrypt(contents.get<std::string>()), nullptr, false)
            : Json();
    const std::string player = Player(req);
    // A failed parse or a missing rankContents also ends here, since the result is then no object.
    if (player.empty() || !score.is_object() || score.size() != 1) {
        Refuse(res, 400, 400, "rankContents must be Base64 of one board and its score");
        return;
    }
    // The iterator itself, not a structured binding of items(): that proxy dies at the semicolon.
    const auto entry = score.begin();
    const auto board = WholeNumber<int>(Json(entry.key()));
    // Scores are 32-bit as the clients read them, so the regional sums below cannot overflow.
    const auto value = WholeNumber<int>(entry.value());
    if (!board || !value) {
        Refuse(res, 400, 400, "the board id and its score must be 32-bit whole numbers");
        return;
    }
    // Optional details: an absent one, or one that is not a text, is stored as empty. `body` is
    // certainly an object by now, as otherwise the score check would have refused the request, so
    // value() cannot throw for its type.
    const auto text = [&body](const char* key) {
        const auto field = body.value(key, Json());
        return field.is_string() ? field.get<std::string>() : std::string();
    };
    // Writing the board back with to_string gives the same form that AnswerRank uses to look it
    // up.
    _store.SaveRank({player, std::to_string(*board), std::to_string(*value), text("extendField"),
                     text("userName"), text("avatar"), text("city"), text("province")});
    Accept(res);
}

// Answers in one of two forms: boards listed in provinceRankParamIds are summed by province, the
// others give a ranked list and the asking player's own row.
void PublisherDevServer::AnswerRank(const httplib::Request& req, httplib::Response& res) const {
    const auto paramId = WholeNumber<int>(Json(req.get_param_value("paramId")));
    if (!paramId) {
        Refuse(res, 400, 400, "paramId is not a number");
        return;
    }
    const auto rows = _store.Ranks(std::to_string(*paramId));
    const auto& regional = _options.settings.provinceRankParamIds;
    if (std::find(regional.begin(), regional.end(), *paramId) != regional.end()) {
        Json provinces = Json::object();
        for (const auto& row : rows) {
            // Creates the province's entry on its first row; rows without a province are gathered
            // under one common name.
            auto& province = provinces[row.province.empty() ? "未知" : row.province];
            province["virtualSum"] = 0;
            province["count"] = province.value("count", 0) + 1;
            // Starting from an int64 zero keeps the running sum 64 bits wide. Two rows of 10 and 5
            // in one province end with count 2 and sum 15.
            province["sum"] = province.value("sum", std::int64_t{0}) +
                              WholeNumber<std::int64_t>(Json(row.value)).value_or(0);
            province["list"] = Json::array();
            province["virtualCount"] = 0;
        }
        Answer(res, Json{{"msg", "ok"}, {"code", 200}, {"data", provinces}});
        return;
    }
    const std::string openId = req.get_param_value("openId");
    const auto rowJson = [](const RankEntry& row, int rank) {
        return Json{{"value", row.value},   {"openId", row.player},           {"userName", row.userName},
                    {"avatar", row.avatar}, {"extendField", row.extendField}, {"rank", rank},
                    {"city", row.city},     {"province", row.province},       {"provinceUserCount", 0},
                    {"provinceValue", 0}};
    };
    Json list = Json::array();
    // The answer for a player who has no row on this board: value "0" and rank 0, which no listed
    // row has, as ranks start at 1.
    Json self = rowJson(RankEntry{.player = openId, .value = "0"}, 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The rank is the position in the order the store returns, so equal scores still get
        // different ranks.
        list.push_back(rowJson(rows[i], static_cast<int>(i) + 1));
        if (rows[i].player == openId) {
            self = list.back();
        }
    }
    Answer(res, Json{{"msg", "ok"}, {"code", 200}, {"data", {{"userInfo", self}, {"rankList", list}}}});
}

// A request that is incomplete gets HTTP 400, while a well-formed one that matches no configured
// identity gets HTTP 200 with code 1002. The uuid only has to be present; it takes no part in the
// match.
void PublisherDevServer::CheckAuthentication(const httplib::Request& req, httplib::Response& res) const {
    const auto body = Json::parse(req.body, nullptr, false);
    // Gives an empty text for a missing member, a wrong type or a body that is not an object, so
    // the one check below covers them all.
    const auto field = [&body](const char* key) {
        const auto value = body.is_object() ? body.value(key, Json()) : Json();
        return value.is_string() ? value.get<std::string>() : std::string();
    };
    const std::string idNum = field("idNum");
    const std::string realName = field("realName");
    if (realName.empty() || field("uuid").empty() || (idNum.size() != 15 && idNum.size() != 18)) {
        Refuse(res, 400, 400, "请求格式错误");
        return;
    }
    for (const auto& identity : _options.settings.identities) {
        // Both the number and the name must be equal to the configured ones.
        if (identity.idNum == idNum && identity.realName == realName) {
            Answer(res, Json{{"msg", "ok"},
                             {"code", 200},
                             {"data",
                              {{"authenticationStatus", 0},
                               {"isAdult", identity.isAdult},
                               {"pi", Ecryption::Sha256Hmac(idNum, _options.settings.verificationKey)}}}});
            return;
        }
    }
    Refuse(res, 200, 1002, "身份信息未通过验证");
}

// Checks run from the app id (404) through the signature (403) to the content (400), and the event
// is stored only after all three.
void PublisherDevServer::StoreTracking(const httplib::Request& req, httplib::Response& res) {
    if (req.matches[1].str() != _options.settings.trackingAppId) {
        Refuse(res, 404, 404, "unknown app");
        return;
    }
    // The signature is taken over the raw body followed by the key, so it has to be compared
    // before parsing; JSON written out again could differ in its bytes.
    if (req.get_header_value("sign") !=
        Ecryption::MD5HashString(req.body + _options.settings.trackingAppKey)) {
        Refuse(res, 403, 403, "bad sign");
        return;
    }
    const auto body = Json::parse(req.body, nullptr, false);
    if (const auto refusal = TrackingBatch::Refusal(body)) {
        Refuse(res, 400, 400, *refusal);
        return;
    }
    // `body` is const, so operator[] needs "$uid" to exist, and get needs it to be a text; this
    // line relies on TrackingBatch::Refusal having run first. The device is left empty.
    _store.AddEvent({PathOf(req), body["$uid"].get<std::string>(), "", req.body, Compact(HeadersOf(req))});
    Accept(res);
}

}  // namespace OrventSDK::DevServer
