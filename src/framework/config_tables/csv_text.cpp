/*
 * Cuts table text into lines and cells and converts single cells to values. The splitting
 * functions and Trim return views into the caller's text and copy no characters, so that text must
 * outlive the results. The parsers trim first, then demand that the whole remaining text is used,
 * and return nothing instead of a partial value. No state is kept between calls.
 */
#include "framework/config_tables/csv_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace OrventFramework::CsvText {
namespace {

// The second argument must already be lower case, since only the first is folded.
bool EqualsIgnoringCase(std::string_view text, std::string_view lowercase) {
    return text.size() == lowercase.size() &&
           std::equal(text.begin(), text.end(), lowercase.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// from_chars takes no plus sign; a sign followed by another sign is not a number.
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5", while "+-5" keeps its plus so that from_chars rejects it instead of
    // reading -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') {
        return text.substr(1);
    }
    return text;
}

}  // namespace

std::vector<std::string_view> ReadLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a further break the search gives npos, which min turns into the end of the text.
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // Skips the second half of a CR LF pair, which would otherwise count as an extra empty
        // line: "a\r\n\r\nb" gives "a", "" and "b".
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') {
            ++start;
        }
    }
    return lines;
}

std::vector<std::string_view> NonEmptyLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        // Dropping empty lines shifts the indexes: in "a\n\nb" the line "b" has index 1. A
        // carriage return before the line feed stays in the line.
        if (end > start) {
            lines.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return lines;
}

std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = line.find(',', start);
        // The rest after the last comma is always a cell, even when empty: "a,,b," gives four
        // cells and an empty line gives one.
        if (end == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, end - start));
        start = end + 1;
    }
}

std::string_view Trim(std::string_view text) {
    static constexpr std::string_view white = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(white);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(white) - first + 1);
}

std::optional<long long> ParseInteger(std::string_view text) {
    const std::string_view number = WithoutPlus(Trim(text));
    long long value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The end check refuses trailing text, so "12x" is nothing rather than 12; overflow arrives
    // through the error code.
    if (number.empty() || error != std::errc() || end != number.data() + number.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseDecimal(std::string_view text) {
    const std::string_view number = WithoutPlus(Trim(text));
    double value = 0.0;
    // from_chars ignores the locale, so the decimal mark is always a point.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (number.empty() || error != std::errc() || end != number.data() + number.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParseBoolean(std::string_view text) {
    const std::string_view word = Trim(text);
    if (EqualsIgnoringCase(word, "true")) {
        return true;
    }
    if (EqualsIgnoringCase(word, "false")) {
        return false;
    }
    return std::nullopt;
}

}  // namespace OrventFramework::CsvText
