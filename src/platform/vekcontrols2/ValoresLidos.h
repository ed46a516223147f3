#pragma once
#include <string>

#include "platform/core/Texts.h"
#include "platform/db/DbValue.h"

namespace pm {

// A column read by the event generators as its trimmed text (a null reads as empty).
inline std::string TextoLido(const DbValue& v) { return std::string(Trim(v.AsString())); }

}  // namespace pm
