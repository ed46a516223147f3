#pragma once
#include <string>

#include "platform/dao/TDAOField.h"

namespace pm {

// A date field as a tab's panel shows it, "DD/MM/YYYY"; an empty panel for a null date.
inline std::string TextoDataAba(const TDAOField& campo) {
    return campo.IsNull() ? std::string() : campo.AsDate().ToString();
}

}  // namespace pm
