/*
 * Checks the hashes, Base64, gzip, Brotli and HMAC of Ecryption against known results, round trips
 * and damaged input. The text forms of the compressors carry their packed bytes as Base64, so bad
 * input can fail at the decoding step or at the unpacking step, and both end in an empty string.
 * An empty string is also what a packed empty text unpacks to, so the result alone does not tell
 * the two apart. Tests that need files write them into a folder which their fixture creates and
 * removes.
 */
#include "framework/utility/ecryption.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "support/log_capture.h"

namespace {

using OrventFramework::Utility::Ecryption;

// Mixes three-byte and four-byte UTF-8 characters with ASCII and a line break, so a step that
// treats bytes as characters would show.
const std::string kChinese = "消除三个相同的方块！每日奖励 🎁 coins=120;\n第二行";

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A fresh folder per test, removed after.
class UtilityEcryptionFiles : public testing::Test {
  protected:
    // The random number in the name keeps test processes that run at the same time out of each
    // other's folder.
    UtilityEcryptionFiles()
        : _folder(std::filesystem::temp_directory_path() /
                  ("varnex_utility_" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(_folder);
    }
    ~UtilityEcryptionFiles() override { std::filesystem::remove_all(_folder); }

    std::string Write(const std::string& name, const std::string& content) const {
        const auto path = _folder / name;
        // The stream is a temporary that closes at the end of this statement, so the content is on
        // file before the path is returned. Binary mode keeps line breaks from being translated.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    std::filesystem::path Folder() const { return _folder; }

  private:
    std::filesystem::path _folder;
};

TEST(UtilityEcryption, Md5OfTextAndBytes) {
    struct Case {
        std::string text;
        const char* hex;
    };
    // The third text gives its length explicitly, because a string built from the bare literal
    // would stop at the zero byte.
    const Case cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {std::string("a\0b", 3), "70350f6027bce3713f6b76473084309b"},
        {"中文", "a7bac2239fcdcb3a067903d8077c4a07"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(Ecryption::MD5HashString(c.text), c.hex);
        EXPECT_EQ(Ecryption::MD5HashBytes(Bytes(c.text)), c.hex);
    }
}

TEST_F(UtilityEcryptionFiles, Md5OfFile) {
    TestSupport::LogCapture log;
    EXPECT_EQ(Ecryption::MD5HashFile(Write("archive.txt", "abc")), "900150983cd24fb0d6963f7d28e17f72");
    const std::string large(200'000, 'x');
    EXPECT_EQ(Ecryption::MD5HashFile(Write("large.bin", large)), Ecryption::MD5HashString(large));
    // A missing file gives an empty hash without a log line, unlike a path that exists but cannot
    // be read.
    EXPECT_EQ(Ecryption::MD5HashFile((Folder() / "missing.txt").string()), "");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(UtilityEcryptionFiles, Md5OfUnreadableFileReportsOnGameChannel) {
    TestSupport::LogCapture log;
    // A folder exists but cannot be read as a file, which gives a read failure without changing
    // permissions.
    const std::string folder = Folder().string();
    EXPECT_EQ(Ecryption::MD5HashFile(folder), "");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "OV.File is Error:" + folder);
}

TEST(UtilityEcryption, Base64) {
    struct Case {
        std::string text;
        const char* encoded;
    };
    // The cases cover each remainder of the length by three: one byte left over ends in two
    // padding signs, two bytes in one, and none without padding.
    const Case cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"中文", "5Lit5paH"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoded);
        EXPECT_EQ(Ecryption::Base64Encrypt(c.text), c.encoded);
        EXPECT_EQ(Ecryption::Base64Decrypt(c.encoded), c.text);
    }
    // The length is one more than a multiple of three, so padding belongs at the very end only.
    // Padding at an inner piece's edge would make the decoder refuse the text.
    const std::string large(100'000, '\xff');  // more than one encoding piece
    EXPECT_EQ(Ecryption::Base64Decrypt(Ecryption::Base64Encrypt(large)), large);
}

TEST(UtilityEcryption, Base64DecryptOfMalformedTextIsEmpty) {
    // In order: missing padding, a single digit before the padding, a digit after it, a stray
    // fifth character, characters outside the alphabet, and padding in the middle.
    for (const char* text : {"Zg", "Z===", "Zg=A", "Zm9v!", "@@@@", "Zg==Zm9v"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Ecryption::Base64Decrypt(text), "");
    }
}

TEST(UtilityEcryption, GzipRoundTrips) {
    std::string large;
    for (int i = 0; i < 3000; ++i) {
        large += kChinese + std::to_string(i);  // unpacks through many 4096-byte blocks
    }
    for (const std::string& text : {std::string(), kChinese, large}) {
        SCOPED_TRACE(text.size());
        const auto packed = Ecryption::GzipEncryptByte(text);
        ASSERT_GE(packed.size(), 2u);
        EXPECT_EQ(packed[0], 0x1f);  // the gzip magic, not a bare zlib stream
        EXPECT_EQ(packed[1], 0x8b);
        EXPECT_EQ(Ecryption::GzipDecrypt(packed), text);
        EXPECT_EQ(Ecryption::GzipDecrypt(Ecryption::GzipEncrypt(text)), text);
    }
}

TEST_F(UtilityEcryptionFiles, GzipReadsStreamsOfZlibsOwnGzipWriter) {
    const auto path = (Folder() / "written.gz").string();
    gzFile writer = gzopen(path.c_str(), "wb9");
    ASSERT_NE(writer, nullptr);
    gzwrite(writer, kChinese.data(), static_cast<unsigned>(kChinese.size()));
    // Closing writes the remaining data and the trailer, so it must come before the file is read
    // back.
    gzclose(writer);
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> stream{std::istreambuf_iterator<char>(file),
                                           std::istreambuf_iterator<char>()};
    EXPECT_EQ(Ecryption::GzipDecrypt(stream), kChinese);
}

TEST(UtilityEcryption, GzipDecryptOfBadInputIsEmpty) {
    // A gzip stream ends in eight bytes, a four-byte checksum and then a four-byte length. Cutting
    // four bytes removes the length, and the byte six from the end lies inside the checksum.
    auto truncated = Ecryption::GzipEncryptByte(kChinese);
    truncated.resize(truncated.size() - 4);
    auto corrupt = Ecryption::GzipEncryptByte(kChinese);
    corrupt[corrupt.size() - 6] ^= 0xff;  // breaks the checksum
    const std::vector<std::uint8_t> cases[] = {{}, Bytes("not gzip at all"), truncated, corrupt};
    for (const auto& bytes : cases) {
        EXPECT_EQ(Ecryption::GzipDecrypt(bytes), "");
    }
    // The first text already fails as Base64; the next one decodes but has no gzip header.
    EXPECT_EQ(Ecryption::GzipDecrypt("这不是 Base64"), "");
    EXPECT_EQ(Ecryption::GzipDecrypt(Ecryption::Base64Encrypt("valid Base64, not gzip")), "");
}

TEST(UtilityEcryption, BrotliRoundTripsAndRejectsBadInput) {
    // A long run of one letter packs very small, so the unpacked text is many times the size of
    // its input.
    const std::string large(50'000, 'a');
    for (const std::string& text : {std::string(), kChinese, large + kChinese}) {
        SCOPED_TRACE(text.size());
        EXPECT_EQ(Ecryption::DecompressBrotliString(Ecryption::CompressBrotliString(text)), text);
    }
    // The cut is made on the packed bytes and the rest is encoded again. The text stays valid
    // Base64, so the failure comes from the Brotli step.
    const std::string packed = Ecryption::Base64Decrypt(Ecryption::CompressBrotliString(kChinese));
    const std::string truncated = Ecryption::Base64Encrypt(packed.substr(0, packed.size() / 2));
    for (const std::string& text :
         {std::string(), std::string("not Base64!"), Ecryption::Base64Encrypt("xyz"), truncated}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Ecryption::DecompressBrotliString(text), "");
    }
}

TEST(UtilityEcryption, Sha256Hmac) {
    EXPECT_EQ(Ecryption::Sha256Hmac("", ""),
              "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
    // A default string_view has a null data pointer, unlike the empty literals above, and must
    // hash the same.
    EXPECT_EQ(Ecryption::Sha256Hmac(std::string_view(), std::string_view()),
              "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
    // The message comes first and the key second; swapping them would change the hash.
    EXPECT_EQ(Ecryption::Sha256Hmac("what do ya want for nothing?", "Jefe"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

}  // namespace
