#include "platform/paycontrols/verbas/TVerbaFeMGR.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

std::vector<TLancamentoContabil> TVerbaFeMGR::ConsultaContabilizacao(int codEmp, int codCol,
                                                                     const TDateTime_VEK& iniPerAquis, int codFe) const {
    Transaction leitura(Db().Connection(), DbContext::ReadOptions());
    const DbRows r = leitura.Query(
        "select fe.BDCODVER, fe.BDDESCVER, fe.BDNATUREZA, fe.BDVALOR from VW_UNION_CONS_CONTABILIZACAO_FE fe where "
        "fe.BDCODEMPSUC = ? and fe.BDCODCOL = ? and fe.BDINIPERAQUISFE = ? and fe.BDCODFE = ? "
        "order by fe.BDORDEM, fe.BDCODVER",
        {codEmp, codCol, iniPerAquis, codFe});
    leitura.Commit();
    std::vector<TLancamentoContabil> lancamentos;
    for (const DbRow& l : r.rows)
        lancamentos.push_back({l[0].AsInt32(), l[1].IsNull() ? std::string() : l[1].AsString(), l[2].AsString() == "D",
                               l[3].AsCurrency()});
    return lancamentos;
}

}  // namespace pm
