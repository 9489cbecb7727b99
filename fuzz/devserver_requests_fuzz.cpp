// Anyone on the machine reaches the dev server, and its checks exist to turn bad requests into
// 400s: whatever a request to any of its paths carries, the server answers without an internal
// error (a handler that throws answers 500) and without crashing, and the dashboard still reads
// everything it kept. The first byte picks the path; below 128 the body is wrapped as that path's
// clients wrap it (Base64, gzip, the tracking sign) so the checks behind the wrapping are reached,
// from 128 it goes as it is. Up to the first newline the input is the value of every header and
// query parameter the paths read; the rest is the body.
#include <httplib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "framework/utility/ecryption.h"
#include "platform/engine/log.h"
#include "publisher_devserver/publisher_dev_server.h"

namespace {

using OrventFramework::Utility::Ecryption;
using OrventSDK::DevServer::DevServerSettings;
using OrventSDK::DevServer::PublisherDevServer;

enum class Wrap { None, PlainArchive, Gzip, RankContents, TrackingSign };

struct Route {
    bool post;
    const char* path;
    Wrap wrap = Wrap::None;
};

constexpr const char* kTrackingPath = "tracking";

constexpr Route kRoutes[] = {
    {false, "/mini/login/login"},
    {false, "/tool/time"},
    {true, "/mini/archives/saveArchives", Wrap::PlainArchive},
    {true, "/mini/archives/mongoSaveArchives", Wrap::Gzip},
    {false, "/mini/archives/getArchivesCategory"},
    {false, "/mini/archives/mongoGetArchives"},
    {true, "/mini/events/levelRecord"},
    {true, "/mini/events/adRecord"},
    {true, "/mini/events/shareEvents"},
    {true, "/mini/events/saveInviteeData"},
    {true, "/app/events/consumeOutputEvents"},
    {true, "/app/events/customEventsPro"},
    {true, "/app/events/batchOutputConsumeRecord"},
    {true, "/mini/events/unknownRecord"},
    {true, "/mini/archives/saveRankArchive", Wrap::RankContents},
    {false, "/mini/archives/getRankArchive"},
    {false, "/mini/archives/getProvinceByIp"},
    {true, "/app/antiAddiction/authenticationCheck"},
    {true, kTrackingPath, Wrap::TrackingSign},
    {false, "/dashboard/data"},
};

struct Target {
    std::unique_ptr<PublisherDevServer> server;
    std::string trackingPath;
    std::string trackingKey;
};

Target& Started() {
    static Target target = [] {
        Engine::Log::SetEnabled(false);
        std::string error;
        auto settings = DevServerSettings::Load(DevServerSettings::DefaultPath(), error);
        if (!settings) {
            std::fprintf(stderr, "devserver_requests_fuzz: %s\n", error.c_str());
            std::abort();
        }
        Target started{.trackingPath = "/v1/track/" + settings->trackingAppId,
                       .trackingKey = settings->trackingAppKey};
        started.server =
            std::make_unique<PublisherDevServer>(PublisherDevServer::Options{.settings = *settings});
        if (started.server->Start() < 0) {
            std::abort();
        }
        return started;
    }();
    return target;
}

std::string Wrapped(Wrap wrap, const std::string& value, const std::string& body) {
    switch (wrap) {
        case Wrap::PlainArchive:
            return nlohmann::json{{"archivesVersion", value},
                                  {"archivesContent", Ecryption::Base64Encrypt(body)}}
                .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        case Wrap::Gzip: {
            const auto packed = Ecryption::GzipEncryptByte(body);
            return std::string(packed.begin(), packed.end());
        }
        case Wrap::RankContents:
            return nlohmann::json{{"rankContents", Ecryption::Base64Encrypt(body)}, {"province", value}}.dump(
                -1, ' ', false, nlohmann::json::error_handler_t::replace);
        case Wrap::None:
        case Wrap::TrackingSign:
            return body;
    }
    return body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    Target& target = Started();
    const Route& route = kRoutes[(data[0] & 0x7f) % std::size(kRoutes)];
    const bool raw = (data[0] & 0x80) != 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto newline = rest.find('\n');
    const std::string value(rest.substr(0, newline));
    const std::string body(newline == std::string_view::npos ? "" : rest.substr(newline + 1));
    const std::string path = route.path == kTrackingPath ? target.trackingPath : route.path;
    const std::string sent = raw ? body : Wrapped(route.wrap, value, body);

    httplib::Headers headers{{"openid", value}, {"uuid", value},     {"archivesVersion", value},
                             {"device", value}, {"location", value}, {"action", value},
                             {"type", value}};
    if (route.wrap == Wrap::TrackingSign && !raw) {
        headers.emplace("sign", Ecryption::MD5HashString(sent + target.trackingKey));
    }
    httplib::Client client("127.0.0.1", target.server->Port());
    client.set_read_timeout(5, 0);
    const auto result = route.post ? client.Post(path, headers, sent, "application/json")
                                   : client.Get(path, {{"paramId", value}, {"openId", value}}, headers);
    if (!result || result->status >= 500) {
        std::fprintf(stderr, "%s %s: %s\n", route.post ? "POST" : "GET", path.c_str(),
                     result ? ("answered " + std::to_string(result->status) + " " + result->body).c_str()
                            : "no answer");
        std::abort();
    }
    return 0;
}
