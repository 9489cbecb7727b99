#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace Engine {

// The entries of a preferences file read straight from the bytes of its pages, cell by cell, for
// when a page's header is too damaged for SQLite to find the cells on it: the cells themselves
// usually lie untouched further down the page. Only cells that are whole records of the store's
// layout (a text key and one value, nothing spilled to another page) are taken, and a key found
// with two different values is left out, as there is no telling which one was current.
class PreferencesPageScan final {
  public:
    // NULL is how SQLite keeps a NaN.
    using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

    explicit PreferencesPageScan(const std::filesystem::path& file);

    // By key.
    const std::map<std::string, Value>& Entries() const { return _entries; }

  private:
    void ScanPage(std::string_view page, std::size_t maxLocalPayload);

    std::map<std::string, Value> _entries;
    std::map<std::string, bool> _conflicting;
};

}  // namespace Engine
