/*
 * Checks the scan that picks preference entries out of a raw file without relying on page headers.
 * Helpers build cells byte by byte in SQLite's record format, the test scatters them over a page
 * of filler, and the scan must return the sound entries and nothing else.
 */
#include "platform/engine/preferences_page_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/test_folder.h"

namespace {

using Engine::PreferencesPageScan;

// A leaf cell of the store's table with a short text key and a one-byte integer or a short text.
std::string Cell(const std::string& key, const std::string& valueBytes, std::uint8_t valueType) {
    std::string record;
    // The record header takes three bytes: its own length, the key's type and the value's type.
    record += '\x03';
    // SQLite's type number for a text of n bytes is 13 + 2n. It fits in one byte up to 127, so
    // keys and texts may have at most 57 bytes here.
    record += static_cast<char>(13 + 2 * key.size());
    record += static_cast<char>(valueType);
    record += key + valueBytes;
    // The payload length goes in front. For the key twice with the value 5 it is 3 + 5 + 1 = 9,
    // and the whole cell has ten bytes.
    return static_cast<char>(record.size()) + record;
}

std::string IntCell(const std::string& key, std::int8_t value) {
    // Type 1 is a signed one-byte integer, so -3 is stored as 0xFD and must come back with its
    // sign.
    return Cell(key, std::string(1, static_cast<char>(value)), 1);
}

std::string TextCell(const std::string& key, const std::string& value) {
    return Cell(key, value, static_cast<std::uint8_t>(13 + 2 * value.size()));
}

TEST(PreferencesPageScanTest, TakesWholeCellsOfTheStoresLayoutAndLeavesOutConflictingKeys) {
    const TestSupport::TestFolder folder("varnex-page-scan");
    // Cells scattered over a page whose header is garbage, as a damaged page leaves them.
    std::string page(4096, '\xA5');
    const auto put = [&page](std::size_t at, const std::string& cell) {
        page.replace(at, cell.size(), cell);
    };
    put(100, IntCell("settings_Coins", 77));
    put(300, IntCell("settings_Coins", 12));
    put(500, IntCell("settings_MaxLevelReached", -3));
    put(700, TextCell("desktop_shell_uuid", "07911bc6"));
    put(900, IntCell("bad\nkey", 1));
    // These bytes are not valid UTF-8, so the entry must be dropped.
    put(1100, TextCell("bad_value", "\xff\xfe"));
    // The same value found twice is no conflict, so this key is kept.
    put(1300, IntCell("twice", 5));
    put(1500, IntCell("twice", 5));
    const auto file = folder.Path() / "store";
    std::ofstream(file, std::ios::binary) << page;

    const PreferencesPageScan scan(file);
    const auto& entries = scan.Entries();
    EXPECT_FALSE(entries.contains("settings_Coins")) << "two values, and no telling which is current";
    EXPECT_EQ(entries.at("settings_MaxLevelReached"), PreferencesPageScan::Value(std::int64_t{-3}));
    EXPECT_EQ(entries.at("desktop_shell_uuid"), PreferencesPageScan::Value(std::string("07911bc6")));
    EXPECT_EQ(entries.at("twice"), PreferencesPageScan::Value(std::int64_t{5}));
    EXPECT_FALSE(entries.contains("bad\nkey"));
    EXPECT_FALSE(entries.contains("bad_value"));
    EXPECT_EQ(entries.size(), 3u);
    EXPECT_TRUE(PreferencesPageScan(folder.Path() / "missing").Entries().empty());
}

}  // namespace
