#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace OrventSDK::DevServer {

// The batch of an archive upload: a non-empty JSON object mapping each stored key to the JSON text
// of its entry {"t": type, "k": the same key, "v": the value}, where type 0 holds a text, 1 a
// 32-bit integer and 2 a number.
class ArchiveBatch final {
  public:
    ArchiveBatch() = delete;

    // Nothing when the service keeps the batch; otherwise why it refuses it, naming the entry.
    static std::optional<std::string> Refusal(const nlohmann::ordered_json& batch);
};

}  // namespace OrventSDK::DevServer
