#include "platform/engine/preferences_page_scan.h"

#include <bit>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/engine/ui/utf8.h"

namespace Engine {
namespace {

constexpr std::size_t kDefaultPageSize = 4096;
// Larger files are no store this game wrote; reading them whole would only hold up the start.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

class Reader final {
  public:
    explicit Reader(std::string_view bytes) : _bytes(bytes) {}

    std::optional<std::uint64_t> Varint() {
        std::uint64_t value = 0;
        for (int i = 0; i < 9; ++i) {
            if (_at >= _bytes.size()) {
                return std::nullopt;
            }
            const auto byte = static_cast<unsigned char>(_bytes[_at++]);
            if (i == 8) {
                return (value << 8) | byte;
            }
            value = (value << 7) | (byte & 0x7fu);
            if ((byte & 0x80u) == 0) {
                return value;
            }
        }
        return std::nullopt;
    }
    std::optional<std::string_view> Take(std::uint64_t count) {
        if (count > _bytes.size() - _at) {
            return std::nullopt;
        }
        const auto taken = _bytes.substr(_at, static_cast<std::size_t>(count));
        _at += static_cast<std::size_t>(count);
        return taken;
    }
    std::size_t Offset() const { return _at; }

  private:
    std::string_view _bytes;
    std::size_t _at = 0;
};

// Bytes a value of this serial type takes; none for types the store never writes (blobs, and
// the two reserved ones).
std::optional<std::uint64_t> ValueBytes(std::uint64_t type) {
    static constexpr std::uint64_t fixed[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (type < std::size(fixed)) {
        return fixed[type];
    }
    if (type >= 13 && type % 2 == 1) {
        return (type - 13) / 2;
    }
    return std::nullopt;
}

std::optional<PreferencesPageScan::Value> Decode(std::uint64_t type, std::string_view bytes) {
    if (type == 0) {
        return std::monostate();
    }
    if (type == 8 || type == 9) {
        return static_cast<std::int64_t>(type - 8);
    }
    if (type >= 13) {
        return Utf8::Sanitize(bytes, false) == bytes
                   ? std::optional(PreferencesPageScan::Value(std::string(bytes)))
                   : std::nullopt;
    }
    std::uint64_t raw = 0;
    for (const char byte : bytes) {
        raw = (raw << 8) | static_cast<unsigned char>(byte);
    }
    if (type == 7) {
        return std::bit_cast<double>(raw);
    }
    // Sign-extends the big-endian integer of bytes.size() bytes.
    const unsigned unused = 64u - 8u * static_cast<unsigned>(bytes.size());
    return static_cast<std::int64_t>(raw << unused) >> unused;
}

struct Cell {
    std::string key;
    PreferencesPageScan::Value value;
    std::size_t size = 0;
};

// A leaf cell of the store's table at the start of `bytes`: the payload's length, then a record
// of exactly two columns, a non-empty text key and a value, all of it on this page.
std::optional<Cell> ReadCell(std::string_view bytes, std::size_t maxLocalPayload) {
    Reader reader(bytes);
    const auto payload = reader.Varint();
    if (!payload || *payload > maxLocalPayload) {
        return std::nullopt;
    }
    const std::size_t payloadStart = reader.Offset();
    const auto headerSize = reader.Varint();
    const auto keyType = reader.Varint();
    const auto valueType = reader.Varint();
    if (!headerSize || !keyType || !valueType || reader.Offset() - payloadStart != *headerSize ||
        *keyType < 15 || *keyType % 2 == 0) {
        return std::nullopt;
    }
    const auto keyBytes = ValueBytes(*keyType);
    const auto valueBytes = ValueBytes(*valueType);
    if (!keyBytes || !valueBytes || *headerSize + *keyBytes + *valueBytes != *payload) {
        return std::nullopt;
    }
    const auto key = reader.Take(*keyBytes);
    const auto valueText = reader.Take(*valueBytes);
    if (!key || !valueText || Utf8::Sanitize(*key, true) != *key) {
        return std::nullopt;
    }
    auto value = Decode(*valueType, *valueText);
    if (!value) {
        return std::nullopt;
    }
    return Cell{std::string(*key), std::move(*value), reader.Offset()};
}

std::string ReadFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > kMaxFileBytes) {
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The page size the file's header gives, or the store's own when that is damaged too.
std::size_t PageSize(std::string_view bytes) {
    if (bytes.size() < 18) {
        return kDefaultPageSize;
    }
    const std::size_t size = (static_cast<std::size_t>(static_cast<unsigned char>(bytes[16])) << 8) |
                             static_cast<unsigned char>(bytes[17]);
    const std::size_t pageSize = size == 1 ? 65536 : size;
    return pageSize >= 512 && std::has_single_bit(pageSize) ? pageSize : kDefaultPageSize;
}

}  // namespace

PreferencesPageScan::PreferencesPageScan(const std::filesystem::path& file) {
    const std::string bytes = ReadFile(file);
    const std::size_t pageSize = PageSize(bytes);
    // SQLite keeps on an index page at most this much of a cell's payload; a longer one continues
    // on overflow pages, which a damaged page no longer leads to.
    const std::size_t maxLocalPayload = (pageSize - 12) * 64 / 255 - 23;
    for (std::size_t start = 0; start < bytes.size(); start += pageSize) {
        ScanPage(std::string_view(bytes).substr(start, pageSize), maxLocalPayload);
    }
    for (const auto& [key, conflicting] : _conflicting) {
        if (conflicting) {
            _entries.erase(key);
        }
    }
}

void PreferencesPageScan::ScanPage(std::string_view page, std::size_t maxLocalPayload) {
    for (std::size_t at = 0; at < page.size();) {
        const auto cell = ReadCell(page.substr(at), maxLocalPayload);
        if (!cell) {
            ++at;
            continue;
        }
        at += cell->size;
        const auto [found, inserted] = _entries.try_emplace(cell->key, cell->value);
        _conflicting[cell->key] |= !inserted && found->second != cell->value;
    }
}

}  // namespace Engine
