#pragma once
#include <string>

#include "platform/core/Currency.h"
#include "platform/core/Texts.h"
#include "platform/db/DbValue.h"

namespace pm {

// A column read by the event generators: its trimmed text, or its amount; empty or zero when null.
inline std::string TextoLido(const DbValue& v) { return v.IsNull() ? std::string() : std::string(Trim(v.AsString())); }
inline Currency ValorLido(const DbValue& v) { return v.IsNull() ? Currency() : v.AsCurrency(); }

}  // namespace pm
