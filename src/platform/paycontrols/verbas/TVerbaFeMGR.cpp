/*
 * Reads the accounting entries of one vacation from a view, handing the statement and its key to
 * TContabilizacaoMGR.
 */
#include "platform/paycontrols/verbas/TVerbaFeMGR.h"

namespace pm {

// The result is a list of its own, not rows positioned on this manager.
std::vector<TLancamentoContabil> TVerbaFeMGR::ConsultaContabilizacao(int codEmp, int codCol,
                                                                     const TDateTime_VEK& iniPerAquis, int codFe) const {
    return TContabilizacaoMGR::LancamentosGravados(
        Db(), "select fe.BDCODVER, fe.BDDESCVER, fe.BDNATUREZA, fe.BDVALOR from VW_UNION_CONS_CONTABILIZACAO_FE fe where "
        "fe.BDCODEMPSUC = ? and fe.BDCODCOL = ? and fe.BDINIPERAQUISFE = ? and fe.BDCODFE = ? "
        "order by fe.BDORDEM, fe.BDCODVER",
        {codEmp, codCol, iniPerAquis, codFe});
}

}  // namespace pm
