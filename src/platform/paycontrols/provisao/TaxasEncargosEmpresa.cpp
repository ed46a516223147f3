#include "platform/paycontrols/provisao/TaxasEncargosEmpresa.h"

#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/staff/contract/TRHCOLAB_CONTR.h"

namespace pm {

TTaxasEncargos TaxasDoColaborador(TTaxasEncargos taxas, const TRHCOLAB_CONTR& c, std::optional<int> ocorrencia) {
    taxas.fgts = Currency::FromInteger(c.GetTipoContrato() == TTipoContrato::Aprendiz ? 2 : 8);
    if (ocorrencia) taxas.ratAposentadoria = AliquotaAposentadoriaEspecial(*ocorrencia);
    return taxas;
}

TTaxasEncargos TaxasDoColaborador(Transaction& t, TTaxasEncargos taxas, const TRHCOLAB_CONTR& c, int referencia) {
    const DbRows ocorrencia = t.Query(
        "select first 1 coalesce(BDOCORRENCIACOL, 0) from KPXF_EMP_TCOLCON_FGTSGPS where BDCODEMP = ? and BDCODCOL = ? "
        "and BDREFCOL <= ? order by BDREFCOL desc",
        {c.GetCodEmp(), c.GetCodCol(), referencia});
    return TaxasDoColaborador(taxas, c,
                              ocorrencia.rows.empty() ? std::nullopt : std::optional(ocorrencia.rows.front()[0].AsInt32()));
}

}  // namespace pm
