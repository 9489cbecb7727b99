#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace OrventFramework {

// Marks a field of a record type as filled from the column titled `title` by ParseByAttribute.
// With `customProc` (a method of the record type taking the cell text) the method's result fills
// the field; without, the cell is converted by the field's type. A record type lists its marked
// fields, in declaration order, as
//     static constexpr auto CsvFields = std::tuple{CsvFieldAttribute{"Id", &Item::id}, ...};
template <class Record, class Field, class Proc = std::nullptr_t>
struct CsvFieldAttribute {
    std::string_view title;
    Field Record::*field;
    Proc customProc = nullptr;
};

template <class Record, class Field>
CsvFieldAttribute(std::string_view, Field Record::*) -> CsvFieldAttribute<Record, Field, std::nullptr_t>;
template <class Record, class Field, class Proc>
CsvFieldAttribute(std::string_view, Field Record::*, Proc) -> CsvFieldAttribute<Record, Field, Proc>;

// A public property of a record type that ParseConfig fills from the column of the same name.
// A record type lists them as
//     static constexpr auto CsvProperties = std::tuple{CsvProperty{"Id", &Item::Id}, ...};
template <class Record, class Field>
struct CsvProperty {
    std::string_view name;
    Field Record::*field;
};

template <class Record, class Field>
CsvProperty(std::string_view, Field Record::*) -> CsvProperty<Record, Field>;

// The member names of an enumeration a table may spell out: declare, next to the enumeration,
//     constexpr std::array<std::pair<std::string_view, Kind>, N> CsvEnumMembers(Kind) { ... }
// Without it a cell must give the member's number.
template <class Enum>
concept CsvNamedEnum = requires(Enum value) {
    CsvEnumMembers(value);
};

}  // namespace OrventFramework
