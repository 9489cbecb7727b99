#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Net {

// How much of a server's answer one log line quotes.
constexpr std::size_t QuotedAnswerBytes = 300;

// A server's answer as a log line may quote it: control characters escaped, so an answer cannot
// end the line and forge one of its own, and cut after `limit` bytes (never inside a UTF-8
// character) with the full length named.
std::string QuoteAnswer(std::string_view answer, std::size_t limit = QuotedAnswerBytes);

}  // namespace Net
