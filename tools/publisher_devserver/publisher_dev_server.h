#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "publisher_devserver/devserver_settings.h"
#include "publisher_devserver/devserver_store.h"
#include "publisher_devserver/fault_plan.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace OrventSDK::DevServer {

// The publisher's HTTP services for local play and tests: online configuration, server time, the
// cloud archive on both channels, event and tracking reports, leaderboards, the real-name check,
// the documents of the data service and the publisher dashboard. Uploads and reports are checked as
// the real services check them and refused with 400 and the reason, so a client fault cannot hide
// behind a 200. Serves on its own threads from Start to Stop; players are told apart by their
// "openid" header, or their "uuid" header when that is empty.
class PublisherDevServer final {
  public:
    using LogSink = std::function<void(const std::string&)>;

    struct Options {
        DevServerSettings settings;
        std::string databasePath = ":memory:";
        // One line per request (method, path without query, fault); never a header or a body.
        LogSink log;
    };

    explicit PublisherDevServer(Options options);
    ~PublisherDevServer();
    PublisherDevServer(const PublisherDevServer&) = delete;
    PublisherDevServer& operator=(const PublisherDevServer&) = delete;

    // Binds the loopback address (port 0: a free one) and serves; the port, or -1 when it is taken,
    // also by another dev server (the port is never shared).
    int Start(int port = 0);
    void Stop();
    int Port() const { return _port; }
    // "http://127.0.0.1:<port>/", the client's API base URL; the data service lives under "data/".
    std::string BaseUrl() const;
    std::string DataUrl() const { return BaseUrl() + "data/"; }

    FaultPlan& Faults() { return _faults; }
    const DevServerStore& Store() const { return _store; }
    // Requests that arrived on `path` (no leading slash, no query), faulted ones included.
    int RequestCount(const std::string& path) const;
    // Fixes the time service's answer (Unix milliseconds); nothing follows the system clock.
    void SetServerTime(std::optional<std::int64_t> unixMilliseconds);

  private:
    void AddRoutes();
    bool ApplyFault(const httplib::Request& req, httplib::Response& res);
    void AnswerLogin(const httplib::Request& req, httplib::Response& res);
    void AnswerTime(httplib::Response& res) const;
    void SavePlainArchive(const httplib::Request& req, httplib::Response& res);
    void SaveCompressedArchive(const httplib::Request& req, httplib::Response& res);
    // Keeps a checked batch of either channel.
    void MergeArchive(const std::string& player, std::optional<int> version,
                      const nlohmann::ordered_json& batch, httplib::Response& res);
    void AnswerPlainArchive(const httplib::Request& req, httplib::Response& res) const;
    void AnswerCompressedArchive(const httplib::Request& req, httplib::Response& res) const;
    void StoreEvent(const httplib::Request& req, httplib::Response& res);
    void SaveRank(const httplib::Request& req, httplib::Response& res);
    void AnswerRank(const httplib::Request& req, httplib::Response& res) const;
    void CheckAuthentication(const httplib::Request& req, httplib::Response& res) const;
    void StoreTracking(const httplib::Request& req, httplib::Response& res);

    Options _options;
    DevServerStore _store;
    FaultPlan _faults;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = -1;
    std::vector<std::vector<std::uint8_t>> _pictures;
    mutable std::mutex _mutex;
    std::map<std::string, int> _requestCounts;
    std::optional<std::int64_t> _serverTime;
};

}  // namespace OrventSDK::DevServer
