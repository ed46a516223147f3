#include "platform/vekcontrols/GravarLogTolve.h"

#include <string>

#include "platform/db/DbContext.h"
#include "platform/db/Transaction.h"

namespace pm {

namespace {
// The column's width: a longer line is cut, never refused.
constexpr size_t kTamanhoTexto = 4000;
}  // namespace

void GravarLogTolve(DbContext& db, int codFila, std::string_view classe, std::string_view texto) {
    std::string linha(texto.substr(0, kTamanhoTexto));
    // never cut a character of UTF-8 in two
    while (linha.size() == kTamanhoTexto && !linha.empty() && (static_cast<unsigned char>(linha.back()) & 0xC0) == 0x80)
        linha.pop_back();
    if (linha.size() == kTamanhoTexto && (static_cast<unsigned char>(linha.back()) & 0x80) != 0) linha.pop_back();
    Transaction t(db.Connection(), db.WriteOptions());
    t.Execute("insert into KQX_TLOG_AUTOTHREAD (BDCODLOG, BDCODFILA, BDCLASSE, BDTEXTO)"
              " values (next value for GEN_KQX_TLOG_AUTOTHREAD, ?, ?, ?)",
              {codFila, std::string(classe), linha});
    t.Commit();
}

}  // namespace pm
