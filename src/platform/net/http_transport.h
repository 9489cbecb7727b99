#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Net {

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Larger than any answer, picture or archive the services send; a server that streams on and on
// cannot fill the memory.
constexpr std::size_t DefaultMaxBodyBytes = 8 * 1024 * 1024;

struct HttpRequest {
    std::string method = "GET";  // GET, POST or PUT
    std::string url;
    HeaderList headers;       // sent in this order
    std::string body;         // raw bytes; sent for POST and PUT
    long timeoutSeconds = 5;  // the whole exchange
    // A longer answer body ends the exchange as failed, with no body.
    std::size_t maxBodyBytes = DefaultMaxBodyBytes;
};

struct HttpResponse {
    long status = 0;    // 0 when no answer arrived
    std::string body;   // whatever body bytes arrived, also for failed exchanges
    std::string error;  // why the exchange failed; empty when it completed
    // Redirects are not followed, so a 3xx is as much a failure as a 4xx.
    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

// Body bytes received so far, and those announced; `expected` is -1 while the length is unknown.
struct TransferProgress {
    std::int64_t received = 0;
    std::int64_t expected = -1;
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
    // Nothing for an exchange that has ended or was never sent.
    std::optional<TransferProgress> Progress(RequestId id) const;

    // Pumps, sleeping briefly between rounds, until nothing is in flight or the limit passed. For
    // tools and tests only; the game loop calls Pump once a frame.
    void PumpUntilIdle(std::chrono::milliseconds limit);

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Net
