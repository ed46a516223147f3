/*
 * Chooses the unit by divisibility, so a size is never rounded.
 */
#include "platform/vekbase/ByteSizeText.h"

#include <fmt/format.h>

namespace pm {

std::string ByteSizeText(uint64_t bytes) {
    constexpr uint64_t kMB = 1u << 20;
    // Zero also divides evenly; the first test makes it "0 bytes".
    if (bytes >= kMB && bytes % kMB == 0) return fmt::format("{} MB", bytes / kMB);
    return fmt::format("{} bytes", bytes);
}

}  // namespace pm
