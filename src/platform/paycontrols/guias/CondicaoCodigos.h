#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/DbValue.h"

namespace pm {

// " and <coluna> in (?, ...)" with the codes bound, or "" when no code is given (all).
std::string CondicaoCodigos(const std::string& coluna, const std::vector<int>& codigos, DbParams& params);
std::string CondicaoCodigos(const std::string& coluna, const std::vector<int64_t>& codigos, DbParams& params);

}  // namespace pm
