/*
 * Loads configuration text from the world's resources and turns it into plain text or rows.
 * LoadConfig fetches the stored bytes and passes them to DecryptConfig, which unmasks them, deals
 * with the byte-order mark and repairs the UTF-8. The caller then hands the text to a parser;
 * ParseToList is the one defined here, and the record parsers are templates in the header. Missing
 * resources give an empty string, while a refused table gives an error text and no rows.
 */
#include "framework/config_tables/config_reader.h"

#include "framework/bootstrap/framework_config.h"
#include "framework/utility/debug.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/utf8.h"

namespace OrventFramework {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Loops because a text may begin with more than one mark; each pass drops three bytes.
std::string_view WithoutLeadingMarks(std::string_view text) {
    while (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }
    return text;
}

}  // namespace

ConfigReader& ConfigReader::Instance() {
    return Engine::World::Current().Service<ConfigReader>();
}

ConfigReader::ConfigReader(Engine::World& world) : _world(&world) {
    Utility::Debug::LogFM("ConfigReader init");
}

std::string ConfigReader::ReadJsonByResources(std::string_view _path) const {
    const std::optional<std::string> text = _world->GetResources().LoadText(_path);
    if (!text) {
        Engine::Log::Error("not found json file");
    }
    // A missing file logs both the error above and this warning; an empty one logs only the
    // warning.
    if (!text || text->empty()) {
        Engine::Log::Warning("file not exit or empty");
        return {};
    }
    return std::string(WithoutLeadingMarks(*text));
}

std::string ConfigReader::LoadConfig(std::string_view path, bool bom, int key) const {
    const std::optional<std::string> stored = _world->GetResources().LoadText(path);
    if (!stored) {
        Utility::Debug::LogFM("ConfigReader.LoadConfig.error path = " + std::string(path));
        return {};
    }
    std::vector<std::uint8_t> bytes(stored->begin(), stored->end());
    return DecryptConfig(bytes, bom, key);
}

std::string ConfigReader::DecryptConfig(std::vector<std::uint8_t>& content, bool bom, int key) const {
    // -1 selects the configured key, so a mask of 0xFF has to be passed as 255. Only the low byte
    // counts: key 300 masks with 44.
    const auto keyByte =
        static_cast<std::uint8_t>((key == -1 ? FrameworkConfig::Get().ConfigKey : key) & 0xFF);
    // XOR undoes itself, so the same call masks plain bytes again. The caller's buffer is left
    // changed.
    for (std::uint8_t& byte : content) {
        byte ^= keyByte;
    }
    std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
    // The mark can be recognised only after unmasking, and just one is dropped here.
    if (!bom && text.size() > 2 && text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }
    return Engine::Utf8::Sanitize(text, false);
}

std::string ConfigReader::DecryptConfig(std::string_view str, bool bom, int key) const {
    std::vector<std::uint8_t> bytes(str.begin(), str.end());
    return DecryptConfig(bytes, bom, key);
}

TableResult<TableRow> ConfigReader::ParseToList(std::string_view _content) const {
    const std::vector<std::string_view> lines = CsvText::ReadLines(_content);
    if (lines.empty()) {
        return Refuse<TableRow>("ParseToList", "the table has no title line");
    }
    const std::vector<std::string_view> titles = CsvText::SplitCells(lines.front());
    TableResult<TableRow> result;
    // Records start at index 3, after the title line and two free lines.
    for (std::size_t line = 3; line < lines.size(); ++line) {
        if (lines[line].empty()) {
            continue;
        }
        const std::vector<std::string_view> cells = CsvText::SplitCells(lines[line]);
        // SplitCells returns at least one cell, so front() exists even for a line without commas.
        if (cells.front().empty()) {
            continue;
        }
        TableRow row;
        for (std::size_t column = 0; column < cells.size(); ++column) {
            if (column >= titles.size()) {
                Engine::Log::Warning("The table format error");
                continue;
            }
            if (!row.emplace(titles[column], cells[column]).second) {
                return Refuse<TableRow>("ParseToList", "line " + std::to_string(line + 1) +
                                                           ": two cells under \"" +
                                                           std::string(titles[column]) + "\"");
            }
        }
        result.rows.push_back(std::move(row));
    }
    return result;
}

void ConfigReader::LogRefusal(std::string_view operation, const std::string& message) {
    Utility::Debug::LogFM("ConfigReader." + std::string(operation) + ".error " + message);
}

}  // namespace OrventFramework
