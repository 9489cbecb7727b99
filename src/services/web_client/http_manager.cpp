/*
 * Sends HTTP requests as coroutines and hands the answer to the caller's callbacks. The public
 * methods only describe a request as an HttpExchange; Start moves it into RunExchange, which
 * builds the request, awaits the response, logs it and then delivers, retries or fails. The raw
 * posts that take a path (Post1, Post3, Post5) funnel through Post4 into PostReportingStatus,
 * while PostPersonal goes to Start directly. The exchange travels by value, so a running request
 * does not depend on the caller's strings.
 */
#include "services/web_client/http_manager.h"

#include "framework/bootstrap/coroutine_manager.h"
#include "framework/bootstrap/framework_config.h"
#include "framework/utility/debug.h"
#include "platform/engine/log.h"
#include "platform/net/answer_quote.h"
#include "platform/net/network_service.h"
#include "platform/net/url_encoding.h"

namespace OrventFramework {

// One request as the caller described it; a retry starts from a copy with the decreased budget.
namespace Detail {

// The methods below fill this with designated initialisers, which must name members in declaration
// order, so reordering the fields means reordering those calls. A method that leaves out loop or
// timeout gets one attempt and the configured timeout.
struct HttpExchange {
    enum class Kind { Get, RawPost, FormPost, Put };

    Kind kind = Kind::Get;
    std::string url;
    std::string body;
    std::string formContentType;
    OptionalHeaders header;
    int loop = 1;
    int timeout = 0;
    bool personal = false;
    HttpManager::TextCallback successText;
    HttpManager::BytesCallback successBytes;
    HttpManager::TextCallback fail;
    HttpManager::StatusCallback failWithStatus;
};

}  // namespace Detail

namespace {

using Exchange = Detail::HttpExchange;

// Reads the exchange without consuming it, because a retry builds its request from the same data
// and the callbacks are still needed afterwards.
Net::HttpRequest BuildRequest(const Exchange& exchange) {
    Net::HttpRequest request;
    request.url = exchange.url;
    // Zero is resolved here, once per attempt, so a retry picks up an HttpTimeout changed in the
    // meantime.
    request.timeoutSeconds = exchange.timeout == 0 ? FrameworkConfig::Get().HttpTimeout : exchange.timeout;
    switch (exchange.kind) {
        case Exchange::Kind::Get:
            request.method = "GET";
            break;
        case Exchange::Kind::RawPost:
        case Exchange::Kind::FormPost:
            request.method = "POST";
            request.body = exchange.body;
            break;
        case Exchange::Kind::Put:
            request.method = "PUT";
            request.headers.emplace_back("Content-Type", "text/json;charset=utf-8");
            // Leaves before the shared header code: a Put goes out with its fixed content type
            // only, without a body, and exchange.header is not consulted.
            return request;
    }
    // A raw post gets no content type from here; one has to come in through the caller's headers.
    if (exchange.kind == Exchange::Kind::FormPost) {
        request.headers.emplace_back("Content-Type", exchange.formContentType);
    }
    if (exchange.header) {
        for (const auto& [name, value] : *exchange.header) {
            // Appended rather than merged, so a caller's header with a name already in the list
            // becomes a second entry instead of replacing the first.
            request.headers.emplace_back(name, value);
        }
    }
    return request;
}

// An indent of -1 keeps the text on one line. The replace handler turns invalid UTF-8 into U+FFFD,
// where the library's default would throw out of a request or a log call.
std::string CompactJson(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string LoggedAnswer(const Exchange& exchange, const std::string& body) {
    // A 12-byte personal answer is logged as "<personal answer withheld, 12 bytes>".
    if (exchange.personal) {
        return "<personal answer withheld, " + std::to_string(body.size()) + " bytes>";
    }
    return Net::QuoteAnswer(body);
}

void LogExchange(const Exchange& exchange, const std::string& body) {
    // Checking IsEnabled first spares serialising the headers when logging is off.
    if (exchange.kind != Exchange::Kind::Put && Engine::Log::IsEnabled() && exchange.header) {
        Utility::Debug::LogFM("HttpManager.Get.url = " + exchange.url +
                              " header:" + CompactJson(*exchange.header));
    }
    const std::string result = LoggedAnswer(exchange, body);
    if (exchange.kind == Exchange::Kind::Get) {
        // The loop shown is what remains after this attempt, as RunExchange has already decreased
        // it: the first try of a budget of 3 logs 2. Puts are logged under the Post label below.
        Utility::Debug::LogFM("HttpManager.Get.done = " + exchange.url + " result:" + result +
                              " loop = " + std::to_string(exchange.loop));
    } else {
        Utility::Debug::LogFM("HttpManager.Post.done = " + exchange.url + " result:" + result);
    }
}

void Deliver(const Exchange& exchange, const std::string& body) {
    if (exchange.successBytes) {
        // Copying by range keeps zero bytes, so binary answers arrive whole. When both success
        // callbacks are set, the bytes one wins.
        exchange.successBytes(std::vector<std::uint8_t>(body.begin(), body.end()));
    } else if (exchange.successText) {
        exchange.successText(body);
    }
}

// The exchange is a by-value parameter so that it lives in the coroutine frame across suspensions;
// a reference could dangle once Start returns. The world is held by reference and must outlive the
// routine.
Engine::Routine RunExchange(Engine::World& world, Exchange exchange) {
    // Counts this attempt before sending. A loop of 3 leaves 2, 1, then 0, giving three attempts;
    // 0 becomes -1 and still gives one.
    exchange.loop -= 1;
    std::optional<Net::HttpResponse> response;
    co_await Net::AwaitExchange(world, BuildRequest(exchange), response);
    // Relies on AwaitExchange having filled the response by the time it resumes, even when no
    // answer arrived.
    LogExchange(exchange, response->body);
    if (response->Succeeded()) {
        Deliver(exchange, response->body);
        co_return;
    }
    // A form post gets a single attempt whatever its loop says. For the other kinds a failed
    // response of whatever status uses up budget, and the next attempt follows without a pause.
    const bool hasBudget = exchange.kind != Exchange::Kind::FormPost && exchange.loop > 0;
    if (hasBudget) {
        // The nested run reports the final outcome itself, so this one must return without
        // touching the callbacks, or the caller would be answered twice.
        co_await RunExchange(world, exchange);
        co_return;
    }
    // The status callback takes precedence; with neither set, the failure shows only in the log.
    if (exchange.failWithStatus) {
        exchange.failWithStatus(response->status, response->body);
    } else if (exchange.fail) {
        exchange.fail(response->body);
    }
}

}  // namespace

// Looked up in the current World on each call, so a stored reference belongs to the World that was
// current when it was taken.
HttpManager& HttpManager::Instance() {
    return Engine::World::Current().Service<HttpManager>();
}

HttpManager::HttpManager(Engine::World& world) : _world(&world) {
    Utility::Debug::LogFM("HttpManager init");
}

// The manager owns the loader, so the returned reference must not be kept beyond the manager's
// life.
ImageLoder& HttpManager::GetImageLoder() {
    if (!_imageLoder) {
        _imageLoder = std::make_unique<ImageLoder>(*_world);
    }
    return *_imageLoder;
}

// Plain concatenation: the slash between the two must come from BaseUrl or from the path.
std::string HttpManager::Url(const std::string& path) {
    return FrameworkConfig::Get().BaseUrl + path;
}

std::string HttpManager::EncodeForm(const HtmlForm& form) {
    std::string body;
    for (const auto& [name, value] : form.fields) {
        // Even an empty name and value add "=", so a non-empty body reliably means an earlier
        // field exists. Fields a=1 and b=2 give "a=1&b=2"; repeated names stay separate pairs in
        // order.
        if (!body.empty()) {
            body += '&';
        }
        body += Net::PercentEncode(name) + "=" + Net::PercentEncode(value);
    }
    return body;
}

Engine::RoutineHandle HttpManager::Start(Exchange exchange) {
    return CoroutineManager::Instance().StartCoroutine(RunExchange(*_world, std::move(exchange)));
}

Engine::RoutineHandle HttpManager::Get(const std::string& url, TextCallback success, TextCallback fail,
                                       OptionalHeaders header, int loop, int timeout) {
    return Start({.kind = Exchange::Kind::Get,
                  .url = url,
                  .header = std::move(header),
                  .loop = loop,
                  .timeout = timeout,
                  .successText = std::move(success),
                  .fail = std::move(fail)});
}

// Differs from the text overload only in the success type, so a bare nullptr for success is
// ambiguous and does not compile; pass a typed empty callback instead.
Engine::RoutineHandle HttpManager::Get(const std::string& url, BytesCallback success, TextCallback fail,
                                       OptionalHeaders header, int loop, int timeout) {
    return Start({.kind = Exchange::Kind::Get,
                  .url = url,
                  .header = std::move(header),
                  .loop = loop,
                  .timeout = timeout,
                  .successBytes = std::move(success),
                  .fail = std::move(fail)});
}

Engine::RoutineHandle HttpManager::Get1(const std::string& path, TextCallback success, TextCallback fail,
                                        OptionalHeaders header, int loop, int timeout) {
    return Get(Url(path), std::move(success), std::move(fail), std::move(header), loop, timeout);
}

Engine::RoutineHandle HttpManager::Post(const std::string& url, const HtmlForm& form, TextCallback success,
                                        TextCallback fail, OptionalHeaders header, int timeout) {
    return Start({.kind = Exchange::Kind::FormPost,
                  .url = url,
                  .body = EncodeForm(form),
                  .formContentType = "application/x-www-form-urlencoded",
                  .header = std::move(header),
                  .timeout = timeout,
                  .successText = std::move(success),
                  .fail = std::move(fail)});
}

Engine::RoutineHandle HttpManager::Post1(const std::string& path, const std::optional<StringDictionary>& form,
                                         TextCallback success, TextCallback fail, OptionalHeaders header,
                                         int loop, int timeout) {
    // No form at all sends an empty body, whereas an empty dictionary sends "{}".
    const std::string body = form ? CompactJson(*form) : "";
    return Post4(Url(path), body, std::move(success), std::move(fail), std::move(header), loop, timeout);
}

Engine::RoutineHandle HttpManager::Post2(const std::string& path, const HtmlForm& form, TextCallback success,
                                         TextCallback fail, OptionalHeaders header, int timeout) {
    return Post(Url(path), form, std::move(success), std::move(fail), std::move(header), timeout);
}

Engine::RoutineHandle HttpManager::Post3(const std::string& path, const std::string& form,
                                         TextCallback success, TextCallback fail, OptionalHeaders header,
                                         int loop, int timeout) {
    return Post4(Url(path), form, std::move(success), std::move(fail), std::move(header), loop, timeout);
}

Engine::RoutineHandle HttpManager::Post4(const std::string& url, const std::string& form,
                                         TextCallback success, TextCallback fail, OptionalHeaders header,
                                         int loop, int timeout) {
    StatusCallback failWithStatus;
    // Wrapping an empty callback would yield a non-empty lambda that throws when called; leaving
    // failWithStatus empty lets RunExchange skip it.
    if (fail) {
        failWithStatus = [fail = std::move(fail)](long, const std::string& body) { fail(body); };
    }
    return PostReportingStatus(url, form, std::move(success), std::move(failWithStatus), std::move(header),
                               loop, timeout);
}

Engine::RoutineHandle HttpManager::PostReportingStatus(const std::string& url, const std::string& form,
                                                       TextCallback success, StatusCallback fail,
                                                       OptionalHeaders header, int loop, int timeout) {
    return Start({.kind = Exchange::Kind::RawPost,
                  .url = url,
                  .body = form,
                  .header = std::move(header),
                  .loop = loop,
                  .timeout = timeout,
                  .successText = std::move(success),
                  .failWithStatus = std::move(fail)});
}

// Calls Start itself because the personal flag is not a parameter of the other posts. With no loop
// or timeout to pass, it makes one attempt with the configured timeout.
Engine::RoutineHandle HttpManager::PostPersonal(const std::string& path, const StringDictionary& form,
                                                TextCallback success, TextCallback fail,
                                                OptionalHeaders header) {
    return Start({.kind = Exchange::Kind::RawPost,
                  .url = Url(path),
                  .body = CompactJson(form),
                  .header = std::move(header),
                  .personal = true,
                  .successText = std::move(success),
                  .fail = std::move(fail)});
}

Engine::RoutineHandle HttpManager::Post5(const std::string& path, const std::vector<std::uint8_t>& form,
                                         TextCallback success, TextCallback fail, OptionalHeaders header,
                                         int loop, int timeout) {
    // The string serves as a byte container here; building it from the range keeps embedded zeros.
    return Post4(Url(path), std::string(form.begin(), form.end()), std::move(success), std::move(fail),
                 std::move(header), loop, timeout);
}

// The routine handle is dropped, so a caller cannot stop a Put once it is started.
void HttpManager::Put(const std::string& url, TextCallback suc, TextCallback fail, int loop, int timeout) {
    Start({.kind = Exchange::Kind::Put,
           .url = url,
           .loop = loop,
           .timeout = timeout,
           .successText = std::move(suc),
           .fail = std::move(fail)});
}

void HttpManager::Put1(const std::string& path, TextCallback suc, TextCallback fail, int loop, int timeout) {
    Put(Url(path), std::move(suc), std::move(fail), loop, timeout);
}

}  // namespace OrventFramework
