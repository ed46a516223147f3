#pragma once
#include <string_view>

#include "platform/core/Currency.h"

namespace pm {

// An amount of the FGTS Digital files (worker reports, guides): comma for decimals, point for
// thousands ("1.234,56", "1234,56", "1.234" is one thousand two hundred and thirty-four), an
// optional minus, blanks around ignored; an empty field is zero. Anything else ("1,234.56",
// "12.34", "abc") throws EConvertError naming the text, so that a wrong figure never passes as a
// smaller one.
Currency ReadFileAmount(std::string_view text);

}  // namespace pm
