#include "platform/net/answer_quote.h"

#include <gtest/gtest.h>

namespace Net {
namespace {

TEST(AnswerQuote, ControlCharactersCannotStartALineOfTheirOwn) {
    EXPECT_EQ(QuoteAnswer("ok\n[error] OVSDK.forged\r\x1b[2J\t\x7f"),
              "ok\\n[error] OVSDK.forged\\r\\x1b[2J\\t\\x7f");
    EXPECT_EQ(QuoteAnswer(R"({"msg":"成功","code":200})"), R"({"msg":"成功","code":200})");
}

TEST(AnswerQuote, LongAnswersAreCutAtACharacterAndNameTheirLength) {
    EXPECT_EQ(QuoteAnswer(std::string(10'000'000, 'a')),
              std::string(QuotedAnswerBytes, 'a') + "... (10000000 bytes)");
    // "中" is three bytes: a cut after four keeps one character, never half of the second.
    EXPECT_EQ(QuoteAnswer("中中", 4), "中... (6 bytes)");
    EXPECT_EQ(QuoteAnswer("abcd", 4), "abcd");
}

}  // namespace
}  // namespace Net
