#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace OrventSDK::DevServer {

// A misbehaviour the dev server shows on one path, so clients can be tested against it.
struct Fault {
    enum class Kind {
        Delay,     // answer normally after `delay`
        Status,    // answer with HTTP `status` and a JSON error body
        Garbage,   // answer 200 with bytes that are neither JSON nor gzip
        Drop,      // send the headers, then close the connection before any body byte
        Truncate,  // send half of a promised body, then close the connection
        Body,      // answer 200 with `body`, for answers of the wrong shape
    };

    Kind kind = Kind::Delay;
    std::chrono::milliseconds delay{0};
    int status = 500;
    std::string body;

    // "delay=MS", "status=CODE", "garbage", "drop", "truncate" or "body=TEXT"; nothing for anything else.
    static std::optional<Fault> Parse(std::string_view kind);
};

// The faults in force, by path (no leading slash, no query). Shared by the serving threads and
// whoever sets them, so every access is locked.
class FaultPlan final {
  public:
    // "PATH:KIND" as given on the command line; false when it does not parse.
    bool Add(std::string_view pathAndKind);
    void Set(std::string path, const Fault& fault);
    void Clear(const std::string& path);
    void ClearAll();
    std::optional<Fault> For(const std::string& path) const;

  private:
    mutable std::mutex _mutex;
    std::map<std::string, Fault, std::less<>> _faults;
};

}  // namespace OrventSDK::DevServer
