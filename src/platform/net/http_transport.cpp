#include "platform/net/http_transport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <mutex>

#include "platform/engine/log.h"

namespace Net {
namespace {

constexpr long MaxOpenConnections = 6;
constexpr int MaxHandedOverPerPump = 8;

void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool HasHeader(const HeaderList& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                return std::tolower(a) == std::tolower(b);
            })) {
            return true;
        }
    }
    return false;
}

}  // namespace

// One exchange in flight: the request must outlive the easy handle, which reads its body and headers.
struct Transfer {
    RequestId id = 0;
    HttpRequest request;
    HttpTransport::Completion onDone;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpResponse response;
    bool bodyTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // Taking fewer bytes than offered makes libcurl end the exchange at once.
    static std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* target) {
        auto& transfer = *static_cast<Transfer*>(target);
        const std::size_t length = size * count;
        if (length > transfer.request.maxBodyBytes - transfer.response.body.size()) {
            transfer.bodyTooLarge = true;
            return 0;
        }
        transfer.response.body.append(data, length);
        return length;
    }

    ~Transfer() {
        curl_slist_free_all(headerList);
        curl_easy_cleanup(easy);
    }
};

struct HttpTransport::Impl {
    CURLM* multi = nullptr;
    std::map<RequestId, std::unique_ptr<Transfer>> transfers;
    // Sent but not yet handed to libcurl: a burst is handed over a few per pump, so no single
    // pump has to start hundreds of transfers.
    std::deque<RequestId> waiting;
    RequestId nextId = 1;

    void HandOverWaiting() {
        for (int handed = 0; handed < MaxHandedOverPerPump && !waiting.empty(); ++handed) {
            const auto found = transfers.find(waiting.front());
            waiting.pop_front();
            if (found != transfers.end()) {
                curl_multi_add_handle(multi, found->second->easy);
            }
        }
    }

    void Configure(Transfer& transfer) {
        CURL* easy = transfer.easy;
        const HttpRequest& request = transfer.request;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // The game speaks HTTP to its services and reads its own cache files; nothing else, also
        // not through a redirect.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, request.timeoutSeconds);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::AppendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        // Refuses an announced length before the first byte; AppendBody catches the rest.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
        curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
        if (request.method == "POST" || request.method == "PUT") {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            if (request.method == "PUT") {
                curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
            }
        }
        for (const auto& [name, value] : request.headers) {
            // "Name;" is libcurl's way to send a header whose value is empty.
            const std::string line = value.empty() ? name + ";" : name + ": " + value;
            transfer.headerList = curl_slist_append(transfer.headerList, line.c_str());
        }
        // The body's type is whatever the caller's headers say, never libcurl's form default, and
        // large bodies go at once instead of waiting on a 100-continue handshake.
        if ((request.method == "POST" || request.method == "PUT") &&
            !HasHeader(request.headers, "Content-Type")) {
            transfer.headerList = curl_slist_append(transfer.headerList, "Content-Type:");
        }
        transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
    }

    std::unique_ptr<Transfer> Finish(CURL* easy, CURLcode result) {
        Transfer* transfer = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
        curl_multi_remove_handle(multi, easy);
        auto found = transfers.find(transfer->id);
        std::unique_ptr<Transfer> owned = std::move(found->second);
        transfers.erase(found);
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &owned->response.status);
        if (owned->bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            owned->response.body.clear();
        }
        // A local file has no status line; read in full, it counts as found.
        if (result == CURLE_OK && owned->response.status == 0 && owned->request.url.starts_with("file://")) {
            owned->response.status = 200;
        }
        owned->response.error = FailureText(*owned, result);
        return owned;
    }

    static std::string FailureText(const Transfer& transfer, CURLcode result) {
        if (const std::string refusal = RefusalText(transfer, result); !refusal.empty()) {
            Engine::Log::Warning("HttpTransport: " + transfer.request.url + ": " + refusal +
                                 "; the exchange fails");
            return refusal;
        }
        if (result != CURLE_OK) {
            return transfer.errorBuffer[0] != '\0' ? transfer.errorBuffer : curl_easy_strerror(result);
        }
        return "";
    }

    // Why the transport itself ends an exchange that libcurl would carry on or count as done.
    static std::string RefusalText(const Transfer& transfer, CURLcode result) {
        if (transfer.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            return "the answer is larger than " + std::to_string(transfer.request.maxBodyBytes) + " bytes";
        }
        const long status = transfer.response.status;
        if (result == CURLE_OK && status >= 300 && status < 400) {
            return "redirect " + std::to_string(status) + " not followed";
        }
        return "";
    }
};

HttpTransport::HttpTransport() : _impl(std::make_unique<Impl>()) {
    InitialiseCurlOnce();
    _impl->multi = curl_multi_init();
    // Opening a connection costs CPU inside Pump; a burst of requests waits in libcurl's queue
    // rather than opening them all in one frame.
    curl_multi_setopt(_impl->multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, MaxOpenConnections);
}

HttpTransport::~HttpTransport() {
    for (auto& [id, transfer] : _impl->transfers) {
        curl_multi_remove_handle(_impl->multi, transfer->easy);
    }
    _impl->transfers.clear();
    curl_multi_cleanup(_impl->multi);
}

RequestId HttpTransport::Send(HttpRequest request, Completion onDone) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = _impl->nextId++;
    transfer->request = std::move(request);
    transfer->onDone = std::move(onDone);
    transfer->easy = curl_easy_init();
    const RequestId id = transfer->id;
    if (transfer->easy == nullptr) {
        Engine::Log::Error("HttpTransport: could not create a request for " + transfer->request.url);
        HttpResponse failed;
        failed.error = "could not create request";
        if (transfer->onDone) {
            transfer->onDone(failed);
        }
        return id;
    }
    _impl->Configure(*transfer);
    _impl->transfers.emplace(id, std::move(transfer));
    _impl->waiting.push_back(id);
    return id;
}

void HttpTransport::Cancel(RequestId id) {
    const auto found = _impl->transfers.find(id);
    if (found == _impl->transfers.end()) {
        return;
    }
    // A transfer still waiting was never handed to libcurl; removing it there is then a no-op.
    curl_multi_remove_handle(_impl->multi, found->second->easy);
    _impl->transfers.erase(found);
}

void HttpTransport::Pump() {
    if (_impl->transfers.empty()) {
        return;
    }
    _impl->HandOverWaiting();
    int running = 0;
    curl_multi_perform(_impl->multi, &running);
    // Collect first, then call back: a callback may send or cancel requests.
    std::vector<std::unique_ptr<Transfer>> finished;
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_impl->multi, &queued)) {
        if (message->msg == CURLMSG_DONE) {
            finished.push_back(_impl->Finish(message->easy_handle, message->data.result));
        }
    }
    for (const auto& transfer : finished) {
        if (transfer->onDone) {
            transfer->onDone(transfer->response);
        }
    }
}

int HttpTransport::InFlight() const {
    return static_cast<int>(_impl->transfers.size());
}

std::optional<TransferProgress> HttpTransport::Progress(RequestId id) const {
    const auto found = _impl->transfers.find(id);
    if (found == _impl->transfers.end()) {
        return std::nullopt;
    }
    TransferProgress progress;
    curl_off_t received = 0;
    curl_off_t expected = -1;
    CURL* easy = found->second->easy;
    if (curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &received) == CURLE_OK) {
        progress.received = received;
    }
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected) == CURLE_OK) {
        progress.expected = expected;
    }
    return progress;
}

void HttpTransport::PumpUntilIdle(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
        Pump();
        if (InFlight() > 0) {
            curl_multi_wait(_impl->multi, nullptr, 0, 10, nullptr);
        }
    }
}

}  // namespace Net
