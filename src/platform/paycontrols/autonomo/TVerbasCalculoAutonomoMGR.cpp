/*
 * Stores, deletes and reads back the verbas calculated for one service, identified by company,
 * contributor and service. Writing and deleting run in the caller's transaction and do not commit,
 * so they take effect together with the caller's other changes, while reading opens its own
 * transaction.
 */
#include "platform/paycontrols/autonomo/TVerbasCalculoAutonomoMGR.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

TVerbasCalc TVerbasCalculoAutonomoMGR::Select_Verbas_CalcInd(int empresa, int terceiro, int servico) const {
    Transaction leitura(db_.Connection(), DbContext::ReadOptions());
    // Only the code, references and value are stored per service; description, key, type and order
    // come from KPX_BASE_TVERBAS as it is now. The inner join drops a stored code that is no
    // longer there.
    const DbRows linhas = leitura.Query(
        "select V.BDCODVER, B.BDDESCVER, B.BDCLAVER, B.BDTIPOCODVER, B.BDORDEMVER, V.BDREFERENCIA, V.BDREFAUX, V.BDVALOR "
        "from KPXF_BASE_CALC_TERC_VERBAS V join KPX_BASE_TVERBAS B on B.BDCODVER = V.BDCODVER "
        "where V.BDCODEMP = ? and V.BDCODTER = ? and V.BDCODSERV = ? order by B.BDTIPOCODVER, B.BDORDEMVER, V.BDCODVER",
        {empresa, terceiro, servico});
    leitura.Commit();
    auto valor = [](const DbValue& v) { return v.IsNull() ? Currency() : v.AsCurrency(); };
    std::vector<TVerbaCalc> verbas;
    for (const DbRow& v : linhas.rows)
        verbas.push_back({v[0].AsInt32(), v[1].AsString(), v[2].AsString(), static_cast<TTipoCodVerba>(v[3].AsInt32()),
                          v[4].IsNull() ? 0 : v[4].AsInt32(), valor(v[5]), valor(v[6]), valor(v[7]), ""});
    return TVerbasCalc(std::move(verbas));
}

void TVerbasCalculoAutonomoMGR::Delete_ProcessoCalculo(Transaction& t, int empresa, int terceiro, int servico) {
    t.Execute("delete from KPXF_BASE_CALC_TERC_VERBAS where BDCODEMP = ? and BDCODTER = ? and BDCODSERV = ?",
              {empresa, terceiro, servico});
}

void TVerbasCalculoAutonomoMGR::Grava(Transaction& t, int empresa, int terceiro, int servico, const TVerbasCalc& verbas,
                                      bool substitui) {
    // The old rows go first, so a verba that left the calculation does not remain, and an empty
    // list with `substitui` clears the service. Without it, the inserts are added to what is
    // already stored.
    if (substitui) Delete_ProcessoCalculo(t, empresa, terceiro, servico);
    for (const TVerbaCalc& v : verbas.Itens())
        t.Execute("insert into KPXF_BASE_CALC_TERC_VERBAS (BDCODEMP, BDCODTER, BDCODSERV, BDCODVER, BDREFERENCIA, BDREFAUX, "
                  "BDVALOR) values (?, ?, ?, ?, ?, ?, ?)",
                  {empresa, terceiro, servico, v.codigo, v.referencia, v.referenciaAuxiliar, v.valor});
}

}  // namespace pm
