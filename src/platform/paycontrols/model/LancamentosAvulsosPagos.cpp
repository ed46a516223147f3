/*
 * Keeps worksheet entries of the loose payroll from being paid twice, through the date stored on
 * each.
 */
#include "platform/paycontrols/model/LancamentosAvulsosPagos.h"

#include "platform/db/Transaction.h"

namespace pm {

std::string NaoPagoPorOutraFolha(std::string_view dataDaFolha) {
    // An unpaid entry passes because its null BDDATAFA equals no payroll's date; so does one whose
    // payroll is no longer stored.
    return "not exists (select 1 from KPXF_EMP_TFOLHAAVULSA PAGA where PAGA.BDCODEMP = P.BDCODEMP and PAGA.BDCODCOL = "
           "P.BDCODCOL and PAGA.BDCODTCA = P.BDCODTCA and PAGA.BDDATAFA = P.BDDATAFA and PAGA.BDDATAFA <> " +
           std::string(dataDaFolha) + ")";
}

void MarcaLancamentosPagos(Transaction& t, int empresa, int colaborador, int tipo, const TDateTime_VEK& data,
                           const std::vector<TLancamentoAvulsoPago>& pagos) {
    // Must run before the loop: done afterwards, it would erase the dates just written.
    t.Execute("update KPXF_EMP_TPLANLANC_FA set BDDATAFA = null where BDCODEMP = ? and BDCODCOL = ? and BDCODTCA = ? and "
              "BDDATAFA = ?",
              {empresa, colaborador, tipo, data});
    for (const TLancamentoAvulsoPago& l : pagos)
        t.Execute("update KPXF_EMP_TPLANLANC_FA set BDDATAFA = ? where BDCODEMP = ? and BDCODCOL = ? and BDCODVER = ? and "
                  "BDCODTCA = ? and BDDATALANCFA = ?",
                  {data, empresa, colaborador, l.verba, tipo, l.data});
}

}  // namespace pm
