/*
 * Checks percent-encoding, which works on UTF-8 bytes: one three-byte character becomes three
 * escapes.
 */
#include "platform/net/url_encoding.h"

#include <gtest/gtest.h>

namespace Net {
namespace {

TEST(UrlEncoding, QueryValuesKeepOnlyUnreservedCharacters) {
    EXPECT_EQ(PercentEncode("player-A_1.~"), "player-A_1.~");
    EXPECT_EQ(PercentEncode("a b&c=d#e?f/g+h%"), "a%20b%26c%3Dd%23e%3Ff%2Fg%2Bh%25");
    EXPECT_EQ(PercentEncode("中"), "%E4%B8%AD");
}

// A slash stays as it is here, while `PercentEncode` turns it into %2F.
TEST(UrlEncoding, FileUrlsKeepTheFolderSeparators) {
    EXPECT_EQ(FileUrl("/home/a player/#1/shot 1.png"), "file:///home/a%20player/%231/shot%201.png");
    EXPECT_EQ(FileUrl("/tmp/a?b%c"), "file:///tmp/a%3Fb%25c");
}

}  // namespace
}  // namespace Net
