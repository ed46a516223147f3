#pragma once
#include <string>
#include <string_view>

#include "platform/db/DbRows.h"

namespace pm {

// Report rows as the support team reads them: the fields, then one row element per row. The
// column `semColuna` is left out: the CPF's digits are the password of the employee's PDF.
std::string PacoteXml(const DbRows& linhas, std::string_view semColuna);

}  // namespace pm
