/*
 * Finds and deletes the complementary payrolls of intermittent calls, and describes the others of
 * a competence as text. Both searches replace the manager's current selection, so the getters must
 * be read after TemFolha_CalculoIndividual and before another search. Deletion is static and runs
 * in the caller's transaction.
 */
#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHACOMPINTMGR.h"

#include "platform/db/Transaction.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"

namespace pm {

bool TKPXF_EMP_TFOLHACOMPINTMGR::TemFolha_CalculoIndividual(int codEmp, int codCol, int codContTi, int refFN, int refFC) {
    Select(Filter()
               .Where("BDCODEMP", codEmp)
               .Where("BDCODCOL", codCol)
               .Where("BDCODCONTTI", codContTi)
               .Where("BDREFFN", refFN)
               .Where("BDREFFC", refFC));
    return !IsEmpty();
}

std::string TKPXF_EMP_TFOLHACOMPINTMGR::TemFolhaComplementar_Comp(int codEmp, int codCol, int refFN,
                                                                  const TDateTime_VEK& pagamento, int codContTi) {
    Filter filtro = Filter().Where("BDCODEMP", codEmp).Where("BDCODCOL", codCol).Where("BDREFFN", refFN);
    // Zero or a negative call leaves the filter open to all the employee's calls.
    if (codContTi > 0) filtro.Where("BDCODCONTTI", codContTi);
    Select(filtro, {"BDREFFC", "BDCODCONTTI"});
    std::string lista;
    for (First(); !Eof(); Next()) {
        // Payment dates are compared as YYYYMMDD numbers, so 10/04/2026 skips the rows whose
        // BDREFFC is 20260410, whatever their BDDATAPAGFC holds.
        if (FN("BDREFFC").AsInteger() == pagamento.ToInt()) continue;
        // The separator goes before each line but the first, so the list neither starts nor ends
        // with one.
        if (!lista.empty()) lista += "\r";
        // The line shows the recorded payment date, or the one in the key when none is recorded.
        const TDateTime_VEK pago =
            FN("BDDATAPAGFC").IsNull() ? TDateTime_VEK::FromInt(FN("BDREFFC").AsInteger()) : FN("BDDATAPAGFC").AsDate();
        lista += "Contrato " + std::to_string(FN("BDCODCONTTI").AsInteger()) + ": pagamento em " + pago.ToString();
    }
    return lista;
}

TChaveFichaIRRF TKPXF_EMP_TFOLHACOMPINTMGR::ChaveFichaIR(int codEmp, int codCol, int refFC, int codContTi, int refFN) {
    return {codEmp, codCol, {TFichaIRRFMGR::kFolhaComplementar, TFichaIRRFMGR::kFolhaComplementarRescisao13}, refFN, {}, 0,
            TDateTime_VEK::FromInt(refFC), 0, codContTi};
}

bool TKPXF_EMP_TFOLHACOMPINTMGR::ExcluiCalc(Transaction& transacao, int codEmp, int codCol, int refFC, int codContTi,
                                            int refFN) {
    // The key order differs from the parameter order, where refFC comes before the call and the
    // competence. All are integers, so a swapped pair would compile and address other rows.
    const DbParams chave{codEmp, codCol, codContTi, refFN, refFC};
    const std::string onde = " where BDCODEMP = ? and BDCODCOL = ? and BDCODCONTTI = ? and BDREFFN = ? and BDREFFC = ?";
    // what hangs on the header first
    transacao.Execute("delete from KPXF_EMP_TVERBAFCINT_DET" + onde, chave);
    transacao.Execute("delete from KPXF_EMP_TVERBAFCINT" + onde, chave);
    for (const SqlCommand& c : TGravadorFichaIRRF::Exclusao(ChaveFichaIR(codEmp, codCol, refFC, codContTi, refFN)))
        transacao.Execute(c.sql, c.params);
    // The header goes last and its count alone decides the result.
    return transacao.Execute(std::string("delete from ") + kTable + onde, chave) > 0;
}

}  // namespace pm
