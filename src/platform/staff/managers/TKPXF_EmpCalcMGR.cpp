/*
 * Finds a company's calculation parameters for a competence and turns its payment rule into a
 * payment date. The getters read the currently selected row, so a selection must come before them;
 * the date overload that takes a company makes its own, while the one that takes a class group
 * relies on the caller's.
 */
#include "platform/staff/managers/TKPXF_EmpCalcMGR.h"

#include "platform/staff/contract/RowInForce.h"
#include "platform/staff/contract/TipoContrato.h"
#include "platform/staff/events/TFeriadosMGR.h"
#include "platform/staff/managers/DataPagamentoFolha.h"

namespace pm {

bool TKPXF_EmpCalcMGR::Select_StringGrid_Calculo(int empresa, int competencia) {
    CommandText("select P.* from KPXF_BASE_TEMPCALC P where P.BDCODEMP = ? and " +
                    RowInForce("KPXF_BASE_TEMPCALC", "P", {"BDCODEMP"}, "BDREFEMP"),
                CommandMode::Open, {empresa, CompetenciaDeBusca(competencia)});
    return !IsEmpty();
}

int TKPXF_EmpCalcMGR::GetRegraPagamento(int grupoClasse) const {
    return grupoClasse == kGrupoClasseContribuinte ? GetPAGEMPCONTR() : GetPAGEMP();
}

TDateTime_VEK TKPXF_EmpCalcMGR::GetDataPagamento(int grupoClasse, const TReferencia_VEK& competencia,
                                                 const std::vector<TDateTime_VEK>& feriados) const {
    return DataPagamentoFolha(GetRegraPagamento(grupoClasse), competencia, feriados);
}

TDateTime_VEK TKPXF_EmpCalcMGR::GetDataPagamento(int empresa, int competencia, int tipoFolha, int competenciaSeguinte) {
    if (competencia <= 0) return {};
    constexpr int kAdiantamentoSalarial = 6;
    Select_StringGrid_Calculo(empresa, competencia);
    const int regra = GetPAGEMP();
    const TReferencia_VEK mes(competencia);
    // The advance is settled before the in-month test, since it has its own date even for a
    // company that pays within the month.
    if (tipoFolha == kAdiantamentoSalarial) return DataAdiantamentoSalarial(Db(), empresa, regra, mes);
    if (regra == kPagamentoNoMes) return mes.GetUltDiaToDate();
    // Without a given following competence the next calendar month is used: 202412 leads to
    // 202501. Holidays are read for that month alone, where the fifth working day is counted.
    const TReferencia_VEK seguinte(competenciaSeguinte > 0 ? competenciaSeguinte : mes.AddMonths(1).GetAnoMesDB());
    const std::vector<TDateTime_VEK> feriados = TFeriadosMGR::CreateMgr(Db(), nullptr)->GetDiasDeFeriado(
        empresa, 0, seguinte.GetPriDiaToDate(), seguinte.GetUltDiaToDate());
    return QuintoDiaUtilPagamento(seguinte, feriados);
}

// The subquery picks each company's latest row up to the competence: with rows 202401 and 202406,
// 202405 takes the first. A company with only later rows is left out.
void TKPXF_EmpCalcMGR::Select_RelatorioPlanilha(int competencia) {
    CommandText("select P.* from KPXF_BASE_TEMPCALC P where P.BDREFEMP = (select max(X.BDREFEMP) from KPXF_BASE_TEMPCALC X "
                "where X.BDCODEMP = P.BDCODEMP and X.BDREFEMP <= ?) order by P.BDCODEMP",
                CommandMode::Open, {competencia});
}

}  // namespace pm
