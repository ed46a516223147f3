/*
 * Adds to the shared link dialog the employee table's manager, which decides whether a link is
 * allowed.
 */
#include "entries/TfrDadosLancamentoMultVincCol.h"

#include "platform/screens/paycontrols/TObjetoNaLista.h"
#include "platform/staff/events/TRHF_COLCON_MVINCMGR.h"

namespace pm {

void TfrDadosLancamentoMultVincCol::SetListaObj(const TListaObj& lista) {
    TfrDadosLancamentoMultVincPadrao::SetListaObj(lista);
    // An item of another class leaves entradas_ null, and TemGerenciador then stops spOKClick
    // before PodeVincular uses it.
    if (auto* gerenciador = lista.As<TObjetoNaLista<TRHF_COLCON_MVINCMGR>>(2)) entradas_ = &gerenciador->objeto;
}

bool TfrDadosLancamentoMultVincCol::PodeVincular(int empresa, int colaborador, int empVinc, int colVinc, int terVinc,
                                                 std::string& mensagem) const {
    return entradas_->PodeVincular(empresa, colaborador, empVinc, colVinc, terVinc, mensagem);
}

}  // namespace pm
