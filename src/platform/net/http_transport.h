#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Net {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";  // GET, POST or PUT
    std::string url;
    HeaderList headers;       // sent in this order
    std::string body;         // raw bytes; sent for POST and PUT
    long timeoutSeconds = 5;  // the whole exchange
};

struct HttpResponse {
    long status = 0;    // 0 when no answer arrived
    std::string body;   // whatever body bytes arrived, also for failed exchanges
    std::string error;  // transport failure text; empty when the exchange completed
    bool Succeeded() const { return error.empty() && status > 0 && status < 400; }
};

using RequestId = std::uint64_t;

// HTTP over libcurl's multi interface. Nothing here blocks: Send starts an exchange, Pump advances
// every exchange in flight without waiting and runs the callbacks of those that ended, on the
// calling thread. TLS peer and host verification stay on.
class HttpTransport final {
  public:
    using Completion = std::function<void(const HttpResponse&)>;

    HttpTransport();
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    RequestId Send(HttpRequest request, Completion onDone);
    // A cancelled exchange is dropped and never calls back.
    void Cancel(RequestId id);
    void Pump();
    int InFlight() const;

    // Pumps, sleeping briefly between rounds, until nothing is in flight or the limit passed. For
    // tools and tests only; the game loop calls Pump once a frame.
    void PumpUntilIdle(std::chrono::milliseconds limit);

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Net
