/*
 * Collects the lines of the bases and totals one base kind on demand, keeping no running sum.
 */
#include "platform/screens/paycontrols/TListBases.h"

namespace pm {

void TListBases::pAdd(TTipoBaseDetalhe tipoBase, int incidencia, int codVer, std::string descricao, TTipoCodVerba tipo,
                      Currency valor, std::string competencia) {
    linhas_.push_back({tipoBase, incidencia, codVer, std::move(descricao), tipo, valor, std::move(competencia)});
}

Currency TListBases::fGetBase(TTipoBaseDetalhe tipoBase) const {
    Currency total;
    // Earnings of 1000 and a deduction of 150 in the kind give 850; with no matching line the
    // total stays zero.
    for (const TLinhaBase& l : linhas_) {
        if (l.tipoBase != tipoBase) continue;
        if (l.tipo == TTipoCodVerba::Provento) total += l.valor;
        if (l.tipo == TTipoCodVerba::Desconto) total -= l.valor;
    }
    return total;
}

}  // namespace pm
