/*
 * Supplies the constant descriptors of the three entry worksheets, each built on first use and
 * returned by reference. The values are positional and eight booleans stand in a row, so a field
 * added to the struct must go in at the same place in all three. The class names of worksheet and
 * consult also appear in the consults' descriptors, and both sides must change together.
 */
#include "entries/TDescritorPlanilha.h"

#include "platform/paycontrols/verbas/TKPXF_EMP_TPLANLANC_ADSALMGR.h"
#include "platform/paycontrols/verbas/TKPXF_EMP_TPLANLANC_FAMGR.h"
#include "platform/paycontrols/verbas/TPlanLancMGR.h"

namespace pm {

const TDescritorPlanilha& DescritorPlanilhaNormal() {
    // The chosen filter, 2, equals the one used otherwise, so typing one employee does not change
    // which terminated employees are taken.
    static const TDescritorPlanilha d{"TfrProcessoPlanilhaLancamentos",
                                      "Planilha de lançamentos para folha normal",
                                      TPlanLancMGR::kColunas,
                                      {"0", "7", "9.001", "9.050.0", "9.050.1", "9.002.1"},
                                      false, true, true, true, true, false, true, true,
                                      TRegraAdmissao::MoveNoMes, TRegraRescisao::Informa, 2, false,
                                      "TfrConsultaPlanLanc", 5};
    return d;
}

const TDescritorPlanilha& DescritorPlanilhaFA() {
    // The eight flags are the exact opposite of the normal worksheet's: only tipoFolhaAvulsa and
    // dataVaziaValida are on.
    static const TDescritorPlanilha d{"TfrProcessoPlanilhaLancamentosFA",
                                      "Planilha de lançamentos para folha avulsa",
                                      TKPXF_EMP_TPLANLANC_FAMGR::kColunas,
                                      {"0", "7", "9.001", "9.050.0"},
                                      true, false, false, false, false, true, false, false,
                                      TRegraAdmissao::SomenteInclusao, TRegraRescisao::Nenhuma, 99, true,
                                      "TfrConsultaPlanLancFA", 4};
    return d;
}

const TDescritorPlanilha& DescritorPlanilhaAdSal() {
    // Only zerarVerba, dataVaziaValida and linhaOrigem are on among the flags.
    static const TDescritorPlanilha d{"TfrProcessoPlanilhaLancamentosAdSal",
                                      "Planilha de lançamentos para adiantamento salarial",
                                      TKPXF_EMP_TPLANLANC_ADSALMGR::kColunas,
                                      {"2", "9.001"},
                                      false, true, false, false, false, true, true, false,
                                      TRegraAdmissao::Nenhuma, TRegraRescisao::Interrompe, 2, false,
                                      "TfrConsultaPlanLancAdSal", 3};
    return d;
}

}  // namespace pm
