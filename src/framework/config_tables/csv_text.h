#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace OrventFramework::CsvText {

// The text helpers the table readers share. Tables have no quoting: a comma always ends a cell.

// Lines ending at a line feed, a carriage return, or both in that order; a final break adds no
// empty line after it.
std::vector<std::string_view> ReadLines(std::string_view text);
// Lines ending at line feeds only, empty ones dropped (a lone carriage return is not empty).
std::vector<std::string_view> NonEmptyLines(std::string_view text);
std::vector<std::string_view> SplitCells(std::string_view line);
// Without leading and trailing white space (space, tab, line breaks, vertical tab, form feed).
std::string_view Trim(std::string_view text);

// Decimal integers with an optional sign, white space around allowed; nothing on overflow.
std::optional<long long> ParseInteger(std::string_view text);
// Decimal numbers ("1.5", "-2", "3e4"), white space around allowed.
std::optional<double> ParseDecimal(std::string_view text);
// "true" or "false" in any case, white space around allowed.
std::optional<bool> ParseBoolean(std::string_view text);

}  // namespace OrventFramework::CsvText
