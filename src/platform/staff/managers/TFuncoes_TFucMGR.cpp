#include "platform/staff/managers/TFuncoes_TFucMGR.h"

#include "platform/core/TReferencia_VEK.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"

namespace pm {

std::string TFuncoes_TFucMGR::GetDescricaoFuncao(int empresa, int colaborador, int competencia, bool detalhada) {
    const auto chave = std::make_tuple(empresa, colaborador, competencia, detalhada);
    if (const auto lida = lidas_.find(chave); lida != lidas_.end()) return lida->second;
    std::string descricao;
    if (competencia > 0) {
        Transaction t(Db().Connection(), DbContext::ReadOptions());
        const DbRows r = t.Query(std::string("select first 1 ") +
                                     (detalhada ? "coalesce(nullif(trim(FUC.BDDESCFUNCDET), ''), FUC.BDDESCTFUC)" : "FUC.BDDESCTFUC") +
                                     " from KPX_EMP_TCOL_VINCDIA VD join KPX_FUNCOES_TFUC FUC on FUC.BDCODPLAFUC = VD.BDCODPLAFUC and "
                                     "FUC.BDCODTFUC = VD.BDCODTFUC where VD.BDCODEMP = ? and VD.BDCODCOL = ? and VD.BDDATACOL <= ? "
                                     "order by VD.BDDATACOL desc",
                                 {empresa, colaborador, TReferencia_VEK(competencia).GetUltDiaToDate()});
        t.Commit();
        if (!r.rows.empty() && !r.rows.front()[0].IsNull()) descricao = r.rows.front()[0].AsString();
    }
    lidas_.emplace(chave, descricao);
    return descricao;
}

}  // namespace pm
