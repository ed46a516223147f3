#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/DbValue.h"

namespace pm {

class Transaction;
struct TEmpregadorESocial;

// "ID" + inscription type + inscription number padded with zeros to 14 + YYYYMMDDHHMMSS + a
// sequence of 5 digits (the last five of `sequencia`).
std::string MontaIdEvento(int tpInsc, std::string_view nrInsc, DbTimestamp momento, int64_t sequencia);

// A new event id for `empregador`: the server's clock and a database sequence, so that events
// generated at the same second by any workstation get distinct ids.
std::string NovoIdEvento(Transaction& t, const TEmpregadorESocial& empregador);

}  // namespace pm
