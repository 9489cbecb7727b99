#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/image_loader/image_loder.h"
#include "platform/engine/routine.h"
#include "platform/engine/world.h"

namespace OrventFramework {

namespace Detail {
struct HttpExchange;
}

// A text dictionary that keeps insertion order; assigning an existing key replaces its value.
using StringDictionary = nlohmann::ordered_map<std::string, std::string>;
// Request headers, sent in dictionary order.
using HttpHeaders = StringDictionary;
using OptionalHeaders = std::optional<HttpHeaders>;

// Fields of an HTML form, sent in the standard URL-encoded form encoding.
struct HtmlForm {
    std::vector<std::pair<std::string, std::string>> fields;
    void AddField(std::string name, std::string value) {
        fields.emplace_back(std::move(name), std::move(value));
    }
};

// The one HTTP client of the publisher layer. Every operation starts at once and answers later on
// the main thread: `success` with the body, `fail` with the body of the last failed attempt (empty
// when nothing arrived). Null callbacks are skipped; nothing throws. `loop` is the attempt budget
// (0 and 1 both mean one attempt), `timeout` whole seconds (0: FrameworkConfig's HttpTimeout).
// The returned routine handle stops a request so that it never calls back.
class HttpManager final : public Engine::WorldService {
  public:
    using TextCallback = std::function<void(const std::string&)>;
    using BytesCallback = std::function<void(const std::vector<std::uint8_t>&)>;
    // The HTTP status of the last attempt (0 when no answer arrived) and its body.
    using StatusCallback = std::function<void(long, const std::string&)>;

    // The generic shape of a publisher service answer.
    struct RootData {
        int code = 0;
        std::optional<std::string> msg;
        std::optional<std::string> data;
    };

    static HttpManager& Instance();
    explicit HttpManager(Engine::World& world);

    Engine::RoutineHandle Get(const std::string& url, TextCallback success, TextCallback fail,
                              OptionalHeaders header = std::nullopt, int loop = 1, int timeout = 0);
    Engine::RoutineHandle Get(const std::string& url, BytesCallback success, TextCallback fail,
                              OptionalHeaders header = std::nullopt, int loop = 1, int timeout = 0);
    Engine::RoutineHandle Get1(const std::string& path, TextCallback success, TextCallback fail,
                               OptionalHeaders header = std::nullopt, int loop = 1, int timeout = 0);
    Engine::RoutineHandle Post(const std::string& url, const HtmlForm& form, TextCallback success,
                               TextCallback fail, OptionalHeaders header = std::nullopt, int timeout = 0);
    Engine::RoutineHandle Post1(const std::string& path, const std::optional<StringDictionary>& form,
                                TextCallback success, TextCallback fail,
                                OptionalHeaders header = std::nullopt, int loop = 1, int timeout = 0);
    Engine::RoutineHandle Post2(const std::string& path, const HtmlForm& form, TextCallback success,
                                TextCallback fail, OptionalHeaders header = std::nullopt, int timeout = 0);
    Engine::RoutineHandle Post3(const std::string& path, const std::string& form, TextCallback success,
                                TextCallback fail, OptionalHeaders header = std::nullopt, int loop = 1,
                                int timeout = 0);
    Engine::RoutineHandle Post4(const std::string& url, const std::string& form, TextCallback success,
                                TextCallback fail, OptionalHeaders header = std::nullopt, int loop = 1,
                                int timeout = 0);
    // As Post4, but `fail` learns the status too, so a caller can tell a refusal from an outage.
    Engine::RoutineHandle PostReportingStatus(const std::string& url, const std::string& form,
                                              TextCallback success, StatusCallback fail,
                                              OptionalHeaders header = std::nullopt, int loop = 1,
                                              int timeout = 0);
    // As Post1, for an exchange that carries personal data: its log lines give the answer's size,
    // never its text, which may echo what the player typed.
    Engine::RoutineHandle PostPersonal(const std::string& path, const StringDictionary& form,
                                       TextCallback success, TextCallback fail,
                                       OptionalHeaders header = std::nullopt);
    Engine::RoutineHandle Post5(const std::string& path, const std::vector<std::uint8_t>& form,
                                TextCallback success, TextCallback fail,
                                OptionalHeaders header = std::nullopt, int loop = 1, int timeout = 0);
    void Put(const std::string& url, TextCallback suc, TextCallback fail, int loop = 1, int timeout = 0);
    void Put1(const std::string& path, TextCallback suc, TextCallback fail, int loop = 1, int timeout = 0);

    // The picture loader with its caches, created on first use.
    ImageLoder& GetImageLoder();

    // The URL-encoded body of a form.
    static std::string EncodeForm(const HtmlForm& form);

  private:
    Engine::RoutineHandle Start(Detail::HttpExchange exchange);
    static std::string Url(const std::string& path);

    Engine::World* _world;
    std::unique_ptr<ImageLoder> _imageLoder;
};

}  // namespace OrventFramework
