#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/config_tables/csv_field_attribute.h"
#include "framework/config_tables/csv_text.h"
#include "platform/engine/world.h"

namespace OrventFramework {

// The records a reader made of a table, or the reason it refused the table. A refused table gives
// no records at all.
template <class Row>
struct TableResult {
    std::vector<Row> rows;
    std::string error;

    bool Ok() const { return error.empty(); }
};

using TableRow = std::map<std::string, std::string>;

// Reads the configuration tables shipped with the application. A table is comma-separated text:
// a title line, two free lines (types, descriptions), then one record per line. Stored tables may
// be masked by XOR with one key byte. Three readers share the format: rows as dictionaries and
// records filled by property name (both forgiving of malformed rows), and records filled through
// CsvFieldAttribute (strict: any bad cell refuses the whole table).
class ConfigReader final : public Engine::WorldService {
  public:
    static ConfigReader& Instance();
    explicit ConfigReader(Engine::World& world);

    // A text resource without leading byte-order marks; empty when missing or empty.
    std::string ReadJsonByResources(std::string_view _path) const;
    // A masked resource, unmasked; empty with a log line when missing.
    std::string LoadConfig(std::string_view path, bool bom = true, int key = -1) const;
    // Unmasks `content` in place and decodes it; `key` -1 takes the deployment's key. With `bom`
    // false a leading byte-order mark is dropped, else it stays as U+FEFF. Bytes that are not
    // UTF-8 (a wrong key) become U+FFFD.
    std::string DecryptConfig(std::vector<std::uint8_t>& content, bool bom = true, int key = -1) const;
    std::string DecryptConfig(std::string_view str, bool bom = true, int key = -1) const;

    // Rows as title → cell; rows whose first cell is empty are skipped, cells past the titles are
    // left out with a warning; a row with two cells under one title refuses the table.
    TableResult<TableRow> ParseToList(std::string_view _content) const;

    // Records whose CsvProperties are set from the trimmed cells of the same-named columns; rows of
    // the wrong cell count are skipped; a cell that does not parse gives the type's zero.
    template <class Record>
    TableResult<Record> ParseConfig(std::string_view configData) const;

    // Records whose CsvFields are filled from their columns.
    template <class Record>
    TableResult<Record> ParseByAttribute(std::string_view _content) const;

  private:
    template <class Record>
    static TableResult<Record> Refuse(std::string_view operation, std::string message);
    static void LogRefusal(std::string_view operation, const std::string& message);

    template <class Field>
    static void SetProperty(Field& field, std::string_view cell);
    template <class Record, class Field, class Proc>
    static std::optional<std::string> FillField(Record& record,
                                                const CsvFieldAttribute<Record, Field, Proc>& attribute,
                                                const std::vector<std::string_view>& titles,
                                                const std::vector<std::string_view>& cells);
    template <class Field>
    static std::optional<Field> Convert(std::string_view cell);

    Engine::World* _world;
};

template <class Record>
TableResult<Record> ConfigReader::Refuse(std::string_view operation, std::string message) {
    LogRefusal(operation, message);
    TableResult<Record> refused;
    refused.error = std::move(message);
    return refused;
}

template <class Field>
void ConfigReader::SetProperty(Field& field, std::string_view cell) {
    if constexpr (std::is_same_v<Field, int>) {
        const auto value = CsvText::ParseInteger(cell);
        field = value && *value >= INT32_MIN && *value <= INT32_MAX ? static_cast<int>(*value) : 0;
    } else if constexpr (std::is_same_v<Field, std::string>) {
        field = std::string(cell);
    } else if constexpr (std::is_same_v<Field, float>) {
        field = static_cast<float>(CsvText::ParseDecimal(cell).value_or(0.0));
    } else if constexpr (std::is_same_v<Field, bool>) {
        field = CsvText::ParseBoolean(cell).value_or(false);
    } else {
        // Only texts, 32-bit integers, floats and booleans are read; any other property is reset.
        field = Field{};
    }
}

template <class Record>
TableResult<Record> ConfigReader::ParseConfig(std::string_view configData) const {
    const std::vector<std::string_view> lines = CsvText::NonEmptyLines(configData);
    if (lines.empty()) {
        return Refuse<Record>("ParseConfig", "the table has no title line");
    }
    const std::vector<std::string_view> titles = CsvText::SplitCells(lines.front());
    TableResult<Record> result;
    for (std::size_t line = 3; line < lines.size(); ++line) {
        const std::vector<std::string_view> cells = CsvText::SplitCells(lines[line]);
        if (cells.size() != titles.size()) {
            continue;
        }
        Record record{};
        for (std::size_t column = 0; column < titles.size(); ++column) {
            const std::string_view title = CsvText::Trim(titles[column]);
            const std::string_view cell = CsvText::Trim(cells[column]);
            std::apply(
                [&](const auto&... property) {
                    ((property.name == title ? SetProperty(record.*property.field, cell) : void()), ...);
                },
                Record::CsvProperties);
        }
        result.rows.push_back(std::move(record));
    }
    return result;
}

template <class Field>
std::optional<Field> ConfigReader::Convert(std::string_view cell) {
    if constexpr (std::is_same_v<Field, std::string>) {
        return std::string(cell);
    } else if constexpr (std::is_same_v<Field, bool>) {
        return CsvText::ParseBoolean(cell);
    } else if constexpr (std::is_enum_v<Field>) {
        if (const auto number = CsvText::ParseInteger(cell)) {
            if (!std::in_range<std::underlying_type_t<Field>>(*number)) {
                return std::nullopt;
            }
            return static_cast<Field>(*number);
        }
        if constexpr (CsvNamedEnum<Field>) {
            for (const auto& [name, member] : CsvEnumMembers(Field{})) {
                if (name == cell) {
                    return member;
                }
            }
        }
        return std::nullopt;
    } else if constexpr (std::is_integral_v<Field>) {
        const auto number = CsvText::ParseInteger(cell);
        if (!number || !std::in_range<Field>(*number)) {
            return std::nullopt;
        }
        return static_cast<Field>(*number);
    } else if constexpr (std::is_floating_point_v<Field>) {
        const auto number = CsvText::ParseDecimal(cell);
        return number ? std::optional<Field>(static_cast<Field>(*number)) : std::nullopt;
    } else {
        static_assert(std::is_same_v<Field, void>, "a field of this type needs a customProc");
    }
}

template <class Record, class Field, class Proc>
std::optional<std::string> ConfigReader::FillField(Record& record,
                                                   const CsvFieldAttribute<Record, Field, Proc>& attribute,
                                                   const std::vector<std::string_view>& titles,
                                                   const std::vector<std::string_view>& cells) {
    std::size_t column = 0;
    while (column < titles.size() && titles[column] != attribute.title) {
        ++column;
    }
    if (column == titles.size()) {
        return "no column titled \"" + std::string(attribute.title) + "\"";
    }
    if (column >= cells.size()) {
        return "a row has no cell under \"" + std::string(attribute.title) + "\"";
    }
    const std::string_view cell = cells[column];
    if constexpr (!std::is_same_v<Proc, std::nullptr_t>) {
        record.*attribute.field = (record.*attribute.customProc)(std::string(cell));
    } else if (auto value = Convert<Field>(cell)) {
        record.*attribute.field = std::move(*value);
    } else {
        return "cell \"" + std::string(cell) + "\" under \"" + std::string(attribute.title) +
               "\" does not convert";
    }
    return std::nullopt;
}

template <class Record>
TableResult<Record> ConfigReader::ParseByAttribute(std::string_view _content) const {
    const std::vector<std::string_view> lines = CsvText::ReadLines(_content);
    if (lines.empty()) {
        return Refuse<Record>("ParseByAttribute", "the table has no title line");
    }
    const std::vector<std::string_view> titles = CsvText::SplitCells(lines.front());
    for (std::size_t column = 0; column < titles.size(); ++column) {
        if (titles[column].empty()) {
            return Refuse<Record>("ParseByAttribute", "an empty column title");
        }
        for (std::size_t before = 0; before < column; ++before) {
            if (titles[before] == titles[column]) {
                return Refuse<Record>("ParseByAttribute",
                                      "column title \"" + std::string(titles[column]) + "\" appears twice");
            }
        }
    }
    TableResult<Record> result;
    for (std::size_t line = 3; line < lines.size(); ++line) {
        if (lines[line].empty()) {
            continue;
        }
        const std::vector<std::string_view> cells = CsvText::SplitCells(lines[line]);
        Record record{};
        std::optional<std::string> failure;
        std::apply(
            [&](const auto&... attribute) {
                ((failure = failure ? failure : FillField(record, attribute, titles, cells)), ...);
            },
            Record::CsvFields);
        if (failure) {
            return Refuse<Record>("ParseByAttribute", "line " + std::to_string(line + 1) + ": " + *failure);
        }
        result.rows.push_back(std::move(record));
    }
    return result;
}

}  // namespace OrventFramework
