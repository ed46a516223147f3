#pragma once
#include <cstddef>
#include <cstdint>

namespace pm {

// What a text file an import reads may hold, stated by each import for what its files really
// hold (no defaults): the file's bytes, its lines, the bytes of one line (without its line end)
// and the fields of one record. A file over any of them is refused (ETextFileLimit) at the point
// it passes it, never read further.
struct TLimitesTexto {
    uint64_t bytes;
    uint64_t linhas;
    uint64_t bytesPorLinha;
    size_t campos;
};

}  // namespace pm
