/*
 * Finds, copies out, deletes and lists the accounting entries of a stored loose payroll,
 * identified by company, employee, type and date. TemFolhaNaData positions the manager's row,
 * which Registro and the value getters then read. ExcluiCalc is static and needs no positioned
 * row: it works from the keys it is given, inside the caller's transaction.
 */
#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHAAVULSAMGR.h"

#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/Transaction.h"
#include "platform/paycontrols/model/LancamentosAvulsosPagos.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"
#include "platform/paycontrols/verbas/TGravadorFichaIRRF.h"

namespace pm {

bool TKPXF_EMP_TFOLHAAVULSAMGR::TemFolhaNaData(int codEmp, int codCol, int codTca, const TDateTime_VEK& data) {
    Select(Filter().Where("BDCODEMP", codEmp).Where("BDCODCOL", codCol).Where("BDCODTCA", codTca).Where("BDDATAFA", data));
    return !IsEmpty();
}

// Without a positioned row the result is the default header, with zero codes and an empty
// statement id, so a caller can tell it by codEmp being 0.
TKPXF_EMP_TFOLHAAVULSA TKPXF_EMP_TFOLHAAVULSAMGR::Registro() const {
    TKPXF_EMP_TFOLHAAVULSA r;
    if (IsEmpty()) return r;
    r.codEmp = FN("BDCODEMP").AsInteger();
    r.codCol = FN("BDCODCOL").AsInteger();
    r.codTca = FN("BDCODTCA").AsInteger();
    r.data = FN("BDDATAFA").AsDate();
    r.idDemonstrativo = FN("BDIDDEMONSTRATIVO").IsNull() ? std::string() : FN("BDIDDEMONSTRATIVO").AsString();
    return r;
}

bool TKPXF_EMP_TFOLHAAVULSAMGR::ExcluiCalc(Transaction& transacao, int codEmp, int codCol, int codTca,
                                           const TDateTime_VEK& data) {
    // The values follow the order of the placeholders in the condition below. Both deletes share
    // the pair, so a change to one must be made in the other.
    const DbParams chave{codEmp, codCol, codTca, data};
    const std::string onde = " where BDCODEMP = ? and BDCODCOL = ? and BDCODTCA = ? and BDDATAFA = ?";
    // the verbas first: they belong to the header
    transacao.Execute(std::string("delete from KPXF_EMP_TVERBAFA") + onde, chave);
    // and its payment in the IR record sheet
    for (const SqlCommand& c : TGravadorFichaIRRF::Exclusao(ChaveFichaIR(codEmp, codCol, codTca, data)))
        transacao.Execute(c.sql, c.params);
    // the worksheet's entries it paid may be paid by another
    MarcaLancamentosPagos(transacao, codEmp, codCol, codTca, data, {});
    // The result depends on the header alone: the steps above run even when no header is stored,
    // and verbas removed without one still give false.
    return transacao.Execute(std::string("delete from ") + kTable + onde, chave) > 0;
}

// The key names both loose payroll kinds, the ordinary and the 13th salary one, so a deletion
// covers the two. The competence stays 0 because the date and the type identify the payroll.
TChaveFichaIRRF TKPXF_EMP_TFOLHAAVULSAMGR::ChaveFichaIR(int codEmp, int codCol, int codTca, const TDateTime_VEK& data) {
    return {codEmp, codCol, {TFichaIRRFMGR::kFolhaAvulsa, TFichaIRRFMGR::kFolhaAvulsa13}, 0, {}, 0, data, codTca};
}

std::vector<TLancamentoContabil> TKPXF_EMP_TFOLHAAVULSAMGR::ConsultaContabilizacao(int codEmp, int codCol, int codTca,
                                                                                 const TDateTime_VEK& data) const {
    // The view calls the company BDCODEMPSUC and the date BDDATA, unlike the header table. BDORDEM
    // sets the order of the groups, and the verba code the order inside each.
    return TContabilizacaoMGR::LancamentosGravados(
        Db(), "select fa.BDCODVER, fa.BDDESCVER, fa.BDNATUREZA, fa.BDVALOR from VW_UNION_CONS_CONTABILIZACAO_FA fa where "
        "fa.BDCODEMPSUC = ? and fa.BDCODCOL = ? and fa.BDCODTCA = ? and fa.BDDATA = ? order by fa.BDORDEM, fa.BDCODVER",
        {codEmp, codCol, codTca, data});
}

}  // namespace pm
