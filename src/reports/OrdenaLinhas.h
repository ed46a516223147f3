#pragma once
#include <string_view>
#include <vector>

#include "platform/db/DbRows.h"
#include "platform/report/CompactRows.h"

namespace pm {

// Sorts report rows by the columns named in `nomes` ("A;B;C", names matched without regard to
// case; an empty name is skipped), stably: texts case-insensitive, numbers and dates by value,
// nulls first. A name the rows lack is a program fault.
void OrdenaPor(const DbRows& rows, std::vector<DbRow>& alvo, std::string_view nomes);
// The same order given to pointers to rows, the rows left where they are (no copy of them).
void OrdenaPor(const DbRows& rows, std::vector<const DbRow*>& alvo, std::string_view nomes);
// The same order over rows held compactly.
void OrdenaPor(report::CompactRows& rows, std::string_view nomes);

}  // namespace pm
