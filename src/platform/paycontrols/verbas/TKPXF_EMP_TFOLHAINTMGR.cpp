#include "platform/paycontrols/verbas/TKPXF_EMP_TFOLHAINTMGR.h"

#include "platform/db/Transaction.h"
#include "platform/paycontrols/verbas/TFichaIRRFMGR.h"

namespace pm {

bool TKPXF_EMP_TFOLHAINTMGR::TemFolhaNoMes(int codEmp, int codCol, int codContTi, int referencia) {
    Select(Filter().Where("BDCODEMP", codEmp).Where("BDCODCOL", codCol).Where("BDCODCONTTI", codContTi).Where("BDREFFN",
                                                                                                             referencia));
    return !IsEmpty();
}

void TKPXF_EMP_TFOLHAINTMGR::Select_BasesCalculoIndividual(int codEmp, int codCol, int codContTi, int referencia,
                                                           const TDateTime_VEK& /*pagamento*/) {
    CommandText(std::string("select F.BDCODCONTTI, F.BDDATAPGTOFN, F.BDDATAPGTOFN as BDDATAPAGTI, coalesce(F.BDBINSSFN, 0) as BINSSFN, "
                            "coalesce(F.BDBINSSFEFOLFN, 0) as BINSSFEFOLFN, coalesce(F.BDINSSFN, 0) as INSSFN, "
                            "coalesce(F.BDINSSFEFOLFN, 0) as INSSFEFOLFN, coalesce(F.BDINSS13FN, 0) as INSS13FN, "
                            "coalesce(F.BDSALFAMFN, 0) as SALFAMFN, (select coalesce(sum(V.BDVALVFN), 0) from KPXF_EMP_TVERBAINT V "
                            "join KPX_BASE_TVERBAS R on R.BDCODVER = V.BDCODVER where V.BDCODEMP = F.BDCODEMP and "
                            "V.BDCODCOL = F.BDCODCOL and V.BDCODCONTTI = F.BDCODCONTTI and V.BDREFFN = F.BDREFFN and "
                            "coalesce(R.BDBASESFVER, 0) <> 0) as BSALFAMFN, "
                            "coalesce(F.BDBINSS13FN, 0) as BINSS13FN, coalesce(F.BDBIRRFFN, 0) as BIRRFFN, "
                            "coalesce(F.BDBIRRF13FN, 0) as BIRRF13FN from ") +
                    kTable + " F where F.BDCODEMP = ? and F.BDCODCOL = ? and F.BDREFFN = ? and F.BDCODCONTTI <> ?"
                             " order by F.BDCODCONTTI",
                CommandMode::Open, {codEmp, codCol, referencia, codContTi});
}

TChaveFichaIRRF TKPXF_EMP_TFOLHAINTMGR::ChaveFichaIR(int codEmp, int codCol, int codContTi, int referencia) {
    return {codEmp, codCol, {TFichaIRRFMGR::kFolhaNormal, TFichaIRRFMGR::kDecimoTerceiro}, referencia, {}, 0, {}, 0, codContTi};
}

bool TKPXF_EMP_TFOLHAINTMGR::ExcluiCalc(Transaction& transacao, int codEmp, int codCol, int codContTi, int referencia) {
    const DbParams chave{codEmp, codCol, codContTi, referencia};
    const std::string onde = " where BDCODEMP = ? and BDCODCOL = ? and BDCODCONTTI = ? and BDREFFN = ?";
    // what hangs on the header first
    transacao.Execute("delete from KPXF_EMP_TVERBAINT_DET" + onde, chave);
    transacao.Execute("delete from KPXF_EMP_TVERBAINT" + onde, chave);
    for (const SqlCommand& c : TGravadorFichaIRRF::Exclusao(ChaveFichaIR(codEmp, codCol, codContTi, referencia)))
        transacao.Execute(c.sql, c.params);
    return transacao.Execute(std::string("delete from ") + kTable + onde, chave) > 0;
}

}  // namespace pm
