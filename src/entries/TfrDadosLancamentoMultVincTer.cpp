/*
 * Adds to the shared link dialog the contributor table's manager, which answers whether a link may
 * be made.
 */
#include "entries/TfrDadosLancamentoMultVincTer.h"

#include "platform/paycontrols/autonomo/TTerc_MVincMGR.h"
#include "platform/screens/paycontrols/TObjetoNaLista.h"

namespace pm {

void TfrDadosLancamentoMultVincTer::SetListaObj(const TListaObj& lista) {
    TfrDadosLancamentoMultVincPadrao::SetListaObj(lista);
    // Position 2 follows the two edits read by the base class; without a matching manager there,
    // entradas_ stays null and OK cancels.
    if (auto* gerenciador = lista.As<TObjetoNaLista<TTerc_MVincMGR>>(2)) entradas_ = &gerenciador->objeto;
}

bool TfrDadosLancamentoMultVincTer::PodeVincular(int empresa, int terceiro, int empVinc, int colVinc, int terVinc,
                                                 std::string& mensagem) const {
    return entradas_->PodeVincular(empresa, terceiro, empVinc, colVinc, terVinc, mensagem);
}

}  // namespace pm
