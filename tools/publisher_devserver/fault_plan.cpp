/*
 * Reads fault descriptions from text and keeps at most one fault per path. Add splits a
 * command-line argument, has Fault::Parse read the kind and stores the result through Set; For
 * later hands a serving thread its own copy. Paths go through NormalisedPath on the way in and on
 * lookup, so both sides agree on the key, and the map is touched only under the mutex.
 */
#include "publisher_devserver/fault_plan.h"

#include <charconv>

namespace OrventSDK::DevServer {
namespace {

std::optional<int> ParseNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up, so "12ms" fails, as do an empty text and a number too
    // large for int.
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

// "//tool/time?x=1" becomes "tool/time"; without a '?' find gives npos and the rest of the path is
// kept.
std::string NormalisedPath(std::string_view path) {
    while (path.starts_with('/')) {
        path.remove_prefix(1);
    }
    return std::string(path.substr(0, path.find('?')));
}

}  // namespace

std::optional<Fault> Fault::Parse(std::string_view kind) {
    if (kind == "garbage") {
        return Fault{.kind = Kind::Garbage};
    }
    if (kind == "drop") {
        return Fault{.kind = Kind::Drop};
    }
    if (kind == "truncate") {
        return Fault{.kind = Kind::Truncate};
    }
    if (kind.starts_with("body=")) {
        // The number is the length of the prefix. "body=" alone is valid and gives an empty body.
        return Fault{.kind = Kind::Body, .body = std::string(kind.substr(5))};
    }
    if (kind.starts_with("delay=")) {
        if (const auto ms = ParseNumber(kind.substr(6))) {
            return Fault{.kind = Kind::Delay, .delay = std::chrono::milliseconds(*ms)};
        }
    }
    if (kind.starts_with("status=")) {
        // A code outside 100 to 599, or a bad number, falls through to the final nullopt.
        if (const auto code = ParseNumber(kind.substr(7)); code && *code >= 100 && *code <= 599) {
            return Fault{.kind = Kind::Status, .status = *code};
        }
    }
    return std::nullopt;
}

bool FaultPlan::Add(std::string_view pathAndKind) {
    // The first colon splits, so a KIND may hold colons itself: in tool/time:body={"a":1} the body
    // is {"a":1}.
    const auto colon = pathAndKind.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return false;
    }
    const auto fault = Fault::Parse(pathAndKind.substr(colon + 1));
    if (!fault) {
        return false;
    }
    Set(std::string(pathAndKind.substr(0, colon)), *fault);
    return true;
}

void FaultPlan::Set(std::string path, const Fault& fault) {
    const std::lock_guard lock(_mutex);
    // A later fault for the same path replaces the earlier one.
    _faults.insert_or_assign(NormalisedPath(path), fault);
}

void FaultPlan::Clear(const std::string& path) {
    const std::lock_guard lock(_mutex);
    _faults.erase(NormalisedPath(path));
}

void FaultPlan::ClearAll() {
    const std::lock_guard lock(_mutex);
    _faults.clear();
}

std::optional<Fault> FaultPlan::For(const std::string& path) const {
    const std::lock_guard lock(_mutex);
    const auto found = _faults.find(NormalisedPath(path));
    if (found == _faults.end()) {
        return std::nullopt;
    }
    // Returned by value, so the caller can use it after the lock is gone, even while another
    // thread replaces it.
    return found->second;
}

}  // namespace OrventSDK::DevServer
