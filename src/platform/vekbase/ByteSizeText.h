#pragma once
#include <cstdint>
#include <string>

namespace pm {

// A size limit in the words of a refusal: whole megabytes as such ("16 MB"), any other size in
// bytes ("4000 bytes").
std::string ByteSizeText(uint64_t bytes);

}  // namespace pm
